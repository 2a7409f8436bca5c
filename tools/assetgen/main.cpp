// assetgen: writes the game's resource tree (pictures, frame sequences, digit atlases, particle
// files, sounds, music, text files, copied scene files) and contact sheets for review.
//
//   assetgen --out DIR [--sheet DIR] [--source DIR] [--only a,b] [--jobs N] [--list]
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <set>
#include <sstream>
#include <string>
#include <thread>

#include "tools/assetgen/core/ContactSheet.h"
#include "tools/assetgen/core/Text.h"
#include "tools/assetgen/families/Families.h"

namespace {

// Goes to stdout for both a help request and a usage error; the caller picks the exit status, 0 or
// 2. The family lines come from the same table that main() selects from, so a family added there
// shows up here as well.
void usage() {
    std::printf(
        "usage: assetgen --out DIR [--sheet DIR] [--source DIR] [--only FAMILY,...] [--jobs N] "
        "[--list]\n"
        "  --out DIR     write the resource tree into DIR\n"
        "  --sheet DIR   write contact sheets (overview pictures of all art) into DIR\n"
        "  --source DIR  the authored inputs (default: resources/ of the source tree)\n"
        "  --only LIST   run only these families\n"
        "  --jobs N      worker threads (default: all cores)\n"
        "  --list        print every written file with its kind, size and bytes\n"
        "families:\n");
    for (const assetgen::Family& f : assetgen::families()) {
        std::printf("  %-10s %s\n", f.name, f.what);
    }
}

}  // namespace

int main(int argc, char** argv) {
    assetgen::Options options;
    options.sourceDir = QV_AUTHORED_RESOURCES;
    std::set<std::string> only;
    // hardware_concurrency() may return 0 when the core count is unknown, so the floor of 1 keeps
    // at least one worker.
    int jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    bool list = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Captures `i` by reference: taking the value advances the loop's own index, so the loop
        // does not read that value again as an option. An option in last place ends the program
        // with status 2.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "assetgen: %s needs a value\n", arg.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        if (arg == "--out") {
            options.outDir = value();
        } else if (arg == "--sheet") {
            options.sheetDir = value();
        } else if (arg == "--source") {
            options.sourceDir = value();
        } else if (arg == "--only") {
            std::stringstream names(value());
            // "a,b" gives a and b, and a repeated --only adds to the set. An empty name, as in
            // "a,,b", is kept and has to match a family like the others.
            for (std::string name; std::getline(names, name, ',');) {
                only.insert(name);
            }
        } else if (arg == "--jobs") {
            // atoi() gives 0 for text that is not a number, so "--jobs x" and "--jobs 0" both run
            // with one worker.
            jobs = std::max(1, std::atoi(value().c_str()));
        } else if (arg == "--list") {
            list = true;
        } else if (arg == "--help" || arg == "-h") {
            usage();
            return 0;
        } else {
            std::fprintf(stderr, "assetgen: unknown argument %s\n", arg.c_str());
            usage();
            return 2;
        }
    }
    // Either output is enough: sheets can be asked for without a resource tree.
    if (options.outDir.empty() && options.sheetDir.empty()) {
        usage();
        return 2;
    }

    const auto start = std::chrono::steady_clock::now();
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    assetgen::Plan plan(options);
    // Starts as a copy of the requested names and loses each one that a family matches, so what
    // remains names no family. Without --only it is empty from the start and every family is
    // added.
    std::set<std::string> unknown = only;
    for (const assetgen::Family& f : assetgen::families()) {
        if (only.empty() || only.count(f.name)) {
            f.add(plan);
            unknown.erase(f.name);
        }
    }
    // Tested before plan.run(), so one misspelt name stops the whole run. Only the first in sorted
    // order is reported.
    if (!unknown.empty()) {
        std::fprintf(stderr, "assetgen: unknown family %s\n", unknown.begin()->c_str());
        return 2;
    }
    int failures = plan.run(jobs);
    int pages = 0;
    if (!options.sheetDir.empty()) {
        pages = assetgen::writeContactSheets(plan.thumbnails(), options.sheetDir);
        // A negative count means the sheets failed; it adds one failure and also keeps the sheet
        // count out of the summary line.
        if (pages < 0) {
            std::fprintf(stderr, "assetgen: cannot write contact sheets into %s\n",
                         options.sheetDir.c_str());
            ++failures;
        }
    }
    assetgen::shutdownText();
    IMG_Quit();

    const auto outputs = plan.outputs();
    std::size_t bytes = 0;
    for (const assetgen::Output& o : outputs) {
        bytes += o.bytes;
        if (list) {
            std::printf("%s %s %dx%d %zu\n", o.path.c_str(), assetgen::kindName(o.kind), o.width,
                        o.height, o.bytes);
        }
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The temporary string behind c_str() lives until the end of this full expression, so printf
    // still reads valid text; moving it into a pointer beforehand would leave that pointer
    // dangling. 3145728 bytes print as 3.0 MB.
    std::printf("assetgen: %zu files, %.1f MB in %.2f s%s\n", outputs.size(), bytes / 1048576.0,
                seconds,
                pages > 0 ? (", " + std::to_string(pages) + " contact sheets").c_str() : "");
    // The listing and summary are printed even after failures; status 1 means the work failed, 2 a
    // bad command line.
    if (failures > 0) {
        std::fprintf(stderr, "assetgen: %d failures\n", failures);
        return 1;
    }
    return 0;
}
