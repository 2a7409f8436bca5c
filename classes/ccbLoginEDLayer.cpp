/*
 * Runs the daily prize wheel from the draw of the day's cells to the payout. onNodeLoaded builds
 * the fixed parts once; initPrize then fills m_aCell, and Appear, which draws from it, must come
 * after. A press passes from OnStart, which takes the free spin or the price, to StartStrip, whose
 * timer calls Step. Step moves the strip, and late in the run DrawEnteringCell asks RandomResult
 * for the winner. Once the winner stands in the middle, StepStopped grants it, shows it and closes
 * the panel. m_bBusy blocks both buttons from a press until the next Appear.
 */
#include "classes/ccbLoginEDLayer.h"

#include <algorithm>

#include "classes/CMainMenu.h"
#include "classes/CSizeLayer.h"
#include "classes/GameApp.h"
#include "classes/LevelScreens.h"
#include "classes/ccbGetPrizeLayer.h"
#include "classes/common.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/core/Random.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/TextLabel.h"

ccbLoginEDLayer* ccbLoginEDLayer::s_pccbLoginEDLayer = nullptr;

namespace {

// Values of GameApp::s_FirstLogin: at 2 the back button does nothing, and a spin that ends with a
// prize other than another spin moves it on to 3.
constexpr int kMarkerWheelGuide = 2;
constexpr int kMarkerShopGuide = 3;
constexpr int kMaxMedals = 99999;
constexpr int kMaxGrenades = 10;
constexpr int kMaxHealBoxes = 3;
constexpr int kCatalogueLast = kWheelPrizeCount - 1;

constexpr engine::Point kStripBackAt{273.0f, 175.0f};
constexpr engine::Point kClipAt{106.0f, 160.0f};
constexpr engine::Size kClipSize{424.0f, 138.0f};
constexpr float kLightY = 42.0f;
constexpr float kLightX[2] = {100.0f, -290.0f};
constexpr engine::Point kFrameAt{165.0f, 75.0f};
constexpr engine::Rect kSelectionFrame{0.0f, 0.0f, 108.0f, 102.0f};
constexpr float kStripY = 75.0f;
// At offset 0 the middle picture stands at x 165, the same point as kFrameAt, so the strip has to
// stop at offset 0 for the winner to sit in the selection frame.
constexpr float kStripX[3] = {5.0f, 165.0f, 325.0f};
constexpr int kStripDepth = -2;

constexpr engine::Point kDarkMarks[3] = {{157.0f, 267.0f}, {164.0f, 349.0f}, {170.0f, 425.0f}};
constexpr engine::Point kGiftAt{141.0f, 70.0f};
constexpr engine::Point kGiftTextAt{141.0f, 180.0f};
constexpr engine::Point kGiftHintAt{145.0f, 180.0f};
constexpr engine::Point kNewBadgeAt{168.0f, 33.0f};

constexpr engine::Color4B kBackdropColour{20, 20, 20, 230};
constexpr float kBackdropWidth = 1800.0f;
constexpr float kBackdropHeight = 600.0f;
constexpr int kBackdropDepth = -10;
constexpr int kPopUpDepth = 20;
constexpr engine::Point kPriceAt{435.0f, 50.0f};
constexpr engine::Point kMoneyAt{190.0f, 62.0f};
constexpr engine::Rect kSparkleFrame{0.0f, 0.0f, 92.0f, 89.0f};
constexpr engine::Rect kStarFrame{0.0f, 0.0f, 90.0f, 88.0f};
constexpr engine::Point kCellInner{46.0f, 44.0f};
constexpr float kFrameDelay = 0.1f;

// Lays the cells out in two rows of five, left to right and then down. Cell 7 is column 2 of row
// 1: x = 82 + 2 * 94 = 270, y = 228 - 87 = 141.
engine::Point CellAt(int cell) {
    return {82.0f + 94.0f * static_cast<float>(cell % 5),
            228.0f - 87.0f * static_cast<float>(cell / 5)};
}

// Adds in 64 bits, so a cap of INT32_MAX holds without the sum overflowing first. With a cap of
// 10, 9 + 3 gives 10; a value already over the cap is brought down to it.
int AddCapped(int value, int amount, int cap) {
    return static_cast<int>(std::min<int64_t>(cap, int64_t{value} + amount));
}

}  // namespace

