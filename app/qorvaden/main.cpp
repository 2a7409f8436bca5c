// Qorvaden: the game program. See ./run.sh --help.

#include <cstdio>
#include <string>
#include <vector>

#include "app/qorvaden/Options.h"
#include "app/qorvaden/Program.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    qorvaden::ParseResult parsed = qorvaden::parseOptions(args);
    // A parse error is handled before help: message and usage go to stderr with exit status 2,
    // while requested help goes to stdout with status 0.
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "%s\n%s", parsed.error.c_str(), qorvaden::usage().c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::printf("%s", qorvaden::usage().c_str());
        return 0;
    }
    return qorvaden::run(parsed.options);
}
