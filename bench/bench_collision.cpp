// Collision queries of one hero frame: CheckCrash for the horizontal step plus two CheckInWall
// probes (head and ground), on the widest generated level map (or, without a resource tree, a
// synthetic 40-screen map), with the parsed geometry and with the numbers read from the map's
// dictionaries on every call. Goal: under 2 microseconds per frame with the parsed geometry.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "classes/CFrontground.h"
#include "classes/CGameControler.h"
#include "classes/MovementRules.h"
#include "engine/core/FileSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/scene/Director.h"
#include "engine/tilemap/TmxMap.h"

namespace {

using MovementRules::kGroundProbe;
using MovementRules::kHeroHeight;
constexpr float kRunStep = MovementRules::ForHero(0).runSpeed;
constexpr int kSyntheticScreens = 40;

class BenchLevel : public CGameControler {
public:
    BenchLevel() = default;
};

// The widest "Tile/<level>_<map>.tmx" of the resource tree; empty when there is none.
std::string WidestGeneratedMap() {
    // The width kept beside this name is tiles times tile width, so maps with different tile sizes
    // compare by real width. On a tie the first one found stays.
    std::string widest;
    int widestTiles = 0;
    for (int level = 0; level <= 60; ++level) {
        for (int sub = 0; sub < 4; ++sub) {
            char file[32];
            std::snprintf(file, sizeof file, "Tile/%d_%d.tmx", level, sub);
            if (!engine::FileSystem::exists(file))
                continue;
            const engine::TmxMap map = engine::TmxMap::load(file);
            if (map.width * map.tileWidth > widestTiles) {
                widestTiles = map.width * map.tileWidth;
                widest = file;
            }
        }
    }
    return widest;
}

// A level-like map: ground pieces with gaps, ledges, slopes and platforms every screen.
std::string WriteSyntheticMap() {
    const int width = kSyntheticScreens * 800;
    std::string rects, slopes, objects;
    int id = 1;
    // Callers give the bottom edge measured up from the floor, while TMX measures the top edge
    // down from the top of a 480-high map: a ledge at 100, 20 high, is written as y = 360.
    const auto object = [&id](std::string& out, int x, int y, int w, int h,
                              const std::string& props) {
        out += "<object id=\"" + std::to_string(id++) + "\" x=\"" + std::to_string(x) + "\" y=\"" +
               std::to_string(480 - y - h) + "\" width=\"" + std::to_string(w) + "\" height=\"" +
               std::to_string(h) + "\"><properties>" + props + "</properties></object>\n";
    };
    // Each 800-wide screen has ground from 0 to 700, so the last 100 are a gap, with the point
    // object at 720 hanging over it.
    for (int s = 0; s < kSyntheticScreens; ++s) {
        const int x = s * 800;
        object(rects, x, 0, 700, 100, "");
        object(rects, x + 300, 100, 120, 20, "");
        object(slopes, x + 450, 100, 200, 80, "<property name=\"poid\" value=\"0\"/>");
        object(objects, x + 720, 140, 0, 0,
               "<property name=\"id\" value=\"2\"/><property name=\"type\" value=\"1\"/>");
    }
    // 32000 points make 800 tiles of 40, and 12 rows of 40 give the 480 used in the flip above.
    std::string text =
        "<?xml version=\"1.0\"?>\n<map version=\"1.8\" orientation=\"orthogonal\" "
        "width=\"" +
        std::to_string(width / 40) +
        "\" height=\"12\" tilewidth=\"40\" tileheight=\"40\">\n"
        "<objectgroup name=\"pengzhuang\">\n" +
        rects + "</objectgroup>\n<objectgroup name=\"zuobiao3\">\n" + slopes +
        "</objectgroup>\n<objectgroup name=\"zuobiao1\">\n" + objects + "</objectgroup>\n</map>\n";
    // The process id keeps two runs at once from writing the same file.
    const std::string path = "/tmp/bench_collision_" + std::to_string(getpid()) + ".tmx";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // caller loads the path.
    std::ofstream(path) << text;
    return path;
}

struct Fixture {
    engine::RefPtr<BenchLevel> level;
    engine::RefPtr<CFrontground> map;
    float mapWidth = 0.0f;

