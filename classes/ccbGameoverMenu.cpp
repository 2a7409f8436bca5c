/*
 * Records the result of a finished level and presents it. Win and Lose first write the result to
 * the profile through RecordResult, then start their timeline and music and fill in goals, star
 * slots and numbers. After a loss the numbers stand at once; after a win StartDigit starts Timer,
 * which counts kills, combo, money and bonus up and then asks the level for its stars. The
 * timeline callbacks lead to Next and Over, and Over enables the buttons. The buttons forward to
 * the ccbGameoverBtnMenu bar, which does the leaving.
 */
#include "classes/ccbGameoverMenu.h"

#include <algorithm>
#include <string>

#include "classes/CGameControler.h"
#include "classes/GameApp.h"
#include "classes/LevelGoals.h"
#include "classes/LevelScreens.h"
#include "classes/PayService.h"
#include "classes/ccbGameoverBtnMenu.h"
#include "classes/common.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/core/FileSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/DigitLabel.h"
#include "engine/ui/Menu.h"

ccbGameoverMenu* ccbGameoverMenu::s_pccbGameoverMenu = nullptr;

namespace {

// Count-up labels: the result digits, left-aligned at their positions.
constexpr const char* kDigits = "tu5/suzi.png";
constexpr int kDigitWidth = 20;
constexpr int kDigitHeight = 19;
constexpr engine::Point kKillsAt{654.0f, 388.0f};
constexpr engine::Point kComboAt{619.0f, 301.0f};
constexpr engine::Point kMoneyAt{573.0f, 205.0f};
constexpr engine::Point kProgressAt{250.0f, 150.0f};
constexpr float kKillsScale = 1.0f;
constexpr float kComboScale = 1.1f;
constexpr float kMoneyScale = 1.2f;
constexpr int kComboAfterTicks = 30;
constexpr int kMoneyAfterTicks = 60;
constexpr int kSmallMoney = 100;  // below it the money counts by 2 a tick, from it by 10
constexpr int kMoneySmallStep = 2;
constexpr int kMoneyStep = 10;
constexpr int kBonusSmallCombo = 10;  // below it the bonus counts by 1 a tick, from it by 5
constexpr int kBonusStep = 5;
constexpr float kPlusY = 213.0f;
constexpr engine::Point kPlusLabelAt{15.0f, 0.0f};
constexpr float kPlusWait = 1.0f;
constexpr float kPlusFade = 0.5f;

// The "+" sign sits after the money by its number of digits.
float PlusX(int money) {
    if (money <= 99)
        return 638.0f;
    if (money <= 999)
        return 657.0f;
    if (money <= 9999)
        return 619.0f;
    return 676.0f;
}

// Goal boxes and star slots, inside the root node.
constexpr engine::Point kGoalCaptionAt{-124.0f, -12.0f};
constexpr float kStarSlotShift = 308.0f;
constexpr engine::Point kStarSlots[3] = {{554.0f, 91.0f}, {625.0f, 129.0f}, {696.0f, 98.0f}};
constexpr float kBossSlotShift = 310.0f;
constexpr engine::Point kBossSlot{623.0f, 100.0f};

engine::DigitLabel* Digits(int value) {
    engine::DigitLabel* label =
        engine::DigitLabel::create(std::to_string(value), kDigits, kDigitWidth, kDigitHeight, '0');
    // Anchored at the left edge, a number keeps its start and grows to the right as it gains
    // digits, as from 9 to 10.
    label->setAnchorPoint({0.0f, 0.5f});
    return label;
}

}  // namespace

ccbGameoverMenu* ccbGameoverMenu::create() {
    return engine::makeAutoreleased<ccbGameoverMenu>();
}

ccbGameoverMenu::ccbGameoverMenu() = default;

ccbGameoverMenu::~ccbGameoverMenu() {
    // A panel created later may already have taken the pointer, and its entry must survive this
    // one's end.
    if (s_pccbGameoverMenu == this)
        s_pccbGameoverMenu = nullptr;
}

ccbGameoverMenu* ccbGameoverMenu::Create(CGameControler* game) {
    ccbGameoverMenu* menu = LevelScreens::Create<ccbGameoverMenu>(game);
    s_pccbGameoverMenu = menu;
    return menu;
}

