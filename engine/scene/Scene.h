#pragma once
// The root of what the director shows: a node the size of the window.

#include "engine/scene/Node.h"

namespace engine {

class Scene : public Node {
public:
    Scene();
    static Scene* create();
};

}  // namespace engine
