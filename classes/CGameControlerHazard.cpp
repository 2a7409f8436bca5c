// The hazardous map objects: spikes, acid drips, gas vents, the man-eating plant, the poison
// trap, oil cans and the jumping fish. They share the object runner's life cycle
// (CGameControlerObject.cpp); every hurt goes through BeAttack, so the hero's own protection
// applies, and each hazard limits how often it hurts by a cooldown of its own.
//
// Drips and gas vents put themselves back to sleep when their animation ends, so they come back
// while the hero stays near. The callbacks receive the record itself: the records live in the
// foreground map's array, which outlives every node of the map part it belongs to.

#include <cmath>
#include <memory>
#include <string>

#include "classes/CFrontground.h"
#include "classes/CGameControler.h"
#include "classes/common.h"
#include "engine/action/Animate.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/armature/Armature.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Sprite.h"
#include "engine/tilemap/TMXTiledMap.h"
#include "engine/ui/ParticleSystem.h"

namespace {

// Hero heights are measured from m_fHeroY, which serves as the feet: the body spans m_fHeroY to
// m_fHeroY + 88, and 44 above the feet is the point compared with a plant's or fish's mouth.
constexpr float kHeroHeight = 88.0f;
constexpr float kHeroMiddle = 44.0f;

// Spikes.
constexpr float kSpikeReachX = 20.0f;
constexpr int kSpikeDamage = 10;
// Counted in steps of HazardStep. The hit sets m_iType to 50 and each later step takes one off
// before the test, so a hero who stays on the spikes is hurt again on the 50th step after.
constexpr int kSpikeCooldown = 50;
constexpr int kSpikeDepth = 4;

// Drips and gas vents.
constexpr int kWakeFrames = 150;
constexpr engine::Point kDropAnchor{0.5f, 0.1f};
constexpr engine::Point kDropBaseAnchor{0.5f, 0.6f};
constexpr int kDropDepth = 2;
// Measured on the same m_iAdd counter as kWakeFrames, not from the creation of the drop. The drop
// is made at 150, so it hangs for 99 more steps before its forming animation starts.
constexpr int kDropFormFrame = 249;
constexpr float kDropFormDelay = 0.3f;
constexpr float kDropSplashDelay = 0.05f;
// Points per step. It has to stay well below the hero's height of 88, because the hit test looks
// only at the drop's current position; at 8 a step the drop cannot pass the body between two
// tests.
constexpr float kDropFall = 8.0f;
constexpr float kDropReachX = 20.0f;
constexpr int kDropDamage = 10;
constexpr float kDropLostBelow = -10.0f;
constexpr engine::Point kGasAnchor{0.5f, 0.12f};
constexpr int kGasDepth = 4;
constexpr int kGasFrames = 7;
constexpr engine::Rect kGasRect{0.0f, 0.0f, 201.0f, 342.0f};
constexpr float kGasReachX = 70.0f;
constexpr float kGasHeight = 270.0f;
constexpr int kGasDamage = 10;

// The plant.
constexpr engine::Point kPlantAnchor{0.5f, 0.08f};
constexpr float kPlantReach = 100.0f;
// The plant's awake count runs downwards from -1, so these two are negative. The bite at -30 comes
// 29 steps after waking and the end at -85 comes 84 steps after it. With the rest of 100 steps,
// the earliest next waking is 184 steps after the last.
constexpr int kPlantBite = -30;
constexpr int kPlantEnd = -85;
constexpr int kPlantRest = 100;
constexpr float kPlantMouth = 40.0f;
constexpr float kPlantBiteReachY = 80.0f;
constexpr int kPlantDamage = 20;

// The poison trap.
constexpr float kTrapHalfWidth = 100.0f;
// The test is centred this far above the trap's top edge with the same half width, so the hero
// counts as standing on it while the feet are strictly between 0 and 5 points above the top.
constexpr float kOnTopHalfBand = 2.5f;
constexpr float kTrapSinkMax = 40.0f;
constexpr float kTrapPoisonAfter = 25.0f;
constexpr int kTrapTicks = 10;
constexpr engine::Point kBubbleOffset{0.0f, 80.0f};
constexpr float kBubbleScale = 2.0f;
constexpr int kBubbleDepth = 4;
constexpr float kBubbleRise = 60.0f;
// Rise and stay add up to one second, which is also the shortest time between two bubble effects,
// since CreateInPrisonPlist makes no second one while the first exists.
constexpr float kBubbleRiseTime = 0.8f;
constexpr float kBubbleStay = 0.2f;

// Oil cans.
constexpr engine::Point kCanAnchor{0.5f, 0.0f};
constexpr float kCanScale = 0.8f;
// 200 squared, because BlastReaches compares squared distances and takes no root.
constexpr float kBlastReachSquared = 40000.0f;
constexpr float kHitReachAbove = 50.0f;
constexpr engine::Rect kCanBlinkRect{0.0f, 0.0f, 47.0f, 84.0f};
constexpr float kCanBlinkDelays[] = {0.3f, 0.2f, 0.1f};
constexpr engine::Point kCanBurstAnchor{0.5f, 0.1f};
constexpr int kCanBurstFrames = 8;
constexpr engine::Rect kCanBurstRect{0.0f, 0.0f, 115.0f, 181.0f};
constexpr float kCanBlastWidth = 150.0f;
constexpr int kCanBlastDamage = 250;

// The fish.
constexpr engine::Point kFishAnchor{0.5f, 0.6f};
constexpr float kFishScale = 0.7f;
constexpr int kFishFirstWait = 100;
constexpr int kFishWaitAfterStun = 1000;
constexpr int kFishWaitAfterJump = 300;
constexpr float kFishFirstSpeedX = -4.0f;
constexpr float kFishSpeedX = -5.0f;
// With the gravity below, the height gained after n steps is 8.9n - 0.1n². The fish peaks 198
// points above its start at steps 44 and 45 and is level with the start again after 89 steps,
// having moved 445 points to the left at -5 a step.
constexpr float kFishSpeedY = 8.8f;
constexpr float kFishGravity = 0.2f;
constexpr float kFishReachX = 50.0f;
constexpr float kFishMouth = 35.0f;
constexpr float kFishReachY = 70.0f;
constexpr int kFishDamage = 20;
constexpr int kFishBlastStun = 20;
constexpr int kFishHitStun = 30;

// Both ranges are closed, so ranges that merely touch count as overlapping. Each must be given low
// end first.
bool Overlap(float a0, float a1, float b0, float b1) {
    return a0 <= b1 && b0 <= a1;
}

// Whether a blast reaches an object of `width` x `height` standing on (x, y): within the
// object's half diagonal and 200 points more.
bool BlastReaches(const AttackingObject& blast, float x, float y, float width, float height) {
    // (x, y) is the middle of the object's foot, so half the height is added to y to measure from
    // the blast to the object's centre.
    const float dx = blast.m_fX - x;
    const float dy = blast.m_fY - y - height / 2.0f;
    // The squares are added, not the lengths. For an object of 60 x 80 the limit is 900 + 1600 +
    // 40000 = 42500, a distance of about 206 and not 50 + 200 = 250.
    return dx * dx + dy * dy < width * width / 4.0f + height * height / 4.0f + kBlastReachSquared;
}

engine::Animation* FramesOf(engine::Texture* const* textures, int count, float delay) {
    return common::CreateAnimationFrame(textures, count, delay);
}

}  // namespace

