/*
 * Turns SDL events into held controls, menu focus moves or typed text. An event is offered to the
 * attached text field first, then to the menus in front, and last to the game's own controls, so
 * one key such as Space can type, press a button or jump depending on the state. Held controls
 * pass through one array of down flags, which filters out repeats before VirtualControls and the
 * listener are told. Plain lookup functions map keys and pad buttons, and a caption table names
 * the same keys for the level's overlays.
 */
#include "app/qorvaden/DesktopInput.h"

#include "classes/ControlButtons.h"
#include "engine/scene/Director.h"
#include "engine/ui/TextField.h"

namespace qorvaden {
namespace {

// SDL reports a stick axis as -32768 to 32767, so the stick has to travel a bit more than a third
// of its way before it counts as held.
constexpr int kStickDeadZone = 12000;

}  // namespace

// Space and the arrows also appear in focusKeyForKey; handle() asks the menus first, so these
// meanings apply when handleFocus has not taken the key. An empty result makes handle() report the
// event as not consumed.
std::optional<Control> controlForKey(SDL_Keycode key) {
    switch (key) {
        case SDLK_a:
        case SDLK_LEFT:
            return Control::Left;
        case SDLK_d:
        case SDLK_RIGHT:
            return Control::Right;
        case SDLK_w:
        case SDLK_UP:
        case SDLK_SPACE:
            return Control::Jump;
        case SDLK_j:
            return Control::Fire;
        case SDLK_k:
            return Control::Grenade;
        case SDLK_h:
            return Control::Heal;
        case SDLK_l:
            return Control::Skill;
        case SDLK_q:
            return Control::Switch;
        case SDLK_p:
            return Control::Pause;
        default:
            return std::nullopt;
    }
}

// This table repeats the bindings of controlForKey by hand, so a key changed in one place must be
// changed in the other, or the overlays name the wrong key. It is built on the first call and
// lives until the program ends, which keeps the returned reference valid.
const std::vector<KeyCaption>& keyCaptions() {
    static const std::vector<KeyCaption> captions = {
        {Control::Left, {{{SDLK_a, "A"}, {SDLK_d, "D"}}, {{SDLK_LEFT, "←"}, {SDLK_RIGHT, "→"}}}},
        {Control::Jump, {{{SDLK_w, "W"}}, {{SDLK_UP, "↑"}}, {{SDLK_SPACE, "Space"}}}},
        {Control::Fire, {{{SDLK_j, "J"}}}},
        {Control::Grenade, {{{SDLK_k, "K"}}}},
        {Control::Heal, {{{SDLK_h, "H"}}}},
        {Control::Skill, {{{SDLK_l, "L"}}}},
        {Control::Switch, {{{SDLK_q, "Q"}}}},
        {Control::Pause, {{{SDLK_p, "P"}}}},
    };
    return captions;
}

std::string keyCaptionText(const KeyCaption& caption) {
    std::string text;
    for (const auto& keys : caption.alternatives) {
        // Up to two alternatives are joined with " or " at once; for more, commas are used and the
        // last one is replaced below.
        if (!text.empty())
            text += caption.alternatives.size() > 2 ? ", " : " or ";
        // Keys inside one alternative belong together: the entry for Left gives "A / D or ← / →".
        for (std::size_t i = 0; i < keys.size(); ++i)
            text += (i > 0 ? " / " : "") + std::string(keys[i].shown);
    }
    // Three or more alternatives read "W, ↑ or Space".
    if (caption.alternatives.size() > 2) {
        // For Jump the loop has built "W, ↑, Space"; the last ", " is two characters long and
        // becomes " or ". With more than two alternatives there is at least one comma, so rfind
        // finds it.
        const std::size_t last = text.rfind(", ");
        text.replace(last, 2, " or ");
    }
    return text;
}

void installKeyCaptions() {
    for (const KeyCaption& caption : keyCaptions()) {
        int button = -1;
        switch (caption.control) {
            case Control::Left:
                // The caption of Left names the keys of both directions, so Right has no entry in
                // the table.
                button = ControlButtons::kLeft;
                break;
            case Control::Jump:
                button = ControlButtons::kJump;
                break;
            case Control::Fire:
                button = ControlButtons::kFire;
                break;
            case Control::Grenade:
                button = ControlButtons::kGrenade;
                break;
            case Control::Heal:
                button = ControlButtons::kHeal;
                break;
            case Control::Skill:
                button = ControlButtons::kSkill;
                break;
            case Control::Switch:
                button = ControlButtons::kDialTurn;
                break;
            case Control::Pause:
                button = ControlButtons::kPause;
                break;
            default:
                break;
        }
        ControlButtons::SetKeyCaption(button, keyCaptionText(caption));
    }
}

// Back is returned like the others, but handle() treats it as a click and does not pass it to
// set().
std::optional<Control> controlForPadButton(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return Control::Left;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return Control::Right;
        case SDL_CONTROLLER_BUTTON_A:
            return Control::Jump;
        case SDL_CONTROLLER_BUTTON_X:
            return Control::Fire;
        case SDL_CONTROLLER_BUTTON_B:
            return Control::Grenade;
        case SDL_CONTROLLER_BUTTON_Y:
            return Control::Switch;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return Control::Heal;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return Control::Skill;
        case SDL_CONTROLLER_BUTTON_START:
            return Control::Pause;
        case SDL_CONTROLLER_BUTTON_BACK:
            return Control::Back;
        default:
            return std::nullopt;
    }
}

