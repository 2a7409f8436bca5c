#include "app/qorvaden/Recorder.h"

namespace qorvaden {

Recorder::Recorder(const std::string& path) : m_out(path), m_dumpPath(path + ".dump.json") {
    if (m_out) m_out << "# recorded session: replay with --script " << path << "\n";
}

Recorder::~Recorder() {
    if (!m_finished) finish(m_frame);
}

void Recorder::catchUp(uint64_t frame) {
    if (frame > m_frame) {
        m_out << "frames " << (frame - m_frame) << "\n";
        m_frame = frame;
    }
}

void Recorder::record(uint64_t frame, const ScriptCommand& command) {
    if (!m_out) return;
    catchUp(frame);
    m_out << formatCommand(command) << "\n";
    m_out.flush();  // a crash must not lose the inputs that led to it
}

void Recorder::finish(uint64_t frame) {
    if (!m_out || m_finished) return;
    catchUp(frame);
    m_out << "dump " << m_dumpPath << "\n";
    m_out.flush();
    m_finished = true;
}

}  // namespace qorvaden
