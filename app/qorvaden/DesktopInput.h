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
// While menus are in front (outside a level, or over a paused one): the arrows and the d-pad
// move the focus between the screen's buttons, Enter, Space and A press the focused one, and B
// is the back key (as Escape is). Screens that move on keys themselves take them first (the
// world map turns its chapters with left and right, the stage select rings its stages).

#include <SDL.h>

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/qorvaden/VirtualControls.h"
#include "engine/ui/MenuFocus.h"

namespace qorvaden {

class DesktopInput {
public:
    explicit DesktopInput(VirtualControls& controls);
    ~DesktopInput();

    // Sees an SDL event first; true when it was a control (or typing into an attached text
    // field) and is consumed.
    bool handle(const SDL_Event& event);
    // Told of every control that goes down or up (for --record): each hold is followed by its
    // release, whatever the control did with it (the switch key turns the dial at once; a
    // button that is not showing is only wanted).
    void setListener(std::function<void(Control, bool held)> listener) {
        m_listener = std::move(listener);
    }
    // Lets go of every control that is down (the window lost focus, a gamepad went away),
    // telling the listener.
    void releaseAll();
    // Whether the screen in front is made of menus (asked on every key), and who hears the focus
    // keys used (for --record).
    void setFocusHooks(std::function<bool()> menusInFront,
                       std::function<void(engine::FocusKey)> listener) {
        m_menusInFront = std::move(menusInFront);
        m_focusListener = std::move(listener);
    }

private:
    bool handleTyping(const SDL_Event& event);
    bool handleFocus(const SDL_Event& event);
    void focusKey(engine::FocusKey key);
    void set(Control control, bool held);
    void axis(int value, Control negative, Control positive);

    VirtualControls& m_controls;
    std::function<void(Control, bool)> m_listener;
    std::function<bool()> m_menusInFront;
    std::function<void(engine::FocusKey)> m_focusListener;
    std::array<bool, static_cast<int>(Control::Count)> m_down{};  // the key or button is down
    std::map<SDL_JoystickID, SDL_GameController*> m_pads;
};

std::optional<Control> controlForKey(SDL_Keycode key);

// The keys the tutorial's overlays name for a control, with the words shown for them (the arrows
// as pictures of arrows); the keys of a control are listed in the order the caption names them.
struct KeyCaptionPart {
    SDL_Keycode key;
    const char* shown;
};
struct KeyCaption {
    Control control;                                        // Left stands for both directions
    std::vector<std::vector<KeyCaptionPart>> alternatives;  // "A / D or ← / →"
};
const std::vector<KeyCaption>& keyCaptions();
// The caption of one entry: its keys joined by " / ", alternatives by " or ".
std::string keyCaptionText(const KeyCaption& caption);
// Hands the captions to the level's overlays (ControlButtons::SetKeyCaption).
void installKeyCaptions();
std::optional<Control> controlForPadButton(Uint8 button);
std::optional<engine::FocusKey> focusKeyForKey(SDL_Keycode key);
std::optional<engine::FocusKey> focusKeyForPadButton(Uint8 button);

}  // namespace qorvaden
