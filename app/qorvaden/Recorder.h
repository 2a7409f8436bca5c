#pragma once
// --record FILE: writes every input of a session (keyboard, mouse, gamepad and a script's own
// inputs), with the frames between them, in the script format, so that --script FILE plays the
// session again exactly. The first line says which options the replay needs; a session started
// with --level opens with its `level` line. The last line dumps the replay's state to
// FILE.dump.json, and the session itself writes its state at the end to FILE.live.json: a
// faithful replay gives the same bytes.

#include <cstdint>
#include <fstream>
#include <string>

#include "app/qorvaden/Script.h"

namespace qorvaden {

class Recorder {
public:
    // `replayOptions`: the options besides --script that the replay needs (seed, clock, profile).
    Recorder(const std::string& path, const std::string& replayOptions);
    ~Recorder();
    bool isOpen() const { return m_out.is_open(); }

    // Writes `command` as happening before the step of frame `frame`.
    void record(uint64_t frame, const ScriptCommand& command);
    // Ends the script at `frame`; `endState`, when given, is written to FILE.live.json. False
    // when something could not be written.
    bool finish(uint64_t frame, const std::string& endState = {});

    const std::string& dumpPath() const { return m_dumpPath; }
    const std::string& livePath() const { return m_livePath; }

private:
    void catchUp(uint64_t frame);

    std::ofstream m_out;
    std::string m_dumpPath;
    std::string m_livePath;
    uint64_t m_frame = 0;
    bool m_finished = false;
};

}  // namespace qorvaden
