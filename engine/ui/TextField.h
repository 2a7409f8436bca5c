#pragma once
// A text label the player types into. Attaching it opens the keyboard (SDL text input on the
// desktop); detaching closes it. Only one field is attached at a time.
//
// The keyboard edits a line, as a phone's input box does: the line starts as the field's text,
// typed text and Backspace change it and it is shown in the field with a caret; Enter closes the
// keyboard and hands the whole line to the field as the inserted text. The delegate is asked
// first and may handle the insertion itself (then the field adds nothing); otherwise the line
// becomes the field's text. Detaching without Enter drops the line.
//
// The host forwards keyboard input through the static entry points (deliverText, deliverBackspace,
// deliverEnter); they act on the attached field and do nothing when none is attached.

#include <string>
#include <string_view>

#include "engine/ui/TextLabel.h"

namespace engine {

class TextField;

class TextFieldDelegate {
public:
    virtual ~TextFieldDelegate() = default;
    // Return true to keep the keyboard closed.
    virtual bool onTextFieldAttachWithIME(TextField*) { return false; }
    // Return true to keep the keyboard open.
    virtual bool onTextFieldDetachWithIME(TextField*) { return false; }
    // The typed line, before the field takes it. Return true when handled: the field adds nothing.
    virtual bool onTextFieldInsertText(TextField*, const std::string&) { return false; }
    // Backspace is about to remove `removed` from the line; return true to keep it.
    virtual bool onTextFieldDeleteBackward(TextField*, const std::string& /*removed*/) {
        return false;
    }
};

class TextField : public TextLabel {
public:
    static constexpr Color3B kDefaultPlaceholderColor{170, 170, 170};

    TextField();
    ~TextField() override;
    static TextField* create(std::string_view placeholder, std::string_view fontName,
                             float fontSize);
    static TextField* create(std::string_view placeholder, std::string_view fontName,
                             float fontSize, Size dimensions, TextHAlignment hAlign,
                             TextVAlignment vAlign = TextVAlignment::Top);

    // Opens the keyboard on this field; false when the delegate refused. Detaches another field.
    bool attachWithIME();
    bool detachWithIME();
    bool isAttached() const { return s_attached == this; }

    void setPlaceholder(std::string_view text);
    const std::string& getPlaceholder() const { return m_placeholder; }
    void setPlaceholderColor(Color3B color);
    // The field's text (what the player committed or the game set); the line being typed while
    // attached is getEditingLine().
    void setString(std::string_view text) override;
    const std::string& getEditingLine() const { return m_line; }

    // The delegate is not retained: it must outlive the field or be cleared first.
    void setDelegate(TextFieldDelegate* delegate) { m_delegate = delegate; }
    TextFieldDelegate* getDelegate() const { return m_delegate; }

    void onExit() override;

    // --- keyboard entry points (the host calls these) -------------------------------------
    static TextField* attachedField() { return s_attached; }
    static void deliverText(std::string_view text);
    static void deliverBackspace();
    static void deliverEnter();

protected:
    std::string displayedText() const override;
    Color3B glyphColor() const override;

private:
    void closeKeyboard();
    void insertText(std::string_view text);
    void deleteBackward();
    void commitLine();

    static TextField* s_attached;

    std::string m_placeholder;
    Color3B m_placeholderColor = kDefaultPlaceholderColor;
    std::string m_line;
    TextFieldDelegate* m_delegate = nullptr;
};

}  // namespace engine
