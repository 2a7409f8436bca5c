// The tutorial (level -2) and the opening talks of levels 2, 7 and 9.
//
// The tutorial teaches one control at a time. The instructor's talks are pictures over the
// level; the walkable end of the map (m_iMapWidth) moves forward as each lesson is passed, and
// at each new control the level holds (m_bGuideStop, the layer's schedules and actions paused)
// under a full-screen overlay pointing at it. Only that control releases the hold, through
// GuideControlHook, which the touch handlers and the pause request call first.
//
// m_iGuideState is the step reached and m_iGuideStep the step the script may advance to:
// GuideCheck acts when they differ, the hooks raise the step.

#include <algorithm>
#include <array>
#include <string>

#include "classes/CFrontground.h"
#include "classes/CGameControler.h"
#include "classes/CHero.h"
#include "classes/ControlButtons.h"
#include "classes/GameApp.h"
#include "classes/LaunchRoute.h"
#include "classes/ccbStartGame.h"
#include "classes/common.h"
#include "engine/action/Animate.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/scene/Sprite.h"
#include "engine/tilemap/TMXTiledMap.h"
#include "engine/ui/TextLabel.h"

namespace {

// Tags and depths of the talk's nodes (controller children unless "map").
constexpr int kSecondMarkTag = 191;   // map
// These tags are separate from kMarkTag and kArrowTag so that GuideCheck can tell the walking
// lesson's second mark from its first while both kinds hang on the same map.
constexpr int kSecondArrowTag = 192;  // map
constexpr int kArrowTag = 193;        // map: the target's arrow; controller: the pointer
constexpr int kMarkTag = 194;         // map
constexpr int kMoreTag = 195;
constexpr int kOverlayTag = 196;
constexpr int kBoxTag = 197;
constexpr int kInstructorTag = 198;
constexpr int kTextTag = 199;
constexpr int kTalkDepth = 30;
constexpr int kPointerDepth = 31;
// One below kTalkDepth and two below kPointerDepth, so the talk pictures and the pointer stay in
// front of the full-screen overlay.
constexpr int kOverlayDepth = 29;
constexpr int kMapMarkDepth = 30;
constexpr int kNPCBoxDepth = 10;
constexpr int kNPCInstructorDepth = 11;

// Talk layout; a low talk sits 100 points lower.
constexpr float kLowDrop = 100.0f;
constexpr engine::Point kBoxAt{400.0f, 240.0f};
constexpr engine::Point kInstructorAt{660.0f, 250.0f};
constexpr engine::Point kMoreAt{444.0f, 302.0f};
constexpr engine::Point kTextAt{420.0f, 257.0f};
constexpr engine::Rect kInstructorRect{0.0f, 0.0f, 138.0f, 158.0f};
constexpr int kInstructorFrames = 4;
constexpr engine::Rect kMoreRect{0.0f, 0.0f, 32.0f, 32.0f};
constexpr int kMoreFrames = 4;
constexpr float kFrameDelay = 0.1f;
// Seconds a talk stands before GuideTalkLogic follows it up. Talks 1 and 2 chain through this
// delay, so talk 3 comes up about four seconds after talk 1.
constexpr float kTalkLogicDelay = 2.0f;

// Map markers of talks 3, 4 and 5, and the second mark of the walking lesson.
constexpr std::array<engine::Point, 3> kTargets = {
    {{700.0f, 120.0f}, {1080.0f, 210.0f}, {1250.0f, 370.0f}}};
// Lies between the first two entries of kTargets. The hero passes 700, then this mark at 920, and
// only then hears talk 4, which puts the next mark at 1080.
constexpr engine::Point kSecondTarget{920.0f, 120.0f};
constexpr engine::Rect kMarkRect{0.0f, 0.0f, 179.0f, 80.0f};
constexpr engine::Rect kArrowRect{0.0f, 0.0f, 51.0f, 99.0f};

// Pointers of talks 8 (the weapon dial) and 12 (the pause button).
constexpr engine::Point kDialPointerAt{652.0f, 93.0f};
constexpr engine::Rect kDialPointerRect{0.0f, 0.0f, 118.0f, 177.0f};
constexpr engine::Point kPausePointerAt{670.0f, 380.0f};
constexpr engine::Rect kPausePointerRect{0.0f, 0.0f, 60.0f, 60.0f};
constexpr float kPointerDelay = 0.3f;

// The map's right end for the jump lesson, by guide step, plus kJumpEndExtra.
constexpr std::array<int, 10> kGuideMapEnd = {0,    900,  1000, 1200, 1500,
                                              1800, 2500, 3000, 4000, 4800};
constexpr int kJumpEndExtra = 800;
// These ends replace one another in m_iMapWidth as lessons are passed, and GuideCheck measures
// several of its triggers back from the current end. Moving one of them therefore also moves the
// place where the next talk starts.
constexpr int kWalkEnd = 1700;
constexpr int kFireEnd = 2600;
constexpr int kClearedEnd = 3300;
constexpr int kArmedEnd = 3800;
constexpr int kSkillLessonEnd = 4800;
constexpr int kSkillEnd = 5600;

// The supply drop.
constexpr int kPlaneTag = 56;
constexpr int kPlaneDepth = -1;
constexpr engine::Point kSupplyFrom{4910.0f, 70.0f};
constexpr engine::Point kSupplyTo{400.0f, 300.0f};
constexpr int kSuppliedMelee = 6;
constexpr int kSuppliedGun = 9;
// Upper limit for the bullet count after the supply drop adds to it.
constexpr int kCountCap = 999;

// The tutorial's end.
constexpr int kStarterGun = 3;
constexpr int kStarterGunBullets = 140;
constexpr int kMarkerHeroSelect = 2;

// Opening talks.
constexpr float kNPCPageSeconds = 3.0f;
// Positions inside the box of the opening talk, not on the screen, because the indicator and the
// page are added as children of the box.
constexpr engine::Point kNPCMoreAt{50.0f, 67.0f};
constexpr engine::Point kNPCPageAt{17.0f, 11.0f};
constexpr engine::Rect kNPCPageRect{0.0f, 0.0f, 209.0f, 70.0f};

// The desktop key caption under an overlay: its chip, by overlay number (index 0 unused).
constexpr engine::Point kKeyChipAt[8] = {{0, 0},     {400, 175}, {520, 45},  {440, 120},
                                         {420, 128}, {330, 240}, {250, 240}, {415, 330}};
// Indexed by overlay number like kKeyChipAt, so the two tables must keep the same order. Index 0
// holds -1, for which KeyCaption returns the empty caption.
constexpr int kOverlayControl[8] = {-1,
                                    ControlButtons::kLeft,
                                    ControlButtons::kJump,
                                    ControlButtons::kFire,
                                    ControlButtons::kDialTurn,
                                    ControlButtons::kGrenade,
                                    ControlButtons::kSkill,
                                    ControlButtons::kPause};
constexpr float kKeyFontSize = 24.0f;
constexpr engine::Point kKeyTextAt{66.0f, 28.0f};  // in the chip, right of its keyboard symbol
constexpr float kKeyCapFontSize = 30.0f;
constexpr engine::Point kKeyCapTextAt{32.0f, 34.0f};  // on the keycap's top

// The array lives inside the function, so it is built on first use and a caption can be set at any
// point of the start-up. Its size makes 0 to kDialTurn the valid indices.
std::array<std::string, ControlButtons::kDialTurn + 1>& KeyCaptions() {
    static std::array<std::string, ControlButtons::kDialTurn + 1> captions;
    return captions;
}

// The prefix may be a folder or the start of a file name: "Tile/tishi/" begins with
// "Tile/tishi/1.png" and "guide/san" with "guide/san1.png". The first picture is loaded before the
// animation starts running on the sprite.
engine::Sprite* LoopingSprite(const std::string& prefix, int frames, const engine::Rect& rect,
                              float delay, engine::Point anchor, engine::Point at) {
    engine::Sprite* sprite = engine::Sprite::create(prefix + "1.png");
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(at);
    common::RunNewAnimation(sprite, prefix, frames, rect, true, false, delay);
    return sprite;
}

// Unlike LoopingSprite this animation is started without looping, so a caller that wants the
// movement again has to remove the sprite and add a new one, as NPCTalk does.
engine::Sprite* Instructor(engine::Point at) {
    engine::Sprite* sprite = engine::Sprite::create("guide/zhihui1.png");
    sprite->setAnchorPoint({0.0f, 0.0f});
    sprite->setPosition(at);
    common::RunNewAnimation(sprite, "guide/zhihui", kInstructorFrames, kInstructorRect, false,
                            false, kFrameDelay);
    return sprite;
}

// Removes nodes until none with the tag is left, so duplicates under one tag go too. A null parent
// and tags that are not present are accepted. It looks at the direct children of the given parent,
// so the same tag on the map and on the controller must be cleared separately.
void RemoveTags(engine::Node* parent, std::initializer_list<int> tags) {
    if (parent == nullptr)
        return;
    for (int tag : tags) {
        while (parent->getChildByTag(tag) != nullptr) parent->removeChildByTag(tag);
    }
}

}  // namespace