ccbLoginEDLayer* ccbLoginEDLayer::create() {
    return engine::makeAutoreleased<ccbLoginEDLayer>();
}

ccbLoginEDLayer::ccbLoginEDLayer() {
    s_pccbLoginEDLayer = this;
}

ccbLoginEDLayer::~ccbLoginEDLayer() {
    // An older panel may be destroyed after a newer one has taken the pointer, so only the
    // registered instance clears it.
    if (s_pccbLoginEDLayer == this)
        s_pccbLoginEDLayer = nullptr;
}

// Unlike create(), which gives a bare layer, this reads the scene file and hands over its timeline
// player. The panel stays hidden until Appear.
ccbLoginEDLayer* ccbLoginEDLayer::Create() {
    engine::TimelinePlayer* player = nullptr;
    ccbLoginEDLayer* wheel = LevelScreens::Read<ccbLoginEDLayer>(kFile, kLoaderName, player);
    wheel->setAnimationManager(player);
    wheel->setVisible(false);
    return wheel;
}

void ccbLoginEDLayer::setAnimationManager(engine::TimelinePlayer* player) {
    m_pAnimationManager = player;
}

void ccbLoginEDLayer::Play(const char* timeline) {
    if (m_pAnimationManager)
        m_pAnimationManager->play(timeline);
}

// The closing timelines call "hide" when they are done. OnBack and StepStopped ask the player
// whether that callback exists and hide the panel themselves if it doesn't, so the name must stay
// the same in all three places.
engine::TimelineCallback ccbLoginEDLayer::resolveTimelineCallback(const std::string& name) {
    if (name == "hide")
        return [this](engine::Node*) { setVisible(false); };
    return {};
}

engine::MenuHandler ccbLoginEDLayer::resolveMenuSelector(const std::string& name) {
    if (name == "On1")
        return engine::bindHandler(this, &ccbLoginEDLayer::OnStart);
    if (name == "On2")
        return engine::bindHandler(this, &ccbLoginEDLayer::OnBack);
    return {};
}

// A cell outside 0..9 is looked up as catalogue index -1 instead of reading past m_aCell.
const WheelPrizeRecord& ccbLoginEDLayer::CellPrize(int cell) const {
    return WheelPrizeAt(cell >= 0 && cell < kCells ? m_aCell[static_cast<size_t>(cell)] : -1);
}

// Building -----------------------------------------------------------------------------------

void ccbLoginEDLayer::onNodeLoaded(engine::Node*) {
    // Makes the building happen once: after the first call m_pStripNode is never null, because the
    // layer itself stands in for a missing node. A second run would add another strip and another
    // pop-up.
    if (m_pStripNode != nullptr)
        return;
    s_pccbLoginEDLayer = this;
    m_pCellsNode = LevelScreens::FindByTag(this, kCellsNodeTag);
    m_pStripNode = LevelScreens::FindByTag(this, kStripNodeTag);
    m_pCounterNode = LevelScreens::FindByTag(this, kCounterNodeTag);
    // A file without the tagged nodes still gives a working wheel on the layer itself.
    if (m_pCellsNode == nullptr)
        m_pCellsNode = this;
    if (m_pStripNode == nullptr)
        m_pStripNode = this;
    else
        m_pStripNode->setZOrder(5);
    if (m_pCounterNode == nullptr)
        m_pCounterNode = this;
    // The wheel's buttons keep the keyboard focus while it shows, over the menu behind it.
    for (const engine::RefPtr<engine::Node>& child : getChildren()) {
        if (auto* menu = dynamic_cast<engine::Menu*>(child.get()))
            menu->setFocusModal(true);
    }
    BuildStrip();
    BuildCounter();
    m_pPrize = ccbGetPrizeLayer::Create();
    m_pPrize->setPosition(0.0f, 0.0f);
    // Over everything the wheel draws, the spin button and its price included.
    addChild(m_pPrize, kPopUpDepth);
}

