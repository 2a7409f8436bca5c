#pragma once
// --record FILE: writes every input of an interactive session, with the frames between them, in
// the script format, so that --script FILE plays the session again exactly. The last line dumps
// the state.

#include <cstdint>
#include <fstream>
#include <string>

#include "app/qorvaden/Script.h"

namespace qorvaden {

class Recorder {
public:
    explicit Recorder(const std::string& path);
    ~Recorder();
    bool isOpen() const { return m_out.is_open(); }

    // Writes `command` as happening before the step of frame `frame`.
    void record(uint64_t frame, const ScriptCommand& command);
    void finish(uint64_t frame);

private:
    void catchUp(uint64_t frame);

    std::ofstream m_out;
    std::string m_dumpPath;
    uint64_t m_frame = 0;
    bool m_finished = false;
};

}  // namespace qorvaden