// ---- desktop key captions ----------------------------------------------------------------------

void ControlButtons::SetKeyCaption(int control, std::string caption) {
    // A control outside the table is ignored, and its caption is dropped.
    if (control >= 0 && control <= kDialTurn)
        KeyCaptions()[static_cast<std::size_t>(control)] = std::move(caption);
}

// Returns a reference, so the empty result must outlive the call; the static string provides that
// for controls outside the table. GuideShield reads an empty caption as "draw no key".
const std::string& ControlButtons::KeyCaption(int control) {
    static const std::string none;
    if (control < 0 || control > kDialTurn)
        return none;
    return KeyCaptions()[static_cast<std::size_t>(control)];
}

// ---- talks -------------------------------------------------------------------------------------

void CGameControler::GuideTalk(int talk, int low) {
    const float drop = low == 1 ? kLowDrop : 0.0f;
    removeChildByTag(kBoxTag);
    m_iGuideTalk = talk;
    engine::Sprite* box = engine::Sprite::create("guide/dikuang.png");
    box->setAnchorPoint({0.0f, 0.0f});
    box->setPosition(kBoxAt.x, kBoxAt.y - drop);
    addChild(box, kTalkDepth, kBoxTag);
    removeChildByTag(kInstructorTag);
    addChild(Instructor({kInstructorAt.x, kInstructorAt.y - drop}), kTalkDepth, kInstructorTag);
    // One indicator per talk: a talk that follows another replaces it.
    removeChildByTag(kMoreTag);
    addChild(LoopingSprite("Tile/tishi/", kMoreFrames, kMoreRect, kFrameDelay, {0.5f, 0.5f},
                           {kMoreAt.x, kMoreAt.y - drop}),
             kTalkDepth, kMoreTag);
    removeChildByTag(kTextTag);
    engine::Sprite* text = engine::Sprite::create(common::Format("guide/%d.png", talk));
    text->setAnchorPoint({0.0f, 0.0f});
    text->setPosition(kTextAt.x, kTextAt.y - drop);
    addChild(text, kTalkDepth, kTextTag);
    schedule(
        "GuideTalkLogic", [this](float dt) { GuideTalkLogic(dt); }, kTalkLogicDelay);
    if (talk >= 3 && talk <= 5) {
        engine::TMXTiledMap* map = m_pFrontground->GetTileMap();
        // Talks 3, 4 and 5 map to indices 0, 1 and 2, so talk 4 marks the point 1080, 210. The
        // range test above keeps the index inside the table.
        const engine::Point at = kTargets[static_cast<std::size_t>(talk - 3)];
        // Clears the previous marker first, so that GuideCheck's lookups of kMarkTag find the
        // marker of the current talk.
        RemoveTags(map, {kMarkTag, kArrowTag});
        map->addChild(LoopingSprite("guide/san", 6, kMarkRect, kFrameDelay, {0.5f, 0.8f}, at),
                      kMapMarkDepth, kMarkTag);
        map->addChild(LoopingSprite("guide/fangxiang", 2, kArrowRect, 0.5f, {0.5f, 0.0f}, at),
                      kMapMarkDepth, kArrowTag);
    }
}

