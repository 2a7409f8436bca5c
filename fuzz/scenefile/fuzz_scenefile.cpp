// Feeds arbitrary bytes to the scene-file reader as a document, builds its tree in a running
// scene, then plays every timeline (with and without a tween) for a few steps, so hostile data
// reaches the builder and the player as well. Embedded files and pictures are looked up in a
// folder that does not exist: every one of them is missing.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/FileSystem.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scenefile/SceneDocument.h"
#include "engine/scenefile/SceneFileReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Log::setLevel(engine::LogLevel::Off);
    engine::Log::resetOnce();  // the once-keys name parts of the input; keep the set small
    engine::FileSystem::setResourceRoot("/nonexistent-scenefile-fuzz");
    engine::Director& director = engine::Director::getInstance();
    director.reset();
    engine::Scene* scene = engine::Scene::create();
    director.runWithScene(scene);

    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto doc = engine::SceneDocument::parse(text, "fuzz.ccbi");
    engine::SceneFileReader reader;
    engine::Node* root = reader.read(doc, {});
    scene->addChild(root);
    engine::TimelinePlayer* player = reader.getTimelinePlayer();
    int played = 0;
    for (const engine::SceneTimeline& tl : doc->timelines) {
        if (++played > 8)
            break;
        player->play(tl.name, played % 2 ? 0.0f : 0.05f);
        for (int s = 0; s < 8; ++s) director.mainLoop();
    }
    director.reset();
    director.mainLoop();  // drains the autorelease pool
    return 0;
}