// The names belong to the scene file: "On1" is the shop here, while the button bar uses "On1" for
// the next level.
engine::MenuHandler ccbGameoverMenu::resolveMenuSelector(const std::string& name) {
    if (name == "On1")
        return engine::bindHandler(this, &ccbGameoverMenu::OnShop);
    if (name == "On2")
        return engine::bindHandler(this, &ccbGameoverMenu::OnReturn);
    if (name == "On3")
        return engine::bindHandler(this, &ccbGameoverMenu::OnReplay);
    return {};
}

// The timelines call back by name: "repeat" moves on to the next timeline, "over" does that and
// also brings in the buttons.
engine::TimelineCallback ccbGameoverMenu::resolveTimelineCallback(const std::string& name) {
    if (name == "repeat")
        return engine::bindHandler(this, &ccbGameoverMenu::Next);
    if (name == "over")
        return engine::bindHandler(this, &ccbGameoverMenu::Over);
    return {};
}

void ccbGameoverMenu::onNodeLoaded(engine::Node*) {
    m_pRoot = LevelScreens::FindByTag(this, kRootTag);
    // Without the tagged root the panel itself serves, so the searches for goal boxes and stars
    // still have a node to start from.
    if (m_pRoot == nullptr)
        m_pRoot = this;
    // The cast gives null both for a missing node and for one of another class; StartBtn checks
    // for it.
    m_pMenu = dynamic_cast<engine::Menu*>(LevelScreens::FindByTag(this, kMenuTag));
}

void ccbGameoverMenu::setAnimationManager(engine::TimelinePlayer* player, CGameControler* game) {
    m_pAnimationManager = player;
    m_pGame = game;
}

// ---- the profile -------------------------------------------------------------------------------

void ccbGameoverMenu::RecordResult(const CGameControler& game, bool win) {
    const int level = game.m_iLevel;
    // Guards the per-level data: a level number outside the range still gets its money and
    // inventory recorded, but no level state.
    const bool recorded = level >= 0 && level < GameApp::kStageCount;
    // 1. A win clears the level and opens the next one (never level 30 and above).
    if (win && recorded) {
        const int next = level + 1;
        // A level state of 0 is closed, 1 open, 2 cleared. Winning level 4 sets it to 2 and raises
        // level 5 from 0 to 1; a level 5 already at 1 or 2 is left alone. The limit is tested
        // first, so the array is not read beyond it.
        if (next <= kLastOpenedByWin && GameApp::s_LevelOpen[next] == 0)
            GameApp::s_LevelOpen[next] = 1;
        GameApp::s_LevelOpen[level] = 2;
    }
    // 2. Money with the combo bonus.
    const int money = win ? game.m_iMoneyGot : game.m_iShownMoney;
    // Money here and kills below are added to the totals, so a second call for the same result
    // would credit them twice. The inventory values are overwritten instead.
    GameApp::s_Money += money + kComboBonus * game.m_iMaxCombo;
    // 3. The level's inventory goes back.
    GameApp::s_GrenadeNum = game.m_iGrenadeNum;
    GameApp::s_Healbox = game.m_iHealBoxNum;
    const int gun = game.m_aWeapon[1];
    // Slot 1 may hold no valid weapon number; then no bullet count is written back.
    if (gun >= 0 && gun < GameApp::kWeaponCount)
        GameApp::s_BulletNum[gun] = game.m_iBulletNum;
    GameApp::s_SkillEnergy[0] = std::clamp(game.m_iSkillEnergy, 0, GameApp::kSkillEnergyMax);
    GameApp::s_KillMonster += game.m_iKillNum;
    GameApp::m_Sell2 = game.m_iSkillCount;
    // 4. Saved, each value flushed, before anything of the result shows.
    GameApp::SaveStatus();
    if (recorded)
        GameApp::SaveLevel(level);
    GameApp::SaveAchievement();
    // The host's ranking hears the new scores under the name that played.
    PayService::SubmitScores(GameApp::LoadName());
}

// ---- win and loss ------------------------------------------------------------------------------