// Decides the follow-up by m_iGuideTalk. Talk 3 is held from here, which lets it stand for the
// delay first, while talks 4, 5, 6, 7, 10 and 11 are held by GuideCheck at once. For those the
// call comes after the hold is released and ends in the default case, with nothing left to do but
// cancel itself.
void CGameControler::GuideTalkLogic(float) {
    // Makes the repeating schedule fire once. It must come before the switch, because GuideTalk
    // schedules under the same name for talks 1 and 2, and cancelling afterwards would cut the
    // chain before talk 3.
    unschedule("GuideTalkLogic");
    auto reveal = [this](int stage, int overlay) {
        m_iGuideShown = stage;
        ButtonPressCheck();
        GuideShield(overlay);
    };
    switch (m_iGuideTalk) {
        case 1:
        case 2:
            RemoveTags(this, {kMoreTag, kBoxTag, kInstructorTag, kTextTag});
            GuideTalk(m_iGuideTalk + 1, 0);
            break;
        case 3:
            reveal(1, 1);
            break;
        case 8:
            removeChildByTag(kArrowTag);
            addChild(LoopingSprite("guide/xia", 2, kDialPointerRect, kPointerDelay, {0.5f, 0.5f},
                                   kDialPointerAt),
                     kPointerDepth, kArrowTag);
            if (m_pDialMelee != nullptr)
                m_pDialMelee->setVisible(true);
            reveal(4, 4);
            break;
        case 9:
            // Talk 9 has no hold and asks for no control, so its pictures are taken down here
            // rather than by GuideResume.
            RemoveTags(this, {kMoreTag, kBoxTag, kInstructorTag, kTextTag});
            break;
        case 12:
            removeChildByTag(kArrowTag);
            addChild(LoopingSprite("guide/a", 2, kPausePointerRect, kPointerDelay, {0.5f, 0.5f},
                                   kPausePointerAt),
                     kPointerDepth, kArrowTag);
            reveal(7, 7);
            break;
        case 13: {
            // Starts the supply drop. The pictures of talk 13 stay up meanwhile, and GuideVIP
            // clears them when it hands out the supplies.
            ccbStartGame* drop = ccbStartGame::Create(this);
            m_pFrontground->addChild(drop, kPlaneDepth, kPlaneTag);
            drop->Appear(kSupplyFrom, kSupplyTo, ccbStartGame::kModeSupplyDrop);
            break;
        }
        default:
            break;
    }
}

