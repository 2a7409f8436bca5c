// The map objects that are not hazards: kill-zone barriers, crates, the moving, falling, looping
// and sinking platforms, the walls, keys, the three-key door and the hidden medal, with the
// shared life cycle that also runs the hazards (CGameControlerHazard.cpp).
//
// Life cycle: an object sleeps until the hero comes within 800 x 600 of it; its kind's creation
// builds its nodes and marks it active, and from then on it runs every frame for the rest of the
// map part. An active object whose nodes are gone (a broken crate, a fallen platform, a taken
// key) is skipped. The records belong to the foreground map and are rebuilt on a part switch;
// their nodes are children of the tile map (the counters and hints are the controller's).

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "classes/CFrontground.h"
#include "classes/CGameControler.h"
#include "classes/MovementRules.h"
#include "classes/ResourceTables.h"
#include "classes/common.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/scene/Sprite.h"
#include "engine/tilemap/TMXTiledMap.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/ProgressBar.h"

namespace {

// Activation window around the hero.
constexpr float kWakeX = 800.0f;
constexpr float kWakeY = 600.0f;
// Ids 0 to 18 take part in the walk. A record with a negative id, or one of 19 and up, is passed
// over before its other fields are looked at.
constexpr int kFirstKindWithoutBehaviour = 19;

// The hero's body for object contacts.
constexpr float kHeroHalf = 20.0f;
constexpr float kHeroWidth = 40.0f;
constexpr float kHeroHeight = 88.0f;

constexpr int kObjectDepth = 2;
constexpr engine::Point kLowerLeft{0.0f, 0.0f};
constexpr float kBlastReachSquared = 40000.0f;  // 200 points
constexpr float kHitReachAbove = 50.0f;         // attacks reach this far over a crate or wall

// Kill-zone barriers.
constexpr float kZoneReach = 300.0f;
constexpr float kBarrierGlowLift = 50.0f;
constexpr float kBarrierGlowTravel = 200.0f;
constexpr float kBarrierGlowTime = 1.5f;

// Crates.
constexpr engine::Point kCrateAnchor{0.5f, 0.6f};
constexpr float kCrateLift = 8.0f;
constexpr float kCrateBurstAbove = 40.0f;
constexpr float kBurstLife = 1.0f;
constexpr int kCrateValue = 5;

// Platforms.
constexpr float kRideMargin = 10.0f;
constexpr float kRideAbove = 6.0f;
constexpr float kRideSink = 4.0f;
// Feet count as standing on a lift from just over its top up to 6.8 above it. With the top at 200,
// a hero at 206.8 is carried and one at exactly 200 is not.
constexpr float kStandAbove = 6.8f;
constexpr float kLiftShove = 10.0f;     // per frame, out from under a descending lift
constexpr float kLiftClearance = 1.0f;  // beyond the body's reach of the lift
using MovementRules::kGroundProbe;
constexpr float kLoopTop = 480.0f;
constexpr float kTriggerHalfWidth = 100.0f;
constexpr float kFallTriggerHeight = 20.0f;
constexpr float kFallShakeStart = 3.0f;
constexpr float kFallShake = 6.0f;
constexpr float kFallShakeTime = 0.05f;
constexpr int kFallShakeEnd = 14;
constexpr int kFallStart = 15;
constexpr float kFallSpeed = 15.0f;
constexpr float kFallGoneBelow = 250.0f;
// Serves both as the offset of the band's middle and as its half height, so the feet must be
// strictly between the platform's top and 5 above it.
constexpr float kOnTopHalfBand = 2.5f;
constexpr float kSinkStand = 0.8f;
constexpr float kSinkStep = 5.0f;

// Walls.
constexpr engine::Point kWallAnchor{0.0f, 0.05f};
constexpr int kBarWallDepth = 5;
constexpr float kBarAboveWall = 70.0f;
constexpr float kBarMiddle = 50.0f;
constexpr int kBarTag = 1;
// A health of 200 fills the bar, as 200 x 0.5 gives 100 percent; 120 left shows 60.
constexpr float kBarPercentPerHealth = 0.5f;
constexpr int kWallBurstDepth = 3;
constexpr float kWallBurstLife = 1.5f;
constexpr float kBlastWallReach = 200.0f;
constexpr float kWallBurstX = 80.0f;
constexpr float kWallBurstY = 50.0f;
constexpr engine::Point kWallTipAnchor{0.5f, 0.6f};
constexpr float kWallTipX = -50.0f;
constexpr float kWallTipY = 150.0f;
constexpr int kWallTipFrames = 5;
constexpr engine::Rect kWallTipRect{0.0f, 0.0f, 103.0f, 93.0f};
constexpr float kWallShakeTime = 0.05f;
// The seven steps add up to zero (-3 + 6 - 6 + 6 - 6 + 6 - 3), so a shake that runs to its end
// leaves the wall at its own x. Keep that sum when changing them.
constexpr float kWallShake[] = {-3.0f, 6.0f, -6.0f, 6.0f, -6.0f, 6.0f, -3.0f};

// Keys, the door and the medal.
constexpr float kKeyBob = 50.0f;
constexpr float kKeyBobTime = 1.0f;
constexpr float kKeyRest = 0.3f;
constexpr float kKeyBoxX = 30.0f;
constexpr float kKeyBoxY = 20.0f;
constexpr engine::Point kScreenMiddle{400.0f, 240.0f};
constexpr int kCounterDepth = 9;
constexpr float kKeyStartScale = 3.0f;
constexpr float kKeyEndScale = 0.5f;
constexpr float kCounterFlight = 1.0f;
constexpr float kCounterStep = 30.0f;
constexpr float kCounterY = 300.0f;
constexpr int kDoorDepth = 4;
constexpr float kDoorOpenShift = 100.0f;
constexpr int kKeysForDoor = 3;
constexpr int kKeyTipDepth = 18;
constexpr float kKeyTipStay = 1.0f;
constexpr float kKeyTipFade = 1.0f;
constexpr float kMedalScale = 0.4f;
constexpr float kMedalStartScale = 2.0f;
constexpr float kMedalEndScale = 0.2f;
constexpr int kMedalAchievement = 53;

// Ranges overlap, touching included.
bool Overlap(float a0, float a1, float b0, float b1) {
    return a0 <= b1 && b0 <= a1;
}

// The map holds the new sprite as its child. The returned pointer is kept in the record to move
// the sprite or take it away, and must be nulled once the sprite is removed, which is what Forget
// is for.
engine::Sprite* AddSprite(engine::Node* map, const std::string& picture, engine::Point anchor,
                          float x, float y, int depth) {
    engine::Sprite* sprite = engine::Sprite::create(picture);
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(x, y);
    map->addChild(sprite, depth);
    return sprite;
}

// The node takes itself away through its own action, so the caller need not keep a pointer to it.
// Calling stopAllActions on such a node would cancel the removal.
void RemoveLater(engine::Node* node, float seconds) {
    node->runAction(engine::Sequence::create(
        {engine::DelayTime::create(seconds),
         engine::CallFuncN::create([](engine::Node* n) { n->removeFromParent(); })}));
}

// A particle burst on the tile map, taken away after `life` seconds.
void AddBurst(engine::Node* map, const std::string& plist, float x, float y, int depth, float life,
              engine::Point anchor = {0.5f, 0.5f}) {
    engine::ParticleSystem* burst = engine::ParticleSystem::create(plist);
    burst->setAnchorPoint(anchor);
    burst->setPosition(x, y);
    map->addChild(burst, depth);
    RemoveLater(burst, life);
}

// Takes the pointer by reference so that the record's own field becomes null. ObjectRun skips a
// finished object by that null, while m_bActive stays true and keeps the object from being created
// again.
void Forget(engine::Node*& node) {
    common::RemoveNode(node);
    node = nullptr;
}

// For a barrier m_iType is also the number of its stage, so stages 1, 3 and 5 are mirrored while
// 0, 2 and 4 are not.
bool Mirrored(const MapObject& o) {
    return o.m_iType % 2 != 0;
}

}  // namespace

