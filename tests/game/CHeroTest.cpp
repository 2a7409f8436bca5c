#include "classes/CHero.h"

#include <gtest/gtest.h>

#include <cmath>

#include "classes/CFlashControl.h"
#include "classes/CGameControler.h"
#include "classes/GameApp.h"
#include "engine/core/FileSystem.h"
#include "engine/scene/Director.h"

using namespace engine;

namespace {

// The hero's armatures come from the generated resource tree.
class CHeroTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        FileSystem::setResourceRoot(QV_RESOURCE_DIR);
        if (!FileSystem::exists("zhujiao.json") || !FileSystem::exists("bot.json")) {
            GTEST_SKIP() << "the hero armatures are not in " << QV_RESOURCE_DIR;
        }
        Director::getInstance().reset();
        scene = Scene::create();
        Director::getInstance().runWithScene(scene);
        GameApp::s_HeroType = GetParam();
    }
    void TearDown() override {
        hero = nullptr;
        Director::getInstance().reset();
        GameApp::s_HeroType = 0;
    }
    CHero* makeHero() {
        hero = g_pHero->CreateHero(nullptr);
        scene->addChild(hero.get());
        return hero.get();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) Director::getInstance().mainLoop();
    }

    Scene* scene = nullptr;
    RefPtr<CHero> hero;
};

TEST_P(CHeroTest, ActionsPlayOnceAndRepeatsDoNotRestart) {
    CHero* h = makeHero();
    ASSERT_FALSE(h->GetArmature()->isEmpty());
    EXPECT_EQ(h->GetAction(), 0);
    h->RunAction(0, 0);  // nothing
    EXPECT_EQ(h->GetAction(), 0);
    h->RunAction(2, 0);
    EXPECT_EQ(h->GetArmature()->getCurrentMovementIndex(), 1);
    scene->addChild(h->GetArmature());
    frames(5);
    int frame = h->GetArmature()->getAnimation().currentFrame();
    h->RunAction(2, 0);  // already playing: not restarted
    EXPECT_EQ(h->GetArmature()->getAnimation().currentFrame(), frame);
    h->CreateHero();  // a new avatar starts with no action, so the next one always plays
    EXPECT_EQ(h->GetAction(), 0);
    h->RunAction(2, 0);
    EXPECT_EQ(h->GetAction(), 2);
    EXPECT_EQ(h->GetArmature()->getAnimation().currentFrame(), 0);
}

TEST_P(CHeroTest, WeaponsChangeTheHandPicturesExceptForTheBot) {
    CHero* h = makeHero();
    Bone* blade = h->GetArmature()->findBone("dao");
    Bone* gun = h->GetArmature()->findBone("shou1");
    if (GetParam() == 2) {
        ASSERT_NE(h->GetArmature()->findBone("kaiqiangshou"), nullptr);
        h->ChangeWeapon(6);  // the bot's weapons are part of its armature
        if (blade) {
            EXPECT_NE(blade->getDisplayIndex(), 1);
        }
        return;
    }
    ASSERT_NE(blade, nullptr);
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(blade->getDisplayCount(), GetParam() == 0 ? 3 : 4);
    EXPECT_EQ(gun->getDisplayCount(), GetParam() == 0 ? 9 : 11);
    h->ChangeWeapon(6);  // display index 21: the second blade picture
    EXPECT_EQ(blade->getDisplayIndex(), 1);
    EXPECT_EQ(blade->getDisplayFrameName(1), "tulongdao111.png");
    h->ChangeWeapon(4);  // a gun: display 1 of the gun hand
    EXPECT_EQ(gun->getDisplayIndex(), 1);
    h->ChangeWeapon(0);  // the heal box has no picture: nothing changes
    EXPECT_EQ(gun->getDisplayIndex(), 1);
    EXPECT_FLOAT_EQ(gun->getScaleX(), 1.25f);
}

TEST_P(CHeroTest, PauseAndResumeReachTheHeroTheFlashAndEveryMonster) {
    CHero* h = makeHero();
    RefPtr<Armature> monster = Armature::create("dongzuo1");
    RefPtr<Armature> part = Armature::create("dongzuo1");
    h->SetMonster(monster.get());
    h->AddMonsterCompanion(part.get());
    EXPECT_EQ(h->MonsterCount(), 1);
    h->PauseAction();
    for (Armature* a : {h->GetArmature(), h->GetFire(), monster.get(), part.get()})
        EXPECT_TRUE(a->isPaused());
    h->ResumeHero();
    EXPECT_FALSE(h->GetArmature()->isPaused());
    EXPECT_TRUE(monster->isPaused());
    h->ResumeMonster();
    EXPECT_FALSE(monster->isPaused());
    EXPECT_FALSE(part->isPaused());
    h->RemoveMonster(monster.get());
    h->RemoveMonster(monster.get());  // not listed any more: nothing
    EXPECT_EQ(h->MonsterCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(HeroTypes, CHeroTest, ::testing::Values(0, 1, 2));

// A controller with only the fields the avatar reads; no map is loaded.
struct BareLevel : CGameControler {};

// The muzzle flash follows the gun: x = hero x + muzzle x * face * cos(angle), y = hero y + muzzle
// y + sin(angle) * muzzle x + the lift of the action playing.
TEST(CHeroAim, MuzzleFlashSitsAtTheGunsMouth) {
    FileSystem::setResourceRoot(QV_RESOURCE_DIR);
    if (!FileSystem::exists("zhujiao.json"))
        GTEST_SKIP() << "the hero armatures are not generated";
    Director::getInstance().reset();
    GameApp::s_HeroType = 0;
    RefPtr<BareLevel> level = makeRef<BareLevel>();
    level->m_fHeroX = 500.0f;
    level->m_fHeroY = 120.0f;
    level->m_iMuzzleX = 50;
    level->m_iMuzzleY = 41;
    RefPtr<CHero> hero = g_pHero->CreateHero(level.get());
    hero->RunAction(2, 0);  // running: hero type 0 lifts the flash by 11
    hero->HeroAim(30.0f, -1.0f);
    const float rad = 30.0f * 3.14159265f / 180.0f;
    EXPECT_NEAR(hero->GetFire()->getPositionX(), 500.0f - 50.0f * std::cos(rad), 1e-3);
    EXPECT_NEAR(hero->GetFire()->getPositionY(), 120.0f + 41.0f + std::sin(rad) * 50.0f + 11.0f,
                1e-3);
    EXPECT_FLOAT_EQ(hero->GetRotation(), 30.0f);
    EXPECT_FLOAT_EQ(hero->GetArmature()->findBone("tou")->getRotation(), -30.0f);
    hero = nullptr;
    level = nullptr;
    Director::getInstance().reset();
}

}  // namespace
