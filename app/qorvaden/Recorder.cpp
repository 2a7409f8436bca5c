/*
 * Turns the inputs of a session into script lines, keeping in m_frame the frame that a replay of
 * the text so far would reach. Each input first writes out the frames passed since then, and
 * finish() closes the text with a dump command.
 */
#include "app/qorvaden/Recorder.h"

namespace qorvaden {
namespace {

// Commands that run one step themselves when played: the frames after them count from the next.
bool takesAStep(const ScriptCommand& c) {
    using Kind = ScriptCommand::Kind;
    return c.kind == Kind::Tap || c.kind == Kind::Press ||
           (c.kind == Kind::Key && c.text == "pause");
}

}  // namespace

Recorder::Recorder(const std::string& path, const std::string& replayOptions)
    : m_out(path), m_dumpPath(path + ".dump.json"), m_livePath(path + ".live.json") {
    if (!m_out)
        return;
    m_out << "# recorded session: replay with qorvaden --headless --script " << path;
    if (!replayOptions.empty())
        m_out << " " << replayOptions;
    m_out << "\n# the replay's last dump equals " << m_livePath
          << ", the state the session ended with\n";
}

// A recorder dropped without finish() still ends its script with the dump, at the last frame the
// text reached, but writes no live file.
Recorder::~Recorder() {
    if (!m_finished)
        finish(m_frame);
}

void Recorder::catchUp(uint64_t frame) {
    if (frame > m_frame) {
        m_out << "frames " << (frame - m_frame) << "\n";
        m_frame = frame;
    }
}

void Recorder::record(uint64_t frame, const ScriptCommand& command) {
    if (!m_out)
        return;
    catchUp(frame);
    m_out << formatCommand(command) << "\n";
    // A tap recorded at frame 10 already runs frame 10 when replayed, so an input at frame 15
    // needs `frames 4`, not 5.
    if (takesAStep(command))
        m_frame = frame + 1;
    m_out.flush();  // a crash must not lose the inputs that led to it
}

bool Recorder::finish(uint64_t frame, const std::string& endState) {
    if (!m_out || m_finished)
        return false;
    catchUp(frame);
    m_out << "dump " << m_dumpPath << "\n";
    m_out.flush();
    m_finished = true;
    bool ok = static_cast<bool>(m_out);
    if (!endState.empty()) {
        std::ofstream live(m_livePath, std::ios::binary);
        live << endState;
        ok = ok && static_cast<bool>(live);
    }
    return ok;
}

}  // namespace qorvaden
