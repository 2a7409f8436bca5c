/*
 * Runs the hero select: it puts buttons on the three heroes, unlocks or chooses one, and shows the
 * robot with the parts collected so far. Buttons and plain touches end in the same OnHero and
 * OnBuy methods. A choice sets m_bChosen, plays that hero's timeline and leaves through over(),
 * which stores the profile before changing the scene. The robot appears from the scan loop: Appear
 * starts it, Show draws the robot after the first pass. In the guide m_bGuide blocks input while
 * AddPart, PartLanded and PartDone add the first part and a timer leaves the screen.
 */
#include "classes/ccbChoseHero.h"

#include <string>

#include "classes/CMainMenu.h"
#include "classes/GameApp.h"
#include "classes/LaunchRoute.h"
#include "classes/LevelScreens.h"
#include "classes/common.h"
#include "engine/action/Animate.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/core/Random.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Transition.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"

// Points at the newest screen, or null when that one is gone.
ccbChoseHero* ccbChoseHero::s_pccbChoseHero = nullptr;

namespace {

// The value of GameApp::s_FirstLogin at which the screen runs its guide and Show gives part 0.
constexpr int kMarkerGuide = 2;
constexpr int kSecondHeroWeapon = 14;
constexpr int kThirdHeroWeapon = 15;
constexpr int kThirdHeroGun = 8;
constexpr int kThirdHeroRounds = 100;
constexpr int kThirdHeroHealBoxes = 3;
constexpr int kThirdHeroGrenades = 10;
constexpr int kThirdHeroMoney = 9999;
// Both limits are in design coordinates; onTouchesBegan scales them to the window.
constexpr float kLeftOf = 230.0f;
constexpr float kRightOf = 570.0f;
constexpr float kFrameDelay = 0.1f;
constexpr engine::Point kRobotAt{0.0f, -10.0f};
constexpr engine::Point kTopCentre{0.5f, 1.0f};
constexpr engine::Rect kScanFrame{0.0f, 0.0f, 342.0f, 373.0f};
constexpr float kScanPause = 3.0f;
constexpr float kUnlockDelay = 0.1f;
// The robot's top is 10 below the node and the scan frame is 373 high, so its feet are at -383;
// -390 puts the button's centre just under them.
constexpr engine::Point kThirdButtonAt{0.0f, -390.0f};

// The sparks played where a part lands, indexed by part number. The position is in the screen's
// coordinates, not the robot's, because PartLanded adds the sparks to the screen. A scaleX of -1
// mirrors the picture, so one set of frames serves both sides.
struct PartEffect {
    const char* prefix;
    engine::Rect frame;
    engine::Point at;
    float scaleX;
};
constexpr engine::Rect kTallSparks{0.0f, 0.0f, 143.0f, 208.0f};
constexpr engine::Rect kWideSparks{0.0f, 0.0f, 144.0f, 95.0f};
constexpr PartEffect kPartEffects[ccbChoseHero::kParts] = {
    {"Animation/buybody/2/", kTallSparks, {363.0f, 152.0f}, -1.0f},
    {"Animation/buybody/2/", kTallSparks, {455.0f, 152.0f}, 1.0f},
    {"Animation/buybody/2/", kTallSparks, {322.0f, 290.0f}, -1.0f},
    {"Animation/buybody/2/", kTallSparks, {495.0f, 290.0f}, 1.0f},
    {"Animation/buybody/2/", kTallSparks, {406.0f, 320.0f}, 1.0f},
    {"Animation/buybody/1/", kWideSparks, {406.0f, 260.0f}, 1.0f},
};

constexpr engine::Point kGuideFrameAt{400.0f, 290.0f};
constexpr engine::Point kGuidePointerAt{660.0f, 300.0f};
constexpr engine::Point kGuideTextAt{420.0f, 310.0f};
constexpr engine::Rect kPointerFrame{0.0f, 0.0f, 138.0f, 158.0f};
constexpr float kGuideStepSeconds = 3.0f;
constexpr int kGuideDepth = 30;

// A banner's still picture, shown until the first shine, with the path prefix and frame rectangle
// of the shine itself. The index is the hero number, 0 or 1.
struct NameBanner {
    const char* picture;
    const char* prefix;
    engine::Rect frame;
};
constexpr NameBanner kNames[2] = {
    {"Animation/HeroName/a6.png", "Animation/HeroName/a", {0.0f, 0.0f, 59.0f, 201.0f}},
    {"Animation/HeroName/b6.png", "Animation/HeroName/b", {0.0f, 0.0f, 55.0f, 201.0f}},
};

// A body part's picture over the robot, drawn from the robot's lower-left corner.
engine::Sprite* PartPicture(int part) {
    // Parts count from 0 and the pictures from 1, so part 0 is ren1.png and part 5 is ren6.png.
    engine::Sprite* picture =
        engine::Sprite::create(common::Format("tu14/jixie/ren%d.png", part + 1));
    picture->setAnchorPoint({0.0f, 0.0f});
    picture->setPosition(0.0f, 0.0f);
    return picture;
}

}  // namespace

