// The level's outcome: its star goals, the win and the loss handed to the result screens, the
// star movies on the result panel, and the counters the loop refreshes every frame (money, play
// time, grenades, ammunition, the kill-zone counter).

#include <algorithm>
#include <string>

#include "classes/CGameControler.h"
#include "classes/CHero.h"
#include "classes/LaunchRoute.h"
#include "classes/LevelGoals.h"
#include "classes/ResourceTables.h"
#include "classes/ccbGameoverBtnMenu.h"
#include "classes/ccbGameoverMenu.h"
#include "classes/ccbGetItemLayer.h"
#include "classes/common.h"
#include "engine/action/Animate.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/DigitLabel.h"

namespace {

constexpr int kFramesPerSecond = 60;
// Levels 0 to 48 have star goals. From 49 on LoadStarGoals leaves the tables empty and BossResult
// chooses the stamp.
constexpr int kFirstLevelWithoutGoals = 49;

// The cover and the reward panel at the end.
constexpr engine::Color4B kCoverColour{20, 20, 20, 230};
constexpr int kCoverDepth = 16;
constexpr int kCoverTag = 10;
constexpr int kGetItemDepth = 25;
constexpr int kGetItemTag = 56;

// Star movies: a big star falls into its slot, then sparkles.
constexpr engine::Point kStarFrom{300.0f, 240.0f};
constexpr float kStarFromScale = 8.0f;
constexpr float kStarFlySeconds = 0.2f;
constexpr int kStarDepth = 24;
constexpr engine::Point kStarSlots[3] = {{552.0f, 92.0f}, {623.0f, 130.0f}, {694.0f, 99.0f}};
constexpr float kStarMovieAt[3] = {0.3f, 1.0f, 1.7f};
// With 0.6 added, the buttons come one second after the last star's movie starts: three stars give
// 2.7 against 1.7, one star gives 1.3 against 0.3. Keep this in step with kStarMovieAt.
constexpr float kOverBtnPerStar = 0.7f;
constexpr float kOverBtnAfter = 0.6f;
constexpr int kStarFrames = 12;
constexpr engine::Rect kStarFrame{0.0f, 0.0f, 154.0f, 140.0f};
constexpr float kFrameDelay = 0.1f;
// The boss stamp.
constexpr float kBossStampAt = 0.3f;
// The stamp starts at 0.3, flies for 0.2, and its burst runs 8 frames of 0.1, which together make
// the 1.3.
constexpr float kBossOverBtnAt = 1.3f;
constexpr engine::Point kBossStampTarget{623.0f, 100.0f};
constexpr int kBossStampDepth = 25;
constexpr int kBossStampFrames = 2;
constexpr engine::Rect kBossStampFrame{0.0f, 0.0f, 129.0f, 123.0f};
constexpr int kBossBurstFrames = 8;
constexpr engine::Rect kBossBurstFrame{0.0f, 0.0f, 361.0f, 235.0f};
constexpr float kBossBurstScale = 1.5f;
constexpr engine::Point kBossBurstAnchor{0.46f, 0.5f};
constexpr int kBossBurstDepth = 24;

// Counters on the level's screen.
constexpr const char* kCounterDigits = "tu4/suzi.png";
constexpr int kCounterWidth = 11;
constexpr int kCounterHeight = 15;
constexpr int kCounterDepth = 10;
constexpr int kMoneyTag = 801;
constexpr int kMinuteTag = 802;
constexpr int kSecondTag = 803;
constexpr int kGrenadeTag = 804;
constexpr int kAmmoTag = 805;
constexpr engine::Point kAmmoAt{171.0f, 348.0f};
constexpr engine::Point kMoneyAt{219.0f, 441.0f};
constexpr engine::Point kBigMoneyAt{219.0f, 444.0f};
constexpr int kBigMoney = 99999;
constexpr float kBigMoneyScale = 0.8f;
constexpr engine::Point kMinuteAt{214.0f, 396.0f};
constexpr engine::Point kSecondAt{243.0f, 396.0f};
constexpr engine::Point kGrenadeAt{60.0f, 327.0f};
constexpr int kBadgeLabelTag = 888;
// Chips behind the counters (their tags are the counters' + 100).
constexpr int kChipTagOffset = 100;
constexpr engine::Point kTimeChipAt{232.0f, 403.0f};
constexpr engine::Point kAmmoChipAt{190.0f, 355.0f};
constexpr engine::Point kGrenadeChipAt{58.0f, 334.0f};

// The kill-zone counter.
constexpr int kKillSignTag = 348;
constexpr int kKillSignDepth = 10;
constexpr engine::Point kKillSignAt{100.0f, 256.0f};
constexpr float kKillSignScale = 0.85f;
constexpr engine::Point kKillOneDigitAt{122.0f, 27.0f};
constexpr engine::Point kKillTwoDigitsAt{108.0f, 27.0f};

// A digit label of the level's counters: made on first use, its text changed afterwards. A
// `chip` picture goes behind it (at `chipAt`), once.
engine::DigitLabel* Counter(engine::Node* parent, int tag, const char* atlas, int width, int height,
                            int depth, const char* chip = nullptr, engine::Point chipAt = {}) {
    // A label that exists is returned at once, so atlas, size, depth and chip matter only in the
    // first call for a tag. Text and position are left to the caller.
    if (auto* label = dynamic_cast<engine::DigitLabel*>(parent->getChildByTag(tag)))
        return label;
    engine::DigitLabel* label = engine::DigitLabel::create("0", atlas, width, height, '0');
    parent->addChild(label, depth, tag);
    if (chip != nullptr) {
        engine::Sprite* back = engine::Sprite::create(chip);
        back->setPosition(chipAt);
        // One depth lower than the label, so the digits are drawn over the chip.
        parent->addChild(back, depth - 1, tag + kChipTagOffset);
    }
    return label;
}

std::size_t Slot(int type) {
    // A negative type would turn into a huge index, so a type that comes from data is checked
    // against the range before it gets here.
    return static_cast<std::size_t>(type);
}

}  // namespace