// ---- the walk ----------------------------------------------------------------------------------

void CGameControler::ObjectRun() {
    MapObject* objects = m_pFrontground->GetMapObjects();
    const int count = m_pFrontground->GetObjectNum();
    for (int i = 0; objects != nullptr && i < count; ++i) {
        MapObject& o = objects[i];
        if (o.m_iId >= kFirstKindWithoutBehaviour || o.m_iId < 0)
            continue;
        if (!o.m_bActive) {
            // Both distances must be under their limit: with the hero at x 1000 an object at 1799
            // can wake, one at 1800 cannot. A creation that returns without setting m_bActive is
            // tried again each frame the hero stays inside the window.
            if (std::fabs(m_fHeroX - o.m_fX) < kWakeX && std::fabs(m_fHeroY - o.m_fY) < kWakeY)
                ObjectCreate(o);
            // An object built in this frame takes its first step in the next one.
            continue;
        }
        // Either of these two nodes keeps an object running; m_pNode2 alone does not. A kind that
        // should go on stepping must therefore hold on to m_pNode or m_pNode3.
        if (o.m_pNode == nullptr && o.m_pNode3 == nullptr)
            continue;
        ObjectStep(o);
    }
    // Runs once per frame after the walk, even when the map has no objects.
    ShellRun();
}

