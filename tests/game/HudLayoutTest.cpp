// The head-up display as the player sees it: the generated pictures at the places the level puts
// them, checked pixel by pixel for what covers what and what lies off the screen.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <tuple>

#include "classes/CFrontground.h"
#include "classes/CGameControler.h"
#include "classes/LevelScreens.h"
#include "classes/ccbControlMenu.h"
#include "classes/ccbPauseMenu.h"
#include "engine/core/FileSystem.h"
#include "engine/core/Image.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/MenuItem.h"
#include "tests/game/LevelRuntimeFixture.h"

namespace {

using leveltest::LevelTest;

constexpr engine::Rect kScreen{0.0f, 0.0f, 800.0f, 480.0f};

class HudLayout : public LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        if (!engine::FileSystem::exists("tu4/board.png") || !engine::FileSystem::exists("7.ccbi"))
            GTEST_SKIP() << "the head-up pictures are not in " << QV_RESOURCE_DIR;
    }

    static const engine::Image& Picture(const std::string& path) {
        static std::map<std::string, engine::Image> cache;
        auto found = cache.find(path);
        if (found == cache.end())
            found = cache.emplace(path, engine::Image::load(path).value_or(engine::Image())).first;
        return found->second;
    }

    // The opacity `node`, showing `picture`, draws at the screen point (0 outside the picture).
    static int AlphaAt(const engine::Node* node, const std::string& picture, engine::Point screen) {
        const engine::Image& image = Picture(picture);
        const engine::Point p = node->convertToNodeSpace(screen);
        const int x = static_cast<int>(std::floor(p.x));
        const int y = image.height() - 1 - static_cast<int>(std::floor(p.y));
        if (x < 0 || y < 0 || x >= image.width() || y >= image.height())
            return 0;
        return image.pixel(x, y).a;
    }

    // Calls `visit` with the screen point of every pixel of `picture` drawn by `node` that
    // passes `keep`.
    static void EachPixel(const engine::Node* node, const std::string& picture,
                          const std::function<bool(engine::Color4B)>& keep,
                          const std::function<void(engine::Point)>& visit) {
        const engine::Image& image = Picture(picture);
        ASSERT_FALSE(image.empty()) << picture;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (keep(image.pixel(x, y))) {
                    const float ny = static_cast<float>(image.height() - 1 - y) + 0.5f;
                    visit(node->convertToWorldSpace({static_cast<float>(x) + 0.5f, ny}));
                }
            }
        }
    }

    static bool Opaque(engine::Color4B c) { return c.a >= 128; }

    // The node of the controller at `place` (the head-up pictures without a tag).
    engine::Node* ChildAt(engine::Point place) const {
        for (const auto& child : game->getChildren()) {
            if (child->getPosition().x == place.x && child->getPosition().y == place.y)
                return child.get();
        }
        return nullptr;
    }

    static engine::Rect Union(const engine::Rect& a, const engine::Rect& b) {
        const float x0 = std::min(a.minX(), b.minX());
        const float y0 = std::min(a.minY(), b.minY());
        return {x0, y0, std::max(a.maxX(), b.maxX()) - x0, std::max(a.maxY(), b.maxY()) - y0};
    }

    static engine::Rect WorldBox(const engine::Node* node) {
        const engine::Size size = node->getContentSize();
        const engine::Point a = node->convertToWorldSpace({0.0f, 0.0f});
        const engine::Point b = node->convertToWorldSpace({size.width, size.height});
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
    }
};

// The top board is drawn above the heal boxes, their frame and the skill-charge badge; none of
// them may be hidden under it.
TEST_F(HudLayout, TheTopBoardCoversNoHealBoxFrameOrBadge) {
    GameApp::s_Healbox = 3;
    StartLevel(0);
    engine::Node* board = ChildAt({414.0f, 455.0f});
    ASSERT_NE(board, nullptr);
    struct Piece {
        const char* what;
        engine::Node* node;
        const char* picture;
    };
    const Piece pieces[] = {
        {"heal-box frame", ChildAt({665.0f, 447.0f}), "tu4/di.png"},
        {"heal box 1", game->getChildByTag(220), "tu4/xuebao.png"},
        {"heal box 2", game->getChildByTag(221), "tu4/xuebao.png"},
        {"heal box 3", game->getChildByTag(222), "tu4/xuebao.png"},
        {"skill-charge badge", game->m_pSkillBadge, "tu4/shuzidi.png"},
    };
    for (const Piece& piece : pieces) {
        ASSERT_NE(piece.node, nullptr) << piece.what;
        int shown = 0;
        int covered = 0;
        EachPixel(piece.node, piece.picture, Opaque, [&](engine::Point p) {
            ++shown;
            covered += AlphaAt(board, "tu4/board.png", p) >= 128 ? 1 : 0;
        });
        EXPECT_GT(shown, 0) << piece.what;
        EXPECT_EQ(covered, 0) << piece.what << ": " << covered << " of " << shown << " pixels";
    }
}