// ---- creation ----------------------------------------------------------------------------------

bool CGameControler::HazardCreate(MapObject& o) {
    engine::Node* map = m_pFrontground->GetTileMap();
    // True means that the id belongs to a hazard, not that a node now exists: drips and vents also
    // return true on the calls where they are only counting. False leaves the object to the
    // caller.
    switch (o.m_iId) {
        case 5: {  // spikes
            const bool woods = m_iLevel >= 6 && m_iLevel <= 11;
            engine::Sprite* spikes = engine::Sprite::create(woods ? "Tile/b4.png" : "Tile/a4.png");
            spikes->setAnchorPoint({0.0f, 0.0f});
            spikes->setPosition(o.m_fX, o.m_fY);
            map->addChild(spikes, kSpikeDepth);
            o.m_pNode = spikes;
            o.m_bActive = true;
            return true;
        }
        case 7: {  // acid drip: forms after the hero has been near for a while
            // The 150th call creates the drop. m_iAdd is deliberately not cleared here, since
            // HazardStep goes on counting from it to time the forming and the fall.
            if (++o.m_iAdd < kWakeFrames)
                return true;
            // For a drip m_iType is a picture number starting at 1. A number outside the loaded
            // pictures gives an empty sprite instead of none, because HazardStep uses m_pNode
            // without testing it.
            const int type = o.m_iType - 1;
            engine::Texture* head = (type >= 0 && type < static_cast<int>(m_aDropTou.size()))
                                        ? m_aDropTou[static_cast<std::size_t>(type)]
                                        : nullptr;
            engine::Sprite* drop = head != nullptr ? engine::Sprite::createWithTexture(head)
                                                   : engine::Sprite::create();
            drop->setAnchorPoint(kDropAnchor);
            drop->setPosition(o.m_fX, o.m_fY);
            map->addChild(drop, kDropDepth);
            o.m_pNode = drop;
            // The base at the landing height m_fStart belongs to the drip, not to a single drop.
            // It stays when a drop is removed, so this test keeps later drops from stacking
            // another one on it.
            if (o.m_pNode2 == nullptr) {
                engine::Sprite* base = engine::Sprite::create("Animation/drops/di.png");
                base->setAnchorPoint(kDropBaseAnchor);
                base->setPosition(o.m_fX, o.m_fStart);
                map->addChild(base, kDropDepth);
                o.m_pNode2 = base;
            }
            // A new drop falls again (the last one's landing left the flag set).
            o.m_bRunning = false;
            o.m_bActive = true;
            return true;
        }
        case 8: {  // gas vent
            if (++o.m_iAdd < kWakeFrames)
                return true;
            GameApp::AudioPlayEffect("MS/Sound/EfGas.mp3");
            // For a vent this flag means that the present eruption has already hurt the hero.
            // CallBackGasOver leaves it alone, so it must be cleared here or later eruptions would
            // do no harm.
            o.m_bRunning = false;
            engine::Sprite* gas = engine::Sprite::create("Animation/poisongas/1.png");
            gas->setAnchorPoint(kGasAnchor);
            gas->setPosition(o.m_fX, o.m_fY);
            map->addChild(gas, kGasDepth);
            MapObject* record = &o;
            // The end of the animation also ends the eruption: the callback removes the sprite and
            // zeroes m_iAdd, which starts the count to 150 again. HazardStep has no timer for the
            // vent.
            common::RunNewAnimation(
                gas, "Animation/poisongas/", kGasFrames, kGasRect, false, false, 0.1f,
                [this, record](engine::Node* node) { CallBackGasOver(node, record); });
            o.m_pNode = gas;
            o.m_bActive = true;
            return true;
        }
        case 12: {  // man-eating plant
            engine::Armature* plant = engine::Armature::create("shirenhua");
            plant->setAnchorPoint(kPlantAnchor);
            plant->setPosition(o.m_fX, o.m_fY);
            map->addChild(plant, 2);
            o.m_pNode3 = plant;
            // m_iNum holds the plant's whole state: 0 is ready to wake, below 0 is awake and
            // counting down to the bite and the end, above 0 is resting.
            o.m_iNum = 0;
            o.m_bActive = true;
            return true;
        }
        case 13: {  // poison trap
            engine::Sprite* trap = engine::Sprite::create("Tile/c1.png");
            trap->setAnchorPoint({0.0f, 0.0f});
            trap->setPosition(o.m_fX, o.m_fY);
            map->addChild(trap, 2);
            o.m_pNode = trap;
            o.m_bActive = true;
            return true;
        }
        case 14: {  // oil can
            engine::Sprite* can = engine::Sprite::create("Animation/oilcan/you1.png");
            can->setAnchorPoint(kCanAnchor);
            can->setScale(kCanScale);
            can->setPosition(o.m_fX, o.m_fY);
            map->addChild(can, 2);
            o.m_pNode = can;
            o.m_bActive = true;
            return true;
        }
        case 18: {  // jumping fish
            engine::Armature* fish = engine::Armature::create("js12dz");
            fish->setScaleX(-kFishScale);
            fish->setScaleY(kFishScale);
            fish->setAnchorPoint(kFishAnchor);
            fish->setPosition(o.m_fX, o.m_fY);
            map->addChild(fish, 2);
            fish->play(0);
            o.m_pNode3 = fish;
            // From here on m_iType is the number of steps left to wait under the water, whatever
            // it held before.
            o.m_iType = kFishFirstWait;
            o.m_bShown = false;
            // The starting point is kept in m_fStart (x) and m_fEnd (y), because the jump changes
            // m_fX and m_fY themselves. FishStep returns to it after every jump or stun.
            o.m_fStart = o.m_fX;
            o.m_fEnd = o.m_fY;
            o.m_fSpeed = kFishFirstSpeedX;
            o.m_fSpeedY = kFishSpeedY;
            o.m_bCanHit = true;
            o.m_bActive = true;
            return true;
        }
        default:
            return false;
    }
}

