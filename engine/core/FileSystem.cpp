#include "engine/core/FileSystem.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::string& rootStorage() {
    static std::string root = FileSystem::defaultResourceRoot();
    return root;
}

bool& strictStorage() {
    static bool strict = false;
    return strict;
}

}  // namespace

void FileSystem::setResourceRoot(const std::string& root) { rootStorage() = root; }
const std::string& FileSystem::resourceRoot() { return rootStorage(); }

std::string FileSystem::defaultResourceRoot() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) {
        return "resources";
    }
    return (exe.parent_path() / "resources").string();
}

void FileSystem::setStrict(bool strict) { strictStorage() = strict; }
bool FileSystem::strict() { return strictStorage(); }

std::string FileSystem::fullPath(std::string_view path) {
    if (!path.empty() && path.front() == '/') {
        return std::string(path);
    }
    const std::string& root = resourceRoot();
    if (root.empty()) {
        return std::string(path);
    }
    return root + "/" + std::string(path);
}

bool FileSystem::exists(std::string_view path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(fullPath(path), ec);
}

std::optional<std::vector<unsigned char>> FileSystem::readBytes(std::string_view path) {
    std::ifstream in(fullPath(path), std::ios::binary);
    if (path.empty() || !in) {
        reportMissing(path, "file");
        return std::nullopt;
    }
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
    if (in.bad()) {
        reportMissing(path, "file");
        return std::nullopt;
    }
    return bytes;
}

std::optional<std::string> FileSystem::readText(std::string_view path) {
    auto bytes = readBytes(path);
    if (!bytes) {
        return std::nullopt;
    }
    return std::string(bytes->begin(), bytes->end());
}

std::string FileSystem::directoryOf(std::string_view path) {
    auto slash = path.rfind('/');
    if (slash == std::string_view::npos) {
        return {};
    }
    return std::string(path.substr(0, slash + 1));
}

void FileSystem::reportMissing(std::string_view path, std::string_view what) {
    std::string message = "missing " + std::string(what) + ": " + std::string(path);
    if (strict()) {
        if (Log::warnOnce("missing:" + std::string(path), message)) {
            Log::error("strict resources: " + std::string(path) + " is required");
        }
        return;
    }
    Log::warnOnce("missing:" + std::string(path), message);
}

}  // namespace engine
