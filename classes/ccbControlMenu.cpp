/*
 * Shows the hero's health in a level and plays the panel's timelines. The constructor makes the
 * two frame pictures and onNodeLoaded adds the three bars, all five hidden at first. Appear starts
 * the entry timeline and a 1.5 s timer; GameStart then sets m_bReady, and until that happens
 * ShowBlood returns without changing anything. From then on a ShowBlood call picks one bar, sets
 * its length and switches the frames.
 */
#include "classes/ccbControlMenu.h"

#include <string>

#include "classes/CGameControler.h"
#include "classes/LevelScreens.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ProgressBar.h"

namespace {

constexpr engine::Point kFramePosition{107.0f, 409.0f};
constexpr int kFrameDepth = 4;
constexpr engine::Point kBarPosition{116.0f, 409.0f};
constexpr int kBarDepth = 5;
constexpr const char* kBarPictures[3] = {"tu4/xue1.png", "tu4/xue2.png", "tu4/xue3.png"};
constexpr int kTopNodeTag = 3012;  // drawn above the bars
constexpr int kTopNodeDepth = 10;

// Decides which entry timeline Appear plays: both of these level types get "Default Timeline2".
bool LimitLevel(int level) {
    const int type = CGameControler::LevelTypeOf(level);
    return type == CGameControler::kLevelTypeTimed || type == CGameControler::kLevelTypeDistance;
}

}  // namespace

ccbControlMenu* ccbControlMenu::create() {
    return engine::makeAutoreleased<ccbControlMenu>();
}

ccbControlMenu::ccbControlMenu() {
    m_pBloodNormal = engine::Sprite::create("tu4/zhengchang.png");
    m_pBloodNormal->setPosition(kFramePosition);
    m_pBloodNormal->setVisible(false);
    addChild(m_pBloodNormal, kFrameDepth);
    m_pBloodAlarm = engine::Sprite::create("tu4/hong.png");
    m_pBloodAlarm->setPosition(kFramePosition);
    m_pBloodAlarm->setVisible(false);
    addChild(m_pBloodAlarm, kFrameDepth);
}

ccbControlMenu* ccbControlMenu::Create(int level) {
    return LevelScreens::Create<ccbControlMenu>(level);
}

void ccbControlMenu::onNodeLoaded(engine::Node*) {
    if (engine::Node* top = LevelScreens::FindByTag(this, kTopNodeTag))
        top->getParent()->reorderChild(top, kTopNodeDepth);
    for (int i = 0; i < 3; ++i) {
        engine::ProgressBar* bar = engine::ProgressBar::create(kBarPictures[i]);
        // The bars are long and flat: they empty along their length towards the left end and
        // keep their height.
        bar->setMidpoint({0.0f, 0.5f});
        bar->setBarChangeRate({1.0f, 0.0f});
        bar->setPercentage(100.0f);
        bar->setPosition(kBarPosition);
        bar->setVisible(false);
        addChild(bar, kBarDepth);
        m_aBloodBar[i] = bar;
    }
}

void ccbControlMenu::setAnimationManager(engine::TimelinePlayer* player, int level) {
    m_pAnimationManager = player;
    m_iLevel = level;
}

void ccbControlMenu::Appear() {
    scheduleOnce(
        "GameStart", [this](float dt) { GameStart(dt); }, kReadyDelay);
    PlayTimeline(LimitLevel(m_iLevel) ? "Default Timeline2" : "Default Timeline");
}

void ccbControlMenu::GameStart(float) {
    m_bReady = true;
}

void ccbControlMenu::ShowBlood(int blood) {
    if (!m_bReady)
        return;
    m_iShownBlood = blood;
    // Both limits belong to the lower bar: 79 shows bar 0, 78 and 35 show bar 1, 34 shows bar 2.
    const int shown = blood > kHighBarAbove ? 0 : blood > kLowBarUpTo ? 1 : 2;
    for (int i = 0; i < 3; ++i) {
        if (m_aBloodBar[i] == nullptr)
            continue;
        m_aBloodBar[i]->setVisible(i == shown);
        if (i == shown)
            m_aBloodBar[i]->setPercentage(static_cast<float>(blood));
    }
    if (blood > kLowBarUpTo) {
        m_pBloodNormal->setVisible(true);
        m_pBloodAlarm->setVisible(false);
        return;
    }
    // The count goes up once per call at low health, wraps from 200 to 1 and keeps its value while
    // health is higher. Its eighth part picks the frame, odd for normal: counts 1 to 7 give 0, the
    // alarm; 8 to 15 give 1, the normal frame; 200 gives 25, normal again, before the wrap brings
    // back the alarm.
    m_iBlinkCount = m_iBlinkCount >= kBlinkCycle ? 1 : m_iBlinkCount + 1;
    const bool normal = (m_iBlinkCount / kBlinkFrames) % 2 == 1;
    m_pBloodNormal->setVisible(normal);
    m_pBloodAlarm->setVisible(!normal);
}

void ccbControlMenu::SetType(int n) {
    PlayTimeline(("Default Timeline" + std::to_string(n + 3)).c_str());
}

void ccbControlMenu::PlayTimeline(const char* name) {
    if (m_pAnimationManager)
        m_pAnimationManager->play(name);
}
