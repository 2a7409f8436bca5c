#pragma once
// Logging to stderr with levels, and warnings that are printed once per key (a missing picture
// asked for every frame is reported one time, not sixty times a second).

#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3, Off = 4 };

class Log {
public:
    static void setLevel(LogLevel level);
    static LogLevel level();

    static void debug(std::string_view message);
    static void info(std::string_view message);
    static void warning(std::string_view message);
    static void error(std::string_view message);

    // Prints the warning only the first time `key` is seen; returns true when it printed.
    static bool warnOnce(std::string_view key, std::string_view message);
    // Forgets every key seen by warnOnce (tests use it to observe a second report).
    static void resetOnce();

    // Counts every warning and error since start; lets tests and --strict-resources see that
    // something went wrong without parsing stderr.
    static int problemCount();
    static void resetProblemCount();

    static void write(LogLevel level, std::string_view message);
};

}  // namespace engine
