#pragma once
// Keyboard and gamepad on the desktop, turned into the virtual fingers of VirtualControls:
//   A / Left, D / Right     run            W / Up / Space   jump
//   J                       fire (held)    K                grenade
//   H                       heal           L                skill
//   Q                       switch weapon  P                pause
//   Escape                  the back key (handled by the host)
// While a text field is attached, keys type into it instead (Backspace, Enter as expected).
// Gamepad: stick and pad run, A jump, X fire, B grenade, Y switch, left shoulder heal, right
// shoulder skill, Start pause, Back the back key.

#include <SDL.h>

#include <functional>
#include <map>
#include <optional>

#include "app/qorvaden/VirtualControls.h"

namespace qorvaden {

class DesktopInput {
public:
    explicit DesktopInput(VirtualControls& controls);
    ~DesktopInput();

    // Sees an SDL event first; true when it was a control (or typing into an attached text
    // field) and is consumed.
    bool handle(const SDL_Event& event);
    // Told of every control change (for --record).
    void setListener(std::function<void(Control, bool held)> listener) { m_listener = std::move(listener); }

private:
    bool handleTyping(const SDL_Event& event);
    void set(Control control, bool held);
    void axis(int value, Control negative, Control positive);

    VirtualControls& m_controls;
    std::function<void(Control, bool)> m_listener;
    std::map<SDL_JoystickID, SDL_GameController*> m_pads;
};

std::optional<Control> controlForKey(SDL_Keycode key);
std::optional<Control> controlForPadButton(Uint8 button);

}  // namespace qorvaden
