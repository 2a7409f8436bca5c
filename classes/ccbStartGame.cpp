/*
 * Flies a plane over the level and keeps its cargo, the hero or a supply box, in step with it
 * until the drop. setAnimationManager must run before Appear, which places the cargo, starts the
 * first timeline and schedules Timer. From there the timelines' callbacks drive everything: Start
 * begins the hover, Repeat counts its calls to time the drop and the departure, and FlyOut removes
 * the overlay. m_iMode decides at each step whether the hero or the box is handled.
 */
#include "classes/ccbStartGame.h"

#include <string>

#include "classes/CBackground.h"
#include "classes/CFrontground.h"
#include "classes/CGameControler.h"
#include "classes/CHero.h"
#include "classes/LevelScreens.h"
#include "classes/common.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextureCache.h"
#include "engine/ui/ParticleSystem.h"

namespace {

constexpr int kGoalPictures = 3;
constexpr float kGoalX = 480.0f;
constexpr float kGoalY[kGoalPictures] = {93.0f, 53.0f, 13.0f};
constexpr float kViewFollowAbove = 240.0f;  // the view climbs with a hero above this height
constexpr float kBackgroundFollow = 0.25f;
constexpr engine::Point kExhaust{440.0f, 210.0f};

// True for levels 0 to 29 except the last of each six: level 4 carries goals, level 5 (5 % 6 = 5)
// does not, and neither does 29.
bool CarriesGoals(int level) {
    return level >= 0 && level <= 29 && level % 6 != 5;
}

}  // namespace

ccbStartGame* ccbStartGame::create() {
    return engine::makeAutoreleased<ccbStartGame>();
}

ccbStartGame::ccbStartGame() = default;

ccbStartGame* ccbStartGame::Create(CGameControler* game) {
    return LevelScreens::Create<ccbStartGame>(game);
}

void ccbStartGame::onNodeLoaded(engine::Node*) {
    m_pPlaneA = LevelScreens::FindByTag(this, kPlaneATag);
    m_pPlaneB = LevelScreens::FindByTag(this, kPlaneBTag);
    // Files without a plane still get the two nodes, so the flight code has something to follow.
    for (engine::Node** plane : {&m_pPlaneA, &m_pPlaneB}) {
        if (*plane == nullptr) {
            *plane = engine::Node::create();
            addChild(*plane, 0, plane == &m_pPlaneA ? kPlaneATag : kPlaneBTag);
        }
    }
    setAnchorPoint({0.5f, 0.5f});
}

engine::TimelineCallback ccbStartGame::resolveTimelineCallback(const std::string& name) {
    if (name == "start")
        return engine::bindHandler(this, &ccbStartGame::Start);
    if (name == "repeat")
        return engine::bindHandler(this, &ccbStartGame::Repeat);
    if (name == "flyout")
        return engine::bindHandler(this, &ccbStartGame::FlyOut);
    return {};
}

void ccbStartGame::setAnimationManager(engine::TimelinePlayer* player, CGameControler* game) {
    m_pAnimationManager = player;
    m_pGame = game;
    // Appear hangs the goal pictures on plane A, so levels with goals must show that one; the
    // others show plane B.
    m_bPlaneB = !CarriesGoals(game->m_iLevel);
    ShowPlaneInUse();
    engine::Node* plane = m_bPlaneB ? m_pPlaneB : m_pPlaneA;
    engine::Sprite* body = engine::Sprite::create("tu8/feijiti.png");
    body->setAnchorPoint({0.0f, 0.0f});
    body->setPosition(0.0f, 0.0f);
    plane->addChild(body);
    engine::ParticleSystem* exhaust = engine::ParticleSystem::create("tu8/1.plist");
    exhaust->setPosition(kExhaust);
    plane->addChild(exhaust);
}

// Start and the intro's Repeat call this again after starting the hover, so exactly one plane
// shows whatever visibility the timeline has set by then.
void ccbStartGame::ShowPlaneInUse() {
    m_pPlaneA->setVisible(!m_bPlaneB);
    m_pPlaneB->setVisible(m_bPlaneB);
}

void ccbStartGame::Appear(engine::Point from, engine::Point to, int mode) {
    m_iRepeat = 0;
    m_iMode = mode;
    m_ptTo = to;
    setPosition(from);
    if (m_pAnimationManager)
        m_pAnimationManager->play("Default Timeline");
    engine::Armature* hero = m_pGame->m_pHero->GetArmature();
    if (mode == kModeSupplyDrop) {
        m_pRope = engine::Sprite::create("guide/box/ganzi.png");
        m_pRope->setAnchorPoint({0.5f, 1.0f});
        m_pRope->setPosition(from.x, from.y - 20.0f);
        // The overlay must already have a parent here. Rope and box hang outside the overlay, the
        // rope one depth behind it and the box one in front of the hero, so removing the overlay
        // does not remove them; GuideBox does.
        getParent()->addChild(m_pRope, getZOrder() - 1);
        m_pBox = engine::Sprite::create("guide/box/1.png");
        m_pBox->setAnchorPoint({0.5f, 0.2f});
        m_pBox->setPosition(from.x, from.y - 115.0f);
        hero->getParent()->addChild(m_pBox, hero->getZOrder() + 1);
    } else {
        hero->setPosition(from);
        if (CarriesGoals(m_pGame->m_iLevel)) {
            for (int i = 0; i < kGoalPictures; ++i) {
                // Three pictures belong to each level: level 2 uses 6.png, 7.png and 8.png. A
                // missing one leaves its row empty and the others keep their heights.
                const std::string path =
                    "Tile/QuestionInfo/" + std::to_string(3 * m_pGame->m_iLevel + i) + ".png";
                if (engine::TextureCache::getInstance().addImage(path) == nullptr)
                    continue;
                engine::Sprite* goal = engine::Sprite::create(path);
                goal->setAnchorPoint({0.0f, 0.0f});
                goal->setPosition(kGoalX, kGoalY[i]);
                m_pPlaneA->addChild(goal);
            }
        }
    }
    schedule(
        "Timer", [this](float dt) { Timer(dt); }, kTimerInterval);
}

