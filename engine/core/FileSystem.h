#pragma once
// Resolves the game's resource paths ("tu/bg.png", "Tile/0_0.tmx") against the resource tree and
// reads whole files. Absolute paths are used as they are.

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

    // When strict, a missing resource is counted as an error (Log::error) instead of a warning.
    static void setStrict(bool strict);
    static bool strict();

    static std::string fullPath(std::string_view path);
    static bool exists(std::string_view path);
    // The whole file, or nothing when it cannot be read (the miss is logged once per path).
    static std::optional<std::vector<unsigned char>> readBytes(std::string_view path);
    static std::optional<std::string> readText(std::string_view path);
    // The folder part of a path, with its trailing slash ("Monster/a.plist" -> "Monster/").
    static std::string directoryOf(std::string_view path);

    // Reports a resource that could not be found or read, once per path.
    static void reportMissing(std::string_view path, std::string_view what);
};

}  // namespace engine