ccbChoseHero* ccbChoseHero::create() {
    return engine::makeAutoreleased<ccbChoseHero>();
}

ccbChoseHero::ccbChoseHero() {
    s_pccbChoseHero = this;
    GameApp::AudioStopB();
    setKeypadEnabled(true);
}

ccbChoseHero::~ccbChoseHero() {
    // A newer screen may have registered itself before this one is destroyed; its pointer must
    // then stay.
    if (s_pccbChoseHero == this)
        s_pccbChoseHero = nullptr;
}

engine::Scene* ccbChoseHero::CreateScene() {
    engine::Scene* scene = engine::Scene::create();
    engine::TimelinePlayer* player = nullptr;
    ccbChoseHero* screen = LevelScreens::Read<ccbChoseHero>(kFile, kLoaderName, player);
    screen->setAnimationManager(player);
    screen->setPosition(0.0f, 0.0f);
    GameApp::ScaleToWindow(screen);
    scene->addChild(screen);
    // Without its opening timeline the robot would never be drawn: it starts at once.
    if (player == nullptr || !player->play("Default Timeline") || !player->hasCallback("start"))
        screen->Appear(screen);
    return scene;
}

engine::Scene* ccbChoseHero::GoOn() {
    return CMainMenu::StartMenu(-1, -1, false);
}

void ccbChoseHero::setAnimationManager(engine::TimelinePlayer* player) {
    m_pAnimationManager = player;
}

// Plays the chosen hero's timeline, whose callback brings control to over(). If it cannot play or
// has no "over", a zero-delay timer makes the same call, so a choice cannot leave the screen stuck
// with m_bChosen set.
void ccbChoseHero::Play(const char* timeline) {
    // A file without the chosen hero's timeline still goes on.
    if (!m_pAnimationManager || !m_pAnimationManager->play(timeline) ||
        !m_pAnimationManager->hasCallback("over"))
        scheduleOnce(
            "over", [this](float) { over(this); }, 0.0f);
}

engine::Node* ccbChoseHero::Tagged(int tag) const {
    // The file's tagged nodes are the screen's own children; the buttons the screen adds inside
    // them carry small tags too, so a deep search could find one of those first.
    engine::Node* node = getChildByTag(tag);
    // The deep search is the second try, for a node that is not a direct child. If that fails too,
    // the screen itself is returned, so callers can use the result without a null test.
    if (node == nullptr)
        node = LevelScreens::FindByTag(this, tag);
    return node != nullptr ? node : const_cast<ccbChoseHero*>(this);
}

engine::MenuHandler ccbChoseHero::resolveMenuSelector(const std::string& name) {
    if (name == "On1")
        return engine::bindHandler(this, &ccbChoseHero::OnHero1);
    if (name == "On2")
        return engine::bindHandler(this, &ccbChoseHero::OnHero2);
    return {};
}

engine::TimelineCallback ccbChoseHero::resolveTimelineCallback(const std::string& name) {
    // The three names share one handler, since over() does not depend on which hero was chosen;
    // that is already in s_HeroType.
    if (name == "over" || name == "over1" || name == "over2")
        return engine::bindHandler(this, &ccbChoseHero::over);
    if (name == "start")
        return engine::bindHandler(this, &ccbChoseHero::Appear);
    return {};
}

// Building -----------------------------------------------------------------------------------