// Builds what stays for the panel's life: the background, the clipping layer, the two moving
// lights and the selection frame. The three prize pictures are added later by SetStripPicture,
// into the same clipping layer.
void ccbLoginEDLayer::BuildStrip() {
    engine::Sprite* back = engine::Sprite::create("tu16/zhuanpan/limian.png");
    back->setPosition(kStripBackAt);
    m_pStripNode->addChild(back, -5);
    m_pClip = common::CSizeLayer::createWithSize(kClipSize);
    m_pClip->setPosition(kClipAt);
    m_pStripNode->addChild(m_pClip, -1);
    for (int i = 0; i < 2; ++i) {
        m_pLights[i] = engine::Sprite::create("tu16/zhuanpan/pao.png");
        m_pLights[i]->setAnchorPoint({0.0f, 0.0f});
        m_pLights[i]->setPosition(kLightX[i], kLightY);
        m_pClip->addChild(m_pLights[i], kStripDepth);
    }
    engine::ParticleSystem* shimmer = engine::ParticleSystem::create("tu16/zhuanpan/beihou.plist");
    shimmer->setPosition(kFrameAt);
    m_pClip->addChild(shimmer, kStripDepth);
    engine::Sprite* frame = engine::Sprite::create("tu16/zhuanpan/xuanzhong1.png");
    frame->setPosition(kFrameAt);
    common::RunNewAnimation(frame, "tu16/zhuanpan/xuanzhong", 2, kSelectionFrame, true, false,
                            kFrameDelay);
    m_pClip->addChild(frame, kStripDepth);
}

void ccbLoginEDLayer::BuildCounter() {
    // The counter's pictures live in a holder of their own, over what the file draws there.
    m_pCounterNode->removeChildByTag(kCounterHolderTag);
    engine::Node* holder = engine::Node::create();
    m_pCounterNode->addChild(holder, 1, kCounterHolderTag);
    // One dark mark for each login day still missing: day 1 leaves two, day 3 or later none. The
    // clamp also keeps the loop inside the three entries of kDarkMarks.
    const int dark = std::clamp(3 - GameApp::s_PrizeDayNum, 0, 3);
    for (int i = 0; i < dark; ++i) {
        engine::Sprite* mark = engine::Sprite::create("tu16/an.png");
        mark->setPosition(kDarkMarks[i]);
        holder->addChild(mark, 1);
    }
    // Once weapon 7 is owned the gift shown is coins; until then it is the gun with its pulsing
    // badge.
    if (GameApp::s_WeaponOwn[7] != 0) {
        engine::Sprite* coins = engine::Sprite::create("tu16/qian.png");
        coins->setPosition(kGiftAt);
        holder->addChild(coins, 1);
        engine::Sprite* text = engine::Sprite::create("tu16/jiangli500.png");
        text->setPosition(kGiftTextAt);
        holder->addChild(text, 1);
        return;
    }
    engine::Sprite* gun = engine::Sprite::create("tu16/qiang1.png");
    gun->setPosition(kGiftAt);
    holder->addChild(gun, 1);
    engine::Sprite* badge = engine::Sprite::create("tu16/qiang2.png");
    badge->setAnchorPoint({0.8f, 0.2f});
    badge->setPosition(kNewBadgeAt);
    // One pulse takes 2.2 s: 0.5 s growing, 0.2 s shrinking back and 1.5 s at rest.
    badge->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::ScaleTo::create(0.5f, 1.3f), engine::ScaleTo::create(0.2f, 1.0f),
         engine::DelayTime::create(1.5f)})));
    holder->addChild(badge, 2);
    engine::Sprite* hint = engine::Sprite::create("tu16/santian.png");
    hint->setPosition(kGiftHintAt);
    holder->addChild(hint, 1);
}

