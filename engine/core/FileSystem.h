#pragma once
// Resolves the game's resource paths ("tu/bg.png", "Tile/0_0.tmx") against the resource tree and
// reads whole files. Absolute paths are used as they are.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class FileSystem {
public:
    // The folder that relative resource paths are resolved in. Default: "resources" next to the
    // running program.
    static void setResourceRoot(const std::string& root);
    static const std::string& resourceRoot();
    // "resources" next to /proc/self/exe, or an empty text when that cannot be found.
    static std::string defaultResourceRoot();

    // When strict, a missing or unreadable resource is also logged as an error (Log::error).
    static void setStrict(bool strict);
    static bool strict();

    static std::string fullPath(std::string_view path);
    static bool exists(std::string_view path);
    // Files larger than this are refused unread: no resource of the game comes near it, and a
    // stray huge file must not take the process's memory.
    static constexpr std::size_t kMaxFileBytes = 256u << 20;

    // The whole file, or nothing when it is missing, is no regular file (a folder), is too large
    // or fails to read; the problem is reported once per path. Never throws.
    static std::optional<std::vector<unsigned char>> readBytes(std::string_view path);
    static std::optional<std::string> readText(std::string_view path);
    // The folder part of a path, with its trailing slash ("Monster/a.plist" -> "Monster/").
    static std::string directoryOf(std::string_view path);
    // Whether `path` ends in `extension` (given in lower case, with its dot), in any case.
    static bool hasExtension(std::string_view path, std::string_view extension);

    // Reports a resource that could not be found, once per path.
    static void reportMissing(std::string_view path, std::string_view what);
    // Reports a resource that exists but cannot be used (a read error, a folder where a file
    // should be, bytes that are not what the name says), once per path.
    static void reportUnreadable(std::string_view path, std::string_view why);
    // Resources reported missing or unreadable since start (each path once). This, not the count
    // of every warning, is what --strict-resources turns into a failure: a documented fallback of
    // the game's tables is no resource problem.
    static int resourceProblemCount();
    static void resetResourceProblemCount();
};

}  // namespace engine
