/*
 * Keeps values in a map beside a log of each write, so get sees a set at once, flushed or not.
 * Flush marks the logged writes as flushed and reports success or failure through the save report,
 * depending on whether a failure reason is set.
 */
#include "engine/storage/MemoryKeyValueStore.h"

namespace engine {

std::string MemoryKeyValueStore::get(std::string_view key) const {
    auto it = m_values.find(key);
    return it == m_values.end() ? std::string() : it->second;
}

void MemoryKeyValueStore::set(std::string_view key, std::string_view value) {
    m_values.insert_or_assign(std::string(key), std::string(value));
    m_writes.emplace_back(std::string(key), std::string(value));
}

void MemoryKeyValueStore::flush() {
    ++m_flushCount;
    m_flushedWrites = m_writes.size();
    if (m_failReason.empty()) {
        m_report.succeeded();
    } else {
        m_report.failed(m_failReason);
    }
}

void MemoryKeyValueStore::failSaves(std::string reason) {
    m_failReason = reason.empty() ? std::string("saving is switched off") : std::move(reason);
    m_report.failed(m_failReason);
}

std::vector<KeyValueStore::Entry> MemoryKeyValueStore::entries() const {
    return {m_values.begin(), m_values.end()};
}

void MemoryKeyValueStore::clearWrites() {
    m_writes.clear();
    m_flushedWrites = 0;
    m_flushCount = 0;
}

}  // namespace engine
