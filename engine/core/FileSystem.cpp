#include "engine/core/FileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>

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

std::atomic<int>& resourceProblems() {
    static std::atomic<int> count{0};
    return count;
}

// Closes the descriptor on every way out of readBytes.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

void reportProblem(std::string_view key, std::string_view path, const std::string& message) {
    if (!Log::warnOnce(std::string(key) + std::string(path), message))
        return;
    ++resourceProblems();
    if (FileSystem::strict())
        Log::error("strict resources: " + std::string(path) + " is required");
}

}  // namespace

void FileSystem::setResourceRoot(const std::string& root) {
    rootStorage() = root;
}
const std::string& FileSystem::resourceRoot() {
    return rootStorage();
}

std::string FileSystem::defaultResourceRoot() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) {
        return "resources";
    }
    return (exe.parent_path() / "resources").string();
}

void FileSystem::setStrict(bool strict) {
    strictStorage() = strict;
}
bool FileSystem::strict() {
    return strictStorage();
}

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
    // Plain POSIX reads: a stream would throw (or half-read) on a folder or an I/O error, and
    // O_NONBLOCK keeps a named pipe in the tree from blocking the open.
    if (path.empty()) {
        reportMissing(path, "file");
        return std::nullopt;
    }
    const std::string full = fullPath(path);
    FileDescriptor fd(::open(full.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0) {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR)
            reportMissing(path, "file");
        else
            reportUnreadable(path, std::strerror(error));
        return std::nullopt;
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) {
        reportUnreadable(path, std::strerror(errno));
        return std::nullopt;
    }
    if (!S_ISREG(info.st_mode)) {
        reportUnreadable(path,
                         S_ISDIR(info.st_mode) ? "a folder, not a file" : "not a regular file");
        return std::nullopt;
    }
    if (static_cast<unsigned long long>(info.st_size) > kMaxFileBytes) {
        reportUnreadable(path, "larger than " + std::to_string(kMaxFileBytes >> 20) + " MiB");
        return std::nullopt;
    }
    std::vector<unsigned char> bytes(static_cast<std::size_t>(info.st_size));
    std::size_t filled = 0;
    for (;;) {
        // The file may have grown since fstat; read on to its end, within the bound.
        if (filled == bytes.size()) {
            if (bytes.size() >= kMaxFileBytes) {
                reportUnreadable(path,
                                 "larger than " + std::to_string(kMaxFileBytes >> 20) + " MiB");
                return std::nullopt;
            }
            bytes.resize(std::min(kMaxFileBytes, bytes.size() + 65536));
        }
        const ssize_t got = ::read(fd.get(), bytes.data() + filled, bytes.size() - filled);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            reportUnreadable(path, std::strerror(errno));
            return std::nullopt;
        }
        if (got == 0)
            break;
        filled += static_cast<std::size_t>(got);
    }
    bytes.resize(filled);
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

bool FileSystem::hasExtension(std::string_view path, std::string_view extension) {
    if (path.size() < extension.size())
        return false;
    for (std::size_t i = 0; i < extension.size(); ++i) {
        const char c = path[path.size() - extension.size() + i];
        const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        if (lower != extension[i])
            return false;
    }
    return true;
}

void FileSystem::reportMissing(std::string_view path, std::string_view what) {
    reportProblem("missing:", path, "missing " + std::string(what) + ": " + std::string(path));
}

void FileSystem::reportUnreadable(std::string_view path, std::string_view why) {
    reportProblem("unreadable:", path, "cannot use " + std::string(path) + ": " + std::string(why));
}

int FileSystem::resourceProblemCount() {
    return resourceProblems().load();
}
void FileSystem::resetResourceProblemCount() {
    resourceProblems() = 0;
}

}  // namespace engine