// The letters A, D and W are left out on purpose of the mapping: they are not focus keys, so
// handleFocus declines them and they go on to controlForKey.
std::optional<engine::FocusKey> focusKeyForKey(SDL_Keycode key) {
    switch (key) {
        case SDLK_UP:
            return engine::FocusKey::Up;
        case SDLK_DOWN:
            return engine::FocusKey::Down;
        case SDLK_LEFT:
            return engine::FocusKey::Left;
        case SDLK_RIGHT:
            return engine::FocusKey::Right;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
        case SDLK_SPACE:
            return engine::FocusKey::Press;
        default:
            return std::nullopt;
    }
}

// B has no entry because handleFocus deals with it as the back key before it asks here.
std::optional<engine::FocusKey> focusKeyForPadButton(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return engine::FocusKey::Up;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return engine::FocusKey::Down;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return engine::FocusKey::Left;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return engine::FocusKey::Right;
        case SDL_CONTROLLER_BUTTON_A:
            return engine::FocusKey::Press;
        default:
            return std::nullopt;
    }
}

DesktopInput::DesktopInput(VirtualControls& controls) : m_controls(controls) {}

DesktopInput::~DesktopInput() {
    // Each pad in the map was opened by handle() and not yet closed, since a removed pad is taken
    // out of the map when it is closed.
    for (auto& [id, pad] : m_pads) SDL_GameControllerClose(pad);
}

void DesktopInput::set(Control control, bool held) {
    // The flag lets through changes only. Stick motion sends many events for one push, and without
    // this test each of them would hold the control again and reach the listener.
    bool& down = m_down[static_cast<int>(control)];
    if (down == held && control != Control::Back)
        return;
    down = held && control != Control::Back;  // the back key is a click, never held
    if (held) {
        m_controls.hold(control);
    } else {
        m_controls.release(control);
    }
    // The listener is told after VirtualControls, and just for calls that got past the test above,
    // so a recording holds one line per press and one per release.
    if (m_listener)
        m_listener(control, held);
}

void DesktopInput::releaseAll() {
    for (int i = 0; i < static_cast<int>(Control::Count); ++i) {
        // Going through set() clears the flag and tells the listener, so a recording gets a
        // release for each hold that was open.
        if (m_down[i])
            set(static_cast<Control>(i), false);
    }
    // The script and the bot act on the same VirtualControls; holds that m_down does not know
    // about are let go here.
    m_controls.releaseAll();
}

// A value of -20000 holds the negative control and releases the positive one; 5000 lies in the
// dead zone and releases both. Crossing from one side to the other lets go of the first direction
// by itself.
void DesktopInput::axis(int value, Control negative, Control positive) {
    set(negative, value < -kStickDeadZone);
    set(positive, value > kStickDeadZone);
}