void CGameControler::ObjectCreate(MapObject& o) {
    // A true result means the hazard code has dealt with this kind, so the switch below sees just
    // the kinds that are left.
    if (HazardCreate(o))
        return;
    engine::Node* map = m_pFrontground->GetTileMap();
    switch (o.m_iId) {
        case 0: {  // kill-zone barrier
            // A barrier is built when its stage is the current one and it has not been shown yet,
            // or whenever its record is already solid.
            if (!((o.m_iType == m_iSpawnStage && !o.m_bShown) || o.m_bSolid))
                return;
            // A barrier with m_iAdd 0 stands only while kills are still owed. With none owed it is
            // made passable and left inactive, so a later frame can still build it if a count has
            // started by then.
            if (o.m_iAdd == 0 && m_iNeedKill == 0) {
                o.m_bSolid = false;
                return;
            }
            o.m_bActive = true;
            o.m_bSolid = true;
            o.m_bShown = true;
            // Unarmed at first: ObjectStep takes a barrier down at a kill count of zero only if it
            // is armed, so a fresh one does not vanish before its fight has begun.
            o.m_bArmed = false;
            // The mirrored picture is anchored at its right edge and then flipped about that
            // anchor, so it still covers the strip to the right of m_fX, like the plain one.
            const engine::Point anchor = Mirrored(o) ? engine::Point{1.0f, 0.0f} : kLowerLeft;
            engine::Sprite* base = AddSprite(map, "Tile/z0.png", anchor, o.m_fX, o.m_fY, 2);
            engine::Sprite* glow =
                AddSprite(map, "Tile/z1.png", anchor, o.m_fX, o.m_fY + kBarrierGlowLift, 2);
            if (Mirrored(o)) {
                base->setScaleX(-1.0f);
                glow->setScaleX(-1.0f);
            }
            // Up 200 and back down 200 in 3 seconds. The two moves cancel out, so the glow does
            // not drift however long the loop runs.
            glow->runAction(engine::RepeatForever::create(engine::Sequence::create(
                {engine::MoveBy::create(kBarrierGlowTime, {0.0f, kBarrierGlowTravel}),
                 engine::MoveBy::create(kBarrierGlowTime, {0.0f, -kBarrierGlowTravel})})));
            o.m_pNode = base;
            o.m_pNode2 = glow;
            return;
        }
        case 1: {  // crate
            o.m_bActive = true;
            // The crates draw from one texture held by the controller instead of loading a picture
            // by name.
            engine::Sprite* crate = engine::Sprite::createWithTexture(m_pBoxTexture.get());
            crate->setAnchorPoint(kCrateAnchor);
            crate->setPosition(o.m_fX + o.m_fWidth / 2.0f,
                               o.m_fY + o.m_fHeight / 2.0f + kCrateLift);
            map->addChild(crate, kObjectDepth);
            o.m_pNode = crate;
            return;
        }
        // These kinds carry the name of their picture in the record; kind 11 below looks it up by
        // m_iType.
        case 2:
        case 3:
        case 6:  // platforms
        case 4:  // the falling one
            o.m_bActive = true;
            o.m_pNode = AddSprite(map, o.m_strPicture, kLowerLeft, o.m_fX, o.m_fY, kObjectDepth);
            return;
        case 11:
            o.m_bActive = true;
            o.m_pNode = AddSprite(map, ResourceTables::SinkingPlatformPicture(o.m_iType),
                                  kLowerLeft, o.m_fX, o.m_fY, kObjectDepth);
            return;
        case 9: {  // wall with a health bar
            // The wall waits for m_bRunning. Until that is set the record stays inactive, and the
            // test is repeated each frame the hero is in range.
            if (!o.m_bRunning)
                return;
            o.m_bActive = true;
            o.m_pNode = AddSprite(map, ResourceTables::WallPicture(o.m_iType), kWallAnchor, o.m_fX,
                                  o.m_fY, kBarWallDepth);
            engine::Sprite* back =
                AddSprite(map, "Monster/xue1.png", {0.5f, 0.5f}, o.m_fX + kBarMiddle,
                          o.m_fY + o.m_fHeight + kBarAboveWall, kBarWallDepth);
            engine::ProgressBar* bar = engine::ProgressBar::create("Monster/xue2.png");
            // The midpoint at the left edge and a change rate in x alone make the bar shrink
            // towards the left as health is lost.
            bar->setMidpoint({0.0f, 0.5f});
            bar->setBarChangeRate({1.0f, 0.0f});
            bar->setPercentage(100.0f);
            bar->setAnchorPoint(kLowerLeft);
            // ObjectStep finds the bar again by this tag under m_pNode2, so removing the backing
            // picture removes the bar as well.
            back->addChild(bar, 0, kBarTag);
            o.m_pNode2 = back;
            return;
        }
        case 10: {  // destructible wall
            if (!o.m_bRunning)
                return;
            o.m_bActive = true;
            o.m_pNode = AddSprite(map, ResourceTables::BreakableWallPicture(o.m_iType), kWallAnchor,
                                  o.m_fX, o.m_fY, kObjectDepth);
            engine::Sprite* tip = AddSprite(map, "Animation/walltip/1.png", kWallTipAnchor,
                                            o.m_fX + kWallTipX, o.m_fY + kWallTipY, kObjectDepth);
            common::RunNewAnimation(tip, "Animation/walltip/", kWallTipFrames, kWallTipRect, true,
                                    false, 0.1f);
            o.m_pNode2 = tip;
            return;
        }
        case 15: {  // key, on three of the level's key spots
            // m_iType is the number of the key's spot. A key whose number was not picked stays
            // inactive and never gets a node.
            if (std::find(m_aRandomPick.begin(), m_aRandomPick.end(), o.m_iType) ==
                m_aRandomPick.end())
                return;
            o.m_bActive = true;
            engine::Sprite* key =
                AddSprite(map, "Tile/key.png", kLowerLeft, o.m_fX, o.m_fY, kObjectDepth);
            // Only the sprite bobs. The record's m_fY stays put, so the pick-up box in ObjectStep
            // does not move with the picture.
            key->runAction(engine::RepeatForever::create(
                engine::Sequence::create({engine::MoveBy::create(kKeyBobTime, {0.0f, kKeyBob}),
                                          engine::DelayTime::create(kKeyRest),
                                          engine::MoveBy::create(kKeyBobTime, {0.0f, -kKeyBob}),
                                          engine::DelayTime::create(kKeyRest)})));
            o.m_pNode = key;
            return;
        }
        case 16: {  // door
            o.m_bActive = true;
            engine::Sprite* door = AddSprite(map, o.m_bSolid ? "Tile/men1.png" : "Tile/men2.png",
                                             kLowerLeft, o.m_fX, o.m_fY, kDoorDepth);
            // A door whose record is no longer solid is built open at once, with the same picture,
            // shift and flip that ObjectStep uses when the keys open it.
            if (!o.m_bSolid) {
                door->setPositionX(o.m_fX + kDoorOpenShift);
                door->setScaleX(-1.0f);
            }
            o.m_pNode = door;
            return;
        }
        case 17: {  // hidden medal, until the level's medal is taken
            // The level number is checked before it indexes s_LevelKey. For a level outside the
            // table nothing is stored, so the medal is built there in any case.
            const bool stored = m_iLevel >= 0 && m_iLevel < GameApp::kStageCount;
            if (stored && GameApp::s_LevelKey[m_iLevel] != 0)
                return;
            o.m_bActive = true;
            engine::Sprite* medal =
                AddSprite(map, "Tile/xun.png", kCrateAnchor, o.m_fX + o.m_fWidth / 2.0f,
                          o.m_fY + o.m_fHeight / 2.0f + kCrateLift, kObjectDepth);
            medal->setScale(kMedalScale);
            o.m_pNode = medal;
            return;
        }
        default:
            return;
    }
}

