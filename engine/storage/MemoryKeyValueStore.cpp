#include "engine/storage/MemoryKeyValueStore.h"

namespace engine {

std::string MemoryKeyValueStore::get(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? std::string() : it->second;
}

void MemoryKeyValueStore::set(std::string_view key, std::string_view value) {
    values_.insert_or_assign(std::string(key), std::string(value));
    writes_.emplace_back(std::string(key), std::string(value));
}

void MemoryKeyValueStore::flush() {
    ++flushCount_;
    flushedWrites_ = writes_.size();
}

std::vector<KeyValueStore::Entry> MemoryKeyValueStore::entries() const {
    return {values_.begin(), values_.end()};
}

void MemoryKeyValueStore::clearWrites() {
    writes_.clear();
    flushedWrites_ = 0;
    flushCount_ = 0;
}

}  // namespace engine
