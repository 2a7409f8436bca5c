/*
 * Turns keyboard events into edits of a working line kept apart from the field's text. Attaching
 * copies the text into that line, the static deliver functions route input to the one attached
 * field, and Enter copies the line out, closes the keyboard and stores it unless the delegate
 * handles it. Each change ends in a refresh, which asks displayedText and glyphColor what to draw,
 * so the state they read must be set before it.
 */
#include "engine/ui/TextField.h"

#include <SDL.h>

namespace engine {
namespace {

constexpr const char* kCaret = "|";

// The keyboard only exists where SDL's video runs (the desktop host); headless runs edit the line
// all the same.
void startTextInput() {
    if (SDL_WasInit(SDL_INIT_VIDEO))
        SDL_StartTextInput();
}

void stopTextInput() {
    if (SDL_WasInit(SDL_INIT_VIDEO))
        SDL_StopTextInput();
}

// Where the last UTF-8 character of `text` starts.
std::size_t lastCharacterStart(const std::string& text) {
    // Steps back over UTF-8 continuation bytes (10xxxxxx) to a lead or ASCII byte. For 'a'
    // followed by C3 A9, i goes 3, 2 (A9, continue), 1 (C3, stop), so 1 is returned. Empty text
    // gives 0.
    std::size_t i = text.size();
    while (i > 0) {
        --i;
        if ((static_cast<unsigned char>(text[i]) & 0xc0) != 0x80)
            break;
    }
    return i;
}

}  // namespace

// A plain pointer that holds no reference, so the destructor and onExit clear it before it can
// dangle.
TextField* TextField::s_attached = nullptr;

TextField::TextField() = default;

TextField::~TextField() {
    if (s_attached == this) {
        s_attached = nullptr;
        stopTextInput();
    }
}

TextField* TextField::create(std::string_view placeholder, std::string_view fontName,
                             float fontSize) {
    return create(placeholder, fontName, fontSize, Size(), TextHAlignment::Left,
                  TextVAlignment::Top);
}

TextField* TextField::create(std::string_view placeholder, std::string_view fontName,
                             float fontSize, Size dimensions, TextHAlignment hAlign,
                             TextVAlignment vAlign) {
    TextField* field = makeAutoreleased<TextField>();
    // Set before setStyle, whose refresh already draws the placeholder.
    field->m_placeholder = placeholder;
    field->setStyle(fontName, fontSize, dimensions, hAlign, vAlign);
    return field;
}

bool TextField::attachWithIME() {
    if (isAttached())
        return true;
    // This field's delegate is asked before the other field is detached, so a refusal here leaves
    // that one attached.
    if (m_delegate && m_delegate->onTextFieldAttachWithIME(this))
        return false;
    if (s_attached && !s_attached->detachWithIME())
        return false;
    s_attached = this;
    // Must precede refresh, which shows m_line once s_attached points here.
    m_line = m_text;
    startTextInput();
    refresh();
    return true;
}

bool TextField::detachWithIME() {
    if (!isAttached())
        return true;
    if (m_delegate && m_delegate->onTextFieldDetachWithIME(this))
        return false;
    closeKeyboard();
    return true;
}

void TextField::closeKeyboard() {
    // Cleared before refresh so that the text or placeholder is drawn instead of the line and
    // caret.
    s_attached = nullptr;
    m_line.clear();
    stopTextInput();
    refresh();
}

void TextField::onExit() {
    // A field off the stage cannot be typed into; the delegate is not asked.
    if (isAttached())
        closeKeyboard();
    TextLabel::onExit();
}

void TextField::setPlaceholder(std::string_view text) {
    m_placeholder = text;
    refresh();
}

void TextField::setPlaceholderColor(Color3B color) {
    m_placeholderColor = color;
    refresh();
}

// While attached this leaves m_line alone: the display stays the same, and an unhandled Enter
// replaces the text set here.
void TextField::setString(std::string_view text) {
    m_text = text;
    refresh();
}

std::string TextField::displayedText() const {
    if (isAttached())
        return m_line + kCaret;
    return m_text.empty() ? m_placeholder : m_text;
}

Color3B TextField::glyphColor() const {
    return !isAttached() && m_text.empty() ? m_placeholderColor : Color3B::white();
}

void TextField::insertText(std::string_view text) {
    bool changed = false;
    for (char c : text) {
        // The cast keeps UTF-8 bytes from 0x80 up, which a signed char would make negative and so
        // drop. "a\tb" adds "ab".
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            continue;  // control keys are not text
        m_line += c;
        changed = true;
    }
    if (changed)
        refresh();
}

void TextField::deleteBackward() {
    if (m_line.empty())
        return;
    std::size_t start = lastCharacterStart(m_line);
    if (m_delegate && m_delegate->onTextFieldDeleteBackward(this, m_line.substr(start)))
        return;
    m_line.erase(start);
    refresh();
}

void TextField::commitLine() {
    RefPtr<TextField> keep(this);  // the delegate may remove the field from the tree
    // Copied first because closeKeyboard clears m_line.
    std::string line = m_line;
    closeKeyboard();
    if (m_delegate && m_delegate->onTextFieldInsertText(this, line))
        return;
    setString(line);
}

void TextField::deliverText(std::string_view text) {
    if (s_attached)
        s_attached->insertText(text);
}

void TextField::deliverBackspace() {
    if (s_attached)
        s_attached->deleteBackward();
}

void TextField::deliverEnter() {
    if (s_attached)
        s_attached->commitLine();
}

}  // namespace engine
