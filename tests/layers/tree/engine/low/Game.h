#pragma once
#include "classes/Thing.h"
