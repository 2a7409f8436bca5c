#include "tools/assetgen/levels/Validate.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <queue>
#include <unordered_map>
#include <unordered_set>

#include "classes/ResourceTables.h"

namespace assetgen::levels {
namespace {

float num(const engine::TmxProperties& v, const char* key, float def = 0) {
    const auto it = v.find(key);
    return it == v.end() ? def : std::strtof(it->second.c_str(), nullptr);
}
int inum(const engine::TmxProperties& v, const char* key, int def = 0) {
    const auto it = v.find(key);
    return it == v.end() ? def : static_cast<int>(std::strtol(it->second.c_str(), nullptr, 10));
}
bool has(const engine::TmxProperties& v, const char* key) {
    return v.find(key) != v.end();
}

// ---- the search ------------------------------------------------------------------------------

struct Program {
    int dirFrom = 0;    // frame from which the direction is held
    int dirUntil = -1;  // frame at which it is released (-1: never)
    int second = -1;    // frame of the second jump press
    int third = -1;
};

std::vector<Program> jumpPrograms(const HeroProfile& hero) {
    std::vector<Program> out;
    for (int from : {0, 8, 18}) {
        out.push_back({from, -1, -1, -1});
        for (int second : {4, 10, 16, 22}) {
            out.push_back({from, -1, second, -1});
            if (hero.jumpMax >= 3)
                out.push_back({from, -1, second, second + 10});
        }
    }
    for (int until : {8, 16}) {
        out.push_back({0, until, -1, -1});
        out.push_back({0, until, 12, -1});
    }
    return out;
}

class Search {
public:
    Search(const Collision& world, const HeroProfile& hero, float mapWidth, const Goal& goal,
           const std::vector<PickBox>& boxes)
        : m_world(world),
          m_hero(hero),
          m_minX(20),
          m_maxX(mapWidth - 20),
          m_goal(goal),
          m_boxes(boxes),
          m_programs(jumpPrograms(hero)) {
        m_reach.found.assign(boxes.size(), false);
        m_reach.minX = 1e9f;
        m_reach.maxX = -1e9f;
    }

    Reach run(float x, float y) {
        HeroState s;
        s.x = x;
        s.y = y;
        // Fall from the start point to the first ground.
        for (int f = 0; f < 900; ++f) {
            const FrameResult r = step(s, {0, false});
            if (r == FrameResult::Dead)
                return m_reach;
            if (r == FrameResult::Ground && s.vy == 0)
                break;
        }
        stand(s, true);
        while (!m_queue.empty()) {
            const Item it = m_queue.top().second;
            m_queue.pop();
            for (int dir : {-1, 1}) walk(it.s, dir);
            if (it.launch)
                launch(it.s);
            const bool allFound =
                std::all_of(m_reach.found.begin(), m_reach.found.end(), [](bool f) { return f; });
            if (!m_goal.exhaustive && m_reach.goal && allFound)
                break;
            if (!m_goal.exhaustive && m_reach.goal && !m_towardsBoxes) {
                // The way through is found: what is left to find are the boxes, so the points
                // nearest to one of them go first from now on.
                m_towardsBoxes = true;
                std::vector<Item> items;
                for (; !m_queue.empty(); m_queue.pop()) items.push_back(m_queue.top().second);
                for (const Item& i : items) m_queue.push({priority(i.s), i});
            }
        }
        return m_reach;
    }

private:
    struct Item {
        HeroState s;
        bool launch;
    };
    enum Flag : uint8_t { kSeen = 1, kWalkL = 4, kWalkR = 8, kFell = 16 };

    static long long key(float x, float y) {
        return (static_cast<long long>(std::floor(x / 16.0f)) << 32) ^
               static_cast<long long>(std::floor(y / 8.0f) + (1 << 20));
    }

    FrameResult step(HeroState& s, FrameInput in) {
        ++m_reach.frames;
        const FrameResult r = stepHero(m_world, m_hero, s, in, m_minX, m_maxX);
        for (std::size_t i = 0; i < m_boxes.size(); ++i) {
            const PickBox& b = m_boxes[i];
            if (!m_reach.found[i] && s.x - b.heroHalfWidth <= b.x1 &&
                b.x0 <= s.x + b.heroHalfWidth && s.y <= b.y1 && b.y0 <= s.y + kHeroHeight) {
                m_reach.found[i] = true;
            }
        }
        return r;
    }

    void stand(const HeroState& s, bool launch, bool edge = false) {
        uint8_t& f = m_flags[key(s.x, s.y)];
        const bool fresh = (f & kSeen) == 0;
        f |= kSeen;
        if (fresh) {
            ++m_reach.stands;
            m_reach.minX = std::min(m_reach.minX, s.x);
            m_reach.maxX = std::max(m_reach.maxX, s.x);
            if (s.x > m_goal.minX && s.x < m_goal.maxX && s.y > m_goal.minY && s.y < m_goal.maxY)
                m_reach.goal = true;
        }
        // Jumps from open flat ground only lead back onto it; edges and places with something
        // above within a jump's reach are worth trying.
        // Launches are told apart more finely than standing places: at an edge a few points
        // decide what a jump can reach.
        const float grain = edge ? 2.0f : 16.0f;
        const long long launchKey = (static_cast<long long>(std::floor(s.x / grain)) << 32) ^
                                    static_cast<long long>(std::floor(s.y / 4.0f) + (1 << 20)) ^
                                    (edge ? 1ll << 62 : 0);
        if (launch && !m_launched.count(launchKey) &&
            (m_world.anyGeometryIn(s.x - 330, s.y + 8, s.x + 330, s.y + 340) ||
             !m_world.inWall(s.x - 48, s.y - 4, 0, 2, nullptr) ||
             !m_world.inWall(s.x + 48, s.y - 4, 0, 2, nullptr))) {
            m_launched.insert(launchKey);
            m_queue.push({priority(s), {s, true}});
        } else if (fresh) {
            m_queue.push({priority(s), {s, false}});
        }
    }