bool CGameControler::ShoveFromUnderLift(const MapObject& lift) {
    // The sides just clear of the lift, the nearer first; one with ground under it is best.
    const float left = lift.m_fX - kHeroHalf - kLiftClearance;
    // Each side leaves the hero's half width of 20 plus 1 free. For a lift at x 300 and 100 wide
    // the two places are 279 and 421.
    const float right = lift.m_fX + lift.m_fWidth + kHeroHalf + kLiftClearance;
    // A hero at 340 is 61 from the left place and 81 from the right one, so the left is tried
    // first; a tie goes left too.
    const bool leftFirst = m_fHeroX - left <= right - m_fHeroX;
    const float sides[2] = {leftFirst ? left : right, leftFirst ? right : left};
    int chosen = -1;
    float chosenY = m_fHeroY;
    for (int i = 0; i < 2 && chosen < 0; ++i) {
        // Each side starts from a fresh copy of the hero's y. What the copy holds after the checks
        // becomes chosenY, and the hero's real position is untouched until a side is chosen.
        float y = m_fHeroY;
        if (!CheckCrash(sides[i], y, 0.0f, kHeroHeight, 0.0f, true) &&
            CheckInWall(sides[i], y - kGroundProbe, 0.0f, kHeroHeight)) {
            chosen = i;
            chosenY = y;
        }
    }
    // The second pass drops the demand for ground below, so a free place over a drop is taken only
    // if neither side has footing.
    for (int i = 0; i < 2 && chosen < 0; ++i) {
        float y = m_fHeroY;
        if (!CheckCrash(sides[i], y, 0.0f, kHeroHeight, 0.0f, true)) {
            chosen = i;
            chosenY = y;
        }
    }
    // Both sides are blocked. The false result makes the caller hold the lift still for this frame
    // instead of pressing on.
    if (chosen < 0)
        return false;
    m_bUnsafePos = true;
    const float to = sides[chosen];
    // He is moved at most 10 a frame. From 340 to 279 six shoves bring him to 280, and the seventh
    // is short enough to set him exactly on 279. The new y is applied only with that last one.
    if (std::fabs(to - m_fHeroX) <= kLiftShove) {
        m_fHeroX = to;
        m_fHeroY = chosenY;
    } else {
        m_fHeroX += to > m_fHeroX ? kLiftShove : -kLiftShove;
    }
    return true;
}