// ---- holds -------------------------------------------------------------------------------------

void CGameControler::GuideShield(int picture) {
    // The flag, the layer and the hero are stopped by three separate steps, and GuideResume undoes
    // all three. A new kind of pause added here needs its counterpart there.
    m_bGuideStop = true;
    pauseSchedulerAndActions();
    m_pHero->PauseAction();
    // Keeps a single overlay. Its presence under kOverlayTag is also what GuideControlHook tests
    // to know that a hold is waiting for a control.
    removeChildByTag(kOverlayTag);
    engine::Sprite* overlay = engine::Sprite::create(common::Format("guide/t%d.png", picture));
    overlay->setAnchorPoint({0.0f, 0.0f});
    overlay->setPosition(0.0f, 0.0f);
    addChild(overlay, kOverlayDepth, kOverlayTag);
    // On a desktop the overlay also names the key that presses the control.
    if (picture < 1 || picture > 7)
        return;
    // The range test above keeps both table lookups inside their eight entries. Overlay 4, for
    // example, reads the caption of kDialTurn and puts its chip at 420, 128. Without a caption the
    // overlay stays as it is.
    const std::string& caption = ControlButtons::KeyCaption(kOverlayControl[picture]);
    if (caption.empty())
        return;
    // One key is a keycap with its letter; several keys are named on a chip.
    const bool single = caption.size() == 1;
    // The choice rests on size(), which counts bytes: "A" gets the keycap, while "Space" or a
    // letter that takes two bytes in UTF-8 gets the wider chip.
    engine::Sprite* chip = engine::Sprite::create(single ? "guide/keycap.png" : "guide/key.png");
    chip->setPosition(kKeyChipAt[picture]);
    engine::TextLabel* label =
        engine::TextLabel::create(caption, "Thonburi", single ? kKeyCapFontSize : kKeyFontSize);
    // A single letter is centred on the keycap. A longer caption is anchored at its left edge, so
    // it grows to the right from x 66 and does not run into the chip's symbol.
    label->setAnchorPoint({single ? 0.5f : 0.0f, 0.5f});
    label->setPosition(single ? kKeyCapTextAt : kKeyTextAt);
    label->setColor({255, 240, 190});
    chip->addChild(label);
    // As a child of the overlay the chip goes away with it, so it needs no tag of its own in
    // GuideResume.
    overlay->addChild(chip);
}

