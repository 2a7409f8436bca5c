/*
 * Plays a parsed script against the running game, one call of beforeStep() ahead of each fixed
 * step. That call first ends the one-frame inputs of the step before, then executes commands until
 * one of them asks for steps, so commands without a duration all take effect ahead of the same
 * step. m_framesLeft holds the steps still owed, m_next the next command, and m_waiting a wait
 * that is still trying its check. Checks read a fresh state dump, and a failure records its status
 * and a message with the script line.
 */
#include "app/qorvaden/ScriptRunner.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>

#include "app/qorvaden/StateDump.h"
#include "classes/CGameControler.h"
#include "classes/GameApp.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/TextField.h"

namespace qorvaden {
namespace {

using Kind = ScriptCommand::Kind;
// Shares the id space of down, move and up: a finger that should stay down across a tap needs
// another id, such as `down 2`.
constexpr int kTapFinger = 1;
constexpr int kWaitEvery = 10;  // a wait tries its check once in this many steps

bool compare(double a, const std::string& op, double b) {
    if (op == "==")
        return a == b;
    if (op == "!=")
        return a != b;
    if (op == "<")
        return a < b;
    if (op == "<=")
        return a <= b;
    if (op == ">")
        return a > b;
    // The parser admits six operators, so what is left here is ">=". An operator added there needs
    // its own case here.
    return a >= b;
}

std::optional<double> number(const std::string& text) {
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    // The empty text needs its own test: strtod would return 0 with `end` on the terminator, which
    // looks like a complete number. Trailing characters, as in "12abc", are refused.
    if (text.empty() || *end != '\0')
        return std::nullopt;
    return value;
}

std::optional<double> truth(const std::string& text) {
    if (text == "true" || text == "1")
        return 1.0;
    if (text == "false" || text == "0")
        return 0.0;
    return std::nullopt;
}

bool isEquality(const std::string& op) {
    return op == "==" || op == "!=";
}

bool isInput(Kind kind) {
    switch (kind) {
        case Kind::Frames:
        case Kind::Dump:
        case Kind::Screenshot:
        case Kind::Expect:
        case Kind::Wait:
            return false;
        // A new kind counts as input unless it is listed above. The listed ones only pass time or
        // look at the state.
        default:
            return true;
    }
}

}  // namespace

bool expectationHolds(const Json::Value& actual, const std::string& op, const std::string& value) {
    if (actual.isBool()) {
        // The words become 1 and 0, so ordering works too: a true field satisfies "> 0". Any other
        // word, such as "2" or "yes", makes the check fail, even with "!=".
        std::optional<double> wanted = truth(value);
        return wanted && compare(actual.asBool() ? 1.0 : 0.0, op, *wanted);
    }
    if (actual.isNumeric()) {
        std::optional<double> wanted = number(value);
        return wanted && compare(actual.asDouble(), op, *wanted);
    }
    // Both sides are truth values: with "!=" the right one is false, so the check holds exactly
    // when the texts differ. Strings have no order here; "<" and the like fall through to false.
    if (actual.isString() && isEquality(op))
        return (actual.asString() == value) == (op == "==");
    if (actual.isNull() && isEquality(op))
        return (value == "null") == (op == "==");
    return false;
}

ScriptRunner::ScriptRunner(ParsedScript script, Hooks hooks, VirtualControls& controls)
    : m_script(std::move(script)), m_hooks(std::move(hooks)), m_controls(controls) {}

void ScriptRunner::fail(const ScriptCommand& c, const std::string& why, Status status) {
    m_status = status;
    m_failure = "line " + std::to_string(c.line) + ": " + why;
}

void ScriptRunner::interrupt(const std::string& why) {
    // An outcome already reached is kept, so closing the game after a failure does not replace its
    // message.
    if (m_status != Status::Running)
        return;
    if (m_framesLeft == 0 && m_next >= m_script.commands.size()) {  // it ended on the last step
        m_status = Status::Finished;
        return;
    }
    m_status = Status::Interrupted;
    m_failure = why + " before the end of the script";
    // beforeStep() advances m_next before it executes, so the command last started is at m_next -
    // 1. With m_next still 0 there is no line to name.
    if (m_next > 0)
        m_failure += " (at line " + std::to_string(m_script.commands[m_next - 1].line) + ")";
}

bool ScriptRunner::beforeStep() {
    engine::Director& director = engine::Director::getInstance();
    // Inputs that last one frame end before the next step.
    if (m_releaseTap) {
        m_releaseTap = false;
        director.touchesEnded({{kTapFinger, m_tapAt}});  // lifted where it went down
    }
    if (m_releasePress) {
        m_controls.release(*m_releasePress);
        m_releasePress.reset();
    }
    if (m_status != Status::Running)
        return false;
    // Runs on through commands that take no steps, `frames 0` included. After `frames 3` this call
    // and the next two skip the loop's commands and count 3 down to 0, and the fourth reads on.
    while (m_framesLeft == 0) {
        if (m_waiting != nullptr) {
            const ScriptCommand& w = *m_waiting;
            // A dump of the whole state is costly next to a counter test, so the modulo comes
            // first. The check is tried at once, with 0 steps run, and then after 10, 20 and so
            // on.
            if (m_waitSteps % kWaitEvery == 0 &&
                expectationHolds(fieldAt(dumpState(), w.text), w.op, w.value)) {
                m_waiting = nullptr;
                // The wait is over without another step: the next command runs in this same call.
                continue;
            }
            if (m_waitSteps >= w.count) {
                m_waiting = nullptr;
                if (!expect(w))
                    m_failure += " after " + std::to_string(w.count) + " steps";
                return false;
            }
            // Takes one step at a time, so the loop comes back here before each of them.
            ++m_waitSteps;
            m_framesLeft = 1;
            break;
        }
        if (m_next >= m_script.commands.size()) {
            m_status = Status::Finished;
            return false;
        }
        if (!execute(m_script.commands[m_next++]))
            return false;
    }
    --m_framesLeft;
    return true;
}

bool ScriptRunner::execute(const ScriptCommand& c) {
    engine::Director& director = engine::Director::getInstance();
    // The hook hears of an input before it acts, so what it notes down precedes any effect of the
    // command.
    if (m_hooks.input && isInput(c.kind))
        m_hooks.input(c);
    switch (c.kind) {
        case Kind::Frames:
            m_framesLeft = c.count;
            break;
        case Kind::Down:
            director.touchesBegan({{c.count, designToWorld({c.x, c.y})}});
            break;
        case Kind::Move:
            director.touchesMoved({{c.count, designToWorld({c.x, c.y})}});
            break;
        case Kind::Up:
            director.touchesEnded({{c.count, designToWorld({c.x, c.y})}});
            break;
        case Kind::Tap:
            // Converted once and kept, so that the lift in the next beforeStep() uses the very
            // same point.
            m_tapAt = designToWorld({c.x, c.y});
            director.touchesBegan({{kTapFinger, m_tapAt}});
            m_releaseTap = true;
            m_framesLeft = 1;
            break;
        case Kind::Key:
            if (c.text == "back") {
                director.backKeyClicked();
            } else if (auto key = focusKeyFromName(c.text)) {
                engine::MenuFocus::shared().key(*key);
            } else {
                // Only "pause" gets here, since the parser refuses other key names. It is a
                // control rather than a key, so it is held for one step like `press pause`.
                m_controls.hold(Control::Pause);
                m_releasePress = Control::Pause;
                m_framesLeft = 1;
            }
            break;
        case Kind::Type:
            // The line starts as the field's text: it is cleared first, as a player would.
            for (int guard = 0; guard < 1024; ++guard) {
                engine::TextField* field = engine::TextField::attachedField();
                if (field == nullptr || field->getEditingLine().empty())
                    break;
                engine::TextField::deliverBackspace();
            }
            engine::TextField::deliverText(c.text);
            engine::TextField::deliverEnter();
            break;
        case Kind::Hold:
            // The parser checked the name with the same function, so the result has a value;
            // commands built in another way must keep to that. The hold lasts until something
            // releases the control, unlike `press`.
            m_controls.hold(*controlFromName(c.text));
            break;
        case Kind::Release:
            m_controls.release(*controlFromName(c.text));
            break;
        case Kind::Press:
            m_controls.hold(*controlFromName(c.text));
            m_releasePress = controlFromName(c.text);
            m_framesLeft = 1;
            break;
        case Kind::Level:
            if (!m_hooks.startLevel) {
                fail(c, "this build cannot start levels");
                return false;
            }
            m_hooks.startLevel(c.count, c.extra);
            break;
        case Kind::Dump: {
            // A file that did not open also ends in the test below, because writing to a failed
            // stream leaves it failed.
            std::ofstream out(c.text, std::ios::binary);
            out << dumpStateText();
            if (!out) {
                fail(c, "cannot write " + excerpt(c.text), Status::WriteFailed);
                return false;
            }
            break;
        }
        case Kind::Screenshot:
            if (!m_hooks.capture) {
                fail(c, "this build cannot take screenshots");
                return false;
            }
            if (!m_hooks.capture().savePng(c.text, engine::PngCompression::Fast)) {
                fail(c, "cannot write " + excerpt(c.text), Status::WriteFailed);
                return false;
            }
            break;
        case Kind::ProfileSet:
            if (engine::KeyValueStore* store = GameApp::Store()) {
                store->set(c.text, c.value);
                store->flush();
            }
            break;
        case Kind::Expect:
            return expect(c);
        case Kind::Spawn:
            if (CGameControler* level = CGameControler::GetGameControler()) {
                level->PlaceMonster(c.count, c.x, c.y);
            } else {
                fail(c, "no level runs to place a monster in");
                return false;
            }
            break;
        case Kind::Wait:
            // Points into m_script.commands, so that vector must not change while a wait is
            // pending. No step is asked for here: the loop in beforeStep() goes round again and
            // tries the check at once.
            m_waiting = &c;
            m_waitSteps = 0;
            break;
        case Kind::Bot:
            if (m_hooks.bot)
                m_hooks.bot(c.count != 0);
            break;
    }
    return true;
}

bool ScriptRunner::expect(const ScriptCommand& c) {
    // The value is fetched once, so the message shows exactly what was tested.
    Json::Value actual = fieldAt(dumpState(), c.text);
    if (expectationHolds(actual, c.op, c.value))
        return true;
    Json::StreamWriterBuilder builder;
    // An empty indentation puts the JSON on a single line, which keeps the message to one line.
    // Strings appear in quotes, which tells the text "5" from the number 5.
    builder["indentation"] = "";
    fail(c, "expected " + excerpt(c.text) + " " + c.op + " " + excerpt(c.value) + ", but it is " +
                excerpt(Json::writeString(builder, actual), 200));
    return false;
}

}  // namespace qorvaden