void ccbGameoverMenu::Win(int progress) {
    m_bWin = true;
    m_iProgress = progress;
    if (m_pGame != nullptr)
        RecordResult(*m_pGame, true);
    // The count-up waits for kDigitDelay, while the rest of the panel is set up right away.
    scheduleOnce(
        "StartDigit", [this](float dt) { StartDigit(dt); }, kDigitDelay);
    if (m_pAnimationManager)
        m_pAnimationManager->play("Default Timeline2");
    GameApp::AudioPlayBgm("MS/Music/EfWinBG.mp3", false);
    ShowGoals();
    ShowStarSlots();
    // The labels are created at zero now, so they are visible before the first tick; Timer then
    // changes just their text.
    SetNumber(kKillsTag, 0, kKillsAt, kKillsScale);
    SetNumber(kComboTag, 0, kComboAt, kComboScale);
    SetNumber(kMoneyTag, 0, kMoneyAt, kMoneyScale);
}

void ccbGameoverMenu::Lose(int progress) {
    m_bWin = false;
    m_iProgress = progress;
    if (m_pGame != nullptr)
        RecordResult(*m_pGame, false);
    if (m_pAnimationManager)
        m_pAnimationManager->play("Default Timeline");
    GameApp::AudioPlayBgm("MS/Music/Lose.mp3", false);
    ShowGoals();
    ShowStarSlots();
    // The progress figure is shown after a loss, not after a win.
    ShowProgress();
    // No count-up after a loss: the numbers the level ended with, the money as it was credited.
    if (m_pGame != nullptr) {
        SetNumber(kKillsTag, m_pGame->m_iKillNum, kKillsAt, kKillsScale);
        SetNumber(kComboTag, m_pGame->m_iMaxCombo, kComboAt, kComboScale);
        SetNumber(kMoneyTag, m_pGame->m_iShownMoney + kComboBonus * m_pGame->m_iMaxCombo, kMoneyAt,
                  kMoneyScale);
    }
}

void ccbGameoverMenu::ShowGoals() {
    // Boss levels have no goal boxes, and neither do level numbers outside 0 to 48.
    if (m_pGame == nullptr || m_pGame->m_iLevel < 0 || m_pGame->m_iLevel > 48 ||
        m_pGame->BossResult())
        return;
    for (int slot = 0; slot < 3; ++slot) {
        engine::Node* holder = LevelScreens::FindByTag(m_pRoot, kGoalBoxTag + slot);
        if (holder == nullptr)
            continue;
        // A slot holds a goal type, and that type, not the slot, is the index into m_aStarDone.
        // Type 0 or one beyond the table counts as not met, which also keeps the index in range.
        const int type = m_pGame->m_aStarType[static_cast<std::size_t>(slot)];
        const bool met = type > 0 && type < LevelGoals::kTypeSlots &&
                         m_pGame->m_aStarDone[static_cast<std::size_t>(type)] != 0;
        engine::Sprite* box = engine::Sprite::create(met ? "tu5/kuai.png" : "tu5/kuai2.png");
        box->setPosition(0.0f, 0.0f);
        holder->addChild(box);
        // Captions are numbered three to a level: level 4, slot 2 uses 4 * 3 + 2 = 14, "14.png".
        const std::string caption =
            common::Format("Tile/QuestionInfo/%d.png", m_pGame->m_iLevel * 3 + slot);
        // With no caption picture the goal keeps its plain box.
        if (!engine::FileSystem::exists(caption))
            continue;
        engine::Sprite* text = engine::Sprite::create(caption);
        text->setAnchorPoint({0.0f, 0.0f});
        text->setPosition(kGoalCaptionAt);
        holder->addChild(text, 1);
    }
}

void ccbGameoverMenu::ShowStarSlots() {
    engine::Node* stars = LevelScreens::FindByTag(m_pRoot, kStarsTag);
    if (stars == nullptr || m_pGame == nullptr)
        return;
    // The slots are children of this node, so its own x is taken off their positions. With the
    // node at x = 400 the first of the three slots goes to 554 - 400 + 308 = 462 inside it. The y
    // values are used as they are.
    const float x = stars->getPositionX();
    if (m_pGame->BossResult()) {
        engine::Sprite* slot = engine::Sprite::create("tu5/boss/hei.png");
        slot->setPosition(kBossSlot.x - x + kBossSlotShift, kBossSlot.y);
        stars->addChild(slot);
        return;
    }
    for (const engine::Point& at : kStarSlots) {
        engine::Sprite* slot = engine::Sprite::create("tu5/xingxing/hei.png");
        slot->setPosition(at.x - x + kStarSlotShift, at.y);
        stars->addChild(slot);
    }
}