bool DesktopInput::handleTyping(const SDL_Event& event) {
    if (!engine::TextField::attachedField())
        return false;
    // SDL delivers the composed characters in this event, separately from the key events, so the
    // key events below supply just Backspace and Enter.
    if (event.type == SDL_TEXTINPUT) {
        engine::TextField::deliverText(event.text.text);
        return true;
    }
    // Gamepad events are not typing and continue to the menus and the controls even while a field
    // is attached.
    if (event.type != SDL_KEYDOWN && event.type != SDL_KEYUP)
        return false;
    if (event.key.keysym.sym == SDLK_ESCAPE)
        return false;  // the back key still works
    if (event.type == SDL_KEYDOWN) {
        switch (event.key.keysym.sym) {
            case SDLK_BACKSPACE:
                engine::TextField::deliverBackspace();
                break;
            case SDLK_RETURN:
            case SDLK_KP_ENTER:
                engine::TextField::deliverEnter();
                break;
            default:
                break;
        }
    }
    return true;  // while typing, keys are text, not controls
}

void DesktopInput::focusKey(engine::FocusKey key) {
    // The focus moves or presses first, and then the listener hears which key did it.
    engine::MenuFocus::shared().key(key);
    if (m_focusListener)
        m_focusListener(key);
}

bool DesktopInput::handleFocus(const SDL_Event& event) {
    // Without a hook no menu is assumed to be in front, and the event goes on to the game's
    // controls.
    if (!m_menusInFront || !m_menusInFront())
        return false;
    if (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) {
        auto key = focusKeyForKey(event.key.keysym.sym);
        if (!key)
            return false;
        // A held arrow moves on with the key's repeat; a held Enter presses once.
        if (event.type == SDL_KEYDOWN && (!event.key.repeat || *key != engine::FocusKey::Press))
            focusKey(*key);
        // Key releases and the ignored repeats of Enter or Space are consumed too; otherwise Space
        // would go on to controlForKey and count as Jump.
        return true;
    }
    if (event.type == SDL_CONTROLLERBUTTONDOWN || event.type == SDL_CONTROLLERBUTTONUP) {
        const bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
        // In menus B means back, not Grenade. It calls the Director directly and skips set(),
        // since a click has no held state; its release is consumed without effect.
        if (event.cbutton.button == SDL_CONTROLLER_BUTTON_B) {
            if (down) {
                engine::Director::getInstance().backKeyClicked();
                if (m_listener)
                    m_listener(Control::Back, true);
            }
            return true;
        }
        auto key = focusKeyForPadButton(event.cbutton.button);
        if (!key)
            return false;
        if (down)
            focusKey(*key);
        return true;
    }
    return false;
}

bool DesktopInput::handle(const SDL_Event& event) {
    if (handleTyping(event))
        return true;
    if (handleFocus(event))
        return true;
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            auto control = controlForKey(event.key.keysym.sym);
            if (!control)
                return false;
            // A repeat of a held key is still consumed, but it changes nothing.
            if (!event.key.repeat)
                set(*control, event.type == SDL_KEYDOWN);
            return true;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // Here cdevice.which is a device index, while the removal event carries an instance
            // id. The map is therefore keyed by the instance id of the opened pad, so that the
            // removal can find it.
            if (SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which)) {
                m_pads[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
            }
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (auto it = m_pads.find(event.cdevice.which); it != m_pads.end()) {
                SDL_GameControllerClose(it->second);
                m_pads.erase(it);
                // m_down does not record which device pressed a control, so losing a pad lets go
                // of them all; otherwise a button held at that moment would stay down with no
                // release event to come.
                releaseAll();
            }
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            auto control = controlForPadButton(event.cbutton.button);
            if (!control)
                return false;
            bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
            if (*control == Control::Back) {
                if (down)
                    engine::Director::getInstance().backKeyClicked();
                if (down && m_listener)
                    m_listener(Control::Back, true);
            } else {
                set(*control, down);
            }
            return true;
        }
        case SDL_CONTROLLERAXISMOTION:
            // Movements of the other axes are consumed but do nothing.
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
                axis(event.caxis.value, Control::Left, Control::Right);
            return true;
        default:
            return false;
    }
}

}  // namespace qorvaden
