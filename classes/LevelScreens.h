#pragma once
// Shared plumbing of the level's scene-file screens (health display, pause screen, wave banner,
// plane intro): reading a screen's file through its registered loader, and finding the nodes
// the files tag.

#include <string_view>

#include "engine/core/Ref.h"
#include "engine/scene/Node.h"
#include "engine/scenefile/NodeLoader.h"
#include "engine/scenefile/SceneFileReader.h"
#include "engine/scenefile/TimelinePlayer.h"

namespace LevelScreens {

// The first node with `tag` below `root` (depth first, `root` itself excluded); null when none.
inline engine::Node* FindByTag(const engine::Node* root, int tag) {
    if (root == nullptr)
        return nullptr;
    for (const engine::RefPtr<engine::Node>& child : root->getChildren()) {
        if (child->getTag() == tag)
            return child.get();
        if (engine::Node* found = FindByTag(child.get(), tag))
            return found;
    }
    return nullptr;
}

// Reads `file` with the loader `loaderName`, registering `T::create` under that name first when
// nothing is registered yet. A file that cannot be read still yields a T (with a player that has
// no timelines). `player` receives the file's timeline player.
template <typename T>
T* Read(std::string_view file, const char* loaderName, engine::TimelinePlayer*& player) {
    engine::NodeLoaderLibrary& loaders = engine::NodeLoaderLibrary::getInstance();
    if (loaders.getLoader(loaderName) == nullptr)
        loaders.registerLoader(loaderName, [] { return static_cast<engine::Node*>(T::create()); });
    engine::SceneFileReader reader;
    engine::Node* node = reader.read(file, loaderName);
    T* screen = dynamic_cast<T*>(node);
    if (screen == nullptr) {
        // Another class registered under our name: keep its drawing inside a bare screen.
        screen = T::create();
        screen->addChild(node);
        screen->onNodeLoaded(screen);
    }
    player = engine::TimelinePlayer::fromNode(screen);
    return screen;
}

// Reads the screen T from its own file (T::kFile with the loader T::kLoaderName) and hands it
// its timeline player and `context` (the level controller, or the level number).
template <typename T, typename Context>
T* Create(Context context) {
    engine::TimelinePlayer* player = nullptr;
    T* screen = Read<T>(T::kFile, T::kLoaderName, player);
    screen->setAnimationManager(player, context);
    return screen;
}

}  // namespace LevelScreens