    void walk(HeroState s, int dir) {
        const uint8_t walkFlag = dir < 0 ? kWalkL : kWalkR;
        float lastX = s.x;
        long long lastKey = key(s.x, s.y);
        int air = 0;
        int sinceLaunch = 0;
        for (int f = 0; f < 4000; ++f) {
            const HeroState before = s;
            const FrameResult r = step(s, {dir, false});
            if (r == FrameResult::Dead)
                return;
            if (r == FrameResult::Air) {
                if (air == 0) {
                    // Leaving an edge: jump from it, or while falling from it.
                    stand(before, true, true);
                    uint8_t& edge = m_flags[key(before.x, before.y)];
                    if (!(edge & kFell)) {
                        edge |= kFell;
                        fall(s, dir);
                    }
                }
                ++air;
                continue;
            }
            air = 0;
            const long long k = key(s.x, s.y);
            const bool blocked = std::abs(s.x - lastX) < 0.01f;
            if (k != lastKey) {
                uint8_t& flags = m_flags[k];
                if (flags & walkFlag)
                    return;  // an earlier walk went on from here
                flags |= walkFlag;
                lastKey = k;
            }
            stand(s, blocked || ++sinceLaunch % 12 == 0, blocked);
            if (blocked)
                return;
            lastX = s.x;
        }
    }

    void fall(const HeroState& start, int dir) {
        for (int at : {0, 6, 12}) {
            for (int second : {-1, 8, 16}) {
                HeroState s = start;
                for (int t = 0; t < 600; ++t) {
                    const bool press = t == at || (second >= 0 && t == at + second);
                    const FrameResult r = step(s, {dir, press});
                    if (r == FrameResult::Dead)
                        break;
                    if (r == FrameResult::Ground && t > 0) {
                        stand(s, true);
                        break;
                    }
                }
            }
        }
    }

    void launch(const HeroState& start) {
        for (int dir : {-1, 1}) {
            for (const Program& p : m_programs) {
                HeroState s = start;
                for (int t = 0; t < 600; ++t) {
                    const bool press = t == 0 || t == p.second || t == p.third;
                    const int d = t >= p.dirFrom && (p.dirUntil < 0 || t < p.dirUntil) ? dir : 0;
                    const FrameResult r = step(s, {d, press});
                    if (r == FrameResult::Dead)
                        break;
                    if (r == FrameResult::Ground && t > 0) {
                        stand(s, true);
                        break;
                    }
                }
            }
        }
    }

