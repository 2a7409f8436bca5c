#pragma once
// Reads a scene file (".ccbi", docs/formats/scene-file.md) into a new node tree:
//
//     engine::SceneFileReader reader;
//     auto* menu = static_cast<ccbPauseMenu*>(reader.read("7.ccbi", "ccbPauseMenu"));
//     menu->setAnimationManager(reader.getTimelinePlayer(), game);
//
// The root is made by the loader registered under the file's class (or the class the caller
// names), every other node by its own class's loader or by its node type. Then, in this order:
// members are assigned, the root gets its timeline player, menu selectors and timeline callbacks
// are resolved, every node a loader made hears onNodeLoaded (children first), and the file's
// auto-play timeline starts. Names nobody resolves or assigns are logged once and do nothing.
//
// Bad input never fails a read: a missing or malformed file gives an empty root (of the
// caller's class when it has a loader) with a player that has no timelines; an unknown node
// type becomes an empty node; a missing picture an empty sprite; a missing or self-embedding
// embedded file an empty node. Documents come from the parsed-document cache, so reading a file
// again builds a new, independent tree without parsing it again.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scenefile/SceneDocument.h"
#include "engine/scenefile/TimelinePlayer.h"

namespace engine {

class Node;
class NodeLoaderLibrary;
class SceneFileCache;

class SceneFileReader {
public:
    // The process's loader library and document cache.
    SceneFileReader();
    SceneFileReader(NodeLoaderLibrary& loaders, SceneFileCache& cache);

    // A new autoreleased tree, never null. `owner` (optional) resolves the selectors, callbacks
    // and members whose target is "owner"; without one those go to the root.
    Node* read(std::string_view file, Ref* owner = nullptr);
    // The root is made by the loader `rootClass` (when not empty) whatever class the file gives.
    Node* read(std::string_view file, std::string_view rootClass, Ref* owner = nullptr);
    Node* read(const std::shared_ptr<const SceneDocument>& document, std::string_view rootClass,
               Ref* owner = nullptr);

    // The player of the tree read last (the same as TimelinePlayer::fromNode(root)); the reader
    // holds it until the next read or its own end.
    TimelinePlayer* getTimelinePlayer() const { return m_lastPlayer.get(); }

private:
    struct Build;

    Node* readFile(std::string_view file, std::string_view rootClass, Ref* owner);
    Node* build(const std::shared_ptr<const SceneDocument>& doc, std::string_view rootClass,
                Ref* owner, RefPtr<TimelinePlayer>& player);
    Node* makeNode(Build& b, int index, std::string_view className);
    Node* makeByType(Build& b, int index);
    void bindMembers(Build& b);
    void bindSelectors(Build& b, TimelinePlayer& player);
    void notifyLoaded(Build& b);

    NodeLoaderLibrary& m_loaders;
    SceneFileCache& m_cache;
    std::vector<std::string> m_reading;  // files being read, outermost first (embedding cycles)
    RefPtr<TimelinePlayer> m_lastPlayer;
};

}  // namespace engine
