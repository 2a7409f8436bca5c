#pragma once
// What a screen class implements to take part in reading its scene file: resolving menu
// selectors and timeline callbacks by name, taking nodes and custom properties by member name,
// and hearing when its node has loaded. A screen usually implements all three:
//
//     class ccbPauseMenu : public engine::Layer, public engine::SelectorResolver,
//                          public engine::MemberAssigner, public engine::NodeLoadedListener
//
// The reader finds these interfaces on the objects with dynamic_cast: on the root node of the
// file (the object its loader made), on the owner the caller passed, and, for custom properties
// and onNodeLoaded, on any node a registered loader made.

#include <functional>
#include <string>

#include "engine/core/Value.h"

namespace engine {

class Node;

// A menu item's press; it receives the pressed item.
using MenuHandler = std::function<void(Node* item)>;
// A timeline callback; it receives the root node of the file whose timeline called it.
using TimelineCallback = std::function<void(Node* root)>;

class SelectorResolver {
public:
    virtual ~SelectorResolver() = default;
    // The handler of a menu item's selector ("On1", "On2", ...); an empty function when this
    // object does not handle the name.
    virtual MenuHandler resolveMenuSelector(const std::string& name);
    // The handler of a timeline callback ("over", "repeat", ...); empty when not handled.
    virtual TimelineCallback resolveTimelineCallback(const std::string& name);
};

class MemberAssigner {
public:
    virtual ~MemberAssigner() = default;
    // Takes the node the file names `name`; returns false when this object has no such member.
    // The node is owned by the tree; keep a RefPtr to hold it beyond the tree's life.
    virtual bool assignMember(const std::string& name, Node* node);
    // A custom property of `node` (the node itself when it implements this interface).
    virtual bool assignCustomProperty(Node* node, const std::string& name, const Value& value);
};

class NodeLoadedListener {
public:
    virtual ~NodeLoadedListener() = default;
    // The node's subtree is built and its members are bound; its timeline player (for the root
    // of a file) is attached. Children hear this before their parents.
    virtual void onNodeLoaded(Node* node) = 0;
};

// Binds a member function taking the node: `engine::bindHandler(this, &ccbPauseMenu::OnBack)`.
template <typename T, typename N>
std::function<void(Node*)> bindHandler(T* object, void (T::*method)(N*)) {
    return [object, method](Node* node) { (object->*method)(static_cast<N*>(node)); };
}

// Ownership: handlers capture the resolving object; the reader keeps them in the tree it built
// (menu items) and in the file's timeline player, so a resolver must outlive that tree. Screens
// that resolve for their own root node satisfy this by construction.

}  // namespace engine