// ---- one frame ---------------------------------------------------------------------------------

bool CGameControler::HazardStep(MapObject& o) {
    // The record's spare fields change meaning with the kind of hazard. m_iType is a cooldown for
    // spikes, a picture number for drips, a poison tick for the trap and a wait for the fish, so a
    // change to one case must not be carried over to another.
    const float heroTop = m_fHeroY + kHeroHeight;
    switch (o.m_iId) {
        case 5: {  // spikes slow the hero always and hurt it every 50 frames
            if (o.m_iType > 0)
                --o.m_iType;
            // (m_fX, m_fY) is the lower left corner, so half the size is added to get the centre.
            // Spikes 100 wide at x = 200 catch a hero strictly between 180 and 320.
            if (std::fabs(m_fHeroX - o.m_fX - o.m_fWidth / 2.0f) <
                    o.m_fWidth / 2.0f + kSpikeReachX &&
                std::fabs(m_fHeroY - o.m_fY - o.m_fHeight / 2.0f) < o.m_fHeight / 2.0f) {
                // Set on every step of contact, outside the cooldown test, so the hero is slowed
                // between hits as well.
                m_iSpeedDivide = 2;
                if (o.m_iType == 0) {
                    BeAttack(kSpikeDamage);
                    o.m_iType = kSpikeCooldown;
                }
            }
            return true;
        }
        case 7: {  // acid drip
            ++o.m_iAdd;
            if (o.m_iAdd == kDropFormFrame) {
                GameApp::AudioPlayEffect("MS/Sound/EfDrops.mp3");
                o.m_pNode->runAction(engine::Animate::create(
                    FramesOf(m_aDropA.data(), static_cast<int>(m_aDropA.size()), kDropFormDelay)));
            }
            // Up to count 249 the drop still hangs; from 250 on it falls. m_bRunning marks a drop
            // that has landed, and without that test it would be moved and land again on each step
            // while its splash plays.
            if (o.m_iAdd <= kDropFormFrame || o.m_bRunning)
                return true;
            // Does for a drop that ends without a splash what CallBackDropOver does for one that
            // lands. m_fY must go back to m_fEnd, since the fall changed it and the next drop is
            // created at m_fY.
            const auto reset = [&o] {
                common::RemoveNode(o.m_pNode);
                o.m_pNode = nullptr;
                o.m_bActive = false;
                o.m_iAdd = 0;
                o.m_fY = o.m_fEnd;
            };
            o.m_fY -= kDropFall;
            o.m_pNode->setPositionY(o.m_fY);
            if (std::fabs(o.m_fX - m_fHeroX) < kDropReachX && m_fHeroY < o.m_fY &&
                o.m_fY < heroTop) {
                reset();
                BeAttack(kDropDamage);
                return true;
            }
            // m_fStart is the landing height. A step of 8 usually overshoots it, so the drop is
            // set back onto it before the splash. The forming animation is stopped first, as
            // otherwise both would keep changing the same sprite's picture.
            if (o.m_fY < o.m_fStart) {
                o.m_fY = o.m_fStart;
                o.m_pNode->setPositionY(o.m_fY);
                o.m_pNode->stopAllActions();
                o.m_bRunning = true;
                MapObject* record = &o;
                o.m_pNode->runAction(engine::Sequence::create(
                    {engine::Animate::create(FramesOf(
                         m_aDropB.data(), static_cast<int>(m_aDropB.size()), kDropSplashDelay)),
                     engine::CallFuncN::create(
                         [this, record](engine::Node* node) { CallBackDropOver(node, record); })}));
            } else if (o.m_fY < kDropLostBelow) {
                // Reached only when the landing height itself lies below -10; with a higher one
                // the branch above has already caught the drop.
                reset();
            }
            return true;
        }
        case 8: {  // gas vent: one hit per eruption
            if (!o.m_bRunning && std::fabs(m_fHeroX - o.m_fX) < kGasReachX &&
                Overlap(m_fHeroY, heroTop, o.m_fY, o.m_fY + kGasHeight)) {
                o.m_bRunning = true;
                BeAttack(kGasDamage);
            }
            return true;
        }
        case 12: {  // plant: wakes near the hero, bites on frame 30, rests 100 frames
            auto* plant = static_cast<engine::Armature*>(o.m_pNode3);
            // Moves the state one step: a resting plant counts down to 0 and an awake one further
            // below it. At 0 nothing is counted, so a ready plant can wait as long as it takes for
            // the hero to come near.
            if (o.m_iNum != 0)
                --o.m_iNum;
            if (std::fabs(m_fHeroX - o.m_fX) < kPlantReach && o.m_iNum == 0) {
                o.m_iNum = -1;
                plant->play(0);
            }
            if (o.m_iNum < 0) {
                plant->setScaleX(m_fHeroX < o.m_fX ? -1.0f : 1.0f);
                // The reach is tested again because the hero has had 29 steps to leave since the
                // plant woke. In height the bite lands when the hero's feet are between 84 below
                // and 76 above the plant's m_fY.
                if (o.m_iNum == kPlantBite && std::fabs(m_fHeroX - o.m_fX) < kPlantReach &&
                    std::fabs(m_fHeroY + kHeroMiddle - o.m_fY - kPlantMouth) < kPlantBiteReachY)
                    BeAttack(kPlantDamage);
                if (o.m_iNum == kPlantEnd)
                    o.m_iNum = kPlantRest;
            }
            return true;
        }
        case 13: {  // poison trap: sinks under the hero and poisons after 25 frames
            const bool onIt =
                std::fabs(m_fHeroX - (o.m_fX + o.m_fWidth / 2.0f)) < kTrapHalfWidth &&
                std::fabs(m_fHeroY - (o.m_fY + o.m_fHeight + kOnTopHalfBand)) < kOnTopHalfBand;
            if (onIt) {
                m_bUnsafePos = true;
                // m_fStart counts how far the trap has sunk, and m_fY changes by the opposite
                // amount, so their sum stays constant and the trap rises back exactly to where it
                // began. The hero is lowered by the same point, which keeps the feet inside the
                // narrow band that onIt tests.
                if (o.m_fStart < kTrapSinkMax) {
                    o.m_fStart += 1.0f;
                    o.m_fY -= 1.0f;
                    m_fHeroY -= 1.0f;
                }
                if (o.m_fStart > kTrapPoisonAfter) {
                    // Sinking one point a step, the trap begins to poison on the 26th step. At
                    // full depth m_fStart stays at 40, so the poison goes on for as long as the
                    // hero stands there. The loss is taken from m_iBlood directly, not through
                    // BeAttack: one point each time m_iType comes round to 0, every 10th poisoned
                    // step, and never below 0.
                    m_bGreen = true;
                    if (o.m_iType == 0)
                        m_iBlood = std::max(0, m_iBlood - 1);
                    CreateInPrisonPlist();
                    o.m_iType = (o.m_iType + 1) % kTrapTicks;
                }
            } else if (o.m_fStart > 0.0f) {
                o.m_fStart -= 1.0f;
                o.m_fY += 1.0f;
            }
            o.m_pNode->setPositionY(o.m_fY);
            return true;
        }
        case 14: {  // oil can: any hit sets it off, a blast from further away too
            // Once lit, the can has m_bRunning false and m_pNode null. This return keeps it from
            // being lit twice and keeps the code below from using the missing node.
            if (!o.m_bRunning)
                return true;
            const float x0 = o.m_fX - o.m_fWidth / 2.0f;
            // The first attack that reaches the can lights it and ends the search. A blast is
            // tested by distance from the can's centre, anything else against the can's box made
            // 50 points taller.
            for (std::size_t i = 0; i < m_vAttack.size(); ++i) {
                const AttackingObject& a = *m_vAttack[i];
                const bool blast = a.m_iType == -1;
                if (blast ? !BlastReaches(a, o.m_fX, o.m_fY, o.m_fWidth, o.m_fHeight)
                          : !AttackHitsBox(a, o, x0, x0 + o.m_fWidth, o.m_fY,
                                           o.m_fY + o.m_fHeight + kHitReachAbove))
                    continue;
                // A blast is not used up, so one can light several cans. The entry a is not read
                // again after this call, and the function returns before the loop could go on over
                // a changed list.
                if (!blast)
                    UseUpShot(i);
                o.m_bRunning = false;
                engine::Node* map = m_pFrontground->GetTileMap();
                // The burning can is a separate sprite that carries its own countdown as actions,
                // so the record can let go of its node at once. The old node has to live until its
                // z-order has been read for the new one.
                engine::Sprite* lit = engine::Sprite::create("Animation/oilcan/you1.png");
                lit->setAnchorPoint(kCanAnchor);
                lit->setScale(kCanScale);
                lit->setPosition(o.m_fX, o.m_fY);
                map->addChild(lit, o.m_pNode->getZOrder());
                std::vector<engine::FiniteTimeAction*> blink;
                // Two passes over two frames at each delay take 1.2 + 0.8 + 0.4 = 2.4 seconds,
                // blinking faster towards the end. OilcanBomb runs after that as the last action
                // of the sequence.
                for (float delay : kCanBlinkDelays) {
                    blink.push_back(engine::Repeat::create(
                        engine::Animate::create(common::CreateAnimationFrame(
                            "Animation/oilcan/you", 2, kCanBlinkRect, delay, false)),
                        2));
                }
                blink.push_back(
                    engine::CallFuncN::create([this](engine::Node* node) { OilcanBomb(node); }));
                lit->runAction(engine::Sequence::create(blink));
                common::RemoveNode(o.m_pNode);
                o.m_pNode = nullptr;
                return true;
            }
            return true;
        }
        case 18:
            return FishStep(o), true;
        default:
            return false;
    }
}

