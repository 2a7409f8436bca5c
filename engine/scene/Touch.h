#pragma once
// One finger on the screen. Ids are stable for the life of the touch and never 0. Locations are
// world points (y up, origin lower left).

#include <vector>

#include "engine/core/Geometry.h"

namespace engine {

struct Touch {
    int id = 0;
    Point location;
    Point previousLocation;
    Point startLocation;

    Point getLocation() const { return location; }
    Point getPreviousLocation() const { return previousLocation; }
    Point getStartLocation() const { return startLocation; }
    Point getDelta() const { return location - previousLocation; }
    int getID() const { return id; }
};

using TouchList = std::vector<Touch*>;

// What the host reports: a finger id and where it is.
struct TouchPoint {
    int id;
    Point location;
};

}  // namespace engine
