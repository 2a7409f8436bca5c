/*
 * Keeps node loaders in a map by class name, wraps plain factory functions in a loader, and hands
 * out pointers to loaders it continues to own.
 */
#include "engine/scenefile/NodeLoader.h"

#include <utility>

namespace engine {

NodeLoaderLibrary& NodeLoaderLibrary::getInstance() {
    static NodeLoaderLibrary library;
    return library;
}

void NodeLoaderLibrary::registerLoader(const std::string& className,
                                       std::unique_ptr<NodeLoader> loader) {
    // An empty name or a null loader changes nothing, so an earlier loader of that name stays.
    if (className.empty() || !loader)
        return;
    m_loaders[className] = std::move(loader);
}

void NodeLoaderLibrary::registerLoader(const std::string& className,
                                       std::function<Node*()> factory) {
    registerLoader(className, std::make_unique<FunctionNodeLoader>(std::move(factory)));
}

void NodeLoaderLibrary::unregisterLoader(std::string_view className) {
    auto it = m_loaders.find(std::string(className));
    if (it != m_loaders.end())
        m_loaders.erase(it);
}

void NodeLoaderLibrary::clear() {
    m_loaders.clear();
}

// The pointer is good until its name is registered again, unregistered or cleared.
NodeLoader* NodeLoaderLibrary::getLoader(std::string_view className) const {
    if (className.empty())
        return nullptr;
    auto it = m_loaders.find(std::string(className));
    return it == m_loaders.end() ? nullptr : it->second.get();
}

}  // namespace engine
