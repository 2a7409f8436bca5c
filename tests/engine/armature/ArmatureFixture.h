#pragma once
// Shared set-up of the armature node tests: the two-bone fixture registered under "twobone" (its
// atlas drawn here with engine::Image), and a renderer that records the quads it is given.

#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <cmath>

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "engine/armature/ArmatureDataManager.h"
#include "engine/core/Image.h"
#include "engine/scene/Director.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/Texture.h"

namespace armature_test {

inline constexpr int kAtlasWidth = 36;
inline constexpr int kAtlasHeight = 40;

// The atlas of data/twobone.plist and data/extra.plist: body 20 x 40 at (0, 0), arm 16 x 8 at
// (20, 0), second arm 12 x 8 at (20, 8), gun 24 x 6 at (0, 32) (drawn over the body's foot).
// CTest runs every test in its own process, many at once: each process writes its fixtures into
// a folder of its own.
inline std::filesystem::path scratchDir() {
    return std::filesystem::path(QV_BINARY_DIR) / ("armature-test-" + std::to_string(::getpid()));
}

// Takes the process's folder away when the test program ends, so runs leave no folders behind.
struct ScratchDirRemover {
    ~ScratchDirRemover() {
        std::error_code ignored;
        std::filesystem::remove_all(scratchDir(), ignored);
    }
};

inline std::string atlasPath() {
    std::filesystem::path dir = scratchDir();
    std::filesystem::create_directories(dir);
    static ScratchDirRemover remover;
    std::string path = (dir / "twobone.png").string();
    engine::Image image(kAtlasWidth, kAtlasHeight, {255, 0, 0, 255});
    for (int y = 0; y < 16; ++y) {
        for (int x = 20; x < kAtlasWidth; ++x) image.setPixel(x, y, {0, 255, 0, 255});
    }
    for (int y = 32; y < 38; ++y) {
        for (int x = 0; x < 24; ++x) image.setPixel(x, y, {0, 0, 255, 255});
    }
    EXPECT_TRUE(image.savePng(path));
    return path;
}

inline void registerTwoBone() {
    ASSERT_TRUE(engine::ArmatureDataManager::getInstance().addArmatureFileInfo(
        "twobone", atlasPath(), QV_TEST_DATA_DIR "/twobone.plist",
        QV_TEST_DATA_DIR "/twobone.json"));
}

struct DrawnQuad {
    const engine::Texture* texture = nullptr;
    engine::Vertex v[4];  // lower left, lower right, upper right, upper left

    // The frame's top-left pixel in the atlas, to tell the pictures apart.
    engine::Point atlasTopLeft() const {
        float u = std::min({v[0].u, v[1].u, v[2].u, v[3].u});
        float w = std::min({v[0].v, v[1].v, v[2].v, v[3].v});
        return {std::round(u * kAtlasWidth), std::round(w * kAtlasHeight)};
    }
    engine::Rect bounds() const {
        float x0 = v[0].position.x, x1 = x0, y0 = v[0].position.y, y1 = y0;
        for (const engine::Vertex& p : v) {
            x0 = std::min(x0, p.position.x);
            x1 = std::max(x1, p.position.x);
            y0 = std::min(y0, p.position.y);
            y1 = std::max(y1, p.position.y);
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }
};

inline const engine::Point kBodyFrame{0, 0};
inline const engine::Point kArmFrame{20, 0};
inline const engine::Point kArm2Frame{20, 8};
inline const engine::Point kGunFrame{0, 32};

// What one draw produced, in drawing order.
struct Drawing {
    std::vector<DrawnQuad> quads;
    const DrawnQuad* find(engine::Point frame) const {
        for (const DrawnQuad& q : quads) {
            if (q.atlasTopLeft() == frame)
                return &q;
        }
        return nullptr;
    }
};

class RecordingRenderer : public engine::Renderer {
public:
    engine::Size frameSize() const override { return {800, 480}; }
    void clear(engine::Color4B) override { drawing.quads.clear(); }
    void drawTriangles(const engine::Texture* texture, const engine::Vertex* vertices,
                       int vertexCount, const int*, int, engine::BlendMode) override {
        if (vertexCount != 4)
            return;
        DrawnQuad q;
        q.texture = texture;
        for (int i = 0; i < 4; ++i) q.v[i] = vertices[i];
        drawing.quads.push_back(q);
    }
    Drawing drawing;

protected:
    void applyScissor(const std::optional<engine::Rect>&) override {}
};

class ArmatureNodeTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::getInstance().reset();
        engine::ArmatureDataManager::getInstance().purge();
        registerTwoBone();
    }
    void TearDown() override {
        engine::Director::getInstance().reset();
        engine::ArmatureDataManager::getInstance().purge();
    }
};

}  // namespace armature_test
