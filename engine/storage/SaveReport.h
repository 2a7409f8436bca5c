#pragma once
// Tells the player when saving stops and when it works again: once per outage, not once per
// failed flush (a single save writes hundreds of values, each flushed).

#include <string_view>

namespace engine {

class SaveReport {
public:
    // Saving failed for `reason` (a clause naming the file and what is wrong). Says
    // "progress is not being saved: <reason>" unless this outage was already reported.
    void failed(std::string_view reason);
    // A flush reached persistent storage; ends an outage with "progress is being saved again".
    void succeeded();

    bool saving() const { return m_saving; }
    // True once anything failed, even after saving came back.
    bool everFailed() const { return m_everFailed; }

private:
    bool m_saving = true;
    bool m_everFailed = false;
};

}  // namespace engine
