/*
 * Turns picture files into running sprite animations, and checks names typed by the player. Both
 * CreateAnimationFrame versions collect frames from textures and skip the missing ones;
 * RunNewAnimation builds on the first and wraps the result in actions. The texture array pair
 * brackets the use of preloaded pictures: fill, use, release. CanInput and CharacterCount work on
 * raw bytes and keep no state between calls.
 */
#include "classes/common.h"

#include <cstdio>
#include <vector>

#include "engine/action/Animate.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/core/FileSystem.h"
#include "engine/core/Log.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/TextureCache.h"

namespace common {
namespace {

std::string numberedPicture(const std::string& prefix, int number) {
    return prefix + std::to_string(number) + ".png";
}

}  // namespace

engine::Animation* CreateAnimationFrame(const std::string& prefix, int count,
                                        const engine::Rect& rect, float delay, bool reverse) {
    std::vector<engine::RefPtr<engine::SpriteFrame>> frames;
    for (int i = 0; i < count; ++i) {
        // With a count of 3 the numbers run 1, 2, 3, or 3, 2, 1 when reversed.
        int number = reverse ? count - i : i + 1;
        engine::Texture* texture =
            engine::TextureCache::getInstance().addImage(numberedPicture(prefix, number));
        // A missing picture gets no blank frame, so the animation gets shorter: four files at 0.1
        // s with one missing last 0.3 s.
        if (texture != nullptr)
            frames.emplace_back(engine::SpriteFrame::create(texture, rect));
    }
    return engine::Animation::create(std::move(frames), delay);
}

engine::Animation* CreateAnimationFrame(engine::Texture* const* textures, int count, float delay) {
    std::vector<engine::RefPtr<engine::SpriteFrame>> frames;
    if (textures != nullptr && count > 0) {
        const engine::Texture* first = textures[0];
        for (int i = 0; i < count; ++i) {
            engine::Texture* texture = textures[i];
            if (texture == nullptr)
                continue;
            // When the first slot is null there is no common size, and each texture is cut to its
            // own.
            const engine::Texture* measure = first != nullptr ? first : texture;
            engine::Rect cut(0.0f, 0.0f, static_cast<float>(measure->pixelsWide()),
                             static_cast<float>(measure->pixelsHigh()));
            frames.emplace_back(engine::SpriteFrame::create(texture, cut));
        }
    }
    return engine::Animation::create(std::move(frames), delay);
}

void RunNewAnimation(engine::Sprite* sprite, const std::string& prefix, int count,
                     const engine::Rect& rect, bool loop, bool reverse, float delay,
                     std::function<void(engine::Node*)> done) {
    // Without a sprite nothing plays and `done` is not called, so a caller cannot count on it to
    // carry on the game. The warning's key holds the prefix, which gives one report per picture
    // set.
    if (sprite == nullptr) {
        engine::Log::warnOnce("RunNewAnimation:null:" + prefix,
                              "RunNewAnimation without a sprite for " + prefix);
        return;
    }
    engine::Animation* animation = CreateAnimationFrame(prefix, count, rect, delay, reverse);
    engine::ActionInterval* once = engine::Animate::create(animation);
    if (done)
        once = engine::Sequence::create({once, engine::CallFuncN::create(std::move(done))});
    if (loop) {
        sprite->runAction(engine::RepeatForever::create(once));
    } else {
        sprite->runAction(once);
    }
}

void AddTextureCacheArray(engine::Texture** textures, const std::string& prefix, int count) {
    if (textures == nullptr)
        return;
    for (int i = 0; i < count; ++i) {
        engine::Texture* texture =
            engine::TextureCache::getInstance().addImage(numberedPicture(prefix, i + 1));
        if (texture != nullptr)
            texture->retain();
        // The slot is overwritten without releasing what it held, so an array must go through
        // ReleaseTextureArray before it is filled again.
        textures[i] = texture;
    }
}

void ReleaseTextureArray(engine::Texture** textures, int count) {
    if (textures == nullptr)
        return;
    for (int i = 0; i < count; ++i) {
        if (textures[i] != nullptr)
            textures[i]->release();
        // With the slots null, a second call finds nothing left to release.
        textures[i] = nullptr;
    }
}

std::string Format(const char* pattern, int a) {
    char text[64];
    // `pattern` must ask for no more than this one int; a conversion such as %s would be undefined
    // behaviour. Longer results are cut to fit the buffer.
    std::snprintf(text, sizeof text, pattern, a);
    return text;
}

std::string Format(const char* pattern, int a, int b) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, a, b);
    return text;
}

void RemoveNode(engine::Node* node) {
    if (node != nullptr)
        node->removeFromParent();
}

bool CanInput(const char* text) {
    if (text == nullptr)
        return false;
    const std::string_view name(text);
    if (name.find_first_of(" \r\n") != std::string_view::npos)
        return false;
    // An unreadable file counts as an empty list, so only the test for spaces and line ends above
    // applies.
    const std::string words = engine::FileSystem::readText("filterword.txt").value_or("");
    std::string_view rest(words);
    for (;;) {
        const size_t end = rest.find('\r');
        if (end == std::string_view::npos)
            return true;
        const std::string_view word = rest.substr(0, end);
        if (word.empty() || name.find(word) != std::string_view::npos)
            return false;
        rest.remove_prefix(end);
        // Skips a whole run of line ends, so blank lines between words make no empty word; only a
        // file that begins with a carriage return yields one. After the last word `rest` becomes
        // empty and the next search returns true.
        const size_t next = rest.find_first_not_of("\r\n");
        rest = next == std::string_view::npos ? std::string_view() : rest.substr(next);
    }
}

int CharacterCount(std::string_view text) {
    int count = 0;
    // Each pass takes one whole character: the bytes 61 C3 A9 give lengths 1 and 2, so the count
    // is 2. Empty text gives 0.
    for (size_t i = 0; i < text.size(); ++count) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the length. 0 marks a byte that cannot begin a character,
        // such as a stray continuation byte.
        const size_t length = lead < 0x80           ? 1
                              : (lead >> 5) == 0x6  ? 2
                              : (lead >> 4) == 0xE  ? 3
                              : (lead >> 3) == 0x1E ? 4
                                                    : 0;
        // The second test catches a character cut off by the end of the text, and keeps the loop
        // below from reading past it.
        if (length == 0 || i + length > text.size())
            return -1;
        for (size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                return -1;
        }
        i += length;
    }
    return count;
}

}  // namespace common
