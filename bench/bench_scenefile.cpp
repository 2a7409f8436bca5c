// Scene files: reading a 150-node screen from the parsed-document cache and building its tree
// (goal under 0.5 ms; the tree is destroyed inside the timing too), and, for comparison, parsing
// the same document from its text.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/FileSystem.h"
#include "engine/core/Image.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/scene/Director.h"
#include "engine/scene/TextureCache.h"
#include "engine/scenefile/SceneDocument.h"
#include "engine/scenefile/SceneFileCache.h"
#include "engine/scenefile/SceneFileReader.h"

namespace {

using namespace engine;

// Formats a JSON array of two integers. The longest result, two ints of 11 characters with
// brackets and separator, takes 26 characters, so the buffer of 48 never truncates.
std::string pair(int a, int b) {
    char text[48];
    std::snprintf(text, sizeof text, "[%d, %d]", a, b);
    return text;
}

// A screen like the shop's: a dimming layer, 10 panels of 11 sprites, 2 menus of 8 buttons and
// 10 digit labels (150 nodes with the root), with three timelines moving and fading 26 of them.
std::string screenJson() {
    std::string nodes;
    // Starts at 1 for the root layer, which is written in the final text and does not go through
    // add.
    int count = 1;
    // Appends one top-level node with its separator and counts that node alone; whoever passes a
    // node with children must add their number to count.
    auto add = [&](const std::string& node) {
        if (!nodes.empty())
            nodes += ",\n";
        nodes += node;
        ++count;
    };
    add(R"({ "type": "colorLayer", "id": "dim", "z": -1, "color": [20, 20, 20], "opacity": 230 })");
    for (int p = 0; p < 10; ++p) {
        std::string children;
        for (int s = 0; s < 11; ++s) {
            if (!children.empty())
                children += ", ";
            // The pictures cycle through cell0, cell1 and cell2, which Fixture writes to disk; a
            // new name here needs a file there.
            children += R"({ "type": "sprite", "tag": )" + std::to_string(100 + s) +
                        R"(, "picture": "pics/cell)" + std::to_string(s % 3) +
                        R"(.png", "position": )" + pair(20 * s, 10 * s) + " }";
        }
        // Must match the bound of the sprite loop. The total runs 1 root + 1 layer + 10 * 12 for
        // panels + 2 * 9 for menus + 10 labels = 150.
        count += 11;
        add(R"({ "type": "node", "id": "panel)" + std::to_string(p) + R"(", "tag": )" +
            std::to_string(p + 1) + R"(, "position": )" + pair(80 * p, 200) +
            R"(, "children": [ )" + children + " ] }");
    }
    for (int m = 0; m < 2; ++m) {
        std::string items;
        for (int i = 0; i < 8; ++i) {
            if (!items.empty())
                items += ", ";
            // Ids run on across both menus, b0 to b15, because the opacity tracks below find the
            // buttons by these names; the second menu's first button is 1 * 8 + 0 = b8.
            items +=
                R"({ "type": "menuItemImage", "id": "b)" + std::to_string(m * 8 + i) +
                R"(", "normal": "pics/cell0.png", "selected": "pics/cell1.png", "selector": "On)" +
                std::to_string(m * 8 + i + 1) + R"(", "position": )" + pair(90 * i, 40 + m * 60) +
                " }";
        }
        count += 8;
        add(R"({ "type": "menu", "tag": )" + std::to_string(300 + m) + R"(, "children": [ )" +
            items + " ] }");
    }
    for (int d = 0; d < 10; ++d) {
        add(R"({ "type": "digitLabel", "tag": )" + std::to_string(400 + d) +
            R"(, "text": "12345", "charMap": "pics/digits.png", "itemSize": [12, 15], "position": )" +
            pair(60 * d, 440) + " }");
    }
    std::string tracks;
    for (int p = 0; p < 10; ++p) {
        if (!tracks.empty())
            tracks += ", ";
        // Each panel slides from y = -200 to y = 200, the same place its node has in the tree, so
        // the two positions should be changed together.
        tracks += R"({ "node": "panel)" + std::to_string(p) +
                  R"(", "property": "position", "keyframes": [ { "time": 0, "value": )" +
                  pair(80 * p, -200) + R"(, "easing": "backOut" }, { "time": 0.4, "value": )" +
                  pair(80 * p, 200) + " } ] }";
    }
    for (int b = 0; b < 16; ++b) {
        // The leading comma needs no check, since the ten panel tracks always come first.
        tracks +=
            R"(, { "node": "b)" + std::to_string(b) +
            R"(", "property": "opacity", "keyframes": [ { "time": 0, "value": 0 }, { "time": 0.4, "value": 255 } ] })";
    }
    if (count != 150)
        std::abort();  // the goal is stated for 150 nodes
    return R"({ "version": 1, "class": "BenchScreen", "root": { "type": "layer", "children": [
)" + nodes +
           R"( ] },
