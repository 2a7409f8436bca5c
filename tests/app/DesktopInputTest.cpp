// The desktop's keys and gamepad on the menus: the arrows, Enter, Space and the pad move and
// press the menus' focus while menus are in front, and stay the hero's controls otherwise.

#include "app/qorvaden/DesktopInput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "classes/ControlButtons.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuFocus.h"
#include "engine/ui/MenuItem.h"

namespace {

using qorvaden::Control;
using qorvaden::DesktopInput;
using qorvaden::VirtualControls;

// Builds the event by hand with just its type and key symbol, so the tests need neither a window
// nor SDL's event queue.
SDL_Event keyEvent(SDL_Keycode key, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = key;
    return e;
}

// The same for a gamepad button; no controller has to be opened.
SDL_Event padEvent(Uint8 button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.button = button;
    return e;
}

// Tests the bare mapping from key or button to focus key. It takes no account of whether menus are
// in front; that choice is made in DesktopInput::handle and is tested with the fixture below.
TEST(DesktopFocusKeys, TheKeysAndPadButtonsOfTheMenus) {
    struct KeyCase {
        SDL_Keycode key;
        std::optional<engine::FocusKey> focus;
    };
    // The last two rows are keys that must not move or press the focus: the mapping answers
    // nullopt for them.
    const KeyCase keys[] = {
        {SDLK_UP, engine::FocusKey::Up},
        {SDLK_DOWN, engine::FocusKey::Down},
        {SDLK_LEFT, engine::FocusKey::Left},
        {SDLK_RIGHT, engine::FocusKey::Right},
        {SDLK_RETURN, engine::FocusKey::Press},
        {SDLK_KP_ENTER, engine::FocusKey::Press},
        {SDLK_SPACE, engine::FocusKey::Press},
        {SDLK_j, std::nullopt},
        {SDLK_ESCAPE, std::nullopt},
    };
    for (const KeyCase& c : keys) EXPECT_EQ(qorvaden::focusKeyForKey(c.key), c.focus) << c.key;
    struct PadCase {
        Uint8 button;
        std::optional<engine::FocusKey> focus;
    };
    const PadCase pads[] = {
        {SDL_CONTROLLER_BUTTON_DPAD_UP, engine::FocusKey::Up},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, engine::FocusKey::Down},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, engine::FocusKey::Left},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, engine::FocusKey::Right},
        {SDL_CONTROLLER_BUTTON_A, engine::FocusKey::Press},
        {SDL_CONTROLLER_BUTTON_X, std::nullopt},
    };
    for (const PadCase& c : pads)
        EXPECT_EQ(qorvaden::focusKeyForPadButton(c.button), c.focus) << int(c.button);
}

// A running scene with two menu items side by side, a on the left and b on the right, and a
// DesktopInput hooked up to them. Each item appends its letter to `pressed` when activated, so
// that string shows both which items were pressed and in what order.
class DesktopFocus : public ::testing::Test {
protected:
    void SetUp() override {
        // The director and the menu focus are shared by the whole process, so what an earlier test
        // left in them is cleared before the scene is built.
        engine::Director::getInstance().reset();
        engine::MenuFocus::shared().reset();
        engine::Scene* scene = engine::Scene::create();
        engine::MenuItem* a = engine::MenuItem::create([this](engine::Node*) { pressed += "a"; });
        engine::MenuItem* b = engine::MenuItem::create([this](engine::Node*) { pressed += "b"; });
        for (engine::MenuItem* item : {a, b}) item->setContentSize({100, 40});
        a->setPosition(200, 240);
        b->setPosition(600, 240);
        scene->addChild(engine::Menu::create({a, b}));
        engine::Director::getInstance().runWithScene(scene);
        engine::Director::getInstance().mainLoop();
        // The first hook reads menusInFront whenever it is asked, so a test can switch from menus
        // to play after SetUp. The second only counts the focus keys it is told of.
        input.setFocusHooks([this] { return menusInFront; }, [this](engine::FocusKey) { ++heard; });
    }
    void TearDown() override {
        // The focus is cleared first, while the scene that holds the items is still there.
        engine::MenuFocus::shared().reset();
        engine::Director::getInstance().reset();
    }

    VirtualControls controls;
    // Works on `controls` by reference, so it must stay declared after it: members are built in
    // the order of their declaration and destroyed in reverse.
    DesktopInput input{controls};
    bool menusInFront = true;
    int heard = 0;
    std::string pressed;
};

