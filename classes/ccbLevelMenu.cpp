/*
 * Runs the stage select of one chapter: fills a grid of stage nodes from the saved level tables,
 * then lets a tap or a key choose a stage and start its level. Appear copies the chapter from the
 * map, refills the grid and plays the opening timeline; input comes on only after a delay. Touches
 * and focus keys pass the same TakesInput gate and end in Choose, which either refuses, shows a
 * hint or changes the scene. Return hands control back to the map once its closing timeline has
 * had time to play.
 */
#include "classes/ccbLevelMenu.h"

#include <cmath>

#include "classes/CMainMenu.h"
#include "classes/GameApp.h"
#include "classes/ccbLayer.h"
#include "classes/common.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

ccbLevelMenu* ccbLevelMenu::s_pccbLevelMenu = nullptr;

namespace {

constexpr int kColumns = 3;

// A level outside the table reads as not set, so a bad index counts as closed instead of reading
// past the array.
bool LevelFlag(const int* flags, int level) {
    return level >= 0 && level < GameApp::kStageCount && flags[level] != 0;
}

}  // namespace

ccbLevelMenu* ccbLevelMenu::create() {
    return engine::makeAutoreleased<ccbLevelMenu>();
}

ccbLevelMenu::ccbLevelMenu() {
    s_pccbLevelMenu = this;
}

// Clears the pointer only if it still names this menu, since a newer one may have registered
// itself before this one is destroyed.
ccbLevelMenu::~ccbLevelMenu() {
    if (s_pccbLevelMenu == this)
        s_pccbLevelMenu = nullptr;
}

engine::MenuHandler ccbLevelMenu::resolveMenuSelector(const std::string&) {
    return {};
}

engine::TimelineCallback ccbLevelMenu::resolveTimelineCallback(const std::string&) {
    return {};
}

// Acts only on the menu's own node. Stage i is the child tagged i + 1, so stage 0 has tag 1. After
// the loop no entry is null, which FillStage and StageAt rely on.
void ccbLevelMenu::onNodeLoaded(engine::Node* node) {
    if (node != this)
        return;
    m_pAnimationManager = engine::TimelinePlayer::fromNode(this);
    for (int i = 0; i < kStageCount; ++i) {
        m_aStages[i] = getChildByTag(i + 1);
        if (m_aStages[i] == nullptr) {
            // A file without the stage would leave a hole no tap reaches.
            m_aStages[i] = engine::Node::create();
            m_aStages[i]->setVisible(false);
            addChild(m_aStages[i], 0, i + 1);
        }
    }
    setTouchEnabled(false);
    // Hidden until a chapter opens, so it is not taken for the screen in front.
    setVisible(false);
}

void ccbLevelMenu::PlayTimeline(const char* name) {
    Play(name);
}

void ccbLevelMenu::Play(const char* timeline) {
    if (m_pAnimationManager)
        m_pAnimationManager->play(timeline);
}

// Rebuilds the pictures of stage i. A closed stage gets its base and number plate only; an open
// one also gets a mark and stars, except the boss stage, which shows a name picture instead.
void ccbLevelMenu::FillStage(int i) {
    engine::Node* node = m_aStages[i];
    // A base child means the stage was filled before. What is added below must carry a tag within
    // this range, or each reopening would stack another copy.
    if (node->getChildByTag(kBaseTag) != nullptr) {
        for (int tag = kNoShotTag; tag <= kStarTag + 2; ++tag) node->removeChildByTag(tag);
    }
    const int level = LevelOf(i);
    const bool open = LevelFlag(GameApp::s_LevelOpen, level);
    engine::Sprite* base = nullptr;
    if (open && i == kBossStage) {
        base = engine::Sprite::create("tu2/di2.png");
        engine::Sprite* name =
            engine::Sprite::create(common::Format("tu2/suzi/boss%d.png", m_iChapter + 1));
        name->setPosition(100.0f, 53.0f);
        base->addChild(name);
    } else if (open) {
        base = engine::Sprite::create("tu2/xiaoguankai.png");
        engine::Sprite* head = engine::Sprite::create("tu2/suzi/tou.png");
        head->setPosition(110.0f, 53.0f);
        base->addChild(head);
    } else {
        base = engine::Sprite::create("tu2/xiaoguan.png");
    }
    base->setPosition(0.0f, 0.0f);
    node->addChild(base, 0, kBaseTag);

    engine::Sprite* plate = engine::Sprite::create("tu2/suzi/shang.png");
    plate->setPosition(0.0f, 0.0f);
    engine::Sprite* number = engine::Sprite::create(common::Format("tu2/suzi/%d.png", i + 1));
    number->setPosition(50.0f, 79.0f);
    plate->addChild(number);
    node->addChild(plate, 1, kPlateTag);

    if (!open || i == kBossStage)
        return;
    // At most one mark is shown: the perfect flag wins when both are set.
    if (LevelFlag(GameApp::s_LevelPerfect, level)) {
        engine::Sprite* mark = engine::Sprite::create("tu2/1.png");
        mark->setPosition(-70.0f, -6.0f);
        node->addChild(mark, 2, kPerfectTag);
    } else if (LevelFlag(GameApp::s_LevelUnfire, level)) {
        engine::Sprite* mark = engine::Sprite::create("tu2/2.png");
        mark->setPosition(-37.0f, -26.0f);
        node->addChild(mark, 2, kNoShotTag);
    }
    const int stars = level < GameApp::kStageCount ? GameApp::s_LevelStar[level] : 0;
    // Stops at three stars, because the clearing loop above goes no further than kStarTag + 2.
    for (int k = 0; k < stars && k < 3; ++k) {
        engine::Sprite* star = engine::Sprite::create("tu2/xing.png");
        star->setPosition(kStarPositions[k]);
        node->addChild(star, 2, kStarTag + k);
    }
}