void ccbChoseHero::onNodeLoaded(engine::Node*) {
    s_pccbChoseHero = this;
    setTouchEnabled(true);
    StartNames(0);
    StartNames(1);

    SetButton(kFirstTag, "tu14/xuanze.png", "tu14/xuanze2.png", &ccbChoseHero::OnHero1, 0);
    // Nonzero means locked: the button unlocks and the file's lock picture stays. At 0 the button
    // chooses and the lock is removed.
    if (GameApp::s_Hero2 != 0) {
        SetButton(kSecondTag, "tu14/liji.png", "tu14/liji2.png", &ccbChoseHero::OnBuy2, 0);
    } else {
        SetButton(kSecondTag, "tu14/xuanze.png", "tu14/xuanze2.png", &ccbChoseHero::OnHero2, 0);
        Tagged(kSecondTag)->removeChildByTag(kLockTag);
    }
    // s_Hero3 is read the same way, but its nonzero value also counts the robot's missing parts.
    // Depth 3 keeps the button above the robot at 1 and the scan at 2.
    if (GameApp::s_Hero3 != 0) {
        SetButton(kThirdTag, "tu14/lijikaiqi.png", "tu14/lijikaiqi2.png", &ccbChoseHero::OnBuy3, 3);
    } else {
        SetButton(kThirdTag, "tu14/xuan.png", "tu14/xuan2.png", &ccbChoseHero::OnHero3, 3);
        Tagged(kThirdTag)->removeChildByTag(kLockTag);
    }
    if (GameApp::s_FirstLogin == kMarkerGuide) {
        // Set before the first guide step, so touches, buttons and the back key are ignored from
        // the start.
        m_bGuide = true;
        StartGuide();
    }
}

void ccbChoseHero::StartNames(int hero) {
    // A plain lookup rather than Tagged, whose fallback would hang the banner on the screen itself
    // when the file lacks the node.
    engine::Node* node = getChildByTag(hero == 0 ? kNameATag : kNameBTag);
    if (node == nullptr)
        return;
    engine::Sprite* name = engine::Sprite::create(kNames[hero].picture);
    node->addChild(name);
    NameShine(name, hero);
}

// Repeats by calling itself from the end of the shine. Each round is a new action on the same
// sprite, so the pause is drawn afresh every time and the two banners drift apart.
void ccbChoseHero::NameShine(engine::Node* banner, int hero) {
    // A pause of 1.0 to 2.9 s, the shine, and again, for as long as the screen lives.
    const float pause = static_cast<float>(engine::Random::shared().nextBelow(20) / 10 + 1);
    banner->runAction(engine::Sequence::create(
        {engine::DelayTime::create(pause),
         engine::CallFuncN::create([this, hero](engine::Node* node) {
             common::RunNewAnimation(static_cast<engine::Sprite*>(node), kNames[hero].prefix, 6,
                                     kNames[hero].frame, false, false, kFrameDelay,
                                     [this, hero](engine::Node* shone) { NameShine(shone, hero); });
         })}));
}

void ccbChoseHero::SetButton(int nodeTag, const char* normal, const char* pressed,
                             void (ccbChoseHero::*handler)(engine::Node*), int depth) {
    engine::Node* node = Tagged(nodeTag);
    // Removing the old menu first lets the unlocking code call this again to swap the button
    // without leaving two on the node.
    node->removeChildByTag(kButtonTag);
    engine::Menu* menu = engine::Menu::create();
    // The third hero's node hangs from the robot's top; its button sits at the robot's feet.
    menu->setPosition(nodeTag == kThirdTag ? kThirdButtonAt : engine::Point{0.0f, 0.0f});
    engine::MenuItemImage* button =
        engine::MenuItemImage::create(normal, pressed, engine::bindHandler(this, handler));
    button->setPosition(0.0f, 0.0f);
    menu->addChild(button);
    node->addChild(menu, depth, kButtonTag);
}

// Touches and the back key -------------------------------------------------------------------

void ccbChoseHero::onTouchesBegan(const engine::TouchList& touches) {
    if (touches.empty() || touches.front() == nullptr || m_bGuide)
        return;
    // Touch positions are in window units, so the design limits are scaled by the width. In a
    // window twice the design width, 230 and 570 become 460 and 1140; a touch at 500 then falls to
    // the middle hero.
    const float scale = engine::Director::getInstance().getWinSize().width / GameApp::kDesignWidth;
    const float x = touches.front()->getLocation().x;
    if (x < kLeftOf * scale)
        OnHero1(this);
    else if (x > kRightOf * scale)
        OnHero2(this);
    else if (GameApp::s_Hero3 != 0)
        OnBuy3(this);
    else
        OnHero3(this);
}

