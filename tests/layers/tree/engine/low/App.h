#pragma once
#  include <app/main/Main.h>
