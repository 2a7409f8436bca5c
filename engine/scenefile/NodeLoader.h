#pragma once
// Loaders make the objects of scene-file classes. A screen class registers one under its class
// name; the reader asks it for the node whenever a file names that class:
//
//     class ccbPauseMenuLoader : public engine::NodeLoader {
//     public:
//         engine::Node* createNode() override { return ccbPauseMenu::create(); }
//     };
//     engine::NodeLoaderLibrary::getInstance().registerLoader(
//         "ccbPauseMenu", std::make_unique<ccbPauseMenuLoader>());

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

class Node;

class NodeLoader {
public:
    virtual ~NodeLoader() = default;
    // A new autoreleased node (the reader adds it to the tree or returns it as the root).
    // Returning null makes the reader fall back to the node type the file gives.
    virtual Node* createNode() = 0;
};

// A loader from a function, for classes that need no loader class of their own.
class FunctionNodeLoader : public NodeLoader {
public:
    explicit FunctionNodeLoader(std::function<Node*()> factory) : m_factory(std::move(factory)) {}
    Node* createNode() override { return m_factory ? m_factory() : nullptr; }

private:
    std::function<Node*()> m_factory;
};

// The loaders by class name. One library serves the whole process; the game registers its
// screens at start-up, tests register their own and unregister them afterwards.
class NodeLoaderLibrary {
public:
    static NodeLoaderLibrary& getInstance();

    // Registering a name again replaces its loader.
    void registerLoader(const std::string& className, std::unique_ptr<NodeLoader> loader);
    void registerLoader(const std::string& className, std::function<Node*()> factory);
    void unregisterLoader(std::string_view className);
    void clear();
    // Null when no loader has that name.
    NodeLoader* getLoader(std::string_view className) const;
    std::size_t size() const { return m_loaders.size(); }

private:
    std::unordered_map<std::string, std::unique_ptr<NodeLoader>> m_loaders;
};

}  // namespace engine