// Both dials show the weapon in hand on a gold badge and the other weapon on a blue one, both on
// the screen (the dial's centre is only 50 points above the lower edge).
TEST_F(HudLayout, TheWeaponDialsShowBothBadgesOnTheScreen) {
    StartLevel(0);
    auto gold = [](engine::Color4B c) { return c.a >= 200 && c.r > 200 && c.g > 130 && c.b < 130; };
    // The other weapon's disc: blue, unlike the grey ring and the steel of the icons.
    auto blue = [](engine::Color4B c) {
        return c.a >= 200 && c.b > 100 && c.b > c.r + 40 && c.b > c.g + 20;
    };
    for (const auto& [what, dial, picture] :
         {std::tuple{"melee dial", game->m_pDialMelee, "tu4/change1.png"},
          std::tuple{"gun dial", game->m_pDialGun, "tu4/change2.png"}}) {
        ASSERT_NE(dial, nullptr) << what;
        for (const auto& [kind, keep] :
             {std::pair{"gold", std::function<bool(engine::Color4B)>(gold)},
              std::pair{"blue", std::function<bool(engine::Color4B)>(blue)}}) {
            int onScreen = 0;
            int offScreen = 0;
            EachPixel(dial, picture, keep, [&](engine::Point p) {
                (kScreen.containsPoint(p) ? onScreen : offScreen)++;
            });
            EXPECT_GT(onScreen, 600) << what << ", " << kind << " badge";
            EXPECT_LT(offScreen, onScreen / 10) << what << ", " << kind << " badge";
        }
    }
}

// The fuse beside the skill gauge starts on the gauge's socket instead of floating beside it.
TEST_F(HudLayout, TheSkillFuseHangsFromTheGauge) {
    StartLevel(0);
    engine::Node* gauge = game->getChildByTag(28);
    ASSERT_NE(gauge, nullptr);
    ASSERT_NE(game->m_pSkillRope, nullptr);
    int joined = 0;
    EachPixel(game->m_pSkillRope, "Animation/skill/rope1/1.png", Opaque,
              [&](engine::Point p) { joined += AlphaAt(gauge, "tu4/an.png", p) >= 128 ? 1 : 0; });
    EXPECT_GT(joined, 10);
}

// The small weapon dial of the health display stays off the screen while the plane brings the
// hero in, and comes down when the display appears at the start of play.
TEST_F(HudLayout, TheSmallWeaponDialWaitsForThePlayToBegin) {
    game = CGameControler::NewGameControler(scene, 0, 0);
    game->GameLoadingSecond();
    game->PlaneFly();
    ASSERT_NE(game->m_pControlMenu, nullptr);
    engine::Node* dial = LevelScreens::FindByTag(game->m_pControlMenu, 3012);
    ASSERT_NE(dial, nullptr);
    for (int step = 0; step < 4; ++step) {
        Frames(60);
        EXPECT_FALSE(WorldBox(dial).intersectsRect(kScreen)) << "second " << step + 1;
    }
    game->m_pControlMenu->Appear();
    Frames(40);
    EXPECT_TRUE(kScreen.containsPoint(dial->convertToWorldSpace({0.0f, 0.0f})));
}

// The pause panel fits its three buttons and the sound switch with even margins.
TEST_F(HudLayout, ThePausePanelFitsItsButtons) {
    StartLevel(0);
    ccbPauseMenu* pause = game->m_pPauseMenu;
    ASSERT_NE(pause, nullptr);
    engine::Rect content = WorldBox(pause->GetSoundOn());
    engine::Node* panel = nullptr;
    float panelArea = 0.0f;
    std::function<void(engine::Node*)> walk = [&](engine::Node* node) {
        for (const auto& child : node->getChildren()) {
            if (dynamic_cast<engine::MenuItem*>(child.get()) != nullptr) {
                content = Union(content, WorldBox(child.get()));
                continue;
            }
            if (dynamic_cast<engine::Sprite*>(child.get()) != nullptr) {
                const engine::Rect box = WorldBox(child.get());
                if (box.size.width * box.size.height > panelArea) {
                    panelArea = box.size.width * box.size.height;
                    panel = child.get();
                }
            }
            walk(child.get());
        }
    };
    walk(pause);
    ASSERT_NE(panel, nullptr);
    const engine::Rect box = WorldBox(panel);
    const float below = content.minY() - box.minY();
    const float above = box.maxY() - content.maxY();
    EXPECT_GE(below, 10.0f);
    EXPECT_GE(above, 10.0f);
    EXPECT_LE(below, 40.0f);
    EXPECT_LE(above, 40.0f);
}

}  // namespace