    const Collision& m_world;
    const HeroProfile& m_hero;
    float m_minX;
    float m_maxX;
    Goal m_goal;
    const std::vector<PickBox>& m_boxes;
    std::vector<Program> m_programs;
    std::unordered_map<long long, uint8_t> m_flags;
    std::unordered_set<long long> m_launched;
    bool m_towardsBoxes = false;
    float priority(const HeroState& s) const {
        if (m_towardsBoxes) {
            float nearest = 1e9f;
            for (std::size_t i = 0; i < m_boxes.size(); ++i) {
                if (m_reach.found[i])
                    continue;
                const PickBox& b = m_boxes[i];
                nearest = std::min(
                    nearest, std::abs(s.x - (b.x0 + b.x1) / 2) + std::abs(s.y - (b.y0 + b.y1) / 2));
            }
            return -nearest;
        }
        return m_goal.upwards ? s.y * 8 + s.x : s.x;
    }
    struct ByPriority {
        bool operator()(const std::pair<float, Item>& a, const std::pair<float, Item>& b) const {
            return a.first < b.first;
        }
    };
    std::priority_queue<std::pair<float, Item>, std::vector<std::pair<float, Item>>, ByPriority>
        m_queue;
    Reach m_reach;
};

// ---- reading the map as the level does -------------------------------------------------------

struct MapData {
    std::vector<SolidRect> rects;
    std::vector<SlopeTri> slopes;
    struct Obj {
        int kind;
        float x, y, w, h;  // the game's box
        float tmxW, tmxH;  // the editor's rectangle
        bool point;
        const engine::TmxProperties* values;
    };
    std::vector<Obj> objects;
    struct Spawn {
        int id;
        float x, y;
        int num, range, z, wave;
        float dist;
        const engine::TmxProperties* values;
    };
    std::vector<Spawn> spawns;
};

const char* platformPicture(int type) {
    static const char* pics[8] = {
        "Tile/a1.png", "Tile/a2.png", "Tile/b1.png", "Tile/b2.png", "", "", "", "Tile/a8.png"};
    return type >= 1 && type <= 8 ? pics[type - 1] : "";
}

// The game's box of an object kind with a size of its own: fixed, or its picture's (less the
// 24 rows of its foot). The platforms (kinds 2, 3, 6, their picture chosen by their type), kind
// 11 (two sizes by its type) and kind 19 (its own width and height) are sized in sizeObject;
// other kinds have no box.
struct KindSize {
    int kind;
    float w = 0;
    float h = 0;
    const char* picture = nullptr;
};

constexpr KindSize kKindSizes[] = {
    {.kind = 0, .w = 170, .h = 800},       {.kind = 1, .w = 68, .h = 50},
    {.kind = 4, .picture = "Tile/a3.png"}, {.kind = 5, .picture = "Tile/a4.png"},
    {.kind = 9, .w = 100, .h = 40},        {.kind = 10, .w = 500, .h = 800},
    {.kind = 13, .w = 117, .h = 63},       {.kind = 14, .w = 49, .h = 80},
    {.kind = 15, .w = 20, .h = 20},        {.kind = 16, .w = 100, .h = 200},
    {.kind = 17, .w = 10, .h = 10},        {.kind = 18, .w = 56, .h = 42},
};

void sizeObject(MapData::Obj& ob, const engine::TmxProperties& v,
                const PictureSizeFn& pictureSize) {
    auto fromPicture = [&](const std::string& pic) {
        const PictureSize s = pictureSize(pic);
        ob.w = static_cast<float>(s.width);
        ob.h = static_cast<float>(s.height - 24);
    };
    switch (ob.kind) {
        case 2:
        case 3:
        case 6:
            fromPicture(platformPicture(inum(v, "type")));
            return;
        case 11:
            ob.w = inum(v, "type") == 1 ? 344.0f : 130.0f;
            ob.h = inum(v, "type") == 1 ? 170.0f : 111.0f;
            return;
        case 19:
            ob.w = static_cast<float>(inum(v, "width"));
            ob.h = static_cast<float>(inum(v, "height"));
            return;
        default:
            break;
    }
    for (const KindSize& k : kKindSizes) {
        if (k.kind != ob.kind)
            continue;
        if (k.picture) {
            fromPicture(k.picture);
        } else {
            ob.w = k.w;
            ob.h = k.h;
        }
        return;
    }
}

MapData::Obj readObject(const engine::TmxObject& o, const PictureSizeFn& pictureSize,
                        std::vector<std::string>& problems) {
    MapData::Obj ob{inum(o.values, "id", -1),
                    num(o.values, "x"),
                    num(o.values, "y"),
                    0,
                    0,
                    o.bounds.size.width,
                    o.bounds.size.height,
                    o.shape == engine::TmxShape::Point,
                    &o.values};
    if (!has(o.values, "id"))
        problems.push_back("object " + std::to_string(o.id) + " has no \"id\"");
    sizeObject(ob, o.values, pictureSize);
    return ob;
}

MapData readMap(const engine::TmxMap& map, const PictureSizeFn& pictureSize,
                std::vector<std::string>& problems) {
    MapData d;
    if (const engine::TmxObjectGroup* g = map.objectGroup("pengzhuang")) {
        for (const engine::TmxObject& o : g->objects) {
            d.rects.push_back({num(o.values, "x"), num(o.values, "y"), num(o.values, "width"),
                               num(o.values, "height")});
        }
    } else {
        problems.push_back("no object group \"pengzhuang\"");
    }
    if (const engine::TmxObjectGroup* g = map.objectGroup("zuobiao3")) {
        for (const engine::TmxObject& o : g->objects) {
            d.slopes.push_back({num(o.values, "x"), num(o.values, "y"), num(o.values, "width"),
                                num(o.values, "height"), inum(o.values, "poid") != 0});
        }
    }
    if (const engine::TmxObjectGroup* g = map.objectGroup("zuobiao1")) {
        for (const engine::TmxObject& o : g->objects) {
            d.objects.push_back(readObject(o, pictureSize, problems));
        }
    }
    if (const engine::TmxObjectGroup* g = map.objectGroup("zuobiao2")) {
        for (const engine::TmxObject& o : g->objects) {
            d.spawns.push_back({inum(o.values, "id", -1), num(o.values, "x"), num(o.values, "y"),
                                inum(o.values, "num"), inum(o.values, "range"), inum(o.values, "z"),
                                inum(o.values, "wave", -1), num(o.values, "dist"), &o.values});
        }
    }
    return d;
}

// The static geometry the hero meets: kill-zone barriers and breakable walls are taken as open
// (the player opens them), moving lifts as absent, a sideways platform as a bridge over its
// whole path (the hero can wait for it); the door only while `doorClosed`.
Collision worldOf(const MapData& d, bool doorClosed) {
    std::vector<BodyObject> bodies;
    for (const MapData::Obj& o : d.objects) {
        switch (o.kind) {
            case 4:
            case 11:
            case 13:
                bodies.push_back({o.kind, o.x, o.y, o.w, o.h, true});
                break;
            case 16:
                if (doorClosed)
                    bodies.push_back({o.kind, o.x, o.y, o.w, o.h, true});
                break;
            case 19:
                bodies.push_back({o.kind, o.x, o.y, o.w, o.h, false});
                break;
            case 2: {
                const float to = num(*o.values, "max", o.x);
                for (float x = std::min(o.x, to); x <= std::max(o.x, to); x += 32)
                    bodies.push_back({2, x, o.y, o.w, o.h, true});
                break;
            }
            default:
                break;
        }
    }
    return Collision(d.rects, d.slopes, bodies);
}

std::string at(float x, float y) {
    return "(" + formatNumber(x) + ", " + formatNumber(y) + ")";
}

}  // namespace

namespace {

// The highest surface under `underside` at x (rectangle tops, slope surfaces, solid object tops,
// with the x tests of the step test), or false when there is none or the solid at x reaches up
// to the underside (nothing hangs there).
bool surfaceUnder(const Collision& world, std::size_t self, float x, float underside,
                  float& surface) {
    bool found = false;
    float best = 0;
    auto consider = [&](float bottom, float top) {
        if (bottom >= underside)
            return true;
        if (top >= underside)
            return false;
        if (!found || top > best)
            best = top;
        found = true;
        return true;
    };
    const std::vector<SolidRect>& rects = world.rects();
    for (std::size_t i = 0; i < rects.size(); ++i) {
        const SolidRect& r = rects[i];
        if (i != self && r.x < x && x < r.x + r.w && !consider(r.y, r.y + r.h))
            return false;
    }
    for (const SlopeTri& t : world.slopes()) {
        if (t.w > 0 && t.x < x && x < t.x + t.w && !consider(t.y, t.y + t.surfaceAt(x)))
            return false;
    }
    for (const BodyObject& o : world.objects()) {
        if (o.solid && o.x < x && x < o.x + o.w && !consider(o.y, o.y + o.h))
            return false;
    }
    surface = best;
    return found;
}

}  // namespace

std::vector<WedgeGap> wedgeGaps(const Collision& world) {
    std::vector<WedgeGap> out;
    const std::vector<SolidRect>& rects = world.rects();
    for (std::size_t k = 0; k < rects.size(); ++k) {
        const SolidRect& s = rects[k];
        if (!(s.w > 0))
            continue;
        // What lies under the rectangle changes only at the ends of other geometry; slopes change
        // linearly between them, so each stretch is tried at both ends and in its middle.
        std::vector<float> xs{s.x, s.x + s.w};
        auto cut = [&](float a, float b) {
            for (float v : {a, b}) {
                if (v > s.x && v < s.x + s.w)
                    xs.push_back(v);
            }
        };
        for (const SolidRect& r : rects) cut(r.x, r.x + r.w);
        for (const SlopeTri& t : world.slopes()) cut(t.x, t.x + t.w);
        for (const BodyObject& o : world.objects()) {
            if (o.solid)
                cut(o.x, o.x + o.w);
        }
        std::sort(xs.begin(), xs.end());
        xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
        bool any = false;
        WedgeGap g;
        g.underside = s.y;
        for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
            const float a = xs[i];
            const float b = xs[i + 1];
            const float e = std::min(0.01f, (b - a) / 4);
            for (float x : {a + e, (a + b) / 2, b - e}) {
                float surface = 0;
                if (!surfaceUnder(world, k, x, s.y, surface) || s.y - surface > kStandingHeadroom)
                    continue;
                if (!any || surface > g.floor)
                    g.floor = surface;
                g.x0 = any ? std::min(g.x0, a) : a;
                g.x1 = any ? std::max(g.x1, b) : b;
                any = true;
            }
        }
        if (any)
            out.push_back(g);
    }
    return out;
}