void ccbGameoverMenu::ShowProgress() {
    // Values outside the percentage range are cut: 130 shows as 100, -5 as 0.
    SetNumber(kProgressTag, std::clamp(m_iProgress, 0, 100), kProgressAt, kKillsScale);
}

// The tag identifies the label: the first call creates it, later calls replace its text. Position
// and scale therefore count just at creation; passing others later moves nothing.
void ccbGameoverMenu::SetNumber(int tag, int value, engine::Point at, float scale) {
    auto* label = dynamic_cast<engine::DigitLabel*>(getChildByTag(tag));
    if (label == nullptr) {
        label = Digits(value);
        label->setPosition(at);
        label->setScale(scale);
        addChild(label, 0, tag);
    } else {
        label->setString(std::to_string(value));
    }
}

// ---- count-up ----------------------------------------------------------------------------------

void ccbGameoverMenu::StartDigit(float) {
    schedule(
        "Timer", [this](float dt) { Timer(dt); }, kTickSeconds);
}

void ccbGameoverMenu::Timer(float) {
    if (m_pGame == nullptr)
        return;
    bool changed = false;
    // The ticks stagger the counters: kills begin at tick 1, the combo at tick 31 and the money at
    // tick 61. None of these three waits for the one before to finish, so they can overlap.
    ++m_iTicks;
    // 1. Kills.
    if (!m_bKillDone) {
        // One kill a tick; reaching the total and being done are separate ticks, so 12 kills
        // finish on the 13th tick and 0 kills on the first.
        if (m_iShownKills < m_pGame->m_iKillNum) {
            ++m_iShownKills;
            changed = true;
        } else {
            m_bKillDone = true;
        }
        SetNumber(kKillsTag, m_iShownKills, kKillsAt, kKillsScale);
    }
    // 2. The best combo.
    if (m_iTicks > kComboAfterTicks && !m_bComboDone) {
        if (m_iShownCombo < m_pGame->m_iMaxCombo) {
            ++m_iShownCombo;
            changed = true;
        } else {
            m_bComboDone = true;
        }
        SetNumber(kComboTag, m_iShownCombo, kComboAt, kComboScale);
    }
    // 3. Money, up to what the level's counter showed.
    const int target = m_pGame->m_iShownMoney;
    if (m_iTicks > kMoneyAfterTicks && !m_bMoneyDone) {
        if (m_iShownMoney < target) {
            // The step depends on the target, not on the value reached. A target of 95 goes up by
            // 2, a target of 250 by 10 and takes 25 ticks.
            m_iShownMoney += target < kSmallMoney ? kMoneySmallStep : kMoneyStep;
            changed = true;
        }
        // Steps can overshoot: with a target of 95 the count goes from 94 to 96 and is set back to
        // 95. A target of 0 is done on its first tick, without a sound.
        if (m_iShownMoney >= target) {
            m_iShownMoney = target;
            m_bMoneyDone = true;
        }
        SetNumber(kMoneyTag, m_iShownMoney, kMoneyAt, kMoneyScale);
    }
    // 4. The combo bonus: the "+" sign once, then the count on to money + bonus.
    if (m_bMoneyDone && !m_bPlusShown)
        ShowPlus();
    // AddOver sets m_bBonusOn once the sign has faded, 1.5 s after it appeared; the timer keeps
    // ticking meanwhile.
    if (m_bBonusOn && !m_bBonusDone) {
        const int combo = m_pGame->m_iMaxCombo;
        const int total = target + kComboBonus * combo;
        if (m_iShownMoney < total) {
            // A best combo of 8 adds 1 a tick, one of 20 adds 5; the minimum stops the last step
            // at the total. A combo of 0 makes the total equal the money, so the bonus is done at
            // once.
            m_iShownMoney =
                std::min(total, m_iShownMoney + (combo < kBonusSmallCombo ? 1 : kBonusStep));
            changed = true;
        }
        if (m_iShownMoney >= total)
            m_bBonusDone = true;
        SetNumber(kMoneyTag, m_iShownMoney, kMoneyAt, kMoneyScale);
    }
    // 5. A number moved.
    if (changed)
        GameApp::AudioPlayEffect("MS4/numadd.mp3");
    // 6. All counted: the stars.
    if (CountDone()) {
        // The timer is stopped before the stars are requested, so a further tick cannot request
        // them again.
        unschedule("Timer");
        m_pGame->ShowStar();
    }
}

