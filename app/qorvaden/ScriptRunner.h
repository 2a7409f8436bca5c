#pragma once
// Plays an automation script against the running game through its real inputs. The host calls
// beforeStep() once before every fixed step; the runner carries out commands until one of them
// asks for frames to pass.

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
    };
    enum class Status { Running, Finished, Failed };

    ScriptRunner(ParsedScript script, Hooks hooks, VirtualControls& controls);

    // Runs commands until the next step is due; false once the script is over (or failed).
    bool beforeStep();
    Status status() const { return m_status; }
    // The failed expectation or command, for the exit message.
    const std::string& failure() const { return m_failure; }

private:
    bool execute(const ScriptCommand& c);
    bool expect(const ScriptCommand& c);
    void fail(const ScriptCommand& c, const std::string& why);

    ParsedScript m_script;
    Hooks m_hooks;
    VirtualControls& m_controls;
    std::size_t m_next = 0;
    int m_framesLeft = 0;
    bool m_releaseTap = false;
    engine::Point m_tapAt;
    std::optional<Control> m_releasePress;
    Status m_status = Status::Running;
    std::string m_failure;
};

}  // namespace qorvaden
