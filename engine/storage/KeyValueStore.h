#pragma once
// A persistent store of text values by text key. An absent key reads as empty text. Writes may be
// buffered until flush(); a flushed write survives the process being killed at any later moment.

#include <string>
#include <string_view>

namespace engine {

class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;

    virtual std::string get(std::string_view key) const = 0;
    virtual void set(std::string_view key, std::string_view value) = 0;
    virtual void flush() = 0;
};

}  // namespace engine
