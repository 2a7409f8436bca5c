#pragma once
// The scene-file reader's makers of the interface nodes (menus, menu items, labels, particle
// systems), kept apart from the reader so that it depends on the widget headers in one place.
// Internal to engine/scenefile.

#include <vector>

#include "engine/scenefile/SceneDocument.h"
#include "engine/scenefile/SceneFileOwner.h"

namespace engine {

class Node;

namespace scenefile {

// A new autoreleased node for a menu, menu item, toggle, label or particle system spec; null
// for other types. `states` are a toggle's state items, already made.
Node* createUiNode(const SceneNodeSpec& spec, const std::vector<Node*>& states);
// Makes `handler` the press of a menu item; false when `node` is not one.
bool setMenuHandler(Node* node, MenuHandler handler);

}  // namespace scenefile
}  // namespace engine