Reach searchReach(const Collision& world, const HeroProfile& hero, float mapWidth, float startX,
                  float startY, const Goal& goal, const std::vector<PickBox>& boxes) {
    Search s(world, hero, mapWidth, goal, boxes);
    return s.run(startX, startY);
}

namespace {

// ---- the checks of a map ---------------------------------------------------------------------

// Object kinds the checks look at (the "id" of an object of "zuobiao1").
constexpr int kKillZoneBarrier = 0;  // "add" 0: a rear barrier; otherwise a trigger
constexpr int kCrate = 1;
constexpr int kKeySpot = 15;
constexpr int kKeyDoor = 16;
constexpr int kMedal = 17;
constexpr int kLastObjectKind = 19;
// The platforms and breakable walls (kinds 2..6) take their size from their pictures.
constexpr int kFirstPictureKind = 2;
constexpr int kLastPictureKind = 6;

constexpr int kFirstSpawnId = 101;  // monster kinds 0..17
constexpr int kLastSpawnId = 118;
constexpr int kRockKind = 4;  // drops from its spawn point as a rock

constexpr float kScreenHeight = 480;
// A walker needs ground this close to its feet where it appears.
constexpr float kSpawnGroundReach = 20;
// A falling rock: its start speed, the pull per frame, its box and how long and deep it may fall.
constexpr float kRockStartSpeed = -1.5f;
constexpr float kRockGravity = 0.8f;
constexpr float kRockBox = 10;
constexpr int kRockFallFrames = 600;
constexpr float kRockLostDepth = -200;
// A kill zone's rear barrier stands behind its trigger, at most this far.
constexpr float kRearBarrierReach = 900;
// A stage's spawns come while the hero is between this far before its trigger and this far
// before the next one; a spawn further than a screen from that stretch is never near her.
constexpr float kStageLead = 300;
// The boss waits in the map's last screens.
constexpr float kBossArenaScreens = 1.4f;
constexpr int kCompanionWaves = 3;
constexpr int kMinKeySpots = 3;
// The key's pick-up box lies this far right of and above the key spot's corner.
constexpr float kKeyBoxDx = 30;
constexpr float kKeyBoxDy = 20;
// Getting through: standing this close to the map's right end (closer in an arena or a
// challenge, where the fight is the end).
constexpr float kGoalMargin = 100;
constexpr float kArenaGoalMargin = 400;
// A companion map is crossed both ways: the hero must also stand this close to its left end.
constexpr float kLeftEndReach = 100;
// The climb of level 30 ends in the map's top screen.
constexpr int kClimbLevel = 30;

// What every check reads.
struct MapFacts {
    const MapData& d;
    const MapRole& role;
    float width;
    float height;
};

void checkSize(const engine::TmxMap& map, const MapRole& role, float width, MapReport& rep) {
    const int screen = static_cast<int>(kScreen);
    rep.screens = static_cast<int>(width) / screen;
    if (static_cast<int>(width) % screen != 0)
        rep.problems.push_back("the width " + formatNumber(width) +
                               " is not a whole number of screens");
    const std::size_t wantLayers = role.type == LevelType::Hidden ? 8 : 4;
    if (map.layers.size() < wantLayers) {
        rep.problems.push_back("has " + std::to_string(map.layers.size()) +
                               " tile layers, the level orders " + std::to_string(wantLayers));
    }
}

// No solid hangs low enough over a floor to wedge a standing hero. The door counts as open:
// the wall over a closed door hangs 24 over its top, but reaches a column past it on each
// side, so no hero gets onto the door
// (LevelPhysics.ADoorTopLiftsTheHeroIntoAWallThatCovers...).
void checkWedgeGaps(const Collision& ground, MapReport& rep) {
    for (const WedgeGap& g : wedgeGaps(ground)) {
        rep.problems.push_back("wedge gap: the solid at " + at(g.x0, g.underside) + " hangs " +
                               formatNumber(g.underside - g.floor) + " over the floor at y " +
                               formatNumber(g.floor) + " (x " + formatNumber(g.x0) + ".." +
                               formatNumber(g.x1) +
                               "); a hero standing there has her head in it (gaps up to " +
                               formatNumber(kStandingHeadroom) + " wedge her)");
    }
}

// The crash query lifts the hero onto the first rectangle in list order that meets him. On the
// frame a jump lands at the foot of a wall his feet are a little inside the ground, so where a
// lower run reaches under a wall listed after it, the run lifts him and lets the step go into the
// wall; the wall over his head then keeps him from jumping, and he is stuck there. The runs of
// ground standing on the map's floor are checked against each other (the blocks over them are
// listed after them on purpose: a hero walking under a block slides under it).
constexpr float kLandingSink = 1.0f;

void checkWallFeet(const MapData& d, const Collision& ground, MapReport& rep) {
    for (const SolidRect& wall : d.rects) {
        if (wall.y > 0)
            continue;
        const float top = wall.y + wall.h;
        for (const float x : {wall.x + 1.0f, wall.x + wall.w - 1.0f}) {
            for (const SolidRect& run : d.rects) {
                const float runTop = run.y + run.h;
                if (&run == &wall || run.y > 0 || !(run.x < x && x < run.x + run.w) ||
                    !(runTop >= wall.y && runTop + kStepLimit <= top)) {
                    continue;
                }
                // The ground run must not lift him into the wall: the wall stops him.
                float y = runTop - kLandingSink;
                if (!ground.crash(x, y, 0, kHeroHeight, 0, true, nullptr) &&
                    ground.inWall(x, y + kLandingSink + MovementRules::kSurfaceClearance, 0,
                                  kHeroHeight, nullptr)) {
                    rep.problems.push_back("wall foot: a hero landing at " + at(x, runTop) +
                                           " stands inside the wall rising to y " +
                                           formatNumber(top) + "; list the higher rectangle first");
                }
            }
        }
    }
}

// Known kinds, inside the map, with their pictures.
void checkObjects(const MapFacts& m, MapReport& rep) {
    for (const MapData::Obj& o : m.d.objects) {
        const std::string what = "object kind " + std::to_string(o.kind) + " at " + at(o.x, o.y);
        if (o.kind < 0 || o.kind > kLastObjectKind)
            rep.problems.push_back(what + " is unknown");
        if (o.x < 0 || o.y < 0 || o.x + o.tmxW > m.width || o.y + o.tmxH > m.height)
            rep.problems.push_back(what + " reaches outside the map");
        if (o.kind >= kFirstPictureKind && o.kind <= kLastPictureKind && !(o.w > 0))
            rep.problems.push_back(what + " has no picture");
    }
}

// The rock falls from the spawn point, drifting left by half its fall, until it is in a wall.
bool rockLands(const Collision& ground, float x, float y) {
    float vy = kRockStartSpeed;
    for (int f = 0; f < kRockFallFrames && y > kRockLostDepth; ++f) {
        vy -= kRockGravity;
        x += vy / 2;
        y += vy;
        if (ground.inWall(x, y, kRockBox, kRockBox, nullptr))
            return true;
    }
    return false;
}

// A walker needs ground near its feet where it appears (its x may spread by half its range
// either way); returns the first x without.
bool walkerGround(const MapFacts& m, const Collision& ground, const MapData::Spawn& s,
                  float& bareX) {
    for (float dx : {-s.range / 2.0f, 0.0f, s.range / 2.0f}) {
        float g = 0;
        const float x = std::clamp(s.x + dx, 1.0f, m.width - 1);
        if (!ground.groundNear(x, s.y, kSpawnGroundReach, kSpawnGroundReach, g)) {
            bareX = x;
            return false;
        }
    }
    return true;
}

// Known ids, inside the map, on ground; counts the monsters.
void checkSpawns(const MapFacts& m, const Collision& ground, MapReport& rep) {
    for (const MapData::Spawn& s : m.d.spawns) {
        const int kind = kindOfSpawnId(s.id);
        if (s.id < kFirstSpawnId || s.id > kLastSpawnId) {
            rep.problems.push_back("spawn id " + std::to_string(s.id) + " at " + at(s.x, s.y) +
                                   " is unknown");
            continue;
        }
        if (s.x < 0 || s.x > m.width || s.y < 0 || s.y > m.height)
            rep.problems.push_back("spawn " + std::to_string(s.id) + " at " + at(s.x, s.y) +
                                   " is outside the map");
        if (m.role.type == LevelType::Companion && s.wave < 1)
            rep.problems.push_back("companion map spawn " + std::to_string(s.id) +
                                   " without a wave");
        rep.monsters += s.num < 0 ? 1 : s.num + 1;
        rep.endless = rep.endless || s.num < 0;
        if (isFlyingKind(kind))
            continue;
        if (kind == kRockKind) {
            if (!rockLands(ground, s.x, s.y))
                rep.problems.push_back("rock spawn at " + at(s.x, s.y) + " falls out of the map");
            continue;
        }
        float bareX = 0;
        if (!walkerGround(m, ground, s, bareX))
            rep.problems.push_back("spawn " + std::to_string(s.id) + " at " + at(s.x, s.y) +
                                   " has no ground at x " + formatNumber(bareX));
    }
}

// Kill zones: trigger barriers with their rear barriers and enough monsters of the next stage.
// Returns the triggers (x, zone number) from left to right.
std::vector<std::pair<float, int>> checkKillZones(const MapFacts& m, MapReport& rep) {
    std::vector<std::pair<float, int>> triggers;
    std::map<int, float> rearByIndex;
    for (const MapData::Obj& o : m.d.objects) {
        if (o.kind == kKillZoneBarrier && inum(*o.values, "add") == 0)
            rearByIndex[inum(*o.values, "index")] = o.x;
    }
    for (const MapData::Obj& o : m.d.objects) {
        if (o.kind != kKillZoneBarrier || inum(*o.values, "add") == 0)
            continue;
        ++rep.killZones;
        const int zone = inum(*o.values, "index");
        const int kills = inum(*o.values, "num");
        triggers.push_back({o.x, zone});
        const auto rear = rearByIndex.find(zone + 1);
        if (rear == rearByIndex.end() || rear->second >= o.x ||
            o.x - rear->second > kRearBarrierReach) {
            rep.problems.push_back("kill zone " + std::to_string(zone) + " at x " +
                                   formatNumber(o.x) + " has no rear barrier (index " +
                                   std::to_string(zone + 1) + ") behind it");
            continue;
        }
        int monsters = 0;
        bool endless = false;
        for (const MapData::Spawn& s : m.d.spawns) {
            if (s.z == zone + 1 && s.x >= rear->second && s.x <= o.x) {
                monsters += s.num < 0 ? 0 : s.num + 1;
                endless = endless || s.num < 0;
            }
        }
        if (!endless && monsters < kills)
            rep.problems.push_back("kill zone " + std::to_string(zone) + " needs " +
                                   std::to_string(kills) + " kills but makes " +
                                   std::to_string(monsters) + " monsters");
    }
    std::sort(triggers.begin(), triggers.end());
    return triggers;
}

// A zone starts when its number is the level's stage: left to right they count on from the
// stage the map begins with.
void checkZoneNumbers(const MapFacts& m, const std::vector<std::pair<float, int>>& triggers,
                      MapReport& rep) {
    for (std::size_t k = 0; k < triggers.size(); ++k) {
        const int stage = m.role.startStage + static_cast<int>(k);
        if (triggers[k].second != stage) {
            rep.problems.push_back("kill zone at x " + formatNumber(triggers[k].first) +
                                   " is number " + std::to_string(triggers[k].second) +
                                   ", but the stage is " + std::to_string(stage) +
                                   " when the hero gets there");
        }
    }
}

// A spawn waits for its stage; it must lie where the hero is while that stage lasts.
void checkSpawnStages(const MapFacts& m, const std::vector<float>& triggers, MapReport& rep) {
    if (m.role.type == LevelType::Companion)
        return;
    const int stages = static_cast<int>(triggers.size());
    for (const MapData::Spawn& s : m.d.spawns) {
        // Stages count on from the level's stage at the map's start.
        const int z = s.z - m.role.startStage;
        if (z < 0 || z > stages) {
            rep.problems.push_back("spawn at " + at(s.x, s.y) + " has stage " +
                                   std::to_string(s.z) + ", the map's stages are " +
                                   std::to_string(m.role.startStage) + ".." +
                                   std::to_string(m.role.startStage + triggers.size()));
            continue;
        }
        const float from = z == 0 ? -1e9f : triggers[static_cast<std::size_t>(z - 1)] - kStageLead;
        const float to = z == stages ? 1e9f : triggers[static_cast<std::size_t>(z)] - kStageLead;
        if (s.x < from - kScreen || s.x > to + kScreen)
            rep.problems.push_back("spawn at " + at(s.x, s.y) + " of stage " + std::to_string(z) +
                                   " is never near the hero during that stage");
    }
}

// The boss of the arena: the level's own, in the last screens, in the last stage.
void checkBoss(const MapFacts& m, int stages, MapReport& rep) {
    const int bossKind = requiredBossKind(m.role.level);
    int bosses = 0;
    for (const MapData::Spawn& s : m.d.spawns) {
        const int kind = kindOfSpawnId(s.id);
        if (!isBossKind(kind))
            continue;
        ++bosses;
        if (!m.role.bossArena)
            rep.problems.push_back("boss " + std::to_string(s.id) +
                                   " in a map without a boss fight");
        else if (kind != bossKind)
            rep.problems.push_back("boss " + std::to_string(s.id) +
                                   " where the level's boss is kind " + std::to_string(bossKind));
        else if (s.x < m.width - kBossArenaScreens * kScreen)
            rep.problems.push_back("boss at x " + formatNumber(s.x) +
                                   " is not in the last 1.4 screens");
        const int last = m.role.startStage + stages;
        if (s.z != last)
            rep.problems.push_back("boss spawn has stage " + std::to_string(s.z) +
                                   ", the last stage is " + std::to_string(last));
    }
    if (m.role.bossArena && bosses != 1)
        rep.problems.push_back("the boss map has " + std::to_string(bosses) + " boss spawns");
}

// Companion waves: both sides, waves 1..3.
void checkCompanionWaves(const MapFacts& m, MapReport& rep) {
    if (m.role.type != LevelType::Companion)
        return;
    for (int w = 1; w <= kCompanionWaves; ++w) {
        int n = 0;
        for (const MapData::Spawn& s : m.d.spawns) n += s.wave == w ? std::max(0, s.num) : 0;
        if (n == 0)
            rep.problems.push_back("wave " + std::to_string(w) + " has no monsters");
    }
}

// What the hero must be able to pick up: the key spots (with their numbers), then the medals.
struct Pickups {
    std::vector<PickBox> boxes;
    std::vector<int> keyIndex;  // of the first boxes
    bool door = false;          // a three-key door
};

Pickups keySpotsOf(const MapData& d) {
    Pickups p;
    for (const MapData::Obj& o : d.objects) {
        if (o.kind == kKeySpot) {
            p.boxes.push_back(
                {o.x + kKeyBoxDx, o.y + kKeyBoxDy, o.x + kKeyBoxDx + o.w, o.y + kKeyBoxDy + o.h});
            p.keyIndex.push_back(inum(*o.values, "index"));
        }
        if (o.kind == kKeyDoor)
            p.door = true;
    }
    return p;
}

void addMedals(const MapData& d, Pickups& p) {
    for (const MapData::Obj& o : d.objects) {
        if (o.kind == kMedal)
            p.boxes.push_back({o.x, o.y, o.x + o.w, o.y + o.h});
    }
}

// The keys and the door of the hidden stages: a spot for every key the picks may choose.
void checkKeySpots(const MapFacts& m, const Pickups& p, MapReport& rep) {
    if (m.role.type != LevelType::Hidden)
        return;
    const int i = m.role.level - ResourceTables::kFirstHiddenStage;
    const int range = i < static_cast<int>(ResourceTables::kHiddenStagePickRange.size())
                          ? ResourceTables::kHiddenStagePickRange[static_cast<std::size_t>(i)]
                          : static_cast<int>(p.keyIndex.size());
    const int spots = std::max(kMinKeySpots, range);
    for (int k = 1; k <= spots; ++k) {
        if (std::find(p.keyIndex.begin(), p.keyIndex.end(), k) == p.keyIndex.end())
            rep.problems.push_back("no key spot " + std::to_string(k) +
                                   " (the picks range over 1.." + std::to_string(spots) + ")");
    }
    if (!p.door)
        rep.problems.push_back("no three-key door");
}

// What getting through the map means for its role.
Goal goalOf(const MapFacts& m) {
    Goal goal;
    goal.minX = m.width - kGoalMargin;
    if (m.role.bossArena || m.role.type == LevelType::Challenge)
        goal.minX = m.width - kArenaGoalMargin;
    if (m.role.level == kClimbLevel) {
        goal.minY = m.height - kScreenHeight;
        goal.upwards = true;
    }
    if (m.role.type == LevelType::Hidden)
        goal.maxY = kScreenHeight;
    goal.exhaustive = m.role.type == LevelType::Companion;
    return goal;
}

// Crossing with one kind of hero: from the start to every pick-up and through the map; a
// closed door holds until the keys open it.
void checkCrossing(const MapFacts& m, const HeroProfile& hero, const Pickups& p, MapReport& rep) {
    const std::string who = hero.name;
    const Goal goal = goalOf(m);
    const float sx = m.role.startX < 0 ? m.width / 2 : m.role.startX;
    const float sy = m.role.startY;
    const Collision world = worldOf(m.d, p.door);
    Goal first = goal;
    first.exhaustive = goal.exhaustive || p.door;  // a closed door must hold against everything
    Reach r = searchReach(world, hero, m.width, sx, sy, first, p.boxes);
    rep.framesSimulated += r.frames;
    if (hero.jumpMax == 2)
        rep.reachedX = r.maxX;
    if (r.stands == 0) {
        rep.problems.push_back(who + ": no ground under the start " + at(sx, sy));
        return;
    }
    for (std::size_t k = 0; k < p.boxes.size(); ++k) {
        if (!r.found[k]) {
            rep.problems.push_back(who + ": cannot reach the " +
                                   (k < p.keyIndex.size()
                                        ? "key spot " + std::to_string(p.keyIndex[k])
                                        : std::string("medal")) +
                                   " at " + at(p.boxes[k].x0, p.boxes[k].y0));
        }
    }
    if (p.door) {
        if (r.goal)
            rep.problems.push_back(who + ": gets past the closed door");
        const Collision open = worldOf(m.d, false);
        r = searchReach(open, hero, m.width, sx, sy, goal, {});
        rep.framesSimulated += r.frames;
    }
    if (!r.goal) {
        rep.problems.push_back(who + ": cannot get through: got to x " +
                               formatNumber(std::round(r.maxX)) + " of " + formatNumber(m.width));
    }
    if (m.role.type == LevelType::Companion && r.minX > kLeftEndReach)
        rep.problems.push_back(who + ": cannot reach the map's left end");
}

// The tutorial's script points at marks on the ground and on ledges.
struct TutorialMark {
    std::vector<float> xs;
    float lo;  // the surface lies between these heights
    float hi;
    const char* problem;
};

const TutorialMark kTutorialMarks[] = {
    {{700, 920}, 80, 120, "tutorial: no ground near the marks at x 700 and 920"},
    {{1080}, 180, 210, "tutorial: no ledge under the mark at (1080, 210)"},
    {{1250}, 340, 370, "tutorial: no ledge under the mark at (1250, 370)"},
    {{4910}, 80, 120, "tutorial: no ground under the supply drop at x 4910"},
};
constexpr int kTutorialGun = 11;  // the crates' items
constexpr int kTutorialGrenade = 7;
constexpr float kTutorialMapWidth = 5600;

bool hasCrateWith(const MapData& d, int item) {
    for (const MapData::Obj& o : d.objects) {
        if (o.kind == kCrate && inum(*o.values, "item") == item)
            return true;
    }
    return false;
}

// What the tutorial's script relies on.
void checkTutorial(const MapFacts& m, MapReport& rep) {
    if (m.role.type != LevelType::Tutorial)
        return;
    const Collision world = worldOf(m.d, false);
    for (const TutorialMark& mark : kTutorialMarks) {
        for (float x : mark.xs) {
            float g = 0;
            const float half = (mark.hi - mark.lo) / 2;
            if (!world.groundNear(x, (mark.lo + mark.hi) / 2, half, half, g)) {
                rep.problems.push_back(mark.problem);
                break;
            }
        }
    }
    if (!hasCrateWith(m.d, kTutorialGun) || !hasCrateWith(m.d, kTutorialGrenade))
        rep.problems.push_back(
            "tutorial: needs a crate with the gun (item 11) and one with a grenade (item 7)");
    if (m.width != kTutorialMapWidth)
        rep.problems.push_back("tutorial: the script moves the map's end up to 5600, the map is " +
                               formatNumber(m.width) + " wide");
}

// Level 30's reward crates fall from the map's top onto the arena floor.
void checkClimbArena(const MapFacts& m, MapReport& rep) {
    constexpr float kCratesFrom = 3840;
    constexpr float kArenaProbeFromEnd = 400;
    constexpr float kArenaProbeY = 3450;  // around the crates' floor at 3460
    if (m.role.level != kClimbLevel)
        return;
    if (m.height != kCratesFrom)
        rep.problems.push_back("level 30: the reward crates fall from 3840, the map is " +
                               formatNumber(m.height) + " high");
    const Collision world = worldOf(m.d, false);
    float g = 0;
    if (!world.groundNear(m.width - kArenaProbeFromEnd, kArenaProbeY, 20, 10, g))
        rep.problems.push_back("level 30: the arena floor is not at the crates' floor 3460");
}

}  // namespace