// ---- goals -------------------------------------------------------------------------------------

void CGameControler::LoadStarGoals() {
    // Everything is cleared before the level is looked at, so a level without goals does not keep
    // those of the level before.
    m_aStarType = {0, 0, 0};
    m_aStarOn.fill(0);
    m_aStarValue.fill(0);
    m_aStarValue2.fill(0);
    m_aStarDone.fill(0);
    m_iStar = 0;
    if (m_iLevel < 0 || m_iLevel >= kFirstLevelWithoutGoals)
        return;
    const LevelGoals::Row row = LevelGoals::RowOf(m_iLevel);
    for (std::size_t k = 0; k < row.size(); ++k) {
        const LevelGoals::Goal& goal = row[k];
        // Empty goals and types outside the tables are skipped, because the type is used as an
        // index just below.
        if (goal.type <= LevelGoals::kNone || goal.type >= LevelGoals::kTypeSlots)
            continue;
        // m_aStarType is ordered by the goal's place in the row, while the other tables are
        // indexed by the goal's type. Two goals of one type in a row would share a slot, and the
        // later one's values would stand.
        m_aStarType[k] = goal.type;
        m_aStarOn[Slot(goal.type)] = 1;
        m_aStarValue[Slot(goal.type)] = goal.value;
        m_aStarValue2[Slot(goal.type)] = goal.filter;
    }
}

void CGameControler::StarGoalMet(int goalType) {
    // A goal already marked is refused, so reporting the same one again does not add a second
    // star.
    if (goalType <= 0 || goalType >= LevelGoals::kTypeSlots || m_aStarDone[Slot(goalType)] != 0)
        return;
    m_aStarDone[Slot(goalType)] = 1;
    ++m_iStar;
}

void CGameControler::CountHealBoxUse(bool automatic) {
    ++m_iHealBoxUsed;
    if (automatic)
        ++m_iAutoHealBoxUsed;
    // The goal's value is used as an allowance that runs down. With 3 allowed, two uses leave 1
    // and Win still gives the star; the third leaves 0 and the star is lost.
    if (m_aStarOn[LevelGoals::kHealBoxes] != 0)
        --m_aStarValue[LevelGoals::kHealBoxes];
}

bool CGameControler::BossResult() const {
    // The remainder test picks levels 5, 11, 17 and so on. This decides what the result panel
    // shows; Win has its own, narrower test for counting stars.
    return (m_iLevel >= 0 && m_iLevel % 6 == 5) || m_iLevel == 30 ||
           m_iLevel >= kFirstLevelWithoutGoals;
}

int CGameControler::Progress() const {
    if (m_iMapNums <= 0)
        return 0;
    // Each map part counts as one design width. A hero 2.5 widths into a level of 10 parts gives
    // 25 percent, with the fraction cut off.
    return static_cast<int>(m_fHeroX * 100.0f / GameApp::kDesignWidth /
                            static_cast<float>(m_iMapNums));
}

// ---- win and loss ------------------------------------------------------------------------------

