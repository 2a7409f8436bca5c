#pragma once
// Plays an automation script against the running game through its real inputs. The host calls
// beforeStep() once before every fixed step; the runner carries out commands until one of them
// asks for frames to pass.

#include <json/json.h>

#include <functional>
#include <string>

#include "app/qorvaden/Script.h"
#include "app/qorvaden/VirtualControls.h"
#include "engine/core/Image.h"

namespace qorvaden {

class ScriptRunner {
public:
    struct Hooks {
        std::function<void(int level, int difficulty)> startLevel;
        std::function<engine::Image()> capture;  // a picture of the current frame
        // Told of every input the script gives (touches, keys, controls, levels, profile
        // values) as it is carried out, for --record.
        std::function<void(const ScriptCommand&)> input;
        // `bot on` / `bot off`: the autoplayer takes or gives back the controls.
        std::function<void(bool on)> bot;
    };
    enum class Status {
        Running,
        Finished,
        Failed,       // an expectation did not hold, or a command cannot run in this build
        WriteFailed,  // a dump or screenshot could not be written
        Interrupted,  // the game ended before the script did
    };

    ScriptRunner(ParsedScript script, Hooks hooks, VirtualControls& controls);

    // Runs commands until the next step is due; false once the script is over (or failed).
    bool beforeStep();
    // The game ended (it quit itself, or the window closed) while the script still ran; `why`
    // says how. Nothing happens once the script is over, or when nothing was left to run.
    void interrupt(const std::string& why);
    Status status() const { return m_status; }
    // What went wrong, naming the script line, for the exit message.
    const std::string& failure() const { return m_failure; }

private:
    bool execute(const ScriptCommand& c);
    bool expect(const ScriptCommand& c);
    void fail(const ScriptCommand& c, const std::string& why, Status status = Status::Failed);

    ParsedScript m_script;
    Hooks m_hooks;
    VirtualControls& m_controls;
    std::size_t m_next = 0;
    int m_framesLeft = 0;
    const ScriptCommand* m_waiting = nullptr;  // the wait under way
    int m_waitSteps = 0;
    bool m_releaseTap = false;
    engine::Point m_tapAt;
    std::optional<Control> m_releasePress;
    Status m_status = Status::Running;
    std::string m_failure;
};

// Whether `expect FIELD OP VALUE` holds for the field's value `actual`. Numbers compare as
// numbers; a boolean compares with true, false, 1 or 0 as 1 or 0; a string and null (a missing
// field) take only == and != against the text ("null" for null).
bool expectationHolds(const Json::Value& actual, const std::string& op, const std::string& value);

}  // namespace qorvaden
