#pragma once
// The design screen, 800 x 480 points, that every layout, scene file and touch table is written
// for. Screen roots are scaled by window width / kDesignWidth and window height / kDesignHeight,
// layers of a scene file without a size cover it, and a window starts at this size.

#include "engine/core/Geometry.h"

namespace engine {

inline constexpr float kDesignWidth = 800.0f;
inline constexpr float kDesignHeight = 480.0f;
inline constexpr Size kDesignSize{kDesignWidth, kDesignHeight};

}  // namespace engine
