#pragma once
#include "engine/low/Ok.h"
