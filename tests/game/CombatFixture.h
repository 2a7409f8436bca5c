#pragma once
// A level in play with the weapons of a case, the fire button under a finger, monsters placed
// where a case wants them and every sound the level asks for recorded.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "classes/CFlashControl.h"
#include "classes/CGameControler.h"
#include "classes/ControlButtons.h"
#include "engine/audio/RecordingAudio.h"
#include "tests/game/LevelRuntimeFixture.h"

namespace combattest {

constexpr float kStanding = 100.8f;  // the fixture maps' ground
constexpr float kGround = 100.0f;    // where monsters stand
constexpr int kFireFinger = 9;

struct Arms {
    int heroType = 0;
    int blade = 2;
    int gun = 3;
    int bullets = 200;
};

class CombatTest : public leveltest::LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        auto recording = std::make_unique<engine::RecordingAudio>();
        audio = recording.get();
        engine::Audio::setShared(std::move(recording));
    }

    void TearDown() override {
        engine::Audio::setShared(nullptr);
        LevelTest::TearDown();
    }

    // Level `level` in play with `arms`, the hero standing at x 300 in the middle of the view.
    void Start(const Arms& arms, int level = 0) {
        GameApp::s_HeroType = arms.heroType;
        GameApp::s_WeaponUse[0] = arms.blade;
        GameApp::s_WeaponUse[1] = arms.gun;
        GameApp::s_BulletNum[arms.gun] = arms.bullets;
        StartLevel(level);
        PlaceHero(300.0f, kStanding, 300.0f);
        Frames(1);
        audio->clearCalls();
    }

    // The blade in hand, as the weapon dial leaves it.
    void TakeBlade() {
        game->m_iWeaponSlot = 0;
        game->m_bAimFlat = false;
        g_pHero->m_iHeroWeapon = 0;
    }

    void HoldFire() {
        const ControlButtons::Button& fire = ControlButtons::kButtons[ControlButtons::kFire];
        Down(kFireFinger, fire.x, fire.y);
    }
    void ReleaseFire() {
        const ControlButtons::Button& fire = ControlButtons::kButtons[ControlButtons::kFire];
        Up(kFireFinger, fire.x, fire.y);
    }
    // One frame with the trigger pulled: exactly one attack (or one click of an empty gun).
    void FireOnce() {
        HoldFire();
        Frames(1);
        ReleaseFire();
    }

    MonsterInfomation* Monster(int kind, float x, float y = kGround) {
        MonsterInfomation* monster = game->PlaceMonster(kind, x, y);
        EXPECT_NE(monster, nullptr);
        return monster;
    }

    int Played(const std::string& sound) const {
        return static_cast<int>(std::count_if(
            audio->calls().begin(), audio->calls().end(), [&](const std::string& call) {
                return call.rfind("playEffect", 0) == 0 && call.find(sound) != std::string::npos;
            }));
    }

    engine::RecordingAudio* audio = nullptr;
};

}  // namespace combattest
