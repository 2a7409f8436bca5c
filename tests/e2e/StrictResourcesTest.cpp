// --strict-resources: a missing or unreadable resource fails the run with exit status 3; a
// documented fallback of the game's tables does not, and nothing unreadable ever ends the game.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "GameRun.h"

namespace {

using e2e::runScript;
using e2e::scratch;

// The loading screen and the first frames of each level, where its maps, goal pictures and
// sounds are read. Levels 24..28 show goal pictures; 52..60 use a table fallback.
TEST(StrictResources, LevelsWithGoalPicturesOrTableFallbacksPass) {
    std::string script;
    for (int level : {24, 25, 26, 27, 28, 52, 53, 54, 55, 56, 57, 58, 59, 60}) {
        script += "level " + std::to_string(level) + "\nframes 400\n";
    }
    e2e::Run run = runScript(script, "--strict-resources");
    EXPECT_EQ(run.status, 0) << run.output;
}

// The first picture the game asks for cannot be used in these trees (a folder, a PNG header
// claiming 60000 x 60000, a GIMP picture under a .png name): a warning and an empty picture, and
// exit status 3 only when resources are strict.
TEST(StrictResources, AnUnusablePictureIsAWarningNotACrash) {
    struct Case {
        const char* fixture;  // in tests/e2e/data; empty: a folder
        const char* warning;
    };
    const Case cases[] = {
        {"", "wexlin.png: a folder"},
        {"claims-60000x60000.png", "60000 x 60000"},
        {"gimp-picture.xcf", "wexlin.png: not a PNG"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.warning);
        const std::filesystem::path tree = scratch() / "tree";
        std::filesystem::remove_all(tree);
        std::filesystem::create_directories(tree);
        if (*c.fixture)
            std::filesystem::copy_file(std::filesystem::path(QV_TEST_DATA_DIR) / c.fixture,
                                       tree / "wexlin.png");
        else
            std::filesystem::create_directories(tree / "wexlin.png");
        const std::string args = "--resources " + tree.string();

        e2e::Run lenient = runScript("frames 5\n", args);
        EXPECT_EQ(lenient.status, 0) << lenient.output;
        EXPECT_NE(lenient.output.find(c.warning), std::string::npos) << lenient.output;

        e2e::Run strict = runScript("frames 5\n", args + " --strict-resources");
        EXPECT_EQ(strict.status, 3) << strict.output;
    }
}

}  // namespace
