// scenecheck: an author's look into scene files (".ccbi"). Prints each file's node tree with
// tags, selectors and members, and its timelines with their tracks and callbacks, on stdout;
// every problem on stderr. Exit status: 0 when every file is fine, 1 when one has problems
// (unknown node types or keys, pictures, frame lists, particle or embedded files missing from
// the resource tree, tracks on missing nodes, chains to missing timelines), 2 on a usage error.
//
//   scenecheck [--resources DIR] FILE.ccbi...
//
// Files and the pictures they name are resource paths ("7.ccbi", "tu4/a.png") inside DIR, by
// default the resource tree next to the program. A file given by an absolute path is read as it
// is; what it names is still looked up in DIR.

#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "engine/core/FileSystem.h"
#include "engine/core/Log.h"
#include "engine/scenefile/SceneFileCache.h"
#include "engine/scenefile/SceneFileCheck.h"

namespace {

int usage() {
    std::cerr << "usage: scenecheck [--resources DIR] FILE.ccbi...\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> files;
    std::string root = engine::FileSystem::defaultResourceRoot();
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--resources") == 0) {
            if (++i >= argc)
                return usage();
            root = argv[i];
        } else if (argv[i][0] == '-') {
            return usage();
        } else {
            files.emplace_back(argv[i]);
        }
    }
    if (files.empty())
        return usage();
    engine::FileSystem::setResourceRoot(root);
    // Problems are reported below, each once; the engine's own warnings would repeat them.
    engine::Log::setLevel(engine::LogLevel::Error);

    bool allFine = true;
    for (const std::string& file : files) {
        auto doc = engine::SceneFileCache::getInstance().get(file);
        std::cout << engine::describeSceneFile(*doc) << "\n";
        std::vector<std::string> problems = engine::checkSceneFile(*doc);
        for (const std::string& p : problems) std::cerr << p << "\n";
        if (!problems.empty())
            allFine = false;
    }
    return allFine ? 0 : 1;
}