// Ends a hold and takes down the talk with it. It removes children of the controller only, so the
// marker that talks 3 to 5 placed on the map stays and leads the hero on until GuideCheck removes
// it. A talk meant to follow must be started after this call.
void CGameControler::GuideResume(engine::Ref*) {
    m_bGuideStop = false;
    RemoveTags(this,
               {kOverlayTag, kArrowTag, kMarkTag, kMoreTag, kBoxTag, kInstructorTag, kTextTag});
    resumeSchedulerAndActions();
    m_pHero->ResumeAction();
}

// Does nothing unless the tutorial is waiting under an overlay. Each lesson also checks the talk
// number, so pressing jump during the walking lesson releases nothing. Raising the step to one
// above the state makes the two differ, and that lets GuideCheck go on to its next case.
void CGameControler::GuideControlHook(int control) {
    if (m_iLevelType != kLevelTypeTutorial || getChildByTag(kOverlayTag) == nullptr)
        return;
    const int talk = m_iGuideTalk;
    switch (control) {
        case ControlButtons::kLeft:
        case ControlButtons::kRight:
            if (talk != 3)
                return;
            // Either direction passes the lesson, although the overlay's key caption is that of
            // kLeft.
            m_iMapWidth = kWalkEnd;
            m_iGuideStep = m_iGuideState + 1;
            GuideResume(nullptr);
            break;
        case ControlButtons::kJump:
            if (talk != 4 && talk != 5)
                return;
            // Uses the step before it is raised below. At talk 4 the step is 2, giving 800 + 1000
            // = 1800; at talk 5 it is 3, giving 800 + 1200 = 2000. The clamp keeps the index
            // within the ten entries.
            m_iMapWidth = kJumpEndExtra +
                          kGuideMapEnd[static_cast<std::size_t>(std::clamp(m_iGuideStep, 0, 9))];
            m_iGuideStep = m_iGuideState + 1;
            GuideResume(nullptr);
            break;
        case ControlButtons::kFire:
            if (talk != 6 && talk != 7)
                return;
            // State 4 is the first fire lesson, which opens the map to 2600. The second, talk 7 in
            // state 5, keeps that end, since the monsters on this stretch have still to be beaten.
            if (m_iGuideState == 4)
                m_iMapWidth = kFireEnd;
            m_iGuideStep = m_iGuideState + 1;
            GuideResume(nullptr);
            break;
        case kGuideDialControl:
            if (talk != 8)
                return;
            removeChildByTag(kArrowTag);
            // Has to come before GuideTalk, because GuideResume removes the very tags that talk 9
            // is about to use. Neither the step nor the map's end changes for this lesson.
            GuideResume(nullptr);
            GuideTalk(9, 0);
            break;
        case ControlButtons::kGrenade:
            if (talk != 10)
                return;
            // The state is 8 here, so this too is one step ahead. GuideCheck then waits in state 8
            // until no monster is left.
            m_iGuideStep = 9;
            GuideResume(nullptr);
            break;
        case ControlButtons::kSkill:
        case ControlButtons::kSkillGauge:
            if (talk != 11)
                return;
            // Only the map's end moves. The step is already 12, set when the skill energy was
            // full.
            m_iMapWidth = kSkillEnd;
            GuideResume(nullptr);
            break;
        default:
            break;
    }
}