void ccbGameoverMenu::ShowPlus() {
    m_bPlusShown = true;
    engine::Sprite* plus = engine::Sprite::create("tu5/jia.png");
    plus->setPosition(PlusX(m_iShownMoney), kPlusY);
    addChild(plus, 0, kPlusTag);
    engine::DigitLabel* bonus = Digits(kComboBonus * m_pGame->m_iMaxCombo);
    // The label is a child of the sign, so this is measured from the sign's own corner: 15 to the
    // right of its right edge, at half its height.
    bonus->setPosition(kPlusLabelAt.x + plus->getContentSize().width,
                       plus->getContentSize().height / 2);
    bonus->setScale(kMoneyScale);
    plus->addChild(bonus, 0, kMoneyTag);
    // The label runs its own wait and fade, timed like the sign's, so both disappear together.
    bonus->runAction(engine::Sequence::create(
        {engine::DelayTime::create(kPlusWait), engine::FadeOut::create(kPlusFade)}));
    plus->runAction(engine::Sequence::create({engine::DelayTime::create(kPlusWait),
                                              engine::FadeOut::create(kPlusFade),
                                              engine::CallFunc::create([this] { AddOver(); })}));
}

void ccbGameoverMenu::AddOver() {
    // Removing the sign takes its child, the bonus label, with it. The flag then lets Timer count
    // on from the money to the total.
    removeChildByTag(kPlusTag);
    m_bBonusOn = true;
}

// ---- buttons -----------------------------------------------------------------------------------

void ccbGameoverMenu::StartBtn() {
    // The button handlers below ignore taps until this is set, whether or not the scene file
    // supplied a menu node.
    m_bButtons = true;
    if (m_pMenu != nullptr) {
        m_pMenu->setVisible(true);
        m_pMenu->setEnabled(true);
    }
}

void ccbGameoverMenu::Next(engine::Node*) {
    if (m_pAnimationManager)
        m_pAnimationManager->play("Default Timeline copy");
}

void ccbGameoverMenu::Over(engine::Node*) {
    if (m_pAnimationManager)
        m_pAnimationManager->play("Default Timeline copy");
    // Both sets of buttons come in together: this panel's own menu here, and the level's through
    // ShowOverBtn.
    StartBtn();
    if (m_pGame != nullptr)
        m_pGame->ShowOverBtn();
}

void ccbGameoverMenu::OnShop(engine::Node* sender) {
    // The bar may be gone or not yet created, hence the null test. Going through its handler means
    // its Leave also covers taps made here, so buttons on the two panels cannot both start a scene
    // change.
    if (m_bButtons && ccbGameoverBtnMenu::s_pccbGameoverBtnMenu != nullptr)
        ccbGameoverBtnMenu::s_pccbGameoverBtnMenu->OnShop(sender);
}

void ccbGameoverMenu::OnReturn(engine::Node* sender) {
    if (m_bButtons && ccbGameoverBtnMenu::s_pccbGameoverBtnMenu != nullptr)
        ccbGameoverBtnMenu::s_pccbGameoverBtnMenu->OnReturn(sender);
}

void ccbGameoverMenu::OnReplay(engine::Node* sender) {
    if (m_bButtons && ccbGameoverBtnMenu::s_pccbGameoverBtnMenu != nullptr)
        ccbGameoverBtnMenu::s_pccbGameoverBtnMenu->OnReplay(sender);
}

void ccbGameoverMenu::OnRechoseHero(engine::Node* sender) {
    if (m_bButtons && ccbGameoverBtnMenu::s_pccbGameoverBtnMenu != nullptr)
        ccbGameoverBtnMenu::s_pccbGameoverBtnMenu->OnRechoseHero(sender);
}