// Runs one of three states per call: waiting while m_iType is above 0, stunned while m_bShown is
// set, otherwise jumping. The first two return early, so a waiting or stunned fish neither bites
// nor reacts to attacks.
void CGameControler::FishStep(MapObject& o) {
    auto* fish = static_cast<engine::Armature*>(o.m_pNode3);
    // Restores everything a jump uses up, including the permission to bite. m_bShown is not
    // touched, so the stunned branch clears it itself.
    const auto backToStart = [&o](int wait) {
        o.m_fX = o.m_fStart;
        o.m_fY = o.m_fEnd;
        o.m_iType = wait;
        o.m_fSpeed = kFishSpeedX;
        o.m_fSpeedY = kFishSpeedY;
        o.m_bCanHit = true;
    };
    // 1. Waiting under the water.
    if (o.m_iType > 0) {
        --o.m_iType;
        return;
    }
    if (o.m_bShown) {
        // 2. Stunned: hits do not restart the count; the long wait follows the recovery.
        if (--o.m_iNum <= 0) {
            // The wait set here takes over from the next call. The position is still written
            // below, so the armature leaves the place where it hung stunned and waits at the
            // start.
            o.m_bShown = false;
            fish->play(0);
            backToStart(kFishWaitAfterStun);
        }
        fish->setPosition(o.m_fX, o.m_fY);
        return;
    }
    // 3. The jump, and back into the water below 0.
    o.m_fX += o.m_fSpeed;
    o.m_fY += o.m_fSpeedY;
    o.m_fSpeedY -= kFishGravity;
    // No return follows: the rest of the step runs with the starting position, and the last line
    // moves the armature there. The waiting branch never places it, so this is the step that must.
    if (o.m_fY < 0.0f)
        backToStart(kFishWaitAfterJump);
    // 4. One bite a jump.
    if (o.m_bCanHit && std::fabs(m_fHeroX - o.m_fX) < kFishReachX &&
        std::fabs(m_fHeroY + kHeroMiddle - o.m_fY - kFishMouth) < kFishReachY) {
        BeAttack(kFishDamage);
        o.m_bCanHit = false;
    }
    // 5. Attacks stun it.
    const float halfW = o.m_fWidth / 2.0f;
    const float halfH = o.m_fHeight / 2.0f;
    // The first attack that reaches the fish decides the length of the stun, 20 steps for a blast
    // and 30 for any other, and the break keeps a second one from replacing it. Unlike the oil
    // can, the fish does not use up the shot.
    for (const std::unique_ptr<AttackingObject>& attack : m_vAttack) {
        const AttackingObject& a = *attack;
        int stun = 0;
        if (a.m_iType == -1) {
            if (BlastReaches(a, o.m_fX, o.m_fY, o.m_fWidth, o.m_fHeight))
                stun = kFishBlastStun;
        } else if (AttackHitsBox(a, o, o.m_fX - halfW, o.m_fX + halfW, o.m_fY - halfH,
                                 o.m_fY + halfH)) {
            stun = kFishHitStun;
        }
        if (stun != 0) {
            o.m_bShown = true;
            o.m_iNum = stun;
            fish->play(1);
            break;
        }
    }
    // 6. The armature follows.
    fish->setPosition(o.m_fX, o.m_fY);
}

