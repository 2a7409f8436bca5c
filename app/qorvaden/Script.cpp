/*
 * Translates between script text and ScriptCommand values, in both directions. parseScript()
 * strips comments, splits each line into words and hands them to parseWords(), which picks the
 * kind by the first word and checks the arguments; the first bad line stops the parse and leaves
 * no commands. formatCommand() goes the other way and has to use the same words in the same order,
 * so a change to one side needs the matching change in the other. The checks here matter later as
 * well: the runner dereferences control names and picks branches without testing the text again.
 */
#include "app/qorvaden/Script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string_view>

#include "app/qorvaden/VirtualControls.h"

namespace qorvaden {

// Case matters and only these five words match; "back" and "pause" are keys of the script too, but
// isKeyName() adds them since they are not focus keys.
std::optional<engine::FocusKey> focusKeyFromName(const std::string& name) {
    if (name == "up")
        return engine::FocusKey::Up;
    if (name == "down")
        return engine::FocusKey::Down;
    if (name == "left")
        return engine::FocusKey::Left;
    if (name == "right")
        return engine::FocusKey::Right;
    if (name == "enter")
        return engine::FocusKey::Press;
    return std::nullopt;
}

const char* focusKeyName(engine::FocusKey key) {
    switch (key) {
        case engine::FocusKey::Up:
            return "up";
        case engine::FocusKey::Down:
            return "down";
        case engine::FocusKey::Left:
            return "left";
        case engine::FocusKey::Right:
            return "right";
        case engine::FocusKey::Press:
            return "enter";
    }
    // Reached only by a value outside the enumerators; the switch has no default, so that a
    // compiler can warn about a new key.
    return "enter";
}

namespace {

using Kind = ScriptCommand::Kind;

// The whole word must be a number: "12x" stops at the x and is refused, as are "+5", an empty word
// and a value too big for int. A minus sign passes, so callers check the range themselves.
bool toInt(const std::string& s, int& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

// Points on the screen: "nan" and "inf" read as numbers but name no place a finger can touch.
bool toFloat(const std::string& s, float& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size() && std::isfinite(out);
}

// Runs of blanks separate words and there is no quoting, so a path, typed text or profile value
// cannot contain a space.
std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

bool isKeyName(const std::string& name) {
    return name == "back" || name == "pause" || focusKeyFromName(name).has_value();
}

bool isControl(const std::string& name) {
    return controlFromName(name).has_value();
}

// Parses one line's words into `c`; returns an error text, empty when fine.
std::string parseWords(const std::vector<std::string>& w, ScriptCommand& c) {
    // The caller must pass at least one word. On an error `c` may be half filled and has to be
    // thrown away.
    const std::string& verb = w[0];
    const std::size_t n = w.size();
    if (verb == "frames") {
        c.kind = Kind::Frames;
        // The word count is tested first here and in the other branches, because the || then stops
        // before an index past the end of `w` is read. Zero frames is allowed and runs no step.
        if (n != 2 || !toInt(w[1], c.count) || c.count < 0)
            return "frames needs a count";
    } else if (verb == "down" || verb == "move" || verb == "up") {
        c.kind = verb == "down" ? Kind::Down : verb == "move" ? Kind::Move : Kind::Up;
        // The finger id travels in `count`; zero and negative ids are refused.
        if (n != 4 || !toInt(w[1], c.count) || c.count <= 0 || !toFloat(w[2], c.x) ||
            !toFloat(w[3], c.y)) {
            return verb + " needs a finger id above 0 and a point X Y";
        }
    } else if (verb == "tap") {
        c.kind = Kind::Tap;
        if (n != 3 || !toFloat(w[1], c.x) || !toFloat(w[2], c.y))
            return "tap needs a point X Y";
    } else if (verb == "key") {
        c.kind = Kind::Key;
        if (n != 2 || !isKeyName(w[1]))
            return "key takes back, pause, up, down, left, right or enter";
        c.text = w[1];
    } else if (verb == "type") {
        c.kind = Kind::Type;
        if (n != 2)
            return "type needs one word";
        c.text = w[1];
    } else if (verb == "hold" || verb == "release" || verb == "press") {
        c.kind = verb == "hold" ? Kind::Hold : verb == "release" ? Kind::Release : Kind::Press;
        if (n != 2 || !isControl(w[1]))
            return verb + " needs a control name";
        c.text = w[1];
    } else if (verb == "level") {
        c.kind = Kind::Level;
        // Without a third word `extra` keeps its default 0, the difficulty named in the format.
        // Neither number is checked for range here.
        if (n < 2 || n > 3 || !toInt(w[1], c.count) || (n == 3 && !toInt(w[2], c.extra))) {
            return "level needs a number and an optional difficulty";
        }
    } else if (verb == "dump" || verb == "screenshot") {
        c.kind = verb == "dump" ? Kind::Dump : Kind::Screenshot;
        if (n != 2)
            return verb + " needs a path";
        c.text = w[1];
    } else if (verb == "profile") {
        c.kind = Kind::ProfileSet;
        if (n != 4 || w[1] != "set")
            return "profile set needs a key and a value";
        c.text = w[2];
        c.value = w[3];
    } else if (verb == "expect") {
        c.kind = Kind::Expect;
        static const std::vector<std::string> ops = {"==", "!=", "<", "<=", ">", ">="};
        // Only the operator is checked. Whether the field exists or the value fits its type shows
        // when the command runs.
        if (n != 4 || std::find(ops.begin(), ops.end(), w[2]) == ops.end()) {
            return "expect needs a field, an operator (== != < <= > >=) and a value";
        }
        c.text = w[1];
        c.op = w[2];
        c.value = w[3];
    } else if (verb == "spawn") {
        c.kind = Kind::Spawn;
        if (n != 4 || !toInt(w[1], c.count) || c.count < 0 || c.count > 17 || !toFloat(w[2], c.x) ||
            !toFloat(w[3], c.y)) {
            return "spawn needs a monster kind 0..17 and a map point X Y";
        }
    } else if (verb == "wait") {
        c.kind = Kind::Wait;
        static const std::vector<std::string> ops = {"==", "!=", "<", "<=", ">", ">="};
        // The step limit must be at least 1 and goes into `count`, while the expected value stays
        // text, since its type depends on the field.
        if (n != 5 || std::find(ops.begin(), ops.end(), w[2]) == ops.end() ||
            !toInt(w[4], c.count) || c.count <= 0) {
            return "wait needs a field, an operator (== != < <= > >=), a value and the most steps";
        }
        c.text = w[1];
        c.op = w[2];
        c.value = w[3];
    } else if (verb == "bot") {
        c.kind = Kind::Bot;
        if (n != 2 || (w[1] != "on" && w[1] != "off"))
            return "bot needs on or off";
        c.count = w[1] == "on" ? 1 : 0;
    } else {
        return "unknown command " + excerpt(verb);
    }
    return {};
}

}  // namespace

// Either all commands come back, or none together with errorLine and error; callers can tell by
// errorLine, which is 0 on success. An empty text gives an empty script without an error.
ParsedScript parseScript(const std::string& text) {
    ParsedScript script;
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";  // editors on some systems write it
    std::istringstream in(text.compare(0, kByteOrderMark.size(), kByteOrderMark) == 0
                              ? text.substr(kByteOrderMark.size())
                              : text);
    std::string line;
    // Blank and comment lines count too, so the number matches what an editor shows.
    for (int number = 1; std::getline(in, line); ++number) {
        // Cuts at the first '#' anywhere in the line, even inside a word: `type a#b` types "a".
        if (auto hash = line.find('#'); hash != std::string::npos)
            line.erase(hash);
        std::vector<std::string> w = words(line);
        if (w.empty())
            continue;
        ScriptCommand c;
        c.line = number;
        std::string error = parseWords(w, c);
        if (!error.empty()) {
            script.errorLine = number;
            script.error = error;
            // Drops the good lines before the error as well, so a broken script is never run
            // halfway.
            script.commands.clear();
            return script;
        }
        script.commands.push_back(c);
    }
    return script;
}

std::string excerpt(const std::string& text, std::size_t limit) {
    if (text.size() <= limit)
        return text;
    std::size_t cut = limit;
    // In UTF-8 the bytes after a character's first look like 10xxxxxx. If the first byte to be
    // dropped is one of them, the cut falls inside a character and moves back to its start: with
    // limit 40 and a two-byte character at bytes 39 and 40, the cut goes to 39. The dots come on
    // top of the limit.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;  // not inside a character
    return text.substr(0, cut) + "...";
}

std::string formatCommand(const ScriptCommand& c) {
    char buf[64];
    // All points share one buffer, so each result is copied into a string before the next call
    // overwrites it.
    auto point = [&](float x, float y) {
        std::snprintf(buf, sizeof buf, "%g %g", x, y);
        return std::string(buf);
    };
    switch (c.kind) {
        case Kind::Frames:
            return "frames " + std::to_string(c.count);
        case Kind::Down:
            return "down " + std::to_string(c.count) + " " + point(c.x, c.y);
        case Kind::Move:
            return "move " + std::to_string(c.count) + " " + point(c.x, c.y);
        case Kind::Up:
            return "up " + std::to_string(c.count) + " " + point(c.x, c.y);
        case Kind::Tap:
            return "tap " + point(c.x, c.y);
        case Kind::Key:
            return "key " + c.text;
        case Kind::Type:
            return "type " + c.text;
        case Kind::Hold:
            return "hold " + c.text;
        case Kind::Release:
            return "release " + c.text;
        case Kind::Press:
            return "press " + c.text;
        case Kind::Level:
            // Writes the difficulty even when the script left it out: `level 3` comes back as
            // `level 3 0`, which parses to the same command.
            return "level " + std::to_string(c.count) + " " + std::to_string(c.extra);
        case Kind::Dump:
            return "dump " + c.text;
        case Kind::Screenshot:
            return "screenshot " + c.text;
        case Kind::ProfileSet:
            return "profile set " + c.text + " " + c.value;
        case Kind::Expect:
            return "expect " + c.text + " " + c.op + " " + c.value;
        case Kind::Spawn:
            return "spawn " + std::to_string(c.count) + " " + point(c.x, c.y);
        case Kind::Bot:
            return c.count != 0 ? "bot on" : "bot off";
        case Kind::Wait:
            return "wait " + c.text + " " + c.op + " " + c.value + " " + std::to_string(c.count);
    }
    return {};
}

}  // namespace qorvaden