// ---- the script --------------------------------------------------------------------------------

void CGameControler::GuideCheck() {
    // Advances at most one case per call. While state and step are equal it waits for a control,
    // apart from the second fire lesson; while they differ, the case for the current state tests
    // its condition again on each call. The local names s, t and w are references, so assigning
    // them changes the members.
    if (m_iLevelType != kLevelTypeTutorial)
        return;
    int& s = m_iGuideState;
    int& t = m_iGuideStep;
    const float x = m_fHeroX;
    int& w = m_iMapWidth;
    auto reveal = [this](int stage, int overlay) {
        m_iGuideShown = stage;
        ButtonPressCheck();
        GuideShield(overlay);
    };
    if (s == t) {
        // The second fire lesson asks again at the end of the fighting stretch.
        if (s == 5 && x >= static_cast<float>(w - 800)) {
            // With the end at 2600 this happens from x 1800 on. The fire control was already
            // revealed by talk 6, so GuideShield is called directly. Firing raises the step to 6,
            // which ends the equality and keeps the talk from repeating.
            GuideTalk(7, 0);
            GuideShield(3);
        }
        return;
    }
    engine::TMXTiledMap* map = m_pFrontground->GetTileMap();
    auto talkAndHold = [&] {
        // Must read s before it is set to t below: state 1 gives talk 4 and state 2 gives talk 5.
        // Both are jump lessons and share stage 2 and overlay 2.
        GuideTalk(s + 3, 0);
        reveal(2, 2);
        s = t;
    };
    switch (s) {
        case 0:
            GuideTalk(1, 0);
            s = t;
            break;
        case 1:
            // Testing for kMarkTag makes the swap happen once, because the second mark is added
            // under other tags.
            if (map->getChildByTag(kMarkTag) != nullptr && x >= 700.0f) {
                RemoveTags(map, {kArrowTag, kMarkTag});
                map->addChild(LoopingSprite("guide/san", 6, kMarkRect, kFrameDelay, {0.5f, 0.8f},
                                            kSecondTarget),
                              kMapMarkDepth, kSecondMarkTag);
                map->addChild(LoopingSprite("guide/fangxiang", 2, kArrowRect, 0.5f, {0.5f, 0.0f},
                                            kSecondTarget),
                              kMapMarkDepth, kSecondArrowTag);
            }
            if (x >= kSecondTarget.x) {
                if (map->getChildByTag(kSecondArrowTag) != nullptr)
                    RemoveTags(map, {kSecondArrowTag, kSecondMarkTag});
                talkAndHold();
            }
            break;
        case 2:
            // The hero has reached the mark of talk 4. Talk 5, started by talkAndHold, then marks
            // the last target at 1250.
            if (x >= kTargets[1].x) {
                if (map->getChildByTag(kMarkTag) != nullptr)
                    RemoveTags(map, {kArrowTag, kMarkTag});
                talkAndHold();
            }
            break;
        case 3:
            if (map->getChildByTag(kMarkTag) != nullptr && x >= 1200.0f)
                RemoveTags(map, {kArrowTag, kMarkTag});
            // The second jump lesson left the end at 2000, so talk 6 starts from x 1300, after the
            // mark has gone at 1200.
            if (x >= static_cast<float>(w - 700)) {
                GuideTalk(6, 0);
                reveal(3, 3);
                // The step is already 4, so state and step are now equal and the script rests
                // until the fire control raises the step.
                s = 4;
            }
            break;
        case 4:
            // Catches up with the step of 5, which brings the next call into the equal branch
            // above, where the second fire lesson waits.
            s = 5;
            break;
        case 5:
            // Needs the second fire lesson passed, all monsters gone and the hero at 2600 - 520 =
            // 2080 or beyond. Setting the step one ahead of the state lets case 6 run without a
            // control being pressed.
            if (t == 6 && m_vMonster.empty() && x >= static_cast<float>(w - 520)) {
                w = kClearedEnd;
                s = 6;
                t = 7;
            }
            break;
        case 6:
            // The map stays closed at 3300 until the hero holds at least one grenade and has the
            // gun, since the next lesson asks for a grenade to be thrown.
            if (t == 7 && m_iGrenadeNum >= 1 && m_bGuideGunGot) {
                w = kArmedEnd;
                s = 7;
                t = 8;
            }
            break;
        case 7:
            // With the end at 3800 this means x 3310 or more. A monster must be present, so that
            // the grenade lesson has a target.
            if (x >= static_cast<float>(w - 490) && !m_vMonster.empty()) {
                GuideTalk(10, 0);
                reveal(5, 5);
                s = 8;
            }
            break;
        case 8:
            if (m_vMonster.empty()) {
                w = kSkillLessonEnd;
                s = 9;
                t = 10;
            }
            break;
        case 9:
            if (m_iSkillEnergy > 99) {
                s = 10;
                // Jumps the step to 12, which keeps it ahead of the state through states 10 and
                // 11.
                t = 12;
            }
            break;
        case 10:
            // The skill lesson waits for a crowd of at least eight monsters.
            if (m_vMonster.size() >= 8) {
                GuideTalk(11, 0);
                reveal(6, 6);
                s = 11;
            }
            break;
        case 12:
            if (m_iHealBoxNum <= 2) {
                GuideTalk(13, 0);
                s = 13;
            }
            break;
        // States without a case, such as 11 and 13, end up here and leave the script at rest.
        default:
            break;
    }
}