// The chapter must be read before the stages are filled, as the pictures depend on it. Without a
// map the last chapter is kept.
void ccbLevelMenu::Appear() {
    setTouchEnabled(false);
    if (ccbLayer* map = ccbLayer::s_pccbLayer) {
        m_iChapter = map->GetLevel();
        map->SetSpriteDisable(false);
    }
    for (int i = 0; i < kStageCount; ++i) FillStage(i);
    setVisible(true);
    m_iPressed = -1;
    Highlight(-1);
    Play("Default Timeline");
    // Holds back keys as well as touches, since TakesInput tests the touch flag for both.
    scheduleOnce(
        "SetTouch", [this](float dt) { SetTouch(dt); }, kTouchDelay);
}

void ccbLevelMenu::SetTouch(float) {
    setTouchEnabled(true);
}

bool ccbLevelMenu::TakesInput() const {
    return isTouchEnabled() && CMainMenu::GetStatus() == CMainMenu::kStatusStageSelect &&
           !CMainMenu::m_bShop;
}

// Returns the stage under a window point, or -1. Centres and half sizes are scaled from design to
// window: in a window twice the design size, a stage at x = 200 is tested around 400. Edges count
// as inside, and the lowest index wins where boxes overlap.
int ccbLevelMenu::StageAt(engine::Point window) const {
    const engine::Size win = engine::Director::getInstance().getWinSize();
    const float sx = win.width / GameApp::kDesignWidth;
    const float sy = win.height / GameApp::kDesignHeight;
    for (int i = 0; i < kStageCount; ++i) {
        const engine::Point p = m_aStages[i]->getPosition();
        if (std::fabs(p.x * sx - window.x) <= kHalfWidth * sx &&
            std::fabs(p.y * sy - window.y) <= kHalfHeight * sy)
            return i;
    }
    return -1;
}

void ccbLevelMenu::onTouchesBegan(const engine::TouchList& touches) {
    if (touches.empty() || !TakesInput())
        return;
    m_iPressed = StageAt(touches.front()->getLocation());
}

void ccbLevelMenu::onTouchesEnded(const engine::TouchList& touches) {
    if (touches.empty() || !TakesInput())
        return;
    const int pressed = m_iPressed;
    m_iPressed = -1;
    // The finger must lift over the stage it went down on; sliding off cancels the tap.
    if (pressed >= 0 && StageAt(touches.front()->getLocation()) == pressed)
        Choose(pressed);
}