// The day's cells ----------------------------------------------------------------------------

void ccbLoginEDLayer::initPrize() {
    // A negative first entry means no cells are stored for the day. Otherwise the stored ones are
    // used again, so reopening the panel shows the same board.
    if (GameApp::s_PrizeSave[0] < 0) {
        // A local copy: the taken marks set below keep a record from filling two cells of this
        // draw and are gone when the draw ends.
        std::array<WheelPrizeRecord, kWheelPrizeCount> prizes = FreshWheelPrizes();
        for (int cell = 0; cell < kCells; ++cell) {
            const int tier = kCellTiers[cell];
            // Picks the n-th free record of the cell's tier, n from 1 to 20, counting round the
            // catalogue as often as needed. With three free records and n = 20, six laps count 18
            // and the walk ends on the second of them.
            const int n = engine::Random::shared().nextBelow(20) + 1;
            int found = 0;
            int index = 0;
            // Every tier has at least one record left for its cells, so the walk ends.
            for (int step = 0;; ++step) {
                WheelPrizeRecord& record = prizes[static_cast<size_t>(index)];
                if (record.tier == tier && record.taken == 0 && ++found == n) {
                    record.taken = 1;
                    break;
                }
                index = index == kCatalogueLast ? 0 : index + 1;
            }
            m_aCell[static_cast<size_t>(cell)] = index;
            GameApp::s_PrizeSave[cell] = index;
        }
        GameApp::SaveEveryDayItem();
        // The daily check may have granted the third-day gift; it goes to the store with the day,
        // or the gun would be gone at the next load.
        GameApp::SaveWeapon(7);
        GameApp::SaveBullet(7);
    } else {
        for (int cell = 0; cell < kCells; ++cell)
            m_aCell[static_cast<size_t>(cell)] = GameApp::s_PrizeSave[cell];
    }
    // onNodeLoaded drew the counter when the panel was built; drawing it again picks up the
    // present day count and gift.
    BuildCounter();
}

// Opening and closing ------------------------------------------------------------------------

void ccbLoginEDLayer::Appear() {
    setVisible(true);
    m_bBusy = false;
    removeChildByTag(kBackdropTag);
    addChild(engine::ColorLayer::create(kBackdropColour, kBackdropWidth, kBackdropHeight),
             kBackdropDepth, kBackdropTag);
    Play("Default Timeline2");
    for (int cell = 0; cell < kCells; ++cell) {
        m_pCellsNode->removeChildByTag(kCellTag + cell);
        engine::Sprite* box = engine::Sprite::create("tu16/di.png");
        box->setPosition(CellAt(cell));
        m_pCellsNode->addChild(box, 0, kCellTag + cell);
        const int tier = CellPrize(cell).tier;
        // On a freshly drawn day, tiers 3, 4 and 6 are cells 6, 7 and 8, which get the sparkle
        // over the picture; cells 7 and 8 also get the star behind it.
        if (tier == 3 || tier == 4 || tier == 6) {
            engine::Sprite* sparkle = engine::Sprite::create("tu16/san1.png");
            sparkle->setPosition(kCellInner);
            common::RunNewAnimation(sparkle, "tu16/san", 2, kSparkleFrame, true, false,
                                    kFrameDelay);
            box->addChild(sparkle, 2);
        }
        if (tier == 4 || tier == 6) {
            engine::Sprite* star = engine::Sprite::create("Animation/prize4/1.png");
            star->setPosition(kCellInner);
            common::RunNewAnimation(star, "Animation/prize4/", 9, kStarFrame, true, false,
                                    kFrameDelay);
            box->addChild(star, 0);
        }
        engine::Sprite* picture =
            engine::Sprite::create(common::Format("tu16/item/%d.png", m_aCell[cell]));
        picture->setPosition(kCellInner);
        box->addChild(picture, 1);
    }
    ShowPrice();
    ShowMoney();
    // The three ranges 0..2, 3..5 and 6..8 don't overlap, so the strip starts with three different
    // cells. The pictures get their places only in PlaceStrip below.
    for (int i = 0; i < 3; ++i) SetStripPicture(i, 3 * i + engine::Random::shared().nextBelow(3));
    m_iOffset = 0;
    PlaceStrip();
}

