#pragma once
// The on-screen controls of a level, in design points of the 800 x 480 screen: the button table
// the touch handlers hit-test against (scaled by window width / 800 and height / 480 on every
// event), and the gesture that turns the weapon dial. The desktop input reads the same table to
// hold a virtual finger on a button, so keys, gamepad and touches press exactly the same areas.
//
// A finger put on a button's centre hits that button and no button before it in index order;
// the dial gesture starts on no button at all.

#include <array>
#include <optional>
#include <string>

#include "engine/core/Geometry.h"

namespace ControlButtons {

// Button numbers (also the indices of CGameControler::m_pButton and of the picture table).
inline constexpr int kLeft = 0;
inline constexpr int kRight = 1;
inline constexpr int kFire = 2;  // hit as a circle of radius kFireRadius
inline constexpr int kJump = 3;
inline constexpr int kHeal = 4;     // touch area over the heal-box icons, no picture of its own
inline constexpr int kSkill = 5;    // shown only with a full skill gauge
inline constexpr int kGrenade = 6;  // shown only while grenades are left
inline constexpr int kPause = 7;
inline constexpr int kSkillGauge = 8;  // the gauge at the top launches the skill too
inline constexpr int kCount = 9;

struct Button {
    float x;  // centre
    float y;
    float halfWidth;  // hit when |tx - x| < halfWidth and |ty - y| < halfHeight
    float halfHeight;
};

// clang-format off
inline constexpr std::array<Button, kCount> kButtons = {{
    {80.0f,  55.0f,  75.0f, 70.0f},   // run left
    {230.0f, 55.0f,  75.0f, 70.0f},   // run right
    {710.0f, 50.0f,  49.0f, 49.0f},   // fire
    {757.0f, 155.0f, 45.0f, 53.0f},   // jump
    {650.0f, 444.0f, 80.0f, 25.0f},   // heal box
    {470.0f, 38.0f,  45.0f, 53.0f},   // skill
    {570.0f, 38.0f,  45.0f, 53.0f},   // grenade
    {757.5f, 437.0f, 45.0f, 52.0f},   // pause
    {404.0f, 446.0f, 40.0f, 40.0f},   // skill gauge
}};
// clang-format on
inline constexpr float kFireRadius = 49.0f;

// Pictures are tagged kReleasedTag + index and kPressedTag + index on the controller.
inline constexpr int kReleasedTag = 20;
inline constexpr int kPressedTag = 40;
inline constexpr int kButtonDepth = 10;

// The weapon dial sits under the fire button. A turn starts with a finger within kDialReach of
// the centre, left of it, near the visible dial (melee dial: |y - 100| < 90; gun dial:
// |y - 20| < 70); moving the finger turns the dial by half the vertical distance in degrees, and
// lifting it beyond kDialSwitchDegrees switches the weapon (up from the gun, down from the melee
// weapon).
inline constexpr engine::Point kDialCentre{710.0f, 50.0f};
inline constexpr float kDialReach = 119.0f;
inline constexpr float kDialSwitchDegrees = 10.0f;
inline constexpr int kDialDepth = 9;

// A complete dial turn for the desktop's switch key: put a finger down at `start`, move it to
// `end`, lift it. `gunInHand` is the weapon held now (CGameControler::m_iWeaponSlot == 1). The turn
// is 20 degrees, twice the switch threshold, and neither point lies on a button.
struct DialTurn {
    engine::Point start;
    engine::Point end;
};
inline constexpr DialTurn kDialTurnFromGun{{640.0f, 20.0f}, {640.0f, 60.0f}};
inline constexpr DialTurn kDialTurnFromMelee{{640.0f, 100.0f}, {640.0f, 60.0f}};
constexpr DialTurn DialTurnFor(bool gunInHand) {
    return gunInHand ? kDialTurnFromGun : kDialTurnFromMelee;
}

// For the desktop's virtual fingers, asked at the moment a key goes down:
// - the centre of `button` in the level that runs now; nothing when no level runs, when the
//   button is not showing (the grenade button without grenades, the tutorial's hidden controls)
//   or for an index outside the table. The heal area (kHeal) has no picture and counts as showing.
std::optional<engine::Point> LiveButtonCentre(int button);
// - the dial turn that switches the weapon in hand now; nothing when no level runs or the dials
//   are hidden.
std::optional<DialTurn> LiveDialTurn();

// The keys that press each control on a desktop, as the tutorial's overlays name them ("J",
// "A / D or arrows"); kLeft stands for both directions and kDialTurn for the weapon switch. Set
// once by the desktop program; empty on a touch screen, where the overlays show no key.
inline constexpr int kDialTurn = kCount;
void SetKeyCaption(int control, std::string caption);
const std::string& KeyCaption(int control);

}  // namespace ControlButtons