MapReport validateMap(const std::string& file, const std::string& tmxText,
                      const engine::TmxFileReader& reader, const MapRole& role,
                      const PictureSizeFn& pictureSize) {
    MapReport rep;
    rep.file = file;
    const engine::TmxMap map = engine::TmxMap::parse(tmxText, file, reader);
    for (const std::string& p : map.problems) rep.problems.push_back("loader: " + p);
    if (map.empty()) {
        rep.problems.push_back("the map cannot be read");
        return rep;
    }
    const float width = map.sizeInPoints().width;
    const float height = map.sizeInPoints().height;
    checkSize(map, role, width, rep);
    const MapData d = readMap(map, pictureSize, rep.problems);
    const MapFacts m{d, role, width, height};
    rep.spawnRecords = static_cast<int>(d.spawns.size());
    rep.objects = static_cast<int>(d.objects.size());

    const Collision ground = worldOf(d, false);
    checkWedgeGaps(ground, rep);
    checkWallFeet(d, ground, rep);
    checkObjects(m, rep);
    checkSpawns(m, ground, rep);

    const std::vector<std::pair<float, int>> zones = checkKillZones(m, rep);
    std::vector<float> triggers;
    for (const auto& [x, zone] : zones) triggers.push_back(x);
    checkZoneNumbers(m, zones, rep);
    checkSpawnStages(m, triggers, rep);
    checkBoss(m, static_cast<int>(triggers.size()), rep);
    checkCompanionWaves(m, rep);

    Pickups pickups = keySpotsOf(d);
    rep.keySpots = static_cast<int>(pickups.keyIndex.size());
    checkKeySpots(m, pickups, rep);
    addMedals(d, pickups);
    for (const HeroProfile& hero : {standardHero(), thirdHero()})
        checkCrossing(m, hero, pickups, rep);

    checkTutorial(m, rep);
    checkClimbArena(m, rep);
    return rep;
}

}  // namespace assetgen::levels
