#pragma once
// Reads armature descriptions (JSON, docs/formats/armature.md) into ArmatureData.
//
// Never throws and never crashes on bad input: text that is not a JSON object yields nothing;
// faulty parts inside a good file are skipped or take their defaults. Every fault is logged once
// per file and message.

#include <optional>
#include <string_view>

#include "engine/armature/ArmatureData.h"

namespace engine {

class ArmatureReader {
public:
    // `source` names the text in log lines (usually its path).
    static std::optional<ArmatureFileData> parse(std::string_view text, std::string_view source);
    // Reads a file of the resource tree; nothing when it is missing (reported once) or malformed.
    static std::optional<ArmatureFileData> load(std::string_view path);
};

}  // namespace engine