// ---- callbacks ---------------------------------------------------------------------------------

void CGameControler::CallBackDropOver(engine::Node* node, MapObject* object) {
    common::RemoveNode(node);
    // The record's pointer is cleared only if it still refers to the node that has just ended, so
    // a node stored there since would be kept.
    if (object->m_pNode == node)
        object->m_pNode = nullptr;
    object->m_fY = object->m_fEnd;
    object->m_bActive = false;
    // Starts the wait for the next drop from zero; with the old count HazardCreate would make one
    // on its very next call.
    object->m_iAdd = 0;
}

void CGameControler::CallBackGasOver(engine::Node* node, MapObject* object) {
    common::RemoveNode(node);
    if (object->m_pNode == node)
        object->m_pNode = nullptr;
    object->m_bActive = false;
    object->m_iAdd = 0;
}

void CGameControler::OilcanBomb(engine::Node* node) {
    auto blast = std::make_unique<AttackingObject>();
    // Type -1 is what HazardStep and FishStep recognise as a blast. It is placed at the can's
    // foot, where the node stands, and can therefore set off other cans or stun a fish within
    // reach.
    blast->m_iType = -1;
    blast->m_fWidth = kCanBlastWidth;
    blast->m_fX = node->getPositionX();
    blast->m_fY = node->getPositionY();
    blast->m_iDamage = kCanBlastDamage;
    blast->m_iLife = -1;
    // The list owns the blast from here on, and the local pointer is empty after the move.
    m_vAttack.push_back(std::move(blast));
    node->stopAllActions();
    node->setAnchorPoint(kCanBurstAnchor);
    // The can's sprite is reused for the burst and removes itself when the animation ends. The
    // record gave up its node when the can was lit, so no pointer there needs clearing.
    common::RunNewAnimation(static_cast<engine::Sprite*>(node), "Animation/oilcan/",
                            kCanBurstFrames, kCanBurstRect, false, false, 0.1f,
                            [](engine::Node* n) { n->removeFromParent(); });
}