void ccbLoginEDLayer::ShowPrice() {
    removeChildByTag(kPriceTag);
    engine::Sprite* price =
        engine::Sprite::create(GameApp::s_PrizeFree != 0 ? "tu16/mianfei.png" : "tu16/500.png");
    price->setPosition(kPriceAt);
    addChild(price, 8, kPriceTag);
}

void ccbLoginEDLayer::ShowMoney() {
    removeChildByTag(kMoneyTag);
    engine::TextLabel* money =
        engine::TextLabel::create("Coins: " + std::to_string(GameApp::s_Money), "Arial", 22.0f);
    money->setColor(engine::Color3B{255, 226, 120});
    money->setPosition(kMoneyAt);
    addChild(money, 6, kMoneyTag);
}

void ccbLoginEDLayer::OnBack(engine::Node*) {
    if (m_bBusy || GameApp::s_FirstLogin == kMarkerWheelGuide)
        return;
    // Stays set after closing, so neither button answers while the panel slides out.
    m_bBusy = true;
    removeChildByTag(kBackdropTag);
    Closed();
    Play("Default Timeline4");
    // The closing timeline slides the panel out; without one it just goes.
    if (!m_pAnimationManager || !m_pAnimationManager->hasCallback("hide"))
        setVisible(false);
}

void ccbLoginEDLayer::Closed() {
    if (m_onClosed)
        m_onClosed();
}

// Spinning -----------------------------------------------------------------------------------

void ccbLoginEDLayer::OnStart(engine::Node*) {
    if (m_bBusy)
        return;
    // The free spin is used up before any money is touched. Without it, a player with less than
    // kSpinPrice leaves here with nothing changed and the panel still ready.
    if (GameApp::s_PrizeFree != 0) {
        GameApp::s_PrizeFree = 0;
    } else if (GameApp::s_Money < kSpinPrice) {
        return;
    } else {
        GameApp::s_Money -= kSpinPrice;
    }
    m_pCellsNode->removeChildByTag(kGuideHintTag);
    m_bBusy = true;
    ++m_iSpins;
    ShowMoney();
    Play("Default Timeline");
    // The strip waits 1.5 s while the timeline plays; m_bBusy is already set, so a second press in
    // that time can't charge again.
    scheduleOnce(
        "StartStrip", [this](float) { StartStrip(); }, kStripDelay);
}

// Resets the whole spin state and starts the step timer. StepStopped also calls it directly for a
// spin-again prize, which therefore costs nothing and skips the delay. The pictures on the strip
// are kept and move on from where they stand.
void ccbLoginEDLayer::StartStrip() {
    m_iOffset = 0;
    m_iTick = 0;
    m_iSpeed = kSpeed;
    m_iResult = 5;
    m_bDecided = false;
    m_iAfterDecide = 0;
    m_bSpinning = true;
    m_bStopped = false;
    m_bGranted = false;
    m_bShown = false;
    schedule(
        "Step", [this](float dt) { Step(dt); }, kStepSeconds);
}

// Chooses the cell that comes in on the left, never one of the two pictures that stay in view, so
// the strip keeps three different cells. Before kWinnerTick it is any cell; from then on it is the
// winner, and after the winner one more random cell, which pushes the winner into the middle.
int ccbLoginEDLayer::DrawEnteringCell() {
    const int left = m_aStripCell[0];
    const int middle = m_aStripCell[1];
    // Each draw has at least seven cells to choose from, so this ends; the bound keeps a broken
    // random source from hanging the menu.
    for (int attempt = 0; attempt < 10000; ++attempt) {
        int cell;
        if (m_iTick < kWinnerTick || m_bDecided)
            cell = engine::Random::shared().nextBelow(kCells);
        else
            cell = RandomResult();
        if (cell != left && cell != middle)
            return cell;
        // Rejecting a cell also drops the decision, so late in the run the next attempt calls
        // RandomResult. If the random cell after a winner is rejected, a new winner comes in
        // instead and the strip runs another round with it.
        m_bDecided = false;
    }
    return (std::max(left, middle) + 1) % kCells;
}