    Fixture() {
        engine::Log::setLevel(engine::LogLevel::Error);
        std::string file = WidestGeneratedMap();
        // Stays empty when a real map was found, so it also decides the printed name and whether
        // there is a file to delete.
        std::string synthetic;
        if (file.empty())
            file = synthetic = WriteSyntheticMap();
        level = engine::makeRef<BenchLevel>();
        map = CFrontground::CreateWithFile(0, file);
        level->m_pFrontground = map.get();
        mapWidth = static_cast<float>(map->GetMapNums()) * 800.0f;
        std::fprintf(stderr, "map %s: %zu rectangles, %zu slopes, %d objects, %d screens\n",
                     synthetic.empty() ? file.c_str() : "(synthetic)", map->GetCrashRects().size(),
                     map->GetCrashTriangles().size(), map->GetObjectNum(), map->GetMapNums());
        if (!synthetic.empty())
            std::remove(synthetic.c_str());
    }
};

// Built on the first call, which HeroFrames makes before its timed loop, so map loading is not
// measured and both variants walk the same map.
Fixture& Shared() {
    static Fixture fixture;
    return fixture;
}

// One frame of the hero walking right at 4.3 points per frame, standing on what it finds.
template <bool kDictionaries>
void HeroFrames(benchmark::State& state) {
    Fixture& f = Shared();
    BenchLevel& level = *f.level;
    float x = 60.0f;
    float y = 300.0f;
    for (auto _ : state) {
        // Cleared so that nothing left from the previous frame carries into this one.
        level.m_bUnsafePos = false;
        // A copy, because y takes over the height only when the step is not blocked; the two
        // probes below use it either way.
        float next = y;
        bool blocked, head, ground;
        // Chosen at compile time, so the timed loop pays for no test between the variants.
        if constexpr (kDictionaries) {
            blocked =
                level.CheckCrashFromDictionaries(x + kRunStep, next, 0.0f, kHeroHeight, 0.0f, true);
            head = level.CheckInWallFromDictionaries(x, next + 1.0f, 0.0f, kHeroHeight);
            ground = level.CheckInWallFromDictionaries(x, next - kGroundProbe, 0.0f, kHeroHeight);
        } else {
            blocked = level.CheckCrash(x + kRunStep, next, 0.0f, kHeroHeight, 0.0f, true);
            head = level.CheckInWall(x, next + 1.0f, 0.0f, kHeroHeight);
            ground = level.CheckInWall(x, next - kGroundProbe, 0.0f, kHeroHeight);
        }
        // Nothing else uses head, so without this the compiler could drop its query; the other two
        // results steer the walk.
        benchmark::DoNotOptimize(head);
        if (!blocked) {
            x += kRunStep;
            y = next;
        } else {
            x += 40.0f;  // jump the obstacle
            y += 40.0f;
        }
        // Without ground the hero drops 8 a frame, and from 10 or lower goes back to 300 at the
        // same x: 12 becomes 4, then 300. This lifts the hero out of gaps.
        if (!ground)
            y = y > 10.0f ? y - 8.0f : 300.0f;  // fall
        // Starts over 50 short of the right edge, so any number of iterations stays on the map.
        if (x > f.mapWidth - 50.0f) {
            x = 60.0f;
            y = 300.0f;
        }
    }
    state.SetLabel(kDictionaries ? "dictionaries read on every call" : "parsed at map load");
}

void BM_HeroCollisionFrame(benchmark::State& state) {
    HeroFrames<false>(state);
}
void BM_HeroCollisionFrameFromDictionaries(benchmark::State& state) {
    HeroFrames<true>(state);
}

}  // namespace

BENCHMARK(BM_HeroCollisionFrame);
BENCHMARK(BM_HeroCollisionFrameFromDictionaries);