void CGameControler::CreateInPrisonPlist() {
    // Called on every poisoned step, so this test is what limits the effect to one at a time,
    // shared by all the traps.
    if (m_pPrisonEffect != nullptr)
        return;
    engine::ParticleSystem* bubbles = engine::ParticleSystem::create("inPrison.plist");
    bubbles->setAnchorPoint({0.5f, 0.5f});
    bubbles->setScale(kBubbleScale);
    // The hero's position is read once. The bubbles are a child of the map and then rise from that
    // spot, so they do not follow a hero who walks on.
    bubbles->setPosition(m_fHeroX + kBubbleOffset.x, m_fHeroY + kBubbleOffset.y);
    m_pFrontground->GetTileMap()->addChild(bubbles, kBubbleDepth);
    bubbles->runAction(
        engine::Sequence::create({engine::MoveBy::create(kBubbleRiseTime, {0.0f, kBubbleRise}),
                                  engine::DelayTime::create(kBubbleStay),
                                  engine::CallFunc::create([this] { CallBackInPrison(); })}));
    m_pPrisonEffect = bubbles;
}

void CGameControler::CallBackInPrison() {
    common::RemoveNode(m_pPrisonEffect);
    // Must be reset together with the removal, as a pointer left set would stop
    // CreateInPrisonPlist from ever making another effect.
    m_pPrisonEffect = nullptr;
}