void ccbChoseHero::keyBackClicked() {
    if (m_bChosen || m_bGuide)
        return;
    // Shares the flag with the hero choices, so a second press or a tap during the scene change
    // does nothing.
    m_bChosen = true;
    GameApp::ChangeScene(LaunchRoute::Screens().frontEnd(false, 0));
}

// Choosing -----------------------------------------------------------------------------------

void ccbChoseHero::OnHero1(engine::Node*) {
    // The first hero has no lock, so unlike the other two there is no unlocking branch here.
    if (m_bChosen || m_bGuide)
        return;
    m_bChosen = true;
    GameApp::s_HeroType = 0;
    Play("Default Timeline1");
}

void ccbChoseHero::OnHero2(engine::Node*) {
    if (m_bChosen || m_bGuide)
        return;
    // A locked hero is unlocked and not yet chosen: m_bChosen stays false, and it takes another
    // tap to go on with this hero.
    if (GameApp::s_Hero2 != 0) {
        OnBuy2(this);
        return;
    }
    m_bChosen = true;
    // Set before Play, because the way out through over() stores the profile with the choice in
    // it.
    GameApp::s_HeroType = 1;
    Play("Default Timeline2");
}

void ccbChoseHero::OnHero3(engine::Node*) {
    if (m_bChosen || m_bGuide)
        return;
    if (GameApp::s_Hero3 != 0) {
        OnBuy3(this);
        return;
    }
    m_bChosen = true;
    GameApp::s_HeroType = 2;
    Play("Default Timeline3");
}

void ccbChoseHero::over(engine::Node*) {
    // The timeline's callback and the fallback timer may both lead here. Dropping the timer and
    // testing m_bLeft keeps the scene change to one.
    if (isScheduled("over"))
        unschedule("over");
    if (m_bLeft)
        return;
    m_bLeft = true;
    // The way on loads the profile again (the front-end loading, the level), which would put the
    // stored hero back: the profile, the choice with it, is stored first.
    GameApp::SaveAll();
    GameApp::ChangeScene(GoOn());
}

// Unlocking ----------------------------------------------------------------------------------

void ccbChoseHero::OnBuy2(engine::Node*) {
    // The lock is tested again because the button calls this directly, without passing through
    // OnHero2. A repeated tap finds s_Hero2 at 0 and stops.
    if (m_bChosen || m_bGuide || GameApp::s_Hero2 == 0)
        return;
    GameApp::s_Hero2 = 0;
    GameApp::s_WeaponOwn[kSecondHeroWeapon] = 1;
    GameApp::SaveStatus();
    GameApp::SaveWeapon(kSecondHeroWeapon);
    Tagged(kSecondTag)->removeChildByTag(kLockTag);
    // The button is replaced after this tap has been handled: the menu still holds the item.
    scheduleOnce(
        "unlock2",
        [this](float) {
            SetButton(kSecondTag, "tu14/xuanze.png", "tu14/xuanze2.png", &ccbChoseHero::OnHero2, 0);
        },
        0.0f);
    m_bGuide = false;
}

// Unlocks the robot whatever number of parts is missing, and gives its weapon, gun, supplies and
// money. The state is changed and saved at once; the pictures follow in FinishThird.
void ccbChoseHero::OnBuy3(engine::Node*) {
    if (m_bChosen || m_bGuide || GameApp::s_Hero3 == 0)
        return;
    GameApp::s_Hero3 = 0;
    GameApp::s_WeaponOwn[kThirdHeroWeapon] = 1;
    // The rounds come with a newly given gun; a player who owns it already keeps the present
    // count.
    if (GameApp::s_WeaponOwn[kThirdHeroGun] == 0) {
        GameApp::s_WeaponOwn[kThirdHeroGun] = 1;
        GameApp::s_BulletNum[kThirdHeroGun] = kThirdHeroRounds;
    }
    GameApp::s_Healbox = kThirdHeroHealBoxes;
    GameApp::s_GrenadeNum = kThirdHeroGrenades;
    // The test comes before the addition, because signed overflow is undefined. The limit is
    // 2147483647 - 9999 = 2147473648: from exactly that amount the sum just reaches the maximum,
    // and anything above is set to the maximum.
    GameApp::s_Money = GameApp::s_Money > INT32_MAX - kThirdHeroMoney
                           ? INT32_MAX
                           : GameApp::s_Money + kThirdHeroMoney;
    GameApp::SaveStatus();
    GameApp::SaveWeapon(kThirdHeroWeapon);
    GameApp::SaveWeapon(kThirdHeroGun);
    GameApp::SaveBullet(kThirdHeroGun);
    // Delayed so the button being tapped is not removed while its own handler still runs.
    scheduleOnce(
        "unlock3", [this](float) { FinishThird(); }, kUnlockDelay);
}

