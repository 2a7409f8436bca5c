#pragma once
// Shared pieces of the UI scenarios: a running scene, solid pictures registered under a path,
// fingers, and pixels of a software screenshot read in world points (y up).

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "../scene/SceneFixture.h"
#include "engine/core/Image.h"
#include "engine/scene/Director.h"
#include "engine/scene/TextureCache.h"

namespace uitest {

constexpr engine::Color4B kRed{255, 0, 0, 255};
constexpr engine::Color4B kGreen{0, 255, 0, 255};
constexpr engine::Color4B kBlue{0, 0, 255, 255};
constexpr engine::Color4B kBlack{0, 0, 0, 255};

class UiTest : public enginetest::SceneTest {
protected:
    // A w x h picture of one colour, found by `path` like a file of the resource tree.
    static engine::Texture* solid(const std::string& path, int w, int h, engine::Color4B color) {
        auto* texture = engine::Texture::create(engine::Image(w, h, color));
        return engine::TextureCache::getInstance().addTexture(path, texture);
    }
    static void press(int id, float x, float y) {
        engine::Director::getInstance().touchesBegan({{id, {x, y}}});
    }
    static void move(int id, float x, float y) {
        engine::Director::getInstance().touchesMoved({{id, {x, y}}});
    }
    static void lift(int id, float x, float y) {
        engine::Director::getInstance().touchesEnded({{id, {x, y}}});
    }
};

inline engine::Color4B at(const engine::Image& shot, int x, int y) {
    return shot.pixel(x, shot.height() - 1 - y);
}

inline bool near(engine::Color4B a, engine::Color4B b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

}  // namespace uitest