void CGameControler::Win() {
    // Win and Lose share this flag, so the first outcome stands and a later call of either one
    // does nothing.
    if (m_bOutcome)
        return;
    m_bOutcome = true;
    // 1. The tutorial leads on to the hero select.
    if (m_iLevelType == kLevelTypeTutorial) {
        // The progress is saved before the scene changes, and the return keeps the tutorial out of
        // the records, the stars and the result panel.
        GameApp::s_FirstLogin = 2;
        GameApp::SaveGuide();
        GameApp::SaveStatus();
        GameApp::ChangeScene(LaunchRoute::Screens().heroSelect());
        return;
    }
    // 2. The level's records: not hit once is the no-hit record.
    if (m_bNoHit)
        CountAchievement(17, 0, m_iLevel);
    if (m_bNoFire)
        CountAchievement(22, 0, m_iLevel);
    if (GameApp::s_HeroType == 1)
        CountAchievement(26, 0, m_iLevel);
    else if (GameApp::s_HeroType == 2)
        CountAchievement(28, 0, m_iLevel);
    // 3. Stars, unless a boss decided the level.
    if (!(m_iLevel >= 0 && m_iLevel % 6 == 5)) {
        // The constant 60 serves twice here, as seconds per minute and as frames per second:
        // minute 2 and frame 750 make 120 + 12 = 132 seconds. A time equal to the limit still
        // earns the star.
        const int elapsed = m_iPlayMinute * kFramesPerSecond + m_iPlayFrame / kFramesPerSecond;
        auto award = [this](int type) {
            m_aStarDone[Slot(type)] = 1;
            ++m_iStar;
        };
        if (m_aStarOn[LevelGoals::kTime] != 0 && elapsed <= m_aStarValue[LevelGoals::kTime])
            award(LevelGoals::kTime);
        if (m_aStarOn[LevelGoals::kHealBoxes] != 0 && m_aStarValue[LevelGoals::kHealBoxes] >= 1)
            award(LevelGoals::kHealBoxes);
        if (m_aStarOn[LevelGoals::kFinish] != 0)
            award(LevelGoals::kFinish);
        if (m_aStarOn[LevelGoals::kMoney] != 0 && m_aStarDone[LevelGoals::kMoney] != 0)
            ++m_iStar;
        if (m_aStarOn[LevelGoals::kHostage] != 0 &&
            m_iHostageHp >= m_aStarValue[LevelGoals::kHostage])
            award(LevelGoals::kHostage);
        m_iStar = std::min(m_iStar, 3);
        // The table keeps the best result: a run with 1 star leaves a stored 2 alone.
        if (m_iLevel >= 0 && m_iLevel < GameApp::kStageCount)
            GameApp::s_LevelStar[m_iLevel] = std::max(GameApp::s_LevelStar[m_iLevel], m_iStar);
    }
    // 4. The cover and the result.
    CoverForResult();
    if (m_pGameoverMenu != nullptr)
        m_pGameoverMenu->Win(Progress());
}

void CGameControler::Lose() {
    if (m_bOutcome)
        return;
    m_bOutcome = true;
    // The cover comes first, so the level is paused and the reward panel exists before the menu is
    // told. A loss leaves the level records and stored stars unchanged.
    CoverForResult();
    if (m_pGameoverMenu != nullptr)
        m_pGameoverMenu->Lose(Progress());
}

void CGameControler::CoverForResult() {
    // The pause also stops most of ShowScore. Fire and the buttons are cleared so that nothing
    // held down at the end goes on acting.
    m_bPause = true;
    m_bFire = false;
    m_pButton.fill(0);
    if (getChildByTag(kCoverTag) == nullptr) {
        addChild(
            engine::ColorLayer::create(kCoverColour, GameApp::kDesignWidth, GameApp::kDesignHeight),
            kCoverDepth, kCoverTag);
    }
    // Cover and panel are each made only if not there yet, so a second call adds no second copy.
    if (m_pGetItemLayer == nullptr) {
        m_pGetItemLayer = ccbGetItemLayer::Create(this);
        m_pGetItemLayer->setPosition(0.0f, 0.0f);
        addChild(m_pGetItemLayer, kGetItemDepth, kGetItemTag);
    }
}

// ---- stars on the result panel -----------------------------------------------------------------