"timelines": [
  { "name": "Default Timeline", "length": 0.4, "tracks": [ )" +
           tracks + R"( ], "callbacks": [ { "time": 0.4, "name": "over" } ] },
  { "name": "fanhui", "length": 0.3, "tracks": [ { "node": "dim", "property": "opacity",
      "keyframes": [ { "time": 0, "value": 230 }, { "time": 0.3, "value": 0 } ] } ] },
  { "name": "Untitled Timeline", "length": 1, "chain": "Untitled Timeline" } ],
"autoPlay": "Default Timeline" })";
}

// Writes the scene file and its pictures into a folder named after the process id, so runs at the
// same time do not share files, then makes that folder the resource root against which the
// document's relative paths are resolved.
struct Fixture {
    Fixture() {
        Log::setLevel(LogLevel::Error);
        dir = std::filesystem::temp_directory_path() /
              ("qv-bench-scenefile-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir / "pics");
        for (const char* name : {"back", "cell0", "cell1", "cell2"}) {
            Image(32, 32, {200, 100, 50, 255})
                .savePng((dir / "pics" / (std::string(name) + ".png")).string());
        }
        // Ten cells of 12 by 15 pixels, matching the itemSize the digit labels give.
        Image(120, 15, {255, 255, 255, 255}).savePng((dir / "pics/digits.png").string());
        json = screenJson();
        // The temporary stream closes at the end of this statement, so the text is fully written
        // before anything reads the file.
        std::ofstream(dir / "bench.ccbi") << json;
        FileSystem::setResourceRoot(dir.string());
    }
    // The object is a static of fixture(), so this runs at program exit; nodes and cached textures
    // are let go before the folder is deleted.
    ~Fixture() {
        Director::getInstance().reset();
        TextureCache::getInstance().removeAllTextures();
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
    std::string json;
};

// Built on the first call and shared by both benchmarks, so the files are written once.
Fixture& fixture() {
    static Fixture f;
    return f;
}

void BM_ReadCachedScreen(benchmark::State& state) {
    // Called for its effect: the files and the resource root must be in place before the first
    // read.
    fixture();
    SceneFileReader reader;
    AutoreleasePool::instance().drain();
    reader.read("bench.ccbi");  // parses once, loads the pictures once
    // Destroys the warm-up tree, so the first timed drain frees only the tree of its own
    // iteration.
    AutoreleasePool::instance().drain();
    for (auto _ : state) {
        Node* root = reader.read("bench.ccbi");
        benchmark::DoNotOptimize(root);
        // Without a drain in each pass the trees would pile up in the pool.
        AutoreleasePool::instance().drain();  // the tree goes here
    }
    // A fixed figure, kept true by the abort in screenJson when the count differs.
    state.counters["nodes"] = 150;
}
BENCHMARK(BM_ReadCachedScreen)->Unit(benchmark::kMicrosecond);

void BM_ParseScreen(benchmark::State& state) {
    // The reference stays valid because the fixture lives until exit. Parsing straight from this
    // string leaves out the file read, the document cache and the building of nodes.
    const std::string& json = fixture().json;
    for (auto _ : state) {
        auto doc = SceneDocument::parse(json, "bench.ccbi");
        benchmark::DoNotOptimize(doc);
    }
    // Reports throughput as the length of the text times the number of parses.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * json.size()));
}
BENCHMARK(BM_ParseScreen)->Unit(benchmark::kMicrosecond);

}  // namespace
