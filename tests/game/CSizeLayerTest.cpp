#include "classes/CSizeLayer.h"

#include "engine/platform/HeadlessHost.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

using common::CSizeLayer;
using engine::Color4B;
using engine::Rect;
using engine::Size;

class CSizeLayerTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Director::getInstance().reset(); }
    void TearDown() override {
        engine::Director::getInstance().reset();
        engine::Director::getInstance().setWinSize({800.0f, 480.0f});
        engine::AutoreleasePool::instance().drain();
    }
};

// A colour layer that covers the whole screen whatever its parent's offset.
engine::ColorLayer* flood(Color4B color) {
    engine::ColorLayer* layer = engine::ColorLayer::create(color, 4000, 4000);
    layer->setPosition(-2000, -2000);
    return layer;
}

bool near(Color4B a, Color4B b) {
    return std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 && std::abs(a.b - b.b) <= 2;
}

// The pixel at world point (x, y): y up, picture rows from the top.
Color4B at(const engine::Image& shot, int x, int y) {
    return shot.pixel(x, shot.height() - 1 - y);
}

constexpr Color4B kBlack{0, 0, 0, 255};
constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kGreen{0, 255, 0, 255};
constexpr Color4B kBlue{0, 0, 255, 255};

TEST_F(CSizeLayerTest, ViewRectScalesByTheAncestorsAndTheWindow) {
    struct Case {
        float rootScaleX, rootScaleY, layerScaleX, layerScaleY;
        Rect expected;
    };
    // Window 1600 x 960: design positions double. Layer at (100, 50) clipping 400 x 200, in a
    // root placed at (300, 300) whose position must not count.
    const Case cases[] = {
        {2, 2, 1, 1, Rect(200, 100, 800, 400)},
        {2, 3, 0.5f, 1, Rect(200, 100, 400, 600)},
        {1, 1, 1, 1, Rect(200, 100, 400, 200)},
    };
    engine::Director::getInstance().setWinSize({1600.0f, 960.0f});
    for (const Case& c : cases) {
        engine::Node* root = engine::Node::create();
        root->setPosition(300, 300);
        root->setScaleX(c.rootScaleX);
        root->setScaleY(c.rootScaleY);
        CSizeLayer* layer = CSizeLayer::createWithSize(Size(400, 200));
        layer->setPosition(100, 50);
        layer->setScaleX(c.layerScaleX);
        layer->setScaleY(c.layerScaleY);
        root->addChild(layer);
        EXPECT_EQ(layer->getViewRect(), c.expected) << c.rootScaleX << " x " << c.rootScaleY;
        EXPECT_EQ(layer->getContentSize(), Size(400, 200));
    }
}

TEST_F(CSizeLayerTest, LayerWithoutSizeClipsToTheWindow) {
    engine::Director::getInstance().setWinSize({1024.0f, 600.0f});
    CSizeLayer* layer = engine::makeAutoreleased<CSizeLayer>();
    EXPECT_EQ(layer->getClipSize(), Size(1024, 600));
    EXPECT_EQ(layer->getContentSize(), Size(1024, 600));
}

TEST_F(CSizeLayerTest, AddingAChildSortsByZAtOnce) {
    CSizeLayer* layer = CSizeLayer::createWithSize(Size(100, 100));
    engine::Node* a = engine::Node::create();
    engine::Node* b = engine::Node::create();
    engine::Node* c = engine::Node::create();
    c->setZOrder(3);
    c->setTag(77);
    layer->addChild(a, 5);
    layer->addChild(b, -1, 9);
    layer->addChild(c);  // z and tag from the node itself
    const auto& children = layer->getChildren();
    ASSERT_EQ(children.size(), 3u);
    EXPECT_EQ(children[0].get(), b);
    EXPECT_EQ(children[1].get(), c);
    EXPECT_EQ(children[2].get(), a);
    EXPECT_EQ(layer->getChildByTag(77), c);
    EXPECT_EQ(layer->getChildByTag(9), b);
}

