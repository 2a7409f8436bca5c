#pragma once
#include <vector>

#include "Other.h"
#include "engine/low/Other.h"