// ---- the supply drop and the end ---------------------------------------------------------------

void CGameControler::GuideVIP() {
    RemoveTags(this, {kMoreTag, kBoxTag, kInstructorTag, kTextTag});
    GameApp::s_WeaponOwn[kSuppliedMelee] = 1;
    GameApp::s_WeaponOwn[kSuppliedGun] = 1;
    // Other hero types own the two weapons without having them selected in the saved slots.
    if (GameApp::s_HeroType == 0) {
        GameApp::s_WeaponUse[0] = kSuppliedMelee;
        GameApp::s_WeaponUse[1] = kSuppliedGun;
    }
    GameApp::s_Healbox = 3;
    GameApp::s_GrenadeNum = 10;
    // With 950 bullets the sum of 1050 is cut to 999.
    GameApp::s_BulletNum[kSuppliedGun] =
        std::min(GameApp::s_BulletNum[kSuppliedGun] + 100, kCountCap);
    GameApp::s_Money += 1000;
    // Follows all the changes above, so that the saved status contains them.
    GameApp::SaveStatus();
    GuideBack(nullptr);
}

// Gives the running level the damage, sounds, actions and bullet picture of the two supplied
// weapons, whatever the hero type. These values belong together: supplying another weapon means
// changing the whole set, not just its number.
void CGameControler::GuideBack(engine::Ref*) {
    m_bDialog = false;
    m_aDamage = {500, 200};
    m_aWeapon = {kSuppliedMelee, kSuppliedGun};
    m_strCutSound = "MS4/5Cut.mp3";
    m_aFireSpeed[1] = GameApp::WeaponSpeed(kSuppliedGun);
    m_iGunEffect = 1;
    m_iMuzzleX = 50;
    m_iMuzzleY = 41;
    m_aMeleeAction = {22, 23, 24, 25};
    m_iMeleeAttack = 26;
    m_iMeleeDie = 27;
    m_iMeleeThrow = 28;
    m_strBulletPic = common::Format("bullet/%d/3.png", kSuppliedGun);
    // Passes the hero through the melee weapon and ends on the gun. It is skipped when the melee
    // slot is in use, or when m_iJump is 2 or more while m_fSpeedY is still at least 2.
    if (m_iWeaponSlot != 0 && (m_iJump < 2 || m_fSpeedY < 2.0f)) {
        m_pHero->ChangeWeapon(kSuppliedMelee);
        m_pHero->ChangeWeapon(kSuppliedGun);
    }
    // Talk 13 is shown without GuideShield, so on the way from GuideVIP no schedules or hero
    // actions are paused, and clearing the flag and the pictures is enough.
    m_bGuideStop = false;
    RemoveTags(this,
               {kOverlayTag, kArrowTag, kMarkTag, kMoreTag, kBoxTag, kInstructorTag, kTextTag});
}

