#pragma once
// The command line of the game program.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qorvaden {

struct Options {
    bool help = false;
    bool headless = false;
    bool fullscreen = false;
    bool strictResources = false;
    std::string profilePath;  // empty: the default store; ":memory:" keeps nothing
    std::string resourceDir;  // empty: "resources" next to the program
    std::optional<uint64_t> seed;
    std::optional<int64_t>
        clockMilliseconds;     // --clock: a fixed local time that advances with the frames
    std::string scriptPath;    // --script: play this automation script
    std::string recordPath;    // --record: write the session's inputs as a script
    std::optional<int> level;  // --level: go straight to this level's loading screen
    int difficulty = 0;
    bool bot = false;        // --bot: the autoplayer plays from the start
    bool kit = false;        // --kit: with --level, the kit of a player who got that far
    std::string reportPath;  // --report: the bot's JSON line when the level ends
    int frames = 600;        // headless without a script: how many steps to run
    int windowWidth = 1280;
    int windowHeight = 768;
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the command line was understood
};

ParseResult parseOptions(const std::vector<std::string>& args);
std::string usage();

}  // namespace qorvaden