void ccbLoginEDLayer::Step(float) {
    if (m_bStopped) {
        StepStopped();
        return;
    }
    if (m_iTick < kTickCap)
        ++m_iTick;
    if (m_bDecided) {
        // RandomResult sets m_iAfterDecide to 5 while the offset is 0 and the winner is still on
        // the left. That value holds the stop back for one round; when the offset is 0 again the
        // count is 5 + 7 * 30 = 215 and the winner is in the middle.
        if (m_iAfterDecide != 5 && m_iOffset == 0) {
            m_bSpinning = false;
            m_bStopped = true;
            StepStopped();
            return;
        }
        m_iAfterDecide += m_iSpeed;
    }
    // Seven steps bring in one picture: 30, 60 and so on to 180, then 210 passes the limit of 190
    // and becomes 0. New pictures thus come at ticks 7, 14 up to 112, still random, and at 119,
    // the first draw from kWinnerTick on.
    m_iOffset += m_iSpeed;
    if (m_iOffset > kOffsetLimit) {
        m_iOffset = 0;
        const int entering = DrawEnteringCell();
        // Shifts from the right end first, as each call overwrites the cell that the next position
        // to its right has to take over.
        SetStripPicture(2, m_aStripCell[1]);
        SetStripPicture(1, m_aStripCell[0]);
        SetStripPicture(0, entering);
    }
    PlaceStrip();
}

void ccbLoginEDLayer::StepStopped() {
    // The running count is capped at 120, equal to kGrantTick, so the prize is granted in the very
    // step the strip stops. Later steps count on to 169, which puts the pop-up 49 steps after
    // that.
    if (!m_bGranted && m_iTick >= kGrantTick) {
        m_bGranted = true;
        GetPrize();
        m_pClip->removeChildByTag(kBurstTag);
        engine::ParticleSystem* burst =
            engine::ParticleSystem::create("tu16/zhuanpan/xuanzhong.plist");
        burst->setPosition(kFrameAt);
        m_pClip->addChild(burst, 1, kBurstTag);
    }
    if (m_bGranted && !m_bShown && m_iTick >= kPopUpTick) {
        m_bShown = true;
        m_pClip->removeChildByTag(kBurstTag);
        m_pPrize->initPrize(CellPrize(m_iResult).index);
        m_pPrize->Appear();
        return;
    }
    if (!m_bShown) {
        ++m_iTick;
        return;
    }
    // The timer keeps calling while the pop-up is open; the spin is wound up in the first step
    // that finds it closed.
    if (m_pPrize->IsOpen())
        return;
    unschedule("Step");
    m_bStopped = false;
    // Tested before the guide, so a spin-again prize runs the strip again and the guide moves on
    // only with a later result. m_bBusy stays set throughout.
    if (CellPrize(m_iResult).type == kPrizeSpinAgain) {
        StartStrip();
        return;
    }
    if (GameApp::s_FirstLogin == kMarkerWheelGuide) {
        GameApp::s_FirstLogin = kMarkerShopGuide;
        GameApp::SaveGuide();
        GameApp::ChangeScene(CMainMenu::StartMenu(0, 0, true));
        return;
    }
    removeChildByTag(kBackdropTag);
    Closed();
    Play("Default Timeline3");
    if (!m_pAnimationManager || !m_pAnimationManager->hasCallback("hide"))
        setVisible(false);
}

