// Fuzz entry point of particle files: the bytes are read as a property list, as
// ParticleSystem::create reads a file, and the system runs in a scene for two thirds of a second,
// emitter and parent moving, drawn twice by the software renderer, so hostile numbers reach the
// simulation and the drawing as well. The texture the file names is looked up in a folder that
// does not exist; a small texture of our own is drawn instead.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/FileSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Plist.h"
#include "engine/platform/HeadlessHost.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ParticleSystem.h"

namespace {

constexpr int kFrames = 40;
constexpr engine::Size kFrame(16.0f, 16.0f);

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    engine::Log::setLevel(engine::LogLevel::Off);
    engine::Log::resetOnce();  // the once-keys name parts of the input; keep the set small
    engine::FileSystem::setResourceRoot("/nonexistent-particles-fuzz");
    static engine::HeadlessHost* host = new engine::HeadlessHost(kFrame);
    static engine::RefPtr<engine::Texture> dot =
        engine::makeRef<engine::Texture>(engine::Image(4, 4, {255, 255, 255, 255}));

    engine::Value root =
        engine::Plist::parse(std::string_view(reinterpret_cast<const char*>(bytes), size));
    if (root.type() != engine::Value::Type::Dictionary) {
        return 0;
    }
    engine::Director& director = engine::Director::getInstance();
    director.reset();
    director.setWinSize(kFrame);
    engine::Scene* scene = engine::Scene::create();
    director.runWithScene(scene);

    engine::ParticleSystem::random().seed(size);
    // Held here too: with auto-remove on, the system lets go of itself once it has finished.
    engine::RefPtr<engine::ParticleSystem> system(
        engine::ParticleSystem::createWithDictionary(root.asDict(), "fx/"));
    if (!system->getTexture()) {
        system->setTexture(dot.get());
    }
    system->setPositionType(static_cast<engine::ParticleSystem::PositionType>(size % 3));
    system->setAutoRemoveOnFinish(size % 2 == 0);
    system->setPosition(8, 8);
    engine::Node* parent = engine::Node::create();
    parent->addChild(system.get());
    scene->addChild(parent);
    for (int frame = 0; frame < kFrames; ++frame) {
        director.mainLoop();
        if (frame == kFrames / 3) {
            parent->setPosition(5, -3);
            parent->setRotation(30);
        }
        if (frame == kFrames / 2) {
            system->setPosition(-4, 20);
        }
        if (frame % (kFrames / 2) == kFrames / 2 - 1) {
            host->capture();
        }
    }
    system = nullptr;
    director.reset();
    director.mainLoop();  // drains the autorelease pool
    return 0;
}
