/*
 * Hands out shared scene documents from one process-wide map keyed by full path. A lookup that
 * misses reads the text, parses it and stores the result, so later lookups return the same
 * pointer. Documents put in by hand answer lookups the same way.
 */
#include "engine/scenefile/SceneFileCache.h"

#include <optional>
#include <utility>

#include "engine/core/FileSystem.h"
#include "engine/core/Log.h"

namespace engine {

SceneFileCache& SceneFileCache::getInstance() {
    static SceneFileCache cache;
    return cache;
}

// By full path, so that the same file named relative and absolute is parsed once, and a
// different resource root never serves a stale document.
std::string SceneFileCache::keyOf(std::string_view path) {
    return FileSystem::fullPath(path);
}

std::shared_ptr<const SceneDocument> SceneFileCache::get(std::string_view path) {
    std::string key = keyOf(path);
    auto it = m_documents.find(key);
    if (it != m_documents.end())
        return it->second;

    std::optional<std::string> text = FileSystem::readText(path);
    if (!text) {
        auto missing = std::make_shared<SceneDocument>();
        missing->source = std::string(path);
        // Keeps the rule that nodes[0] exists, so callers can walk from the root without testing
        // readable first.
        missing->nodes.emplace_back();
        missing->readable = false;
        missing->problems.push_back("the file cannot be read");
        return missing;
    }
    ++m_parses;
    std::shared_ptr<const SceneDocument> doc = SceneDocument::parse(*text, std::string(path));
    if (!doc->problems.empty()) {
        std::string all;
        for (const std::string& p : doc->problems) all += "\n  " + p;
        Log::warnOnce("scenefile:" + key, "scene file " + std::string(path) + ":" + all);
    }
    // Documents with problems are stored too, so malformed text is not parsed again until its
    // entry is removed or replaced. The key is moved only here, after the warning has used it.
    m_documents.emplace(std::move(key), doc);
    return doc;
}

void SceneFileCache::put(std::string_view path, std::shared_ptr<const SceneDocument> document) {
    if (document)
        m_documents[keyOf(path)] = std::move(document);
}

bool SceneFileCache::contains(std::string_view path) const {
    return m_documents.count(keyOf(path)) != 0;
}

void SceneFileCache::remove(std::string_view path) {
    m_documents.erase(keyOf(path));
}

void SceneFileCache::clear() {
    m_documents.clear();
}

}  // namespace engine
