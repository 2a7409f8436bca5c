#include "engine/scenefile/SceneFileNodes.h"

namespace engine::scenefile {

Node* createUiNode(const SceneNodeSpec&, const std::vector<Node*>&) {
    return nullptr;
}

bool setMenuHandler(Node*, MenuHandler) {
    return false;
}

}  // namespace engine::scenefile
