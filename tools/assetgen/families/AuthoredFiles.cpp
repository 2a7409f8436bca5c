// Files made by hand (or by other tools) and copied into the tree as they are:
//   resources/scenes/*.ccbi  -> <tree>/<name>.ccbi   (the game reads scene files from the root)
//   resources/files/<path>   -> <tree>/<path>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "tools/assetgen/families/Families.h"

namespace assetgen {
namespace {

namespace fs = std::filesystem;

// The job holds its own copies of both paths and opens the source only when it runs. A file that
// can't be opened fails the job and writes nothing.
void copyJob(Plan& plan, const fs::path& from, const std::string& to) {
    const std::string source = from.string();
    plan.custom(to, [source, to](JobContext& ctx) {
        // Binary mode keeps the copy exact on platforms that translate line ends in text mode.
        std::ifstream in(source, std::ios::binary);
        if (!in) {
            ctx.fail("cannot read " + source);
            return;
        }
        // The extra parentheses around the first iterator stop this line from being parsed as a
        // function declaration.
        const std::string bytes((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
        ctx.writeBytes(to, bytes, OutputKind::Copy);
    });
}

// A missing folder gives an empty list, so it simply adds no jobs.
std::vector<fs::path> sortedFiles(const fs::path& dir, bool recursive) {
    std::vector<fs::path> files;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        return files;
    }
    if (recursive) {
        for (const auto& e : fs::recursive_directory_iterator(dir, ec)) {
            if (e.is_regular_file()) {
                files.push_back(e.path());
            }
        }
    } else {
        for (const auto& e : fs::directory_iterator(dir, ec)) {
            if (e.is_regular_file()) {
                files.push_back(e.path());
            }
        }
    }
    // Directory iterators promise no order; sorting makes the job order depend on the paths alone.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

void addAuthoredFiles(Plan& plan) {
    const fs::path source = plan.options().sourceDir;
    for (const fs::path& f : sortedFiles(source / "scenes", false)) {
        if (f.extension() == ".ccbi") {
            copyJob(plan, f, f.filename().string());
        }
    }
    const fs::path files = source / "files";
    for (const fs::path& f : sortedFiles(files, true)) {
        // The path below "files" becomes the output path, with forward slashes on every platform:
        // "files/a/b.txt" goes to "a/b.txt".
        copyJob(plan, f, fs::relative(f, files).generic_string());
    }
}

}  // namespace assetgen