void CGameControler::ShowStar() {
    if (BossResult()) {
        scheduleOnce(
            "ShowStarBoss", [this](float) { ShowStarBoss(); }, kBossStampAt);
        scheduleOnce(
            "ShowOverBtn", [this](float) { ShowOverBtn(); }, kBossOverBtnAt);
        return;
    }
    // The clamp keeps the star numbers within the three entries of kStarMovieAt and kStarSlots.
    const int stars = std::clamp(m_iStar, 0, 3);
    scheduleOnce(
        "ShowOverBtn", [this](float) { ShowOverBtn(); },
        static_cast<float>(stars) * kOverBtnPerStar + kOverBtnAfter);
    for (int star = 1; star <= stars; ++star) {
        // The star's number is part of the timer's name, so the calls waiting at the same time
        // stay apart.
        scheduleOnce(
            "ShowStarMovie" + std::to_string(star), [this, star](float) { ShowStarMovie(star); },
            kStarMovieAt[star - 1]);
    }
}

// The star must be 1 to 3, as it picks a slot by star - 1. The sprite flies and shrinks from 8
// times its size in 0.2 seconds, and its frames start only once it has landed.
void CGameControler::ShowStarMovie(int star) {
    GameApp::AudioPlayEffect("MS3/star.mp3");
    engine::Sprite* sprite = engine::Sprite::create("tu5/xingxing/3.png");
    sprite->setPosition(kStarFrom);
    sprite->setScale(kStarFromScale);
    addChild(sprite, kStarDepth);
    sprite->runAction(engine::Sequence::create(
        {engine::Spawn::create({engine::ScaleTo::create(kStarFlySeconds, 1.0f),
                                engine::MoveTo::create(kStarFlySeconds, kStarSlots[star - 1])}),
         engine::CallFuncN::create([](engine::Node* node) {
             common::RunNewAnimation(static_cast<engine::Sprite*>(node), "tu5/xingxing/",
                                     kStarFrames, kStarFrame, false, false, kFrameDelay);
         })}));
    // Counted when the flight starts, not when the star lands.
    ++m_iStarShown;
}

void CGameControler::ShowStarBoss() {
    GameApp::AudioPlayEffect("MS3/star.mp3");
    engine::Sprite* stamp = engine::Sprite::create("tu5/boss/ku1.png");
    stamp->setPosition(kStarFrom);
    stamp->setScale(kStarFromScale);
    addChild(stamp, kBossStampDepth);
    stamp->runAction(engine::Sequence::create(
        {engine::Spawn::create({engine::ScaleTo::create(kStarFlySeconds, 1.0f),
                                engine::MoveTo::create(kStarFlySeconds, kBossStampTarget)}),
         engine::CallFuncN::create([this](engine::Node* node) {
             // The burst starts at the moment of landing. It is added after the stamp but one
             // depth lower, so it shows behind it.
             ShowStarBoss1();
             common::RunNewAnimation(static_cast<engine::Sprite*>(node), "tu5/boss/ku",
                                     kBossStampFrames, kBossStampFrame, false, false, kFrameDelay);
         })}));
    ++m_iStarShown;
}

void CGameControler::ShowStarBoss1() {
    engine::Sprite* burst = engine::Sprite::create("tu5/boss/1.png");
    burst->setPosition(kBossStampTarget);
    burst->setScale(kBossBurstScale);
    burst->setAnchorPoint(kBossBurstAnchor);
    addChild(burst, kBossBurstDepth);
    // The burst plays its 8 frames once and is then taken away by the callback, while the stamp
    // stays.
    common::RunNewAnimation(burst, "tu5/boss/", kBossBurstFrames, kBossBurstFrame, false, false,
                            kFrameDelay, [this](engine::Node* node) { CallBackRemoveSelf(node); });
}

void CGameControler::ShowOverBtn() {
    ccbGameoverBtnMenu* bar = m_pGameoverBtnMenu;
    // Without a result menu the loss branch is taken. The button bar and the reward panel are each
    // checked, as either may be absent.
    if (m_pGameoverMenu != nullptr && m_pGameoverMenu->IsWin()) {
        if (bar != nullptr)
            bar->Win();
        m_pGameoverMenu->StartBtn();
        if (m_pGetItemLayer != nullptr)
            m_pGetItemLayer->Appear1(1);
    } else {
        if (bar != nullptr)
            bar->Lose();
        if (m_pGetItemLayer != nullptr)
            m_pGetItemLayer->Appear2(0);
    }
}

// ---- counters ----------------------------------------------------------------------------------

