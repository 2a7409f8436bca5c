#pragma once
// Parsed scene files by path: reading a file again builds a new node tree from the document
// parsed the first time, without touching the disk or the JSON parser.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/scenefile/SceneDocument.h"

namespace engine {

class SceneFileCache {
public:
    static SceneFileCache& getInstance();

    // The document of a file of the resource tree, parsed on first use. A file that cannot be
    // read gives an unreadable document (logged once) and is not cached, so it is looked for
    // again next time.
    std::shared_ptr<const SceneDocument> get(std::string_view path);
    // Puts a document under a path (tests and tools that make documents in memory).
    void put(std::string_view path, std::shared_ptr<const SceneDocument> document);
    bool contains(std::string_view path) const;
    void remove(std::string_view path);
    // Players keep the documents they play, so clearing never pulls data from under them.
    void clear();
    std::size_t size() const { return m_documents.size(); }
    // How many files were parsed since start.
    uint64_t parseCount() const { return m_parses; }

private:
    static std::string keyOf(std::string_view path);

    std::unordered_map<std::string, std::shared_ptr<const SceneDocument>> m_documents;
    uint64_t m_parses = 0;
};

}  // namespace engine
