// Feeds arbitrary bytes to the plist reader. Whatever it accepts must convert to every scalar type
// without undefined behaviour and must be stable under writing: the text written for a value reads
// back as a value that writes the same text again. (The first write may differ from the input:
// XML normalises line ends, so stability is checked from the second generation on.)

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Plist.h"

namespace {

std::size_t touchEveryValue(const engine::Value& value, int depth) {
    std::size_t seen = 1;
    (void)value.asBool();
    (void)value.asInt();
    (void)value.asInt64();
    (void)value.asFloat();
    (void)value.asDouble();
    seen += value.asString().size() % 2;
    if (depth > 80)
        return seen;
    for (const auto& item : value.asArray()) seen += touchEveryValue(item, depth + 1);
    for (const auto& [key, item] : value.asDict()) {
        seen += touchEveryValue(item, depth + 1);
        seen += value[key].isNull() ? 1 : 0;
    }
    return seen;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Log::setLevel(engine::LogLevel::Off);
    std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::Value first = engine::Plist::parse(text);
    if (first.isNull())
        return 0;
    touchEveryValue(first, 0);

    std::string written = engine::Plist::write(first);
    engine::Value second = engine::Plist::parse(written);
    if (second.isNull())
        std::abort();  // the writer produced something the reader refuses
    std::string again = engine::Plist::write(second);
    if (engine::Plist::write(engine::Plist::parse(again)) != again)
        std::abort();
    return 0;
}
