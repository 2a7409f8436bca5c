#include "app/qorvaden/ScriptRunner.h"

#include <cstdio>
#include <fstream>

#include "app/qorvaden/StateDump.h"
#include "classes/GameApp.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/storage/KeyValueStore.h"

namespace qorvaden {
namespace {

using Kind = ScriptCommand::Kind;
constexpr int kTapFinger = 1;

bool compare(double a, const std::string& op, double b) {
    if (op == "==") return a == b;
    if (op == "!=") return a != b;
    if (op == "<") return a < b;
    if (op == "<=") return a <= b;
    if (op == ">") return a > b;
    return a >= b;
}

}  // namespace

ScriptRunner::ScriptRunner(ParsedScript script, Hooks hooks, VirtualControls& controls)
    : m_script(std::move(script)), m_hooks(std::move(hooks)), m_controls(controls) {}

void ScriptRunner::fail(const ScriptCommand& c, const std::string& why) {
    m_status = Status::Failed;
    m_failure = "line " + std::to_string(c.line) + ": " + why;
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
    if (m_status != Status::Running) return false;
    while (m_framesLeft == 0) {
        if (m_next >= m_script.commands.size()) {
            m_status = Status::Finished;
            return false;
        }
        if (!execute(m_script.commands[m_next++])) return false;
    }
    --m_framesLeft;
    return true;
}

bool ScriptRunner::execute(const ScriptCommand& c) {
    engine::Director& director = engine::Director::getInstance();
    switch (c.kind) {
        case Kind::Frames: m_framesLeft = c.count; break;
        case Kind::Down: director.touchesBegan({{c.count, designToWorld({c.x, c.y})}}); break;
        case Kind::Move: director.touchesMoved({{c.count, designToWorld({c.x, c.y})}}); break;
        case Kind::Up: director.touchesEnded({{c.count, designToWorld({c.x, c.y})}}); break;
        case Kind::Tap:
            m_tapAt = designToWorld({c.x, c.y});
            director.touchesBegan({{kTapFinger, m_tapAt}});
            m_releaseTap = true;
            m_framesLeft = 1;
            break;
        case Kind::Key:
            if (c.text == "back") {
                director.backKeyClicked();
            } else {
                m_controls.hold(Control::Pause);
                m_releasePress = Control::Pause;
                m_framesLeft = 1;
            }
            break;
        case Kind::Hold: m_controls.hold(*controlFromName(c.text)); break;
        case Kind::Release: m_controls.release(*controlFromName(c.text)); break;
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
            std::ofstream out(c.text, std::ios::binary);
            out << dumpStateText();
            if (!out) {
                fail(c, "cannot write " + c.text);
                return false;
            }
            break;
        }
        case Kind::Screenshot:
            if (!m_hooks.capture || !m_hooks.capture().savePng(c.text, engine::PngCompression::Fast)) {
                fail(c, "cannot write " + c.text);
                return false;
            }
            break;
        case Kind::ProfileSet:
            if (engine::KeyValueStore* store = GameApp::Store()) {
                store->set(c.text, c.value);
                store->flush();
            }
            break;
        case Kind::Expect: return expect(c);
    }
    return true;
}

bool ScriptRunner::expect(const ScriptCommand& c) {
    Json::Value actual = fieldAt(dumpState(), c.text);
    bool ok;
    if (actual.isNumeric() || actual.isBool()) {
        char* end = nullptr;
        double wanted = std::strtod(c.value.c_str(), &end);
        ok = *end == '\0' && compare(actual.asDouble(), c.op, wanted);
    } else if (actual.isString() && (c.op == "==" || c.op == "!=")) {
        ok = (actual.asString() == c.value) == (c.op == "==");
    } else if (actual.isNull() && (c.op == "==" || c.op == "!=")) {
        ok = (c.value == "null") == (c.op == "==");
    } else {
        ok = false;
    }
    if (!ok) {
        Json::StreamWriterBuilder builder;
        builder["indentation"] = "";
        fail(c, "expected " + c.text + " " + c.op + " " + c.value + ", but it is " + Json::writeString(builder, actual));
        return false;
    }
    return true;
}

}  // namespace qorvaden
