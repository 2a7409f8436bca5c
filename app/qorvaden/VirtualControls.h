#pragma once
// Keys and gamepad buttons hold "virtual fingers" on the on-screen buttons, so that several
// controls work at once exactly as touches would. Each control owns one finger id; holding it
// puts that finger down on the control's button, releasing lifts it.

#include <array>
#include <optional>
#include <string>

#include "engine/core/Geometry.h"

namespace qorvaden {

enum class Control { Left, Right, Jump, Fire, Grenade, Heal, Skill, Switch, Pause, Back, Count };

// The names scripts use: "left", "right", "jump", "fire", "grenade", "heal", "skill", "switch",
// "pause", "back".
const char* controlName(Control control);
std::optional<Control> controlFromName(const std::string& name);

// The switch control turns the weapon dial with its finger (down, move, lift at once); back is
// the back key; pause presses the pause menu's resume button while that menu shows, so one
// control both pauses and resumes. The other controls hold their finger on the level's on-screen
// button, found when the key goes down; outside a level they do nothing.
class VirtualControls {
public:
    // A held control whose button is not showing yet (the intro, no grenades left) puts its
    // finger down as soon as the button appears: call update() once per step.
    void hold(Control control);
    void release(Control control);
    void update();
    bool isHeld(Control control) const { return m_held[index(control)]; }
    bool isWanted(Control control) const { return m_wanted[index(control)]; }
    void releaseAll();

    // Finger ids used by the controls; far above the ids of real touches.
    static int fingerId(Control control) { return 1000 + index(control); }

private:
    static int index(Control c) { return static_cast<int>(c); }
    bool place(Control control);

    std::array<bool, static_cast<int>(Control::Count)> m_wanted{};  // the key or button is down
    std::array<bool, static_cast<int>(Control::Count)> m_held{};    // its finger is down
    std::array<engine::Point, static_cast<int>(Control::Count)>
        m_at{};  // where each finger is down
};

// Design point (800 x 480) to world point of the current window size.
engine::Point designToWorld(engine::Point design);

}  // namespace qorvaden