void ccbLevelMenu::Choose(int stage) {
    if (stage < 0 || stage >= kStageCount)
        return;
    const int level = LevelOf(stage);
    const ccbLayer* map = ccbLayer::s_pccbLayer;
    // Tested before the tutorial step, so tapping a closed stage can't advance the saved marker.
    // The leaving flag stops a second start while the scene is changing.
    if (!LevelFlag(GameApp::s_LevelOpen, level) || (map != nullptr && map->m_bLeaving))
        return;
    // At this tutorial step only stage 0 is accepted; choosing it moves the marker on and saves
    // it.
    if (GameApp::s_FirstLogin == kGuideMarker) {
        if (stage != 0)
            return;
        GameApp::s_FirstLogin = kGuideNextMarker;
        GameApp::SaveGuide();
    }
    if (level > kLastPlayableLevel) {
        // Drops a hint that is still fading, so repeated taps restart it instead of piling up
        // copies.
        removeChildByTag(kHintTag);
        engine::Sprite* hint = engine::Sprite::create("tu14/qidai.png");
        hint->setPosition(400.0f, 240.0f);
        addChild(hint, 25, kHintTag);
        hint->runAction(engine::Sequence::create(
            {engine::FadeOut::create(kHintSeconds),
             engine::CallFuncN::create([](engine::Node* node) { node->removeFromParent(); })}));
        return;
    }
    CMainMenu::SetStatus(CMainMenu::kStatusWorldMap);
    s_pccbLevelMenu = nullptr;
    if (ccbLayer::s_pccbLayer != nullptr)
        ccbLayer::s_pccbLayer->m_bLeaving = true;
    GameApp::ChangeScene(CMainMenu::StartGame(level, CMainMenu::GetDifficult()));
}

// The menu stays visible and the status unchanged until ReturnCallBack, so the closing timeline
// can be seen.
void ccbLevelMenu::Return() {
    setTouchEnabled(false);
    Highlight(-1);
    Play("Default Timeline copy");
    if (ccbLayer* map = ccbLayer::s_pccbLayer)
        map->BottomBack();
    scheduleOnce(
        "ReturnCallBack", [this](float) { ReturnCallBack(); }, kReturnDelay);
}

void ccbLevelMenu::ReturnCallBack() {
    setVisible(false);
    CMainMenu::SetStatus(CMainMenu::kStatusWorldMap);
    if (ccbLayer* map = ccbLayer::s_pccbLayer) {
        // Sets the map's counter to 99, one short of kOpenTicks.
        map->m_iOpenTick = ccbLayer::kOpenTicks - 1;
        map->m_bLeaving = false;
        map->Back();
    }
}

// Closes like Return but leaves the map and the status alone.
void ccbLevelMenu::ShopReturn() {
    setTouchEnabled(false);
    Highlight(-1);
    Play("Default Timeline copy");
    scheduleOnce(
        "Hide", [this](float) { setVisible(false); }, kReturnDelay);
}

// Moves the ring to a stage, or removes it for -1. Clearing every stage first keeps it to one
// ring.
void ccbLevelMenu::Highlight(int stage) {
    for (engine::Node* node : m_aStages) {
        if (node != nullptr)
            node->removeChildByTag(kHighlightTag);
    }
    m_iHighlight = stage;
    if (stage < 0)
        return;
    engine::Sprite* ring = engine::Sprite::create("tu2/kuang.png");
    ring->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::FadeTo::create(0.45f, 140), engine::FadeTo::create(0.45f, 255)})));
    // Order -1 draws the pulsing ring behind the stage's base.
    m_aStages[stage]->addChild(ring, -1, kHighlightTag);
}

// Returns true when the key was used up here; false leaves it to the caller.
bool ccbLevelMenu::takeFocusKey(engine::FocusKey key) {
    if (!TakesInput())
        return false;
    // With no ring yet, the first key only puts it on stage 0, so even Press can't start a level
    // unseen.
    if (m_iHighlight < 0) {
        if (key == engine::FocusKey::Press || key == engine::FocusKey::Left ||
            key == engine::FocusKey::Right || key == engine::FocusKey::Up ||
            key == engine::FocusKey::Down) {
            Highlight(0);
            return true;
        }
        return false;
    }
    // Stage 4 gives column 1, row 1: Left goes to 3, Up to 1. At the left, right and top edges the
    // ring stays and the key is passed on.
    const int column = m_iHighlight % kColumns;
    const int row = m_iHighlight / kColumns;
    switch (key) {
        case engine::FocusKey::Left:
            if (column == 0)
                return false;
            Highlight(m_iHighlight - 1);
            return true;
        case engine::FocusKey::Right:
            if (column == kColumns - 1)
                return false;
            Highlight(m_iHighlight + 1);
            return true;
        case engine::FocusKey::Up:
            if (row == 0)
                return false;
            Highlight(m_iHighlight - kColumns);
            return true;
        case engine::FocusKey::Down:
            if (row == 1) {
                Highlight(-1);  // on to the buttons below
                return false;
            }
            Highlight(m_iHighlight + kColumns);
            return true;
        case engine::FocusKey::Press:
            Choose(m_iHighlight);
            return true;
    }
    return false;
}
