// Feeds arbitrary bytes to the armature description reader, then plays every movement of every
// armature it produced for a few steps, so hostile data reaches the player as well.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/armature/ArmatureAnimation.h"
#include "engine/armature/ArmatureReader.h"
#include "engine/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Log::setLevel(engine::LogLevel::Off);
    engine::Log::resetOnce();  // the once-keys name bones of the input; keep the set small
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto file = engine::ArmatureReader::parse(text, "fuzz");
    if (!file)
        return 0;
    for (const auto& armature : file->armatures) {
        engine::ArmatureAnimation animation(armature);
        for (int i = 0; i < animation.movementCount() && i < 8; ++i) {
            animation.play(i, i % 3, i % 4, static_cast<engine::Loop>(i % 3 - 1));
            for (int s = 0; s < 6; ++s) animation.step();
        }
        animation.play(animation.movementCount());
    }
    return 0;
}
