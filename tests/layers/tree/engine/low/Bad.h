#pragma once
#include "engine/high/High.h"