void CGameControler::ObjectStep(MapObject& o) {
    // As in ObjectCreate, true means the hazard code has already run this object's frame.
    if (HazardStep(o))
        return;
    engine::Node* map = m_pFrontground->GetTileMap();
    const float heroTop = m_fHeroY + kHeroHeight;
    switch (o.m_iId) {
        case 0: {  // kill-zone barrier
            // The barrier with m_iAdd 1 starts the fight. With m_iSpawnStage 2, m_iType 2 and
            // m_iNum 8, a hero closer than 300 makes the stage 3 and the kills owed 8. As the
            // stage has moved on, the same barrier cannot start it twice.
            if (std::fabs(m_fHeroX - o.m_fX) < kZoneReach && o.m_iType == m_iSpawnStage &&
                o.m_iAdd == 1) {
                o.m_bArmed = true;
                ++m_iSpawnStage;
                m_iNeedKill = o.m_iNum;
            } else if (m_iNeedKill >= 1) {
                // While kills are owed the m_iAdd 0 barriers arm themselves too, so that they come
                // down together with the starting one when the count reaches zero.
                if (o.m_iAdd == 0)
                    o.m_bArmed = true;
            } else if (m_iNeedKill == 0 && o.m_bArmed) {
                o.m_bSolid = false;
                Forget(o.m_pNode);
                Forget(o.m_pNode2);
            }
            return;
        }
        case 1: {  // crate: the first attack that reaches it breaks it, once
            for (std::size_t i = 0; i < m_vAttack.size(); ++i) {
                const AttackingObject& a = *m_vAttack[i];
                bool blast = false;
                // A blast is measured from the crate's lower left corner. At 120 and 150 away the
                // sum is 36900 and the crate breaks; at 160 and 120 it is exactly 40000 and the
                // crate holds.
                if (a.m_iType == -1) {
                    const float dx = a.m_fX - o.m_fX;
                    const float dy = a.m_fY - o.m_fY;
                    if (dx * dx + dy * dy >= kBlastReachSquared)
                        continue;
                    blast = true;
                } else if (!AttackHitsBox(a, o, o.m_fX, o.m_fX + o.m_fWidth, o.m_fY,
                                          o.m_fY + o.m_fHeight + kHitReachAbove)) {
                    continue;
                }
                GameApp::AudioPlayEffect("MS3/BoxBroken.mp3");
                Forget(o.m_pNode);
                float x = o.m_fX;
                float y = o.m_fY;
                CreateItem(x, y, o.m_iNum, kCrateValue);
                const float burstY = blast ? o.m_fY + o.m_fHeight + kCrateBurstAbove
                                           : o.m_fY + o.m_fHeight / 2.0f + kCrateBurstAbove;
                engine::ParticleSystem* burst =
                    engine::ParticleSystem::create("Tile/boxBroken.plist");
                burst->setPosition(o.m_fX + o.m_fWidth / 2.0f, burstY);
                map->addChild(burst, kObjectDepth);
                burst->runAction(
                    engine::Sequence::create({engine::DelayTime::create(kBurstLife),
                                              engine::CallFuncN::create([this](engine::Node* node) {
                                                  CallBackBoxDestroy(node, node);
                                              })}));
                // This comes last because it may erase the attack from m_vAttack. After it neither
                // the index nor the reference to the attack may be used, and the return sees to
                // that.
                if (!blast)
                    UseUpShot(i);
                return;
            }
            return;
        }
        case 2: {  // sideways platform, the hero rides along
            // The step is kept so that the platform and its rider move by the same amount in this
            // frame. The turn at the ends is decided afterwards and first counts in the next
            // frame.
            const float step = o.m_fSpeed * static_cast<float>(o.m_iDir);
            o.m_fX += step;
            o.m_pNode->setPositionX(o.m_fX);
            const float top = o.m_fY + o.m_fHeight + kRideAbove;
            // The whole height of the body is tested, not just the feet, and 10 points are allowed
            // beyond either end. A hero in the air is left alone.
            if (m_fHeroX >= o.m_fX - kRideMargin && m_fHeroX <= o.m_fX + o.m_fWidth + kRideMargin &&
                Overlap(m_fHeroY, heroTop, o.m_fY, top) && m_iJump == 0) {
                m_bUnsafePos = true;
                m_fHeroX += step;
                if (m_fHeroY < top)
                    m_fHeroY -= kRideSink;
            }
            // The direction is set, not flipped, so a platform that overshoots comes back. With
            // speed 3 and an end at 100 it goes from 98 to 101, turns, and is at 98 again.
            if (o.m_fX <= o.m_fStart)
                o.m_iDir = 1;
            else if (o.m_fX >= o.m_fEnd)
                o.m_iDir = -1;
            return;
        }
        case 3:
        case 6: {  // lift up and down, or looping
            const float step = o.m_fSpeed * static_cast<float>(o.m_iDir);
            // Measured before the lift moves, and the hero gets the same step as the lift, so his
            // height over it stays the same from frame to frame.
            const float above = m_fHeroY - (o.m_fY + o.m_fHeight);
            if (m_fHeroX >= o.m_fX && m_fHeroX <= o.m_fX + o.m_fWidth && above > 0.0f &&
                above <= kStandAbove && m_iJump == 0) {
                m_bUnsafePos = true;
                m_fHeroY += step;
            } else if (o.m_iId == 3 && o.m_iDir < 0 && o.m_fY < heroTop &&
                       m_fHeroY < o.m_fY + o.m_fHeight &&
                       Overlap(m_fHeroX - kHeroHalf, m_fHeroX + kHeroHalf, o.m_fX,
                               o.m_fX + o.m_fWidth)) {
                // Pressed down into the floor the hero would be walled in for good (the lift
                // above and the floor around are both more than a step up), so on the ground he
                // is shoved out from under it; in the air he is carried down with it.
                if (!CheckInWall(m_fHeroX, m_fHeroY - kGroundProbe, 0.0f, kGroundProbe))
                    m_fHeroY -= o.m_fSpeed;
                else if (!ShoveFromUnderLift(o))
                    return;  // nowhere to go: the lift waits until he leaves
            }
            // The early return above skips this line and the turn below, so a blocked lift keeps
            // both its place and its direction and tries again next frame.
            o.m_fY += step;
            if (o.m_iId == 3) {
                if (o.m_fY <= o.m_fStart)
                    o.m_iDir = 1;
                else if (o.m_fY >= o.m_fEnd)
                    o.m_iDir = -1;
            } else if (o.m_iDir > 0 && o.m_fY > kLoopTop) {
                o.m_fY = 0.0f;
            } else if (o.m_iDir < 0 && o.m_fY < 0.0f) {
                o.m_fY = kLoopTop;
            }
            o.m_pNode->setPositionY(o.m_fY);
            return;
        }
        case 4: {  // falling platform: shakes, then falls on whoever stands there
            if (std::fabs(m_fHeroX - (o.m_fX + o.m_fWidth / 2.0f)) < kTriggerHalfWidth &&
                std::fabs(m_fHeroY - o.m_fY - o.m_fHeight) < kFallTriggerHeight) {
                m_bUnsafePos = true;
                // m_bRunning guards the start, as the test above holds again for each frame the
                // hero stays; without the guard a new shake would be added every time. The sprite
                // begins 3 to the left and sways 6, so it swings evenly around m_fX.
                if (!o.m_bRunning) {
                    o.m_bRunning = true;
                    o.m_pNode->setPositionX(o.m_fX - kFallShakeStart);
                    o.m_pNode->runAction(engine::RepeatForever::create(engine::Sequence::create(
                        {engine::MoveBy::create(kFallShakeTime, {kFallShake, 0.0f}),
                         engine::MoveBy::create(kFallShakeTime, {-kFallShake, 0.0f})})));
                }
            }
            if (!o.m_bRunning)
                return;
            // Once triggered, m_iType is this platform's frame count. Starting from 0 it shakes
            // until 14, when the sprite is put back to its true x, and drops 15 a frame from 15
            // on.
            ++o.m_iType;
            if (o.m_iType == kFallShakeEnd) {
                o.m_pNode->stopAllActions();
                o.m_pNode->setPositionX(o.m_fX);
            }
            if (o.m_iType >= kFallStart) {
                o.m_fY -= kFallSpeed;
                o.m_pNode->setPositionY(o.m_fY);
                // A platform 50 high is dropped below -300. Falling from 200 it gets there on the
                // 34th step, at -310, and losing its node ends its run.
                if (o.m_fY < -o.m_fHeight - kFallGoneBelow)
                    Forget(o.m_pNode);
            }
            return;
        }
        case 11: {  // sinking platform
            if (std::fabs(m_fHeroX - (o.m_fX + o.m_fWidth / 2.0f)) < kTriggerHalfWidth &&
                std::fabs(m_fHeroY - (o.m_fY + o.m_fHeight + kOnTopHalfBand)) < kOnTopHalfBand) {
                m_bUnsafePos = true;
                o.m_bRunning = true;
            }
            // Once touched it goes on sinking even if the hero leaves, until m_fY has come down to
            // m_iAdd, the lowest y for this kind.
            if (!o.m_bRunning || o.m_fY <= static_cast<float>(o.m_iAdd))
                return;
            const float above = m_fHeroY - (o.m_fY + o.m_fHeight);
            if (above > 0.0f && above <= kSinkStand && m_iJump == 0) {
                m_bUnsafePos = true;
                m_fHeroY -= kSinkStep;
            }
            // The last step is cut short at the limit: with m_iAdd 12 a platform at 15 stops at
            // 12, not at 10.
            o.m_fY = std::max(static_cast<float>(o.m_iAdd), o.m_fY - kSinkStep);
            o.m_pNode->setPositionY(o.m_fY);
            return;
        }
        case 9: {  // wall with a health bar; the monsters strike it
            o.m_iAdd = 0;
            // For this kind m_fStart is the health left, not a travel limit as for the platforms.
            // The strikes lower it elsewhere; here it is shown, and at zero or less the wall
            // breaks.
            if (o.m_fStart > 0.0f) {
                if (auto* bar = dynamic_cast<engine::ProgressBar*>(
                        o.m_pNode2 != nullptr ? o.m_pNode2->getChildByTag(kBarTag) : nullptr))
                    bar->setPercentage(o.m_fStart * kBarPercentPerHealth);
                return;
            }
            GameApp::AudioPlayEffect("MS2/wallbroken.mp3");
            o.m_bSolid = false;
            for (const char* plist : {"Tile/a5_1.plist", "Tile/a5_2.plist"})
                AddBurst(map, plist, o.m_fX + o.m_fWidth / 2.0f, o.m_fY, kWallBurstDepth,
                         kWallBurstLife, {0.5f, 0.0f});
            Forget(o.m_pNode);
            Forget(o.m_pNode2);
            return;
        }
        case 10: {  // destructible wall: the blade or a blast
            bool destroyed = false;
            // The index is advanced by hand, since erasing a stopped shot moves the next attack
            // into the same place and that one must not be skipped.
            for (std::size_t i = 0; i < m_vAttack.size() && !destroyed;) {
                const AttackingObject& a = *m_vAttack[i];
                if (a.m_iType == -1) {
                    destroyed = a.m_fX < o.m_fX + kBlastWallReach;
                    ++i;
                    continue;
                }
                if (a.m_iType != 0 && a.m_iType != 1) {
                    ++i;
                    continue;
                }
                if (!AttackHitsBox(a, o, o.m_fX, o.m_fX + o.m_fWidth, o.m_fY,
                                   o.m_fY + o.m_fHeight + kHitReachAbove)) {
                    ++i;
                    continue;
                }
                if (a.m_iType == 1) {  // a shot is stopped by the wall and does nothing
                    common::RemoveNode(m_vAttack[i]->m_pSprite);
                    m_vAttack.erase(m_vAttack.begin() + static_cast<std::ptrdiff_t>(i));
                    continue;
                }
                // For this kind m_iAdd is the strength left. With 10 left and damage 4 the wall
                // shakes at 6 and at 2, and the third hit breaks it.
                o.m_iAdd -= a.m_iDamage;
                if (o.m_iAdd < 1) {
                    destroyed = true;
                } else {
                    // A new hit may interrupt a shake halfway. Putting the sprite back to m_fX
                    // first keeps such leftovers from adding up and shifting the wall.
                    o.m_pNode->stopAllActions();
                    o.m_pNode->setPositionX(o.m_fX);
                    std::vector<engine::FiniteTimeAction*> shake;
                    for (float d : kWallShake)
                        shake.push_back(engine::MoveBy::create(kWallShakeTime, {d, 0.0f}));
                    o.m_pNode->runAction(engine::Sequence::create(shake));
                }
                ++i;
            }
            if (!destroyed)
                return;
            GameApp::AudioPlayEffect("MS2/wallbroken.mp3");
            o.m_bSolid = false;
            o.m_bRunning = false;
            o.m_iAdd = 0;
            for (const char* pattern : {"Tile/%d_1.plist", "Tile/%d_2.plist"})
                AddBurst(map, common::Format(pattern, o.m_iType - 1), o.m_fX + kWallBurstX,
                         o.m_fY + kWallBurstY, kWallBurstDepth, kWallBurstLife, {0.5f, 0.0f});
            Forget(o.m_pNode);
            Forget(o.m_pNode2);
            return;
        }
        case 15: {  // key
            if (!Overlap(m_fHeroX - kHeroHalf, m_fHeroX - kHeroHalf + kHeroWidth, o.m_fX + kKeyBoxX,
                         o.m_fX + kKeyBoxX + o.m_fWidth) ||
                !Overlap(m_fHeroY, heroTop, o.m_fY + kKeyBoxY, o.m_fY + kKeyBoxY + o.m_fHeight))
                return;
            // Counted first, as the number sets where the picture lands: the first key flies to x
            // 30, the second to 60, the third to 90. The picture is the controller's child, so it
            // stays on the screen when the map scrolls.
            ++m_iKeyNum;
            GameApp::AudioPlayEffect("MS2/getKey.mp3");
            engine::Sprite* counter = engine::Sprite::create("Tile/key.png");
            counter->setPosition(kScreenMiddle);
            counter->setScale(kKeyStartScale);
            addChild(counter, kCounterDepth);
            counter->runAction(engine::Spawn::create(
                {engine::ScaleTo::create(kCounterFlight, kKeyEndScale),
                 engine::MoveTo::create(
                     kCounterFlight, {kCounterStep * static_cast<float>(m_iKeyNum), kCounterY})}));
            Forget(o.m_pNode);
            return;
        }
        case 16: {  // door: three keys open it, anything else shows the hint
            if (!o.m_bSolid ||
                !Overlap(m_fHeroX, m_fHeroX + kHeroWidth, o.m_fX, o.m_fX + o.m_fWidth) ||
                !Overlap(m_fHeroY, heroTop, o.m_fY, o.m_fY + o.m_fHeight))
                return;
            if (m_iKeyNum != kKeysForDoor) {
                if (m_pKeyTip == nullptr) {
                    m_pKeyTip = engine::Sprite::create("Tile/keytip.png");
                    m_pKeyTip->setPosition(kScreenMiddle);
                    addChild(m_pKeyTip, kKeyTipDepth);
                }
                // Each frame of contact cancels the running fade and starts over at full opacity.
                // The hint therefore stays while the hero touches the door, and goes a second of
                // rest and a second of fading after he leaves.
                m_pKeyTip->stopAllActions();
                m_pKeyTip->setOpacity(255);
                m_pKeyTip->runAction(engine::Sequence::create(
                    {engine::DelayTime::create(kKeyTipStay), engine::FadeOut::create(kKeyTipFade),
                     engine::CallFunc::create([this] { KeyTip(); })}));
                return;
            }
            GameApp::AudioPlayEffect("MS2/opendoor.mp3");
            engine::Sprite* open = AddSprite(map, "Tile/men2.png", kLowerLeft,
                                             o.m_fX + kDoorOpenShift, o.m_fY, kDoorDepth);
            open->setScaleX(-1.0f);
            Forget(o.m_pNode);
            // The open door keeps a node, so it is still stepped, but with m_bSolid off the test
            // at the top of this case returns at once.
            o.m_pNode = open;
            o.m_bSolid = false;
            return;
        }
        case 17: {  // hidden medal
            if (!Overlap(m_fHeroX - kHeroHalf, m_fHeroX - kHeroHalf + kHeroWidth, o.m_fX,
                         o.m_fX + o.m_fWidth) ||
                !Overlap(m_fHeroY, heroTop, o.m_fY, o.m_fY + o.m_fHeight))
                return;
            CountAchievement(kMedalAchievement, 0);
            // This mark is what ObjectCreate reads, so the medal is not built again in this level
            // once it has been taken.
            if (m_iLevel >= 0 && m_iLevel < GameApp::kStageCount)
                GameApp::s_LevelKey[m_iLevel] = 1;
            GameApp::AudioPlayEffect("MS2/getKey.mp3");
            engine::Sprite* medal = engine::Sprite::create("Tile/xun.png");
            medal->setPosition(kScreenMiddle);
            medal->setScale(kMedalStartScale);
            addChild(medal, kCounterDepth);
            medal->runAction(engine::Spawn::create(
                {engine::ScaleTo::create(kCounterFlight, kMedalEndScale),
                 engine::MoveTo::create(kCounterFlight, {kCounterStep, kCounterY})}));
            Forget(o.m_pNode);
            return;
        }
        default:
            return;
    }
}

// ---- attacks on objects ------------------------------------------------------------------------

bool CGameControler::UseUpShot(std::size_t i) {
    AttackingObject& shot = *m_vAttack[i];
    // Only shots of type 1 are used up, and not while m_aPierce[1] is set, when they fly on. False
    // leaves the list as it was.
    if (shot.m_iType != 1 || m_aPierce[1] != 0 || shot.m_pSprite == nullptr)
        return false;
    // The order matters: the burst reads the shot, then its sprite goes, and the list entry goes
    // last, after which the reference is dead. After a true result index i belongs to the next
    // attack, if there is one.
    ShotBurst(shot);
    common::RemoveNode(shot.m_pSprite);
    m_vAttack.erase(m_vAttack.begin() + static_cast<std::ptrdiff_t>(i));
    return true;
}

void CGameControler::CallBackBoxDestroy(engine::Node*, engine::Node* particle) {
    // Both arguments are the same particle node in the crate's call; the second is the one taken
    // away.
    common::RemoveNode(particle);
}

void CGameControler::KeyTip() {
    // The pointer must become null here, because the door creates a new hint only when it finds
    // none.
    Forget(m_pKeyTip);
}