TEST_F(CSizeLayerTest, NestedLayerDrawsOnlyInTheOverlapAndGivesTheOuterRectangleBack) {
    engine::HeadlessHost host({800, 480});
    engine::Scene* scene = engine::Scene::create();
    engine::Director::getInstance().runWithScene(scene);

    // Outer clip: (100, 100) .. (500, 300).
    CSizeLayer* outer = CSizeLayer::createWithSize(Size(400, 200));
    outer->setPosition(100, 100);
    scene->addChild(outer);
    outer->addChild(flood(kRed), -1);
    // Inner clip: (300, 150) .. (600, 350); its own position only, the outer's is not added.
    CSizeLayer* inner = CSizeLayer::createWithSize(Size(300, 200));
    inner->setPosition(300, 150);
    outer->addChild(inner, 0);
    inner->addChild(flood(kBlue));
    // Drawn after the inner layer: world x 0 .. 250 over the whole height.
    engine::ColorLayer* green = engine::ColorLayer::create(kGreen, 250, 480);
    green->setPosition(-100, -100);
    outer->addChild(green, 1);

    engine::Image shot = host.capture();
    std::filesystem::create_directories(std::filesystem::path(QV_BINARY_DIR) / "test_game_shots");
    shot.savePng(std::string(QV_BINARY_DIR) + "/test_game_shots/nested_clipping.png");

    EXPECT_TRUE(near(at(shot, 400, 200), kBlue));  // both rectangles
    EXPECT_TRUE(near(at(shot, 480, 290), kBlue));
    EXPECT_TRUE(near(at(shot, 350, 120), kRed));    // outer only, below the inner rectangle
    EXPECT_TRUE(near(at(shot, 550, 200), kBlack));  // inner only: nothing
    EXPECT_TRUE(near(at(shot, 400, 320), kBlack));
    EXPECT_TRUE(near(at(shot, 200, 200), kGreen));  // after the inner layer: the outer clip again
    EXPECT_TRUE(near(at(shot, 50, 200), kBlack));   // ... not none
    EXPECT_TRUE(near(at(shot, 200, 320), kBlack));
    EXPECT_FALSE(host.renderer()->isScissorEnabled());
}

TEST_F(CSizeLayerTest, LayerOutsideTheParentRectangleDrawsNothing) {
    engine::HeadlessHost host({800, 480});
    engine::Scene* scene = engine::Scene::create();
    engine::Director::getInstance().runWithScene(scene);

    CSizeLayer* outer = CSizeLayer::createWithSize(Size(400, 200));
    outer->setPosition(100, 100);
    scene->addChild(outer);
    outer->addChild(flood(kRed), -1);
    CSizeLayer* apart = CSizeLayer::createWithSize(Size(100, 100));  // (600, 350) .. (700, 450)
    apart->setPosition(600, 350);
    outer->addChild(apart);
    apart->addChild(flood(kBlue));
    // Drawn after it, world x 150 .. 250: the parent's rectangle is still the one in force.
    engine::ColorLayer* green = engine::ColorLayer::create(kGreen, 100, 480);
    green->setPosition(50, -100);
    outer->addChild(green, 1);

    engine::Image shot = host.capture();
    EXPECT_TRUE(near(at(shot, 200, 200), kGreen));
    EXPECT_TRUE(near(at(shot, 200, 350), kBlack));
    EXPECT_TRUE(near(at(shot, 300, 200), kRed));  // the parent's own drawing, not covered
    EXPECT_TRUE(near(at(shot, 120, 110), kRed));
    EXPECT_TRUE(near(at(shot, 650, 400), kBlack));  // its own rectangle lies outside the parent's
    EXPECT_TRUE(near(at(shot, 50, 50), kBlack));
    EXPECT_FALSE(host.renderer()->isScissorEnabled());
}

}  // namespace