void ccbStartGame::Timer(float) {
    // Plane A gives the position even when plane B is on show, so the timelines have to move A in
    // both cases.
    const engine::Point plane = m_pPlaneA->getPosition();
    if (m_iMode == kModeSupplyDrop) {
        m_pRope->setPosition(plane.x + getPositionX() + 50.0f, plane.y + getPositionY());
        m_pBox->setPosition(plane.x + getPositionX() + 40.0f, plane.y + getPositionY() - 105.0f);
        return;
    }
    // The offset is added. With plane A at y = 100 and no map offset the hero is at 294, which is
    // 54 above the follow height; at scale 1 the foreground then moves to -54 and the background,
    // a quarter as fast, to -13.5.
    const float y = plane.y + kHeroBelowPlane + static_cast<float>(m_pGame->m_iMapOffsetY);
    m_pGame->m_pHero->GetArmature()->setPosition(plane.x, y);
    if (y > kViewFollowAbove) {
        const float sy =
            engine::Director::getInstance().getWinSize().height / GameApp::kDesignHeight;
        m_pGame->m_pBackground->setPositionY((kViewFollowAbove - y) * sy * kBackgroundFollow);
        m_pGame->m_pFrontground->setPositionY((kViewFollowAbove - y) * sy);
    }
}

void ccbStartGame::Start(engine::Node*) {
    if (m_pAnimationManager)
        m_pAnimationManager->play("Default Timeline2");
    ShowPlaneInUse();
}

void ccbStartGame::Repeat(engine::Node*) {
    // `count` is the number of earlier calls, so the first call sees 0.
    const int count = m_iRepeat++;
    if (m_iMode == kModeSupplyDrop) {
        if (count == 0) {
            // Timer has to stop before the fall, or its next tick would put the box back under the
            // plane.
            unschedule("Timer");
            // The box falls 155 in one second, then opens with two pictures of 0.1 s each. That
            // animation runs as a separate action, so the delay covers its 0.2 s and a further
            // half second before GuideBox clears the box away.
            m_pBox->runAction(engine::Sequence::create(
                {engine::MoveBy::create(1.0f, {0.0f, -155.0f}),
                 engine::CallFuncN::create([](engine::Node* box) {
                     common::RunNewAnimation(static_cast<engine::Sprite*>(box), "guide/box/", 2,
                                             {0.0f, 0.0f, 106.0f, 108.0f}, false, false, 0.1f);
                 }),
                 engine::DelayTime::create(0.2f + 0.5f),
                 engine::CallFunc::create([this] { GuideBox(); })}));
            if (m_pAnimationManager)
                m_pAnimationManager->play("Default Timeline2");
        } else if (count == 1 && m_pAnimationManager) {
            m_pAnimationManager->play("Default Timeline3");
        }
        return;
    }
    if (count == 0) {
        // Stopped before the hero is released, since another tick would pull him back to the
        // plane.
        unschedule("Timer");
        m_pGame->HeroStart();
    }
    // Counts 0, 1 and 2 replay the hover; the fourth call, with count 3, sends the plane out.
    if (count == kLeaveRepeat) {
        if (m_pAnimationManager)
            m_pAnimationManager->play("Default Timeline3");
        return;
    }
    if (m_pAnimationManager)
        m_pAnimationManager->play("Default Timeline2");
    ShowPlaneInUse();
}

void ccbStartGame::FlyOut(engine::Node*) {
    // Removing the overlay releases it; keep it to the end of the callback.
    engine::RefPtr<ccbStartGame> self(this);
    // Only the intro starts the game here; the supply drop goes on through GuideBox instead.
    if (m_iMode == kModeIntro)
        m_pGame->GameStart();
    RemoveThis();
}

void ccbStartGame::GuideBox() {
    for (engine::Sprite** sprite : {&m_pRope, &m_pBox}) {
        if (*sprite != nullptr) {
            (*sprite)->removeFromParent();
            *sprite = nullptr;
        }
    }
    m_pGame->GuideVIP();
}

// Dropping the parent's reference may destroy the overlay, so a caller that still needs it must
// hold its own, as FlyOut does.
void ccbStartGame::RemoveThis() {
    unschedule("Timer");
    removeFromParent();
}
