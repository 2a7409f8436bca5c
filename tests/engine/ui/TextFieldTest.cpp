/*
 * Drives text fields the way a keyboard does: a field is attached, then static entry points
 * deliver text, backspaces and Enter to whichever field is attached. Typing changes a separate
 * editing line; Enter offers that line to the delegate, makes it the field's text if the delegate
 * does not handle it, and detaches the field. At most one field is attached, and that state is
 * shared by the whole program, so typing without attaching first has no effect.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/TextField.h"

using namespace engine;
using namespace uitest;

namespace {

class TextFieldTest : public UiTest {
protected:
    // The field is a child of the test's scene, which lets it take part in frames and lets a test
    // remove it from the stage.
    TextField* field(const char* placeholder = "Your Name") {
        TextField* f = TextField::create(placeholder, "Thonburi", 36);
        scene->addChild(f);
        return f;
    }
};

// A name field's owner: takes every typed line itself, as a screen that checks names does.
class Owner : public TextFieldDelegate {
public:
    // True means no here: the field then stays detached.
    bool onTextFieldAttachWithIME(TextField*) override { return refuseKeyboard; }
    // Gets the whole line at Enter, not single keys. Returning true tells the field to add nothing
    // itself. The limit counts bytes: "Kimberly" has 8, so the field gets "old".
    bool onTextFieldInsertText(TextField* sender, const std::string& text) override {
        inserted.push_back(text);
        if (!handle)
            return false;
        sender->setString(text.size() <= 6 ? text : "old");
        return true;
    }
    // Returning false lets the field go on with the deletion; this only records what is removed.
    bool onTextFieldDeleteBackward(TextField*, const std::string& removed) override {
        deleted.push_back(removed);
        return false;
    }
    bool handle = true;
    bool refuseKeyboard = false;
    std::vector<std::string> inserted;
    std::vector<std::string> deleted;
};

TEST_F(TextFieldTest, TypingEditsALineThatEnterCommits) {
    TextField* f = field();
    f->setString("Ann");
    ASSERT_TRUE(f->attachWithIME());
    EXPECT_EQ(TextField::attachedField(), f);
    EXPECT_EQ(f->getEditingLine(), "Ann") << "the keyboard starts from the field's text";

    // "Ann" grows to "Anne", two backspaces leave "An", and "dy" without its tab makes "Andy".
    TextField::deliverText("e");
    TextField::deliverBackspace();
    TextField::deliverBackspace();
    TextField::deliverText("\tdy");  // control characters are not text
    EXPECT_EQ(f->getEditingLine(), "Andy");
    EXPECT_EQ(f->getString(), "Ann") << "nothing is committed before Enter";

    TextField::deliverEnter();
    EXPECT_EQ(f->getString(), "Andy");
    EXPECT_FALSE(f->isAttached());
    EXPECT_EQ(TextField::attachedField(), nullptr);

    // With no field attached the keyboard entry points do nothing.
    TextField::deliverText("zz");
    TextField::deliverEnter();
    EXPECT_EQ(f->getString(), "Andy");
}

TEST_F(TextFieldTest, BackspaceRemovesWholeCharactersAndStopsAtTheStart) {
    Owner owner;
    TextField* f = field();
    f->setDelegate(&owner);
    f->attachWithIME();
    TextField::deliverText("n\xc3\xa9");  // "né"
    TextField::deliverBackspace();
    EXPECT_EQ(f->getEditingLine(), "n");
    TextField::deliverBackspace();
    TextField::deliverBackspace();  // nothing left to delete
    EXPECT_EQ(f->getEditingLine(), "");
    // The two bytes of the accented letter arrive as one entry, and the backspace on the empty
    // line reports nothing.
    EXPECT_EQ(owner.deleted, (std::vector<std::string>{"\xc3\xa9", "n"}));
}

TEST_F(TextFieldTest, DelegateThatHandlesTheInsertionKeepsTheFieldFromAddingIt) {
    Owner owner;
    TextField* f = field();
    f->setString("Kim");
    f->setDelegate(&owner);

    f->attachWithIME();
    TextField::deliverText("berly");
    TextField::deliverEnter();
    EXPECT_EQ(owner.inserted, (std::vector<std::string>{"Kimberly"}));
    EXPECT_EQ(f->getString(), "old") << "the delegate decided, the field added nothing";

    owner.handle = false;
    // Enter detached the field, so it has to be attached again; the line now starts from "old".
    f->attachWithIME();
    TextField::deliverText("!");
    TextField::deliverEnter();
    EXPECT_EQ(f->getString(), "old!") << "an unhandled line becomes the text";
}

TEST_F(TextFieldTest, DelegateMayKeepTheKeyboardClosed) {
    Owner owner;
    owner.refuseKeyboard = true;
    TextField* f = field();
    f->setDelegate(&owner);
    EXPECT_FALSE(f->attachWithIME());
    EXPECT_FALSE(f->isAttached());
}

TEST_F(TextFieldTest, OneFieldAtATimeAndLeavingTheStageDetaches) {
    TextField* a = field();
    TextField* b = field();
    a->attachWithIME();
    TextField::deliverText("typed");
    b->attachWithIME();
    EXPECT_FALSE(a->isAttached());
    EXPECT_EQ(a->getString(), "") << "detaching without Enter drops the line";
    EXPECT_TRUE(b->isAttached());

    b->removeFromParent();
    frames(1);  // b is gone; the entry points must not reach it
    EXPECT_EQ(TextField::attachedField(), nullptr);
    TextField::deliverText("x");
}

TEST_F(TextFieldTest, EmptyFieldShowsItsPlaceholderInThePlaceholderColour) {
    TextField* f = field("Your Name");
    // This reference belongs to the texture shown now, so the checks after setString fetch the
    // texture again.
    const Image& shown = f->getTexture()->image();
    ASSERT_GT(shown.width(), 0);
    bool found = false;
    for (int y = 0; y < shown.height() && !found; ++y)
        for (int x = 0; x < shown.width() && !found; ++x)
            if (shown.pixel(x, y).a > 0) {
                // Only the colour is compared, since alpha varies along smoothed letter edges. One
                // visible pixel is enough, and found ends both loops.
                EXPECT_EQ(shown.pixel(x, y).rgb(), TextField::kDefaultPlaceholderColor);
                found = true;
            }
    EXPECT_TRUE(found);
    float placeholderWidth = f->getContentSize().width;
    f->setString("A");
    EXPECT_LT(f->getContentSize().width, placeholderWidth);
    EXPECT_EQ(f->getTexture()
                  ->image()
                  .pixel(f->getTexture()->pixelsWide() / 2, f->getTexture()->pixelsHigh() / 2)
                  .rgb(),
              Color3B::white());
}

TEST_F(TextFieldTest, AttachingOpensSdlTextInputAndDetachingClosesIt) {
    // The last argument, 0, keeps a driver already chosen in the environment; the dummy one needs
    // no display.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    // SDL can start text input by itself when video starts, so it is stopped first; otherwise the
    // check after attaching would prove nothing.
    SDL_StopTextInput();
    TextField* f = field();
    f->attachWithIME();
    EXPECT_TRUE(SDL_IsTextInputActive());
    f->detachWithIME();
    EXPECT_FALSE(SDL_IsTextInputActive());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