void ccbChoseHero::FinishThird() {
    engine::Node* third = Tagged(kThirdTag);
    third->removeChildByTag(kLockTag);
    third->removeChildByTag(kRobotTag);
    SetButton(kThirdTag, "tu14/xuan.png", "tu14/xuan2.png", &ccbChoseHero::OnHero3, 3);
    engine::Sprite* robot = engine::Sprite::create("tu14/jixie/youse.png");
    robot->setAnchorPoint(kTopCentre);
    robot->setPosition(kRobotAt);
    third->addChild(robot, 1, kRobotTag);
    // The scan loop keeps calling Show; with the flag set it leaves this finished robot alone,
    // even if the unlocking came before the first pass ended.
    m_bShown = true;
    m_bGuide = false;
}

// The robot ----------------------------------------------------------------------------------

engine::Sprite* ccbChoseHero::GetRobot() const {
    return dynamic_cast<engine::Sprite*>(Tagged(kThirdTag)->getChildByTag(kRobotTag));
}

void ccbChoseHero::Appear(engine::Node*) {
    engine::Node* third = Tagged(kThirdTag);
    // The scan sprite marks that the loop is running, so a second call, from CreateScene or the
    // "start" callback, does not add another.
    if (third->getChildByTag(kScanTag) != nullptr)
        return;
    engine::Sprite* scan = engine::Sprite::create("tu14/jixie/yi1.png");
    scan->setAnchorPoint(kTopCentre);
    scan->setPosition(kRobotAt);
    third->addChild(scan, 2, kScanTag);
    // One round is sound, scan frames, Show, then a pause. Show stands after the frames so that
    // the robot first appears when a pass has gone over it. The sound is left out during the guide
    // and once a hero is chosen, while the picture goes on.
    scan->runAction(engine::RepeatForever::create(engine::Sequence::create({
        engine::CallFunc::create([this] {
            if (!m_bChosen && !m_bGuide)
                GameApp::AudioPlayEffect("MS4/bodyscan.mp3");
        }),
        engine::Animate::create(
            common::CreateAnimationFrame("tu14/jixie/yi", 6, kScanFrame, kFrameDelay, false)),
        engine::CallFunc::create([this] { Show(); }),
        engine::DelayTime::create(kScanPause),
    })));
}

void ccbChoseHero::Show() {
    // Called on every round of the scan, but the robot is built once; building it again would drop
    // a part that is still growing.
    if (m_bShown)
        return;
    m_bShown = true;
    engine::Node* third = Tagged(kThirdTag);
    third->removeChildByTag(kRobotTag);
    const bool unlocked = GameApp::s_Hero3 == 0;
    engine::Sprite* robot =
        engine::Sprite::create(unlocked ? "tu14/jixie/youse.png" : "tu14/jixie/wuse.png");
    robot->setAnchorPoint(kTopCentre);
    robot->setPosition(kRobotAt);
    third->addChild(robot, 1, kRobotTag);
    // The unlocked picture needs no parts laid over it. This also skips the guide's gift, which
    // would lock the robot again.
    if (unlocked)
        return;
    for (int part = 0; part < kParts; ++part) {
        // Each part is tagged with its own number, 0 to 5, so AddPart can find and replace it.
        if (GameApp::s_Hero3Array[part] != 0)
            robot->addChild(PartPicture(part), 1, part);
    }
    if (GameApp::s_FirstLogin == kMarkerGuide)
        AddPart(0);
}

