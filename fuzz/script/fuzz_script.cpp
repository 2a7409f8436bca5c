// Fuzz entry point of the automation script parser. Beyond not crashing, every command it
// accepts must format (as --record writes it) to a line that parses back to the same command:
// a recording that cannot be replayed is a fault too.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/qorvaden/Script.h"

namespace {

void require(bool ok, const char* what, const std::string& line) {
    if (!ok) {
        std::fprintf(stderr, "script fuzz: %s: \"%s\"\n", what, line.c_str());
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    const std::string text(reinterpret_cast<const char*>(bytes), size);
    qorvaden::ParsedScript script = qorvaden::parseScript(text);
    if (script.errorLine != 0) {
        require(script.commands.empty() && !script.error.empty(), "an error without its text", "");
        return 0;
    }
    for (const qorvaden::ScriptCommand& command : script.commands) {
        const std::string line = qorvaden::formatCommand(command);
        qorvaden::ParsedScript again = qorvaden::parseScript(line);
        require(again.errorLine == 0 && again.commands.size() == 1, "a formatted command fails",
                line);
        require(again.commands[0].kind == command.kind, "a formatted command changes its kind",
                line);
        require(qorvaden::formatCommand(again.commands[0]) == line,
                "a formatted command reads back as another", line);
    }
    return 0;
}
