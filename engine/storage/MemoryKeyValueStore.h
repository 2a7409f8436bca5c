#pragma once
// A key-value store that lives in memory only: for tests, and the fallback when no file store
// can be opened. It keeps the ordered list of writes and counts flushes, so tests can check what
// was saved in which order. As the fallback it fails every save (failSaves), which tests can
// also use to play a store whose saves fail.

#include <map>
#include <string>
#include <vector>

#include "engine/storage/KeyValueStore.h"
#include "engine/storage/SaveReport.h"

namespace engine {

class MemoryKeyValueStore : public KeyValueStore {
public:
    std::string get(std::string_view key) const override;
    void set(std::string_view key, std::string_view value) override;
    void flush() override;
    std::vector<Entry> entries() const override;
    bool savesFailed() const override { return m_report.everFailed(); }

    // From now on every flush fails for `reason` (said once, now); the values stay readable.
    void failSaves(std::string reason);
    // Flushes succeed again from the next one on (which says so).
    void resumeSaves() { m_failReason.clear(); }

    // Every set() in call order, with the value written.
    const std::vector<Entry>& writes() const { return m_writes; }
    int flushCount() const { return m_flushCount; }
    // How many of writes() came after the last flush.
    size_t unflushedWrites() const { return m_writes.size() - m_flushedWrites; }
    // Forgets the write log and the flush count; the values stay.
    void clearWrites();

private:
    std::map<std::string, std::string, std::less<>> m_values;
    std::vector<Entry> m_writes;
    size_t m_flushedWrites = 0;
    int m_flushCount = 0;
    std::string m_failReason;
    SaveReport m_report;
};

}  // namespace engine