void CGameControler::GuideGoToChoseHero(float) {
    if (m_iLevelType != kLevelTypeTutorial)
        return;
    GameApp::s_BulletNum[kStarterGun] = kStarterGunBullets;
    GameApp::s_GrenadeNum = 10;
    // Set before the two saves, and the saves come before the scene change, so the progress is
    // stored by the time the next screen is requested.
    GameApp::s_FirstLogin = kMarkerHeroSelect;
    GameApp::SaveGuide();
    GameApp::SaveStatus();
    GameApp::ChangeScene(LaunchRoute::Screens().heroSelect());
}

// ---- opening talks -----------------------------------------------------------------------------

void CGameControler::NPCTalkStart() {
    // Set ahead of the level test, because levels without an opening talk have to start as well.
    // LimitInit calls this method once its counter's introduction is over.
    m_bStarted = true;
    if (m_iLevel != 2 && m_iLevel != 7 && m_iLevel != 9)
        return;
    engine::Sprite* box = engine::Sprite::create("guide/dikuang.png");
    box->setAnchorPoint({0.0f, 0.0f});
    box->setPosition(kBoxAt);
    addChild(box, kNPCBoxDepth, kBoxTag);
    removeChildByTag(kInstructorTag);
    addChild(Instructor(kInstructorAt), kNPCInstructorDepth, kInstructorTag);
    box->addChild(LoopingSprite("Tile/tishi/", kMoreFrames, kMoreRect, kFrameDelay, {0.5f, 0.5f},
                                kNPCMoreAt));
    int pages = 0;
    switch (m_iLevelType) {
        case kLevelTypeTimed:
            pages = 2;
            break;
        case kLevelTypeCompanion:
            pages = 3;
            break;
        case kLevelTypeDistance:
            pages = 2;
            break;
        default:
            break;
    }
    // The pictures are chosen by level type, not by level number, and the page counts above must
    // match the number of pictures in each folder.
    const std::string prefix = common::Format("Tile/tishi/%d/", m_iLevelType);
    engine::Sprite* page = engine::Sprite::create(prefix + "1.png");
    page->setAnchorPoint({0.0f, 0.0f});
    page->setPosition(kNPCPageAt);
    box->addChild(page);
    // The delay after the animation keeps the box up for another three seconds before TipOver
    // removes it.
    page->runAction(
        engine::Sequence::create({engine::Animate::create(common::CreateAnimationFrame(
                                      prefix, pages, kNPCPageRect, kNPCPageSeconds, false)),
                                  engine::DelayTime::create(kNPCPageSeconds),
                                  engine::CallFunc::create([this] { TipOver(); })}));
    m_iNPCTalkPages = pages;
    schedule(
        "NPCTalk", [this](float dt) { NPCTalk(dt); }, kNPCPageSeconds);
}

void CGameControler::NPCTalk(float) {
    GameApp::AudioPlayEffect("MS3/NPCTalk.mp3");
    // Takes the count before it is lowered. With two pages the first call reads 2 and renews the
    // instructor; the second reads 1, plays its sound and stops the schedule.
    const int pages = m_iNPCTalkPages--;
    if (pages <= 1) {
        unschedule("NPCTalk");
        return;
    }
    // The instructor's animation runs once, so a new sprite is added to make it play again for the
    // next page.
    removeChildByTag(kInstructorTag);
    addChild(Instructor(kInstructorAt), kNPCInstructorDepth, kInstructorTag);
}

void CGameControler::TipOver() {
    // Takes the page and the indicator along, as both are children of the box. The call comes from
    // the page's own action sequence, so it has to remain the last step there.
    removeChildByTag(kBoxTag);
    removeChildByTag(kInstructorTag);
}
