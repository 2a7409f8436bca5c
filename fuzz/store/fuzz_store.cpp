// Feeds arbitrary bytes to the profile store's open as the file found on disk: the bytes up to a
// line "--wal--" are the profile, the rest (when there is such a line) its write-ahead log.
// Whatever the bytes, open must give a working store on a writable folder, and:
//   - a file it moves aside keeps exactly the bytes it had, and the fresh store is empty;
//   - a file it keeps can be written, and after closing and opening again it is still kept and
//     holds what it held plus the new value.

#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/storage/SqliteKeyValueStore.h"

namespace {

namespace fs = std::filesystem;

// A folder of this process's own (in memory where there is /dev/shm), removed at exit. A crash
// or libFuzzer's quick exit skips that, so the folders of processes that are gone are removed
// at start.
struct Folder {
    fs::path path;
    Folder() {
        const fs::path shm = "/dev/shm";
        std::error_code error;
        const fs::path base = fs::is_directory(shm, error) ? shm : fs::temp_directory_path();
        const std::string prefix = "qv-fuzz-store-";
        path = base / (prefix + std::to_string(::getpid()));
        for (const auto& entry : fs::directory_iterator(base, error)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind(prefix, 0) != 0)
                continue;
            const long pid = std::strtol(name.c_str() + prefix.size(), nullptr, 10);
            if (pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) {
                fs::remove_all(entry.path(), error);
            }
        }
    }
    ~Folder() {
        std::error_code error;
        fs::remove_all(path, error);
    }
};

const fs::path& folder() {
    static const Folder folder;
    return folder.path;
}

void write(const fs::path& file, std::string_view bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Log::setLevel(engine::LogLevel::Off);
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    constexpr std::string_view kSeparator = "\n--wal--\n";
    const size_t split = input.find(kSeparator);
    const std::string_view profile = input.substr(0, split);

    std::error_code error;
    fs::remove_all(folder(), error);
    fs::create_directories(folder());
    const std::string file = (folder() / "profile.db").string();
    write(file, profile);
    if (split != std::string_view::npos) {
        write(file + "-wal", input.substr(split + kSeparator.size()));
    }

    auto store = engine::SqliteKeyValueStore::open(file);
    if (!store) {
        std::abort();  // a file in a folder of our own is always either used or moved aside
    }
    const bool moved = !store->movedAsideTo().empty();
    if (moved && read(store->movedAsideTo()) != profile) {
        std::abort();  // the broken file was changed
    }
    const auto before = store->entries();
    if (moved && !before.empty()) {
        std::abort();
    }
    for (size_t i = 1; i < before.size(); ++i) {
        if (!(before[i - 1].first < before[i].first))
            std::abort();  // keys out of order or twice
    }
    for (const auto& [key, value] : before) {
        if (store->get(key) != value)
            std::abort();  // the index and the table disagree
    }

    const std::string key = "fuzz";
    const std::string value = std::to_string(size);
    store->set(key, value);
    store->flush();
    if (store->savesFailed() || store->get(key) != value) {
        std::abort();  // a file the store kept refuses its writes
    }
    store.reset();

    auto again = engine::SqliteKeyValueStore::open(file);
    if (!again || !again->movedAsideTo().empty() || again->get(key) != value) {
        std::abort();  // the store's own writes made the file unusable
    }
    bool hadKey = false;
    for (const auto& [k, v] : before) {
        hadKey = hadKey || k == key;
        if (k != key && again->get(k) != v)
            std::abort();  // a value that was there is gone
    }
    if (again->entries().size() != before.size() + (hadKey ? 0 : 1)) {
        std::abort();
    }
    return 0;
}