// Replaces one picture of the strip and records its cell. The new sprite has no place yet, so a
// PlaceStrip call must follow, as in Appear and Step.
void ccbLoginEDLayer::SetStripPicture(int position, int cell) {
    m_aStripCell[static_cast<size_t>(position)] = cell;
    if (m_pStrip[position] != nullptr)
        m_pStrip[position]->removeFromParent();
    m_pStrip[position] = engine::Sprite::create(
        common::Format("tu16/item/%d.png", m_aCell[static_cast<size_t>(cell)]));
    m_pClip->addChild(m_pStrip[position], kStripDepth, kStripTag + position);
}

void ccbLoginEDLayer::PlaceStrip() {
    for (int i = 0; i < 3; ++i) {
        if (m_pStrip[i] != nullptr)
            m_pStrip[i]->setPosition(static_cast<float>(m_iOffset) + kStripX[i], kStripY);
    }
    for (int i = 0; i < 2; ++i)
        m_pLights[i]->setPosition(static_cast<float>(m_iOffset) + kLightX[i], kLightY);
}

// Choosing and granting ----------------------------------------------------------------------

int ccbLoginEDLayer::RandomResult() {
    int c = 2;
    for (int round = 0; round < 1000; ++round) {
        const int n = engine::Random::shared().nextBelow(8) + 1;
        int found = 0;
        int cell = 0;
        // Eight laps are enough for any n: with a single cell in the class, such as cell 5, the
        // eighth match comes at step 75 of 80.
        for (int step = 0; step < 8 * kCells; ++step, cell = (cell + 1) % kCells) {
            if (kCellTiers[cell] % 5 == c && ++found == n)
                break;
        }
        const int r = engine::Random::shared().nextBelow(100);
        // The weight is a percentage: at 30, the values 0..29 of r win. A miss goes down one
        // class, and in class 0 it tries again there.
        if (r < CellPrize(cell).weight) {
            m_iResult = cell;
            break;
        }
        // Class 0 always wins (its prizes weigh 100); the floor keeps a damaged day from looping.
        c = std::max(0, c - 1);
        m_iResult = cell;
    }
    m_bDecided = true;
    // Must be the value Step compares with. Step only adds to it, so it marks a winner that has
    // just come in.
    m_iAfterDecide = 5;
    return m_iResult;
}

void ccbLoginEDLayer::GetPrize() {
    const WheelPrizeRecord& prize = CellPrize(m_iResult);
    m_iLastPrize = prize.index;
    switch (prize.type) {
        case kPrizeMoney:
            GameApp::s_Money = AddCapped(GameApp::s_Money, prize.amount, INT32_MAX);
            break;
        case kPrizeMedals:
            GameApp::s_Medal = AddCapped(GameApp::s_Medal, prize.amount, kMaxMedals);
            break;
        case kPrizeGrenades:
            GameApp::s_GrenadeNum = AddCapped(GameApp::s_GrenadeNum, prize.amount, kMaxGrenades);
            break;
        case kPrizeHealBoxes:
            GameApp::s_Healbox = AddCapped(GameApp::s_Healbox, prize.amount, kMaxHealBoxes);
            break;
        case kPrizeSkillCharges: {
            int charges = prize.amount;
            // Skill energy that isn't full uses one charge to fill up, and the rest go to stock: 3
            // charges with energy short add 2, with full energy all 3.
            if (GameApp::s_SkillEnergy[0] <= GameApp::kSkillEnergyMax - 1) {
                GameApp::s_SkillEnergy[0] = GameApp::kSkillEnergyMax;
                --charges;
            }
            GameApp::m_Sell2 = AddCapped(GameApp::m_Sell2, charges, INT32_MAX);
            break;
        }
        // A spin-again prize adds nothing here; StepStopped acts on it after the pop-up closes.
        default:
            break;
    }
    GameApp::SaveGetPrize();
    GameApp::SaveStatus();
    ShowMoney();
    // The free spin may have just been used, so the price picture is drawn again along with the
    // money.
    ShowPrice();
}
