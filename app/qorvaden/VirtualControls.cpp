/*
 * Plays named controls as touches sent to the director. hold() notes that a control is wanted and
 * place() puts its finger on the button if there is one; if not, update() tries again on later
 * calls until release() ends the wish. Back, Switch and a Pause that resumes the game act at once
 * inside hold() and leave nothing held.
 */
#include "app/qorvaden/VirtualControls.h"

#include <iterator>

#include "classes/CGameControler.h"
#include "classes/ControlButtons.h"
#include "classes/ccbPauseMenu.h"
#include "engine/scene/Director.h"

namespace qorvaden {
namespace {

// The on-screen button a control's finger holds; the skill uses the gauge, which always shows.
std::optional<engine::Point> buttonOf(Control control) {
    switch (control) {
        case Control::Left:
            return ControlButtons::LiveButtonCentre(ControlButtons::kLeft);
        case Control::Right:
            return ControlButtons::LiveButtonCentre(ControlButtons::kRight);
        case Control::Jump:
            return ControlButtons::LiveButtonCentre(ControlButtons::kJump);
        case Control::Fire:
            return ControlButtons::LiveButtonCentre(ControlButtons::kFire);
        case Control::Grenade:
            return ControlButtons::LiveButtonCentre(ControlButtons::kGrenade);
        case Control::Heal:
            return ControlButtons::LiveButtonCentre(ControlButtons::kHeal);
        case Control::Skill:
            return ControlButtons::LiveButtonCentre(ControlButtons::kSkillGauge);
        case Control::Pause:
            return ControlButtons::LiveButtonCentre(ControlButtons::kPause);
        // Switch and Back hold no button; hold() deals with both before place() could ask for one.
        default:
            return std::nullopt;
    }
}

// The pause control also resumes: while the level's pause menu shows, it presses the menu's
// resume button instead of putting a finger on the pause button (the level ignores touches
// while paused). True when it did.
bool resumeFromPause() {
    CGameControler* game = CGameControler::s_pGameControler;
    if (!game || !game->m_bPause || !game->m_pPauseMenu || !game->m_pPauseMenu->IsActive())
        return false;
    game->m_pPauseMenu->OnBack(nullptr);
    return true;
}

void turnDial(int finger) {
    std::optional<ControlButtons::DialTurn> turn = ControlButtons::LiveDialTurn();
    if (!turn)
        return;
    engine::Director& director = engine::Director::getInstance();
    // The whole gesture runs within one call, in the order of a real finger. No m_held entry is
    // set, so a later release() of Switch sends nothing.
    director.touchesBegan({{finger, designToWorld(turn->start)}});
    director.touchesMoved({{finger, designToWorld(turn->end)}});
    director.touchesEnded({{finger, designToWorld(turn->end)}});
}

}  // namespace

// Indexed by the value of Control, so the order must follow the enum. The assert below checks the
// number of names but cannot notice two that are swapped.
constexpr const char* kControlNames[] = {"left", "right", "jump",   "fire",  "grenade",
                                         "heal", "skill", "switch", "pause", "back"};
static_assert(std::size(kControlNames) == static_cast<std::size_t>(Control::Count));

const char* controlName(Control control) {
    return kControlNames[static_cast<int>(control)];
}

std::optional<Control> controlFromName(const std::string& name) {
    for (int i = 0; i < static_cast<int>(Control::Count); ++i) {
        if (name == kControlNames[i])
            return static_cast<Control>(i);
    }
    return std::nullopt;
}

// Scales each axis on its own from the 800 by 480 design: in a 1600 by 720 window (400, 240)
// becomes (800, 360).
engine::Point designToWorld(engine::Point design) {
    engine::Size win = engine::Director::getInstance().getWinSize();
    return {design.x * win.width / 800.0f, design.y * win.height / 480.0f};
}

void VirtualControls::hold(Control control) {
    if (control == Control::Back) {
        engine::Director::getInstance().backKeyClicked();
        return;
    }
    if (control == Control::Switch) {
        turnDial(fingerId(control));
        return;
    }
    if (control == Control::Pause && resumeFromPause())
        return;
    // Stays set when place() finds no button, which is what lets update() try again.
    m_wanted[index(control)] = true;
    place(control);
}

bool VirtualControls::place(Control control) {
    // A finger already down is left alone, so repeated holds send one touch-began for the one
    // touch-ended in release().
    if (m_held[index(control)])
        return true;
    std::optional<engine::Point> at = buttonOf(control);
    if (!at)
        return false;
    m_held[index(control)] = true;
    m_at[index(control)] = designToWorld(*at);
    engine::Director::getInstance().touchesBegan({{fingerId(control), m_at[index(control)]}});
    return true;
}

void VirtualControls::update() {
    for (int i = 0; i < static_cast<int>(Control::Count); ++i) {
        if (m_wanted[i] && !m_held[i])
            place(static_cast<Control>(i));
    }
}

void VirtualControls::release(Control control) {
    // Cleared even when no finger is down; otherwise update() would press a control that was
    // released before its button appeared.
    m_wanted[index(control)] = false;
    if (!m_held[index(control)])
        return;
    m_held[index(control)] = false;
    // Lifted where it went down, even if the button has gone meanwhile.
    engine::Director::getInstance().touchesEnded({{fingerId(control), m_at[index(control)]}});
}

void VirtualControls::releaseAll() {
    for (int i = 0; i < static_cast<int>(Control::Count); ++i) release(static_cast<Control>(i));
}

}  // namespace qorvaden
