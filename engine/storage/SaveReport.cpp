/*
 * Logs only when m_saving flips, so repeated failures give one error and repeated successes
 * nothing, while m_everFailed, once set, stays set.
 */
#include "engine/storage/SaveReport.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {

void SaveReport::failed(std::string_view reason) {
    m_everFailed = true;
    if (!m_saving) {
        return;
    }
    m_saving = false;
    Log::error("progress is not being saved: " + std::string(reason));
}

void SaveReport::succeeded() {
    if (m_saving) {
        return;
    }
    m_saving = true;
    Log::info("progress is being saved again");
}

}  // namespace engine