void ccbChoseHero::AddPart(int part) {
    // The guide's gift: the parts start again from nothing but the first.
    GameApp::s_Hero3Array[0] = 0;
    // Counts the missing parts. PartLanded marks the part as owned and takes one off, so the gift
    // brings 6 down to 5.
    GameApp::s_Hero3 = kParts;
    m_iPart = part;
    engine::Sprite* robot = GetRobot();
    if (robot == nullptr)
        return;
    // Takes away the part if Show has just drawn it, so it is not seen under the growing copy.
    robot->removeChildByTag(part);
    engine::Sprite* growing = PartPicture(part);
    // Starts at four times its size and shrinks to normal in one second, as if falling onto the
    // robot. Its tag, 60, lies outside the part numbers.
    growing->setScale(4.0f);
    robot->addChild(growing, 2, kGrowingPartTag);
    growing->runAction(
        engine::Sequence::create({engine::ScaleTo::create(1.0f, 1.0f),
                                  engine::CallFunc::create([this, part] { PartLanded(part); })}));
}

void ccbChoseHero::PartLanded(int part) {
    engine::Sprite* robot = GetRobot();
    if (robot == nullptr)
        return;
    robot->removeChildByTag(kGrowingPartTag);
    GameApp::AudioPlayEffect("MS4/bodydown.mp3");
    // The count goes down only when the part was missing, which keeps s_Hero3 in step with the
    // array. The part then gets its resting picture in place of the growing one.
    if (GameApp::s_Hero3Array[part] == 0) {
        GameApp::s_Hero3Array[part] = 1;
        GameApp::s_Hero3 -= 1;
        robot->addChild(PartPicture(part), 1, part);
    }
    // Runs on the screen, since the growing sprite has just been removed. The part number also
    // indexes kPartEffects, so it must be 0 to 5.
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(0.1f), engine::CallFunc::create([this, part] {
             const PartEffect& e = kPartEffects[part];
             engine::Sprite* sparks = engine::Sprite::create(std::string(e.prefix) + "1.png");
             sparks->setPosition(e.at);
             sparks->setScaleX(e.scaleX);
             addChild(sparks, 3, kEffectTag);
             sparks->runAction(engine::Sequence::create(
                 {engine::Repeat::create(engine::Animate::create(common::CreateAnimationFrame(
                                             e.prefix, 4, e.frame, kFrameDelay, false)),
                                         3),
                  engine::CallFunc::create([this] { PartDone(); })}));
         })}));
}

void ccbChoseHero::PartDone() {
    GameApp::SaveBody();
    removeChildByTag(kEffectTag);
    // While the marker is still 2 input stays blocked, because the timer from StartGuide is about
    // to change the scene.
    if (GameApp::s_FirstLogin != kMarkerGuide)
        m_bGuide = false;
}

// The guide ----------------------------------------------------------------------------------

void ccbChoseHero::GuideStep(const char* text) {
    removeChildByTag(kGuideFrameTag);
    removeChildByTag(kGuidePointerTag);
    removeChildByTag(kGuideTextTag);
    engine::Sprite* frame = engine::Sprite::create("guide/dikuang2.png");
    frame->setAnchorPoint({0.0f, 0.0f});
    frame->setPosition(kGuideFrameAt);
    addChild(frame, kGuideDepth, kGuideFrameTag);
    engine::Sprite* pointer = engine::Sprite::create("guide/zhihui1.png");
    pointer->setAnchorPoint({0.0f, 0.0f});
    pointer->setPosition(kGuidePointerAt);
    common::RunNewAnimation(pointer, "guide/zhihui", 4, kPointerFrame, false, false, kFrameDelay);
    addChild(pointer, kGuideDepth, kGuidePointerTag);
    engine::Sprite* words = engine::Sprite::create(text);
    words->setAnchorPoint({0.0f, 0.0f});
    words->setPosition(kGuideTextAt);
    addChild(words, kGuideDepth, kGuideTextTag);
}

// The steps run on time alone, with no tap needed: the first text at once, the second after 3
// seconds, the scene change after 6.
void ccbChoseHero::StartGuide() {
    GuideStep("guide/14.png");
    scheduleOnce(
        "guide2", [this](float) { GuideStep("guide/15.png"); }, kGuideStepSeconds);
    scheduleOnce(
        "guideEnd",
        [this](float) {
            // Marks the screen as finished, as a choice would, although no hero is stored and
            // over() is not used.
            m_bChosen = true;
            GameApp::ChangeScene(LaunchRoute::Screens().frontEnd(true, 0), eTransitionFade,
                                 LaunchRoute::kFadeSeconds);
        },
        2 * kGuideStepSeconds);
}
