#pragma once
// A persistent store of text values by text key. An absent key reads as empty text. Writes may be
// buffered until flush(); a flushed write survives the process being killed at any later moment.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class KeyValueStore {
public:
    using Entry = std::pair<std::string, std::string>;

    virtual ~KeyValueStore() = default;

    virtual std::string get(std::string_view key) const = 0;
    virtual void set(std::string_view key, std::string_view value) = 0;
    virtual void flush() = 0;

    // Every key with its value, ordered by key (byte order), unflushed writes included. For dumps
    // and tools, not for the game's reads. The engine's stores all list; a store that cannot
    // lists nothing.
    virtual std::vector<Entry> entries() const { return {}; }

    // True once progress failed to reach persistent storage since the store was made (a flush
    // that could not write, or a store that cannot save at all), even if saving came back later.
    // The store has said why in the log; a scripted run reads this to end with a failure.
    virtual bool savesFailed() const { return false; }
};

}  // namespace engine