void CGameControler::ShowScore() {
    // 1. The ammunition of the gun in hand.
    engine::DigitLabel* ammo =
        Counter(this, kAmmoTag, kCounterDigits, kCounterWidth, kCounterHeight, kCounterDepth,
                "ui/counter/ammo.png", kAmmoChipAt);
    ammo->setPosition(kAmmoAt);
    ammo->setString(std::to_string(std::max(m_iBulletNum, 0)));
    // Label and chip are separate children of the controller, so both have to be hidden when
    // another weapon slot is in use.
    ammo->setVisible(m_iWeaponSlot == 1);
    if (engine::Node* chip = getChildByTag(kAmmoTag + kChipTagOffset))
        chip->setVisible(m_iWeaponSlot == 1);
    // 2. Nothing more while the level is paused.
    if (m_bPause)
        return;
    // 3. The spare skill charges.
    if (m_pSkillBadge != nullptr) {
        // The badge shows one more than the spare count, so 2 spare charges read 3, and with none
        // spare it is hidden.
        m_pSkillBadge->setVisible(m_iSkillCount != 0);
        if (auto* label =
                dynamic_cast<engine::DigitLabel*>(m_pSkillBadge->getChildByTag(kBadgeLabelTag)))
            label->setString(std::to_string(m_iSkillCount + 1));
    }
    // 4. Money and play time, except where the limit counter takes their place.
    if (m_iLevelType != kLevelTypeTimed && m_iLevelType != kLevelTypeDistance) {
        // The shown amount follows the real one by 1 a frame, up or down: 30 coins take 30 frames,
        // half a second at 60 frames per second.
        if (m_iShownMoney < m_iMoneyGot)
            ++m_iShownMoney;
        else if (m_iShownMoney > m_iMoneyGot)
            --m_iShownMoney;
        const int money = m_iShownMoney + GameApp::s_Money;
        engine::DigitLabel* label =
            Counter(this, kMoneyTag, kCounterDigits, kCounterWidth, kCounterHeight, kCounterDepth);
        label->setString(std::to_string(money));
        // From 100000 on the number has six digits, so it is drawn at 0.8 of its size and 3
        // higher; 99999 still fits as it is.
        label->setPosition(money > kBigMoney ? kBigMoneyAt : kMoneyAt);
        label->setScale(money > kBigMoney ? kBigMoneyScale : 1.0f);
        engine::DigitLabel* minutes =
            Counter(this, kMinuteTag, kCounterDigits, kCounterWidth, kCounterHeight, kCounterDepth,
                    "ui/counter/time.png", kTimeChipAt);
        minutes->setPosition(kMinuteAt);
        minutes->setString(common::Format("%.2d", m_iPlayMinute));
        engine::DigitLabel* seconds =
            Counter(this, kSecondTag, kCounterDigits, kCounterWidth, kCounterHeight, kCounterDepth);
        seconds->setPosition(kSecondAt);
        // The frame count divided by 60 gives the seconds, padded to two digits: frame 450 shows
        // 07.
        seconds->setString(common::Format("%.2d", m_iPlayFrame / kFramesPerSecond));
    }
    // 5. Grenades.
    engine::DigitLabel* grenades =
        Counter(this, kGrenadeTag, kCounterDigits, kCounterWidth, kCounterHeight, kCounterDepth,
                "ui/counter/grenade.png", kGrenadeChipAt);
    grenades->setPosition(kGrenadeAt);
    // A count below zero is shown as 0.
    grenades->setString(std::to_string(std::max(m_iGrenadeNum, 0)));
}

void CGameControler::NeedKillShow() {
    if (m_iNeedKill == 0)
        return;
    engine::Node* sign = getChildByTag(kKillSignTag);
    // The sign is made when first needed and found by its tag afterwards, so later frames change
    // just the number.
    if (sign == nullptr) {
        engine::Sprite* picture = engine::Sprite::create("Tile/wuran.png");
        picture->setScale(kKillSignScale);
        picture->setPosition(kKillSignAt);
        addChild(picture, kKillSignDepth, kKillSignTag);
        sign = picture;
    }
    auto* label = dynamic_cast<engine::DigitLabel*>(sign->getChildByTag(kBadgeLabelTag));
    if (label == nullptr) {
        label = engine::DigitLabel::create("0", "Tile/suzi2.png", 24, 28, '0');
        // The label is a child of the sign, so its positions are relative to the sign and it
        // shrinks with it.
        sign->addChild(label, 1, kBadgeLabelTag);
    }
    label->setString(std::to_string(m_iNeedKill));
    // Two digits take more room, so from 10 on the label starts 14 further left.
    label->setPosition(m_iNeedKill <= 9 ? kKillOneDigitAt : kKillTwoDigitsAt);
}