TEST_F(DesktopFocus, OnMenusTheKeysMoveAndPressTheFocus) {
    // Two Rights leave the focus on b and Enter presses it; Left goes back to a and Space presses
    // that, which gives "ba". The releases must be taken too, but they neither press again nor
    // count in `heard`, hence 5 and not 10.
    for (SDL_Keycode key : {SDLK_RIGHT, SDLK_RIGHT, SDLK_RETURN, SDLK_LEFT, SDLK_SPACE}) {
        EXPECT_TRUE(input.handle(keyEvent(key, true)));
        EXPECT_TRUE(input.handle(keyEvent(key, false)));
    }
    EXPECT_EQ(pressed, "ba");
    EXPECT_EQ(heard, 5) << "each key is told for --record";
    EXPECT_FALSE(controls.isWanted(Control::Right)) << "no hero control was held";
    EXPECT_FALSE(controls.isWanted(Control::Jump));

    // The pad carries on from the focus the keys left on a: right moves to b and A presses it,
    // adding the last "b".
    input.handle(padEvent(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true));
    input.handle(padEvent(SDL_CONTROLLER_BUTTON_A, true));
    EXPECT_EQ(pressed, "bab");
}

TEST_F(DesktopFocus, DuringPlayTheSameKeysAreTheHerosControls) {
    menusInFront = false;
    EXPECT_TRUE(input.handle(keyEvent(SDLK_RIGHT, true)));
    EXPECT_TRUE(controls.isWanted(Control::Right));
    EXPECT_TRUE(input.handle(keyEvent(SDLK_SPACE, true)));
    EXPECT_TRUE(controls.isWanted(Control::Jump));
    // The keys went to the controls alone: the focus hook was not told and no item gained the
    // focus.
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(engine::MenuFocus::shared().focused(), nullptr);
    EXPECT_EQ(pressed, "");
}

// The tutorial's overlays name the keys that really press their control: every key a caption
// names is read as that control (both directions for the run caption), every control key is
// named, and the level gets the captions as the overlays ask for them.
TEST(DesktopKeyCaptions, TheOverlaysNameTheKeysThatPressTheControl) {
    int named = 0;
    for (const qorvaden::KeyCaption& caption : qorvaden::keyCaptions()) {
        // An alternative is a group of keys shown together. The run caption has two of them, A / D
        // and the arrows, each with a left and a right key.
        for (const auto& keys : caption.alternatives) {
            for (const qorvaden::KeyCaptionPart& part : keys) {
                std::optional<Control> control = qorvaden::controlForKey(part.key);
                ASSERT_TRUE(control.has_value()) << part.shown;
                // Only the run caption, filed under Left, may also name keys of Right. For the
                // other captions the key's control must be the caption's own.
                const Control expected =
                    caption.control == Control::Left && *control == Control::Right
                        ? Control::Right
                        : caption.control;
                EXPECT_EQ(*control, expected) << part.shown;
                EXPECT_NE(qorvaden::keyCaptionText(caption).find(part.shown), std::string::npos);
                ++named;
            }
        }
    }
    int controlKeys = 0;
    // SDL's codes for character keys are their ASCII values, so 0 to 127 covers letters and Space.
    // The arrows have codes far above that range and are added by the next loop.
    for (SDL_Keycode key = 0; key < 128; ++key)
        controlKeys += qorvaden::controlForKey(key).has_value() ? 1 : 0;
    for (SDL_Keycode key : {SDLK_LEFT, SDLK_RIGHT, SDLK_UP, SDLK_DOWN})
        controlKeys += qorvaden::controlForKey(key).has_value() ? 1 : 0;
    // Each named key was found to be a control key above, so equal counts mean that no control key
    // is left without a caption. A new key binding therefore needs its caption as well.
    EXPECT_EQ(named, controlKeys);

    struct Shown {
        int button;
        const char* text;
    };
    qorvaden::installKeyCaptions();
    for (const Shown& s :
         {Shown{ControlButtons::kLeft, "A / D or ← / →"},
          Shown{ControlButtons::kJump, "W, ↑ or Space"}, Shown{ControlButtons::kFire, "J"},
          Shown{ControlButtons::kGrenade, "K"}, Shown{ControlButtons::kSkill, "L"},
          Shown{ControlButtons::kDialTurn, "Q"}, Shown{ControlButtons::kPause, "P"}}) {
        EXPECT_EQ(ControlButtons::KeyCaption(s.button), s.text);
        // The captions are static state of ControlButtons; each is overwritten once checked so
        // that it does not reach later tests in the same process.
        ControlButtons::SetKeyCaption(s.button, "");
    }
}

}  // namespace
