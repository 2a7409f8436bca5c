#pragma once
// Checks a level map the way the level will read it: every spawn id and object kind is one the
// game knows, every object and spawn lies inside the map, every monster stands on ground (a
// falling rock lands on it), kill zones have the monsters their counts need, the boss waits in
// the arena, the three-key door closes the way until its keys are found, and the hero can get
// from its start to the map's end under the movement rules of Physics.h, for both kinds of
// hero. It reads the map's text with the engine's TMX loader, as the level does.

#include <functional>
#include <string>
#include <vector>

#include "engine/tilemap/TmxMap.h"
#include "tools/assetgen/levels/Course.h"
#include "tools/assetgen/levels/LevelFacts.h"
#include "tools/assetgen/levels/Physics.h"

namespace assetgen::levels {

using PictureSizeFn = std::function<PictureSize(const std::string& picture)>;

struct MapReport {
    std::string file;
    std::vector<std::string> problems;  // empty when the map passes
    int screens = 0;
    int spawnRecords = 0;
    int monsters = 0;      // monsters the spawn records make (endless ones counted once)
    bool endless = false;  // some record spawns without end
    int objects = 0;
    int killZones = 0;
    int keySpots = 0;
    float reachedX = 0;  // right-most standing point found (first hero)
    long long framesSimulated = 0;
};

// Checks one foreground map read from `tmxText` (its external tileset read through `reader`).
MapReport validateMap(const std::string& file, const std::string& tmxText,
                      const engine::TmxFileReader& reader, const MapRole& role,
                      const PictureSizeFn& pictureSize);

// A collision rectangle hanging over a surface by more than nothing and no more than
// kStandingHeadroom. The step test takes the first geometry the body meets (solid objects, then
// slopes, then rectangles in map order) and lifts the feet onto it when that is less than a step
// up, without looking further; so a hero whose feet sank into the floor on landing beside such a
// rectangle, or who walks up a slope under it, or is lifted onto a solid object under it, ends up
// standing with her head inside it. There the ground probe (the body 0.8 lower) meets it, so she
// stands, and the jump's head test meets it, so every jump stops at once: she is wedged until she
// walks back out. Listed per rectangle: where along it the gap traps, and the narrowest gap.
struct WedgeGap {
    float x0 = 0;  // the trapping stretch under the rectangle
    float x1 = 0;
    float underside = 0;
    float floor = 0;  // the surface of the narrowest gap
};
std::vector<WedgeGap> wedgeGaps(const Collision& world);

// The reachability search on its own: the standing points the hero reaches from (x, y).
struct Reach {
    bool goal = false;
    float minX = 0;
    float maxX = 0;
    std::vector<bool> found;  // per collectable box, in the order given
    long long frames = 0;
    int stands = 0;
};
struct Goal {
    float minX = -1e9f;  // a standing point right of this
    float maxX = 1e9f;   // and left of this
    float minY = -1e9f;  // above this
    float maxY = 1e9f;   // below this
    // The search tries the points nearest to the goal first (by x, or by height first when the
    // goal is high up) and stops once the goal and every box are found; an exhaustive search
    // visits every point it can reach (to show that something cannot be reached).
    bool upwards = false;
    bool exhaustive = false;
};
struct PickBox {
    float x0, y0, x1, y1;  // the hero's box must overlap it
    float heroHalfWidth = 20;
};
Reach searchReach(const Collision& world, const HeroProfile& hero, float mapWidth, float startX,
                  float startY, const Goal& goal, const std::vector<PickBox>& boxes);

}  // namespace assetgen::levels
