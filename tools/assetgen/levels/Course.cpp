#include "tools/assetgen/levels/Course.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "engine/core/Random.h"
#include "tools/assetgen/levels/Physics.h"

namespace assetgen::levels {
namespace {

constexpr int kStartColumns = 20;  // the first 640 points: where the hero lands or enters
constexpr int kExitColumns = 15;   // the last 480 points of an ordinary map
constexpr int kArenaColumns = 36;  // the boss arena: more than the last 1.4 screens
constexpr int kBarrierWidth = 170;
constexpr int kBackBarrierDistance = 704;  // a kill zone's rear barrier, left of its trigger
// Everything stands this high above the surface it is on.
constexpr float kFeet = MovementRules::kSurfaceClearance;

// The lowest top (a multiple of 32) of a floating block of `thickness` over ground h whose
// underside clears a standing hero by at least a point: a lower block wedges her head in it (see
// wedgeGaps in Validate.h). Over the ground at 96 a 32-point block has its top at 224, its
// underside 96 over the ground, which a single jump still reaches from the side.
int clearBlockTop(int h, int thickness) {
    const int underside = h + static_cast<int>(std::floor(kStandingHeadroom)) + 1;
    return (underside + thickness + 31) / 32 * 32;
}

// Kinds of the map objects (group "zuobiao1").
enum Kind {
    kBarrier = 0,
    kCrate = 1,
    kPlatformX = 2,
    kPlatformY = 3,
    kFallingPlatform = 4,
    kSpikes = 5,
    kLift = 6,
    kDrip = 7,
    kGas = 8,
    kWallHp = 9,
    kBreakWall = 10,
    kSinkPlatform = 11,
    kPlant = 12,
    kTrap = 13,
    kOilCan = 14,
    kKey = 15,
    kDoor = 16,
    kMedal = 17,
    kFish = 18,
    kZone = 19,
};

const char* kindLabel(int kind) {
    static const char* names[] = {"barrier",
                                  "crate",
                                  "platform",
                                  "lift",
                                  "falling platform",
                                  "spikes",
                                  "loop lift",
                                  "drip",
                                  "gas vent",
                                  "barricade",
                                  "breakable wall",
                                  "sinking platform",
                                  "plant",
                                  "poison trap",
                                  "oil can",
                                  "key",
                                  "door",
                                  "medal",
                                  "fish",
                                  "sinking zone"};
    return kind >= 0 && kind < 20 ? names[kind] : "object";
}

// Plurals name the same features ("pits 2", "ferries 1").
std::string singular(const std::string& name) {
    if (name == "stairs" || name.size() < 3 || name.back() != 's')
        return name;
    if (name.size() > 3 && name.compare(name.size() - 3, 3, "ies") == 0)
        return name.substr(0, name.size() - 3) + "y";
    return name.substr(0, name.size() - 1);
}

struct Words {
    const RecipeLine& line;
    // The value after `key` ("num 2"), or nothing.
    const std::string* after(const std::string& key) const {
        for (std::size_t i = 0; i + 1 < line.words.size(); ++i) {
            if (line.words[i] == key) {
                return &line.words[i + 1];
            }
        }
        return nullptr;
    }
    bool has(const std::string& word) const {
        return std::find(line.words.begin(), line.words.end(), word) != line.words.end();
    }
};

class Builder {
public:
    Builder(const LevelRecipe& recipe, int index, int firstStage, std::vector<std::string>& errors)
        : m_recipe(recipe),
          m_index(index),
          m_role(mapRoleOf(recipe.level, index)),
          m_errors(errors),
          m_zoneBase(firstStage) {}

    Course build();

private:
    // ---- reporting -----------------------------------------------------------------------
    void error(const RecipeLine* line, const std::string& message) {
        m_errors.push_back(m_recipe.file + ":" + std::to_string(line ? line->line : m_part->line) +
                           ": " + message);
    }
    void note(const std::string& text) { m_c.notes.push_back(text); }

    // ---- the ground --------------------------------------------------------------------------
    bool inRange(int c) const { return c >= 0 && c < m_c.columns; }
    int& L(int c) { return m_c.left[static_cast<std::size_t>(c)]; }
    int& R(int c) { return m_c.right[static_cast<std::size_t>(c)]; }
    bool isReserved(int c) const { return m_c.reserved[static_cast<std::size_t>(c)]; }
    void reserve(int c0, int c1) {
        for (int c = std::max(0, c0); c < std::min(m_c.columns, c1); ++c)
            m_c.reserved[static_cast<std::size_t>(c)] = true;
    }
    void setFlat(int c0, int c1, int h) {
        for (int c = std::max(0, c0); c < std::min(m_c.columns, c1); ++c) L(c) = R(c) = h;
    }
    void setPit(int c0, int c1, bool liquid) {
        for (int c = std::max(0, c0); c < std::min(m_c.columns, c1); ++c) {
            L(c) = R(c) = 0;
            m_c.liquid[static_cast<std::size_t>(c)] = liquid;
        }
    }
    // A slope of k columns from height h, rising (dir +1) or falling (-1) 16 per column.
    void setSlope(int c0, int k, int h, int dir) {
        for (int i = 0; i < k; ++i) {
            if (!inRange(c0 + i))
                continue;
            L(c0 + i) = h + dir * 16 * i;
            R(c0 + i) = h + dir * 16 * (i + 1);
        }
    }
    bool freeFlat(int c0, int c1, int h) const {
        if (c0 < 0 || c1 > m_c.columns || c0 >= c1)
            return false;
        for (int c = c0; c < c1; ++c) {
            const auto i = static_cast<std::size_t>(c);
            if (m_c.reserved[i] || m_c.left[i] != h || m_c.right[i] != h || blockOver(c))
                return false;
        }
        return true;
    }
    bool blockOver(int c) const {
        for (const Block& b : m_c.blocks) {
            if (c >= b.column && c < b.column + b.columns)
                return true;
        }
        return false;
    }
    // A free flat window of `width` columns at height h, nearest to `target` within [lo, hi).
    int findWindow(int width, int h, int target, int lo, int hi) const {
        for (int d = 0; d < m_c.columns; ++d) {
            for (int sign : {1, -1}) {
                const int c = target + sign * d;
                if (c >= lo && c + width <= hi && freeFlat(c, c + width, h))
                    return c;
                if (d == 0)
                    break;
            }
        }
        return -1;
    }
    // A column with flat ground (any height) near `target`, not reserved when `free`.
    int findGround(int target, int lo, int hi, bool free) const {
        for (int d = 0; d < m_c.columns; ++d) {
            for (int sign : {1, -1}) {
                const int c = target + sign * d;
                if (c >= lo && c < hi && inRange(c) && m_c.flat(c) && m_c.groundAt(c) > 0 &&
                    (!free || !isReserved(c)) &&
                    (c == 0 || m_c.groundAt(c - 1) == m_c.groundAt(c)) &&
                    (c + 1 >= m_c.columns || m_c.groundAt(c + 1) == m_c.groundAt(c))) {
                    return c;
                }
                if (d == 0)
                    break;
            }
        }
        return -1;
    }
    static float colX(int c) { return static_cast<float>(c * kTile); }
    static int colOf(float x) { return static_cast<int>(std::floor(x / kTile)); }
    int rnd(int lo, int hi) { return lo + m_rnd.nextBelow(hi - lo + 1); }

    // ---- objects and spawns ------------------------------------------------------------------
    MapObjectEntry& addObject(int kind, float x, float y, float w, float h, bool point = false) {
        MapObjectEntry o;
        o.name = kindLabel(kind);
        o.x = x;
        o.y = y;
        o.width = w;
        o.height = h;
        o.point = point;
        o.properties.push_back(intProperty("id", kind));
        m_c.objects.push_back(o);
        return m_c.objects.back();
    }
    struct SpawnArgs {
        int id = 101;
        float x = 0;
        float y = -1;      // -1: on the surface at x
        int surface = -1;  // the surface it stands on (a floor of a tall map); -1: the ground
        int time = 0;
        int num = 0;
        int range = 0;
        int timeMin = 0;
        int timeMax = 0;
        int dist = 0;
        int z = -1;  // -1: from the kill zones left of it
        int wave = -1;
        int toward = -1;
    };
    void addSpawn(const SpawnArgs& a, const RecipeLine* line);

    // ---- recipe commands ---------------------------------------------------------------------
    void readSettings();
    void layoutSkeleton();
    void applyFeatures();
    void applyKillZones();
    void applyGeneratedTerrain();
    void applyObjects(bool generated);
    void applyKeys();
    void applySpawns();
    void applyMedal();
    void assignStages();

    // Features: explicit (at a column) or generated (anywhere free); each returns false when it
    // does not fit.
    bool feature(const std::string& given, int c0, const Words* w, const RecipeLine* line,
                 bool generated, const std::map<std::string, int>* preset = nullptr);
    int featureWidth(const std::string& name, std::map<std::string, int>& p);
    void placeHazard(const std::string& name, int count, const RecipeLine* line);
    bool placeObject(const std::string& name, const Words& w, const RecipeLine& line);
    void addCrate(int column, int item, float onTop = -1);
    void layoutTower();
    void layoutDescent();
    void layoutCompanion();

    const LevelRecipe& m_recipe;
    int m_index;
    MapRole m_role;
    std::vector<std::string>& m_errors;
    const PartRecipe* m_part = nullptr;
    Course m_c;
    engine::Random m_rnd;
    int m_screens = 4;
    int m_base = kBaseGround;
    int m_arena = 0;  // floor of the boss arena when it is lower than the ground (0: the ground)
    std::string m_layout;
    int m_lo = kStartColumns;  // free course between the start zone and the exit or arena
    int m_hi = 0;
    std::vector<float> m_triggers;  // kill-zone trigger barrier x, in order
    std::vector<float> m_backs;     // their rear barriers
    std::vector<int> m_ledgeTops;   // columns of ledges that can hold a reward
    int m_bossColumn = -1;
    // The level's spawn stage when this map begins: kill zones of the earlier maps have raised it
    // (it lives for the whole level), so zone numbers and stages here continue from it.
    int m_zoneBase = 0;
};

// ---- settings and skeleton -------------------------------------------------------------------

void Builder::readSettings() {
    int seed = m_recipe.level * 100 + m_index + 7;
    int rows = 15;
    for (const RecipeLine& l : m_part->lines) {
        const std::string& cmd = l.command();
        int v = 0;
        if (cmd == "screens" && l.words.size() == 2 && parseInt(l.words[1], v) && v >= 1 &&
            v <= 20) {
            m_screens = v;
        } else if (cmd == "rows" && l.words.size() == 2 && parseInt(l.words[1], v) && v >= 15 &&
                   v <= 200) {
            rows = v;
        } else if (cmd == "seed" && l.words.size() == 2 && parseInt(l.words[1], v)) {
            seed = v;
        } else if (cmd == "ground" && l.words.size() == 2 && parseInt(l.words[1], v) && v >= 64 &&
                   v % 16 == 0) {
            m_base = v;
        } else if (cmd == "layout" && l.words.size() == 2) {
            m_layout = l.words[1];
        } else if (cmd == "arena" && l.words.size() == 2 && parseInt(l.words[1], v) && v >= 64 &&
                   v % 16 == 0) {
            m_arena = v;
        } else if (cmd == "screens" || cmd == "rows" || cmd == "seed" || cmd == "ground" ||
                   cmd == "layout" || cmd == "arena") {
            error(&l, "malformed " + cmd + " line");
        }
    }
    if (m_layout.empty()) {
        if (m_role.type == LevelType::Companion)
            m_layout = "companion";
        else if (m_recipe.level == 30)
            m_layout = "tower";
        else if (m_role.type == LevelType::Hidden && startOffsetOf(m_recipe.level) > 600)
            m_layout = "descent";
        else
            m_layout = "course";
    }
    m_rnd.seed(static_cast<uint64_t>(seed) * 2654435761u + 17);
    m_c.level = m_recipe.level;
    m_c.index = m_index;
    m_c.style = m_recipe.style;
    m_c.columns = m_screens * static_cast<int>(kScreen) / kTile;
    m_c.rows = rows;
    m_c.layerCount = m_role.type == LevelType::Hidden ? 8 : 4;
    const auto n = static_cast<std::size_t>(m_c.columns);
    m_c.left.assign(n, m_base);
    m_c.right.assign(n, m_base);
    m_c.liquid.assign(n, false);
    m_c.reserved.assign(n, false);
}

void Builder::layoutSkeleton() {
    const int n = m_c.columns;
    reserve(0, kStartColumns);
    if (m_role.bossArena) {
        // The end test starts the boss fight once the view passes the last 1.4 screens; the
        // arena is flat ground at the base line, the boss near its right end.
        const int a0 = n - kArenaColumns;
        setFlat(a0, n, m_base);
        if (m_arena > 0 && m_arena != m_base) {
            // The falling reward crates land near the bottom of the map, so a raised course drops
            // to a low arena floor, after the point where the boss fight begins.
            setFlat(n - 20, n, m_arena);
        }
        reserve(a0, n);
        m_hi = a0;
        const int kind = requiredBossKind(m_recipe.level);
        const int id = m_recipe.boss ? m_recipe.boss : spawnIdOf(kind);
        SpawnArgs boss;
        boss.id = id;
        // Boss 14 keeps the hero 195 left of it; boss 17's ghost stands 720 left of it.
        boss.x = static_cast<float>(n * kTile) - (kindOfSpawnId(id) == 14 ? 240.0f : 160.0f);
        addSpawn(boss, nullptr);
        m_bossColumn = colOf(boss.x);
        note("boss " + std::to_string(id) + " at x " + formatNumber(boss.x));
    } else {
        reserve(n - kExitColumns, n);
        m_hi = n - kExitColumns;
    }
}

// ---- spawns ----------------------------------------------------------------------------------

void Builder::addSpawn(const SpawnArgs& in, const RecipeLine* line) {
    SpawnArgs a = in;
    const int kind = kindOfSpawnId(a.id);
    if (a.id < 101 || a.id > 118) {
        error(line, "spawn id " + std::to_string(a.id) + " is not one of 101..118");
        return;
    }
    const int c = colOf(a.x);
    if (!inRange(c)) {
        error(line, "spawn x " + formatNumber(a.x) + " is outside the map");
        return;
    }
    // The flat stretch the monster stands on: the ground, or the floating block of that height.
    int a0 = c, a1 = c;
    int g = m_c.groundAt(c);
    const Block* floor = nullptr;
    if (a.surface >= 0 && a.surface != g) {
        for (const Block& b : m_c.blocks) {
            if (c >= b.column && c < b.column + b.columns && b.top == a.surface)
                floor = &b;
        }
        if (!floor) {
            error(line, "no floor at height " + std::to_string(a.surface) + " under x " +
                            formatNumber(a.x));
            return;
        }
        g = floor->top;
        a0 = floor->column;
        a1 = floor->column + floor->columns - 1;
    } else {
        while (a0 > 0 && m_c.flat(a0 - 1) && m_c.groundAt(a0 - 1) == g) --a0;
        while (a1 + 1 < m_c.columns && m_c.flat(a1 + 1) && m_c.groundAt(a1 + 1) == g) ++a1;
    }
    if (a.y < 0) {
        if (kind == 4) {
            // A falling rock: it drops `dist` and drifts left by half of it.
            if (a.dist <= 0)
                a.dist = 240;
            a.y = static_cast<float>(g + a.dist);
            a.x += a.dist / 2.0f;
        } else if (isFlyingKind(kind)) {
            a.y = static_cast<float>(g + 180);
        } else {
            a.y = static_cast<float>(g) + kFeet;
        }
        if (g <= 0 && !isFlyingKind(kind)) {
            error(line, "spawn at x " + formatNumber(a.x) + " has no ground under it");
        }
    }
    if (a.range > 0 && a.wave < 0) {
        // The spread of repeated spawns stays on the flat stretch around the point.
        const float room = std::min(a.x - colX(a0), colX(a1 + 1) - a.x) - 8;
        a.range = std::max(0, std::min(a.range, static_cast<int>(2 * room) / 10 * 10));
    }
    MapObjectEntry o;
    o.name = "spawn";
    o.point = true;
    o.x = a.x;
    o.y = a.y;
    o.properties.push_back(intProperty("id", a.id));
    o.properties.push_back(intProperty("time", a.time));
    o.properties.push_back(intProperty("num", a.num));
    o.properties.push_back(intProperty("range", a.range));
    o.properties.push_back(intProperty("timemax", a.timeMax));
    o.properties.push_back(intProperty("timmin", a.timeMin));
    o.properties.push_back(intProperty("z", a.z < 0 ? 0 : a.z));
    if (kind == 4)
        o.properties.push_back(intProperty("dist", a.dist));
    if (a.wave >= 0) {
        o.properties.push_back(intProperty("wave", a.wave));
        o.properties.push_back(intProperty("toward", a.toward > 0 ? 1 : 0));
    }
    if (a.z < 0)
        o.name = "spawn?";  // stage decided once every kill zone is known
    m_c.spawns.push_back(o);
}

void Builder::assignStages() {
    // A spawn belongs to the stage of the kill zones whose rear barrier lies left of it: the
    // zone's own monsters (between its barriers) appear once its trigger has raised the stage.
    std::vector<float> backs = m_backs;
    std::sort(backs.begin(), backs.end());
    for (MapObjectEntry& s : m_c.spawns) {
        if (s.name != "spawn?")
            continue;
        s.name = "spawn";
        int z = m_zoneBase;
        for (float b : backs) {
            if (s.x >= b)
                ++z;
        }
        for (Property& p : s.properties) {
            if (p.name == "z")
                p.value = std::to_string(z);
        }
    }
}

void Builder::applySpawns() {
    for (const RecipeLine& l : m_part->lines) {
        const std::string& cmd = l.command();
        const Words w{l};
        if (cmd == "spawn" && l.words.size() >= 4 && l.words[2] == "at") {
            SpawnArgs a;
            int x = 0;
            if (!parseInt(l.words[1], a.id) || !parseInt(l.words[3], x)) {
                error(&l, "spawn needs an id and an x: spawn <id> at <x> ...");
                continue;
            }
            a.x = static_cast<float>(x);
            int v = 0;
            if (const std::string* s = w.after("y"); s && parseInt(*s, v))
                a.surface = v;
            if (const std::string* s = w.after("num"); s && parseInt(*s, v))
                a.num = v;
            if (const std::string* s = w.after("range"); s && parseInt(*s, v))
                a.range = v;
            if (const std::string* s = w.after("time"); s && parseInt(*s, v))
                a.time = v;
            if (const std::string* s = w.after("dist"); s && parseInt(*s, v))
                a.dist = v;
            if (const std::string* s = w.after("z"); s && parseInt(*s, v))
                a.z = v;
            if (const std::string* s = w.after("every")) {
                if (!parseRange(*s, a.timeMin, a.timeMax))
                    error(&l, "every needs seconds a..b");
            }
            addSpawn(a, &l);
        } else if (cmd == "spawns" && l.words.size() >= 2) {
            int count = 0;
            if (!parseInt(l.words[1], count) || count < 0) {
                error(&l, "spawns needs a count");
                continue;
            }
            int numLo = 0, numHi = 1, rangeLo = 0, rangeHi = 160, tMin = 2, tMax = 5, timeLo = 0,
                timeHi = 1;
            if (const std::string* s = w.after("num"))
                parseRange(*s, numLo, numHi);
            if (const std::string* s = w.after("range"))
                parseRange(*s, rangeLo, rangeHi);
            if (const std::string* s = w.after("every"))
                parseRange(*s, tMin, tMax);
            if (const std::string* s = w.after("time"))
                parseRange(*s, timeLo, timeHi);
            std::vector<int> ids = m_recipe.monsters;
            if (const auto it = std::find(l.words.begin(), l.words.end(), "ids");
                it != l.words.end()) {
                ids.clear();
                for (auto j = it + 1; j != l.words.end(); ++j) {
                    int id = 0;
                    if (parseInt(*j, id))
                        ids.push_back(id);
                    else
                        break;
                }
            }
            if (ids.empty()) {
                error(&l, "spawns without monster ids (give a \"monsters\" line or \"ids ...\")");
                continue;
            }
            const int lo = kStartColumns + 6;
            const int hi = std::max(lo + 1, m_hi - 2);
            for (int i = 0; i < count; ++i) {
                const int target = lo + (hi - lo) * (2 * i + 1) / (2 * count) + rnd(-3, 3);
                int c = findGround(target, lo, hi, false);
                // Kill-zone arenas make their own monsters.
                for (std::size_t z = 0; z < m_backs.size() && c >= 0; ++z) {
                    if (colX(c) >= m_backs[z] - 64 &&
                        colX(c) <= m_triggers[z] + kBarrierWidth + 64) {
                        c = findGround(colOf(m_triggers[z] + kBarrierWidth + 96), lo, hi, false);
                    }
                }
                if (c < 0) {
                    error(&l, "no ground for a generated spawn");
                    break;
                }
                SpawnArgs a;
                a.id = ids[static_cast<std::size_t>(m_rnd.nextBelow(static_cast<int>(ids.size())))];
                a.x = colX(c) + 16;
                a.num = rnd(numLo, numHi);
                a.range = a.num > 0 ? rnd(rangeLo, rangeHi) / 10 * 10 : 0;
                // The spread stays on the flat ground around the point.
                const int h = m_c.groundAt(c);
                int a0 = c, a1 = c;
                while (a0 > 0 && m_c.flat(a0 - 1) && m_c.groundAt(a0 - 1) == h) --a0;
                while (a1 + 1 < m_c.columns && m_c.flat(a1 + 1) && m_c.groundAt(a1 + 1) == h) ++a1;
                const float room = std::min(a.x - colX(a0), colX(a1 + 1) - a.x) - 8;
                a.range = std::max(0, std::min(a.range, static_cast<int>(2 * room) / 10 * 10));
                a.timeMin = tMin;
                a.timeMax = a.num > 0 ? std::max(tMin + 1, tMax) : 0;
                a.time = rnd(timeLo, timeHi);
                addSpawn(a, &l);
            }
        } else if (cmd == "wave" && l.words.size() == 5) {
            SpawnArgs a;
            int count = 0;
            if (!parseInt(l.words[1], a.wave) || !parseInt(l.words[2], a.id) ||
                !parseInt(l.words[3], count) || (l.words[4] != "left" && l.words[4] != "right")) {
                error(&l, "wave <number> <id> <count> left|right");
                continue;
            }
            a.num = count;
            a.toward = l.words[4] == "right" ? 1 : 0;
            a.x = a.toward ? m_c.width() - 16 : 16;
            a.z = 0;
            addSpawn(a, &l);
        }
    }
}

// ---- kill zones --------------------------------------------------------------------------------

void Builder::applyKillZones() {
    int zone = m_zoneBase;
    for (const RecipeLine& l : m_part->lines) {
        if (l.command() != "killzone")
            continue;
        const Words w{l};
        int x = 0;
        int kills = 0;
        const std::string* at = w.after("at");
        const std::string* k = w.after("kills");
        if (!at || !k || !parseInt(*at, x) || !parseInt(*k, kills) || kills < 1) {
            error(&l, "killzone at <x> kills <n> [monsters <records>] [ids ...]");
            continue;
        }
        const int c = colOf(static_cast<float>(x));
        const int backC = colOf(static_cast<float>(x - kBackBarrierDistance));
        const int c0 = backC - 2;
        const int c1 = c + 8;
        if (c0 < kStartColumns || c1 > m_hi) {
            error(&l, "kill zone at " + std::to_string(x) +
                          " does not fit between the start and the end of the map");
            continue;
        }
        for (int i = c0; i < c1; ++i) {
            if (isReserved(i)) {
                error(&l, "kill zone at " + std::to_string(x) + " overlaps another feature");
                break;
            }
        }
        setFlat(c0, c1, m_base);
        reserve(c0, c1);
        const float bx = colX(c);
        const float backX = colX(backC);
        const float top = m_c.height() - static_cast<float>(m_base);
        // The trigger barrier starts the zone when the hero comes within 300 of it; the rear
        // barrier (numbered for the next stage) rises behind the hero at that moment.
        MapObjectEntry& trigger = addObject(kBarrier, bx, static_cast<float>(m_base), kBarrierWidth,
                                            std::min(800.0f, top));
        trigger.name = "kill zone " + std::to_string(zone) + " trigger";
        trigger.properties.push_back(intProperty("type", 0));
        trigger.properties.push_back(intProperty("index", zone));
        trigger.properties.push_back(intProperty("add", 1));
        trigger.properties.push_back(intProperty("num", kills));
        MapObjectEntry& back = addObject(kBarrier, backX, static_cast<float>(m_base), kBarrierWidth,
                                         std::min(800.0f, top));
        back.name = "kill zone " + std::to_string(zone) + " rear";
        back.properties.push_back(intProperty("type", 0));
        back.properties.push_back(intProperty("index", zone + 1));
        back.properties.push_back(intProperty("add", 0));
        back.properties.push_back(intProperty("num", 0));
        m_triggers.push_back(bx);
        m_backs.push_back(backX);

        int records = std::max(2, (kills + 4) / 4);
        int v = 0;
        if (const std::string* m = w.after("monsters"); m && parseInt(*m, v) && v >= 1)
            records = v;
        std::vector<int> ids = m_recipe.monsters;
        if (const auto it = std::find(l.words.begin(), l.words.end(), "ids"); it != l.words.end()) {
            ids.clear();
            for (auto j = it + 1; j != l.words.end(); ++j) {
                int id = 0;
                if (parseInt(*j, id))
                    ids.push_back(id);
            }
        }
        if (ids.empty()) {
            error(&l, "kill zone without monster ids");
            continue;
        }
        // Enough monsters for the count and two to spare, spread between the barriers.
        const int each = (kills + 2 + records - 1) / records;
        for (int i = 0; i < records; ++i) {
            SpawnArgs a;
            a.id = ids[static_cast<std::size_t>(i % static_cast<int>(ids.size()))];
            if (isBossKind(kindOfSpawnId(a.id)) || kindOfSpawnId(a.id) == 4)
                a.id = 101;
            a.x = backX + kBarrierWidth + 96 +
                  (bx - backX - kBarrierWidth - 160) * (i + 0.5f) / records;
            a.num = each - 1;
            a.range = a.num > 0 ? 120 : 0;
            a.timeMin = 1;
            a.timeMax = a.num > 0 ? 3 : 0;
            a.time = i % 2;
            addSpawn(a, &l);
        }
        note("kill zone " + std::to_string(zone) + ": barriers at x " + formatNumber(backX) +
             " and " + formatNumber(bx) + ", " + std::to_string(kills) + " kills");
        ++zone;
    }
}

// ---- terrain features ------------------------------------------------------------------------

int Builder::featureWidth(const std::string& given, std::map<std::string, int>& p) {
    const std::string name = singular(given);
    const int world = std::clamp(m_recipe.level / 6, 0, 4);
    auto get = [&](const char* key, int lo, int hi) {
        if (!p.count(key))
            p[key] = rnd(lo, hi);
        return p[key];
    };
    if (name == "pit")
        return get("columns", 2, world >= 2 ? 4 : 3) + 4;
    if (name == "step")
        return get("columns", 4, 8) + 2;
    if (name == "plateau")
        return (get("rise", 2, 4), get("columns", 4, 7)) + 4;
    if (name == "hill")
        return 2 * get("slope", 2, 3) + get("columns", 2, 4) + 2;
    if (name == "ledge")
        return get("columns", 3, 5) + 4;
    if (name == "wall")
        return (get("rise", 8, 10), get("columns", 2, 3)) + 6;
    if (name == "stairs")
        return 3 * get("columns", 2, 3) + 4;
    if (name == "bridge")
        return 10;
    if (name == "terrace")
        return get("columns", 10, 18) + 2 * 2 + 2;
    if (name == "swamp")
        return get("columns", 4, 4) + 4;
    if (name == "fishpool")
        return 15;
    if (name == "fallpit" || name == "sinkpit")
        return 9;
    if (name == "lift")
        return 11;
    if (name == "ferry")
        return 14;
    if (name == "block")
        return get("columns", 3, 5);
    return -1;
}

bool Builder::feature(const std::string& given, int c0, const Words* w, const RecipeLine* line,
                      bool generated, const std::map<std::string, int>* preset) {
    std::map<std::string, int> p = preset ? *preset : std::map<std::string, int>{};
    if (w) {
        for (const char* key : {"columns", "rise", "slope", "top", "thickness"}) {
            int v = 0;
            if (const std::string* s = w->after(key); s && parseInt(*s, v))
                p[key] = v;
        }
    }
    const int width = featureWidth(given, p);
    if (width < 0) {
        error(line, "unknown feature " + given);
        return false;
    }
    const std::string name = singular(given);
    if (generated) {
        // c0 is a target: find a free flat window near it.
        c0 = findWindow(width, m_base, c0, m_lo, m_hi);
        if (c0 < 0)
            return false;
    } else if (name != "block" && (c0 < 0 || c0 + width > m_c.columns)) {
        error(line, name + " does not fit in the map");
        return false;
    }
    const int h = m_c.groundAt(std::clamp(c0, 0, m_c.columns - 1));
    if (name == "block") {
        // A floating block: columns, top (points, a multiple of 32), thickness.
        Block b;
        b.column = c0;
        b.columns = p["columns"];
        b.thickness = p.count("thickness") ? p["thickness"] : 32;
        b.top = p.count("top") ? p["top"] : clearBlockTop(h, b.thickness);
        if (b.top % 32 != 0 || b.thickness % 32 != 0 || b.top - b.thickness < 0) {
            error(line, "a block's top and thickness are multiples of 32");
            return false;
        }
        m_c.blocks.push_back(b);
        return true;
    }
    if (!generated) {
        for (int c = c0; c < c0 + width; ++c) {
            if (isReserved(c)) {
                error(line, name + " at x " + formatNumber(colX(c0)) + " overlaps another feature");
                return false;
            }
        }
    }
    reserve(c0, c0 + width);
    if (name == "pit") {
        setPit(c0 + 2, c0 + 2 + p["columns"], m_c.style != Style::City);
    } else if (name == "step") {
        setFlat(c0 + 1, c0 + 1 + p["columns"], h + 16);
    } else if (name == "plateau") {
        setFlat(c0 + 2, c0 + 2 + p["columns"], h + 16 * p["rise"]);
    } else if (name == "hill") {
        const int k = p["slope"];
        setSlope(c0 + 1, k, h, +1);
        setFlat(c0 + 1 + k, c0 + 1 + k + p["columns"], h + 16 * k);
        setSlope(c0 + 1 + k + p["columns"], k, h + 16 * k, -1);
    } else if (name == "ledge") {
        // A ledge a single jump reaches, with a crate on it now and then.
        Block b{c0 + 2, p["columns"], clearBlockTop(h, 32), 32};
        m_c.blocks.push_back(b);
        m_ledgeTops.push_back(c0 + 2);
    } else if (name == "wall") {
        setFlat(c0 + 3, c0 + 3 + p["columns"], h + 16 * p["rise"]);
    } else if (name == "stairs") {
        const int s = p["columns"];
        for (int i = 0; i < 3; ++i) setFlat(c0 + 1 + i * s, c0 + 1 + (i + 1) * s, h + 32 * (i + 1));
    } else if (name == "bridge") {
        // A pit with a stepping block in its middle.
        setPit(c0 + 2, c0 + 8, m_c.style != Style::City);
        m_c.blocks.push_back({c0 + 4, 2, h, 32});
    } else if (name == "terrace") {
        setSlope(c0 + 1, 2, h, +1);
        setFlat(c0 + 3, c0 + 3 + p["columns"], h + 32);
        setSlope(c0 + 3 + p["columns"], 2, h + 32, -1);
    } else if (name == "swamp") {
        // A pit of mud: a fall into it is slowed and the hero can jump out while above 30.
        setPit(c0 + 2, c0 + 6, true);
        MapObjectEntry& z =
            addObject(kZone, colX(c0 + 2), 30, 4 * kTile, static_cast<float>(h - 24 - 30));
        (void)z;
    } else if (name == "fishpool") {
        // A pool with two stepping blocks; the fish leaps from its right end leftwards over the
        // blocks (about 350 points) and falls back into it.
        setPit(c0 + 2, c0 + 13, true);
        m_c.blocks.push_back({c0 + 5, 2, h, 32});
        m_c.blocks.push_back({c0 + 9, 2, h, 32});
        addObject(kFish, colX(c0 + 13) - 16, 10, 0, 0, true);
    } else if (name == "fallpit") {
        setPit(c0 + 2, c0 + 7, m_c.style != Style::City);
        const PictureSize s = designedPictureSize("Tile/a3.png");
        addObject(kFallingPlatform, colX(c0 + 4) + 16 - s.width / 2.0f,
                  static_cast<float>(h - (s.height - 24)), static_cast<float>(s.width),
                  static_cast<float>(s.height - 24));
    } else if (name == "sinkpit") {
        setPit(c0 + 2, c0 + 7, true);
        // Its top a little over the rim; it sinks 48 once the hero stands on it.
        MapObjectEntry& o =
            addObject(kSinkPlatform, colX(c0 + 2) + 15, static_cast<float>(h + 16 - 111), 130, 111);
        o.properties.push_back(intProperty("type", 0));
        o.properties.push_back(intProperty("max", h + 16 - 111 - 48));
    } else if (name == "lift") {
        // A rising platform beside a high ledge with a reward on it; the way on does not need it.
        const PictureSize s = designedPictureSize("Tile/a2.png");
        const float box = static_cast<float>(s.height - 24);
        const int top = (h + 224) / 32 * 32;
        m_c.blocks.push_back({c0 + 7, 3, top, 32});
        MapObjectEntry& o = addObject(kPlatformY, colX(c0 + 2), static_cast<float>(h) + 8 - box,
                                      static_cast<float>(s.width), box);
        o.properties.push_back(intProperty("type", 2));
        o.properties.push_back(intProperty("max", static_cast<int>(top - box)));
        m_ledgeTops.push_back(c0 + 7);
    } else if (name == "ferry") {
        // A pit too wide to jump, crossed on a platform that shuttles between its rims.
        const PictureSize s = designedPictureSize("Tile/a1.png");
        const float box = static_cast<float>(s.height - 24);
        setPit(c0 + 2, c0 + 12, m_c.style != Style::City);
        MapObjectEntry& o = addObject(kPlatformX, colX(c0 + 2) + 8, static_cast<float>(h) - box,
                                      static_cast<float>(s.width), box);
        o.properties.push_back(intProperty("type", 1));
        o.properties.push_back(intProperty("max", static_cast<int>(colX(c0 + 12) - s.width - 8)));
    }
    if (!generated)
        note(name + " at x " + formatNumber(colX(c0)));
    return true;
}

void Builder::applyFeatures() {
    for (const RecipeLine& l : m_part->lines) {
        if (l.command() != "feature")
            continue;
        const Words w{l};
        int x = 0;
        const std::string* at = w.after("at");
        if (l.words.size() < 4 || !at || !parseInt(*at, x)) {
            error(&l, "feature <name> at <x> [columns n] [rise n] [top n]");
            continue;
        }
        feature(l.words[1], colOf(static_cast<float>(x)), &w, &l, false);
    }
}

void Builder::applyGeneratedTerrain() {
    struct Want {
        std::string name;
        std::map<std::string, int> params;
        int width = 0;
        int target = 0;
    };
    std::vector<Want> wanted;
    const RecipeLine* where = nullptr;
    for (const RecipeLine& l : m_part->lines) {
        if (l.command() != "terrain")
            continue;
        where = &l;
        for (std::size_t i = 1; i + 1 < l.words.size(); i += 2) {
            int count = 0;
            std::map<std::string, int> probe;
            if (!parseInt(l.words[i + 1], count) || featureWidth(l.words[i], probe) < 0) {
                error(&l, "terrain <feature> <count> ...: bad pair " + l.words[i] + " " +
                              l.words[i + 1]);
                continue;
            }
            for (int k = 0; k < count; ++k) {
                Want want{l.words[i], {}, 0, 0};
                want.width = featureWidth(want.name, want.params);
                wanted.push_back(want);
            }
        }
    }
    // Shuffled and spread evenly over the free course; the widest are placed first so that the
    // narrow ones fill the gaps.
    for (std::size_t i = wanted.size(); i > 1; --i) {
        std::swap(wanted[i - 1],
                  wanted[static_cast<std::size_t>(m_rnd.nextBelow(static_cast<int>(i)))]);
    }
    const int count = static_cast<int>(wanted.size());
    for (int i = 0; i < count; ++i) {
        wanted[static_cast<std::size_t>(i)].target =
            m_lo + (m_hi - m_lo) * i / std::max(1, count) + rnd(0, 3);
    }
    std::stable_sort(wanted.begin(), wanted.end(),
                     [](const Want& a, const Want& b) { return a.width > b.width; });
    int placed = 0;
    for (const Want& w : wanted) {
        if (feature(w.name, w.target, nullptr, where, true, &w.params))
            ++placed;
    }
    if (placed < count) {
        error(where, "terrain: " + std::to_string(count - placed) + " of " + std::to_string(count) +
                         " features do not fit (" + std::to_string(m_hi - m_lo) + " free columns)");
    }
}

// ---- objects -----------------------------------------------------------------------------------

void Builder::addCrate(int column, int item, float onTop) {
    const float ground = onTop >= 0 ? onTop : static_cast<float>(m_c.groundAt(column));
    // The crate picture hangs 11 points below its box; lift the box so the crate sits on the
    // ground.
    MapObjectEntry& o = addObject(kCrate, colX(column) - 2, ground + 11, 68, 50);
    o.properties.push_back(intProperty("type", 0));
    if (item >= 0)
        o.properties.push_back(intProperty("item", item));
}

bool Builder::placeObject(const std::string& name, const Words& w, const RecipeLine& line) {
    int x = 0;
    const std::string* at = w.after("at");
    if (!at || !parseInt(*at, x)) {
        error(&line, "object " + name + " needs \"at <x>\"");
        return false;
    }
    const int c = colOf(static_cast<float>(x));
    if (!inRange(c)) {
        error(&line, "object " + name + " at " + std::to_string(x) + " is outside the map");
        return false;
    }
    int y = m_c.groundAt(c);
    int v = 0;
    if (const std::string* s = w.after("y"); s && parseInt(*s, v))
        y = v;
    const float fx = static_cast<float>(x);
    const float fy = static_cast<float>(y);
    auto intArg = [&](const char* key, int def) {
        int r = def;
        if (const std::string* s = w.after(key))
            parseInt(*s, r);
        return r;
    };
    if (name == "crate") {
        addCrate(c, intArg("item", -1), fy);
    } else if (name == "spikes") {
        const PictureSize s = designedPictureSize("Tile/a4.png");
        addObject(kSpikes, fx, fy, static_cast<float>(s.width), static_cast<float>(s.height - 24));
    } else if (name == "drip") {
        const float start = static_cast<float>(
            intArg("height", std::min(static_cast<int>(m_c.height()) - 40, y + 320)));
        MapObjectEntry& o = addObject(kDrip, fx, start, 0, 0, true);
        o.properties.push_back(intProperty("type", intArg("type", 1 + c % 5)));
        o.properties.push_back(intProperty("max", y));
    } else if (name == "gas") {
        addObject(kGas, fx, fy, 0, 0, true);
    } else if (name == "plant") {
        addObject(kPlant, fx, fy, 0, 0, true);
    } else if (name == "oilcan") {
        addObject(kOilCan, fx, fy, 0, 0, true);
    } else if (name == "barricade") {
        MapObjectEntry& o = addObject(kWallHp, fx, fy, 100, 40);
        o.properties.push_back(intProperty("type", intArg("type", c % 4)));
    } else if (name == "bigwall") {
        MapObjectEntry& o = addObject(kBreakWall, fx, fy, 500, std::min(800.0f, m_c.height() - fy));
        o.properties.push_back(intProperty("type", intArg("type", 1 + c % 2)));
        setFlat(c - 2, c + 18, y);
        reserve(c - 3, c + 18);
    } else if (name == "trap") {
        // A recess with the poison trap over it: the hero sinks with the trap.
        setFlat(c, c + 4, y - 64);
        reserve(c - 1, c + 5);
        addObject(kTrap, colX(c) + 5, fy - 63, 117, 63);
    } else if (name == "medal") {
        addObject(kMedal, fx, fy + 20, 10, 10);
    } else if (name == "key") {
        MapObjectEntry& o = addObject(kKey, fx, fy + 16, 20, 20);
        o.properties.push_back(intProperty("index", intArg("index", 1)));
    } else if (name == "door") {
        // The door blocks the way until three keys are found; the wall over it reaches the top.
        // The wall reaches a column past the door on each side: a solid object is tested before
        // the walls, so a hero that got next to the door high enough would be lifted onto its
        // top, into the wall.
        addObject(kDoor, colX(c), fy, 100, 200);
        setFlat(c - 3, c + 7, y);
        // No raised feature close before it either: from a ledge a third jump reaches the wall's
        // top at the map's top and walks over it.
        reserve(c - 8, c + 7);
        const int wallBottom = (y + 200 + 31) / 32 * 32;
        m_c.blocks.push_back({c - 1, 6, static_cast<int>(m_c.height()),
                              static_cast<int>(m_c.height()) - wallBottom, true});
    } else if (name == "platform") {
        const PictureSize s = designedPictureSize("Tile/a1.png");
        MapObjectEntry& o =
            addObject(kPlatformX, fx, fy - (s.height - 24), static_cast<float>(s.width),
                      static_cast<float>(s.height - 24));
        o.properties.push_back(intProperty("type", intArg("type", 1)));
        o.properties.push_back(intProperty("max", intArg("to", x + 300)));
    } else {
        error(&line, "unknown object " + name);
        return false;
    }
    return true;
}

void Builder::placeHazard(const std::string& name, int count, const RecipeLine* line) {
    for (int i = 0; i < count; ++i) {
        const int target = m_lo + (m_hi - m_lo) * (2 * i + 1) / (2 * count) + rnd(-4, 4);
        const int width = name == "trap" ? 6 : (name == "plant" ? 5 : 3);
        const int c = findWindow(width, m_base, target, m_lo, m_hi);
        if (c < 0) {
            error(line, name + ": no room for " + std::to_string(count - i) + " of " +
                            std::to_string(count));
            return;
        }
        RecipeLine fake{line ? line->line : 0,
                        {"object", name, "at", std::to_string((c + 1) * kTile)}};
        placeObject(name, Words{fake}, fake);
        reserve(c, c + width);
    }
}

void Builder::applyObjects(bool generated) {
    for (const RecipeLine& l : m_part->lines) {
        const std::string& cmd = l.command();
        const Words w{l};
        const bool isGenerated = cmd == "crates" || cmd == "hazards";
        if (isGenerated != generated) {
            continue;
        }
        if (cmd == "object" && l.words.size() >= 4) {
            placeObject(l.words[1], w, l);
        } else if (cmd == "crate") {
            RecipeLine fake = l;
            fake.words.insert(fake.words.begin() + 1, "crate");
            placeObject("crate", Words{fake}, fake);
        } else if (cmd == "crates" && l.words.size() >= 2) {
            int count = 0;
            if (!parseInt(l.words[1], count)) {
                error(&l, "crates <count>");
                continue;
            }
            int item = -1;
            if (const std::string* s = w.after("item"))
                parseInt(*s, item);
            int onLedges = 0;
            for (int i = 0; i < count; ++i) {
                // Every other crate rewards a jump onto a ledge when there is one.
                if (i % 2 == 1 && onLedges < static_cast<int>(m_ledgeTops.size())) {
                    const int lc = m_ledgeTops[static_cast<std::size_t>(onLedges++)];
                    for (const Block& b : m_c.blocks) {
                        if (b.column == lc)
                            addCrate(lc + b.columns / 2, item, static_cast<float>(b.top));
                    }
                    continue;
                }
                const int target = m_lo + (m_hi - m_lo) * (2 * i + 1) / (2 * count) + rnd(-3, 3);
                const int c = findWindow(3, m_base, target, m_lo, m_hi);
                if (c < 0)
                    break;
                addCrate(c + 1, item);
                reserve(c, c + 3);
            }
        } else if (cmd == "hazards") {
            for (std::size_t i = 1; i + 1 < l.words.size(); i += 2) {
                int count = 0;
                if (!parseInt(l.words[i + 1], count)) {
                    error(&l, "hazards <name> <count> ...");
                    continue;
                }
                placeHazard(l.words[i], count, &l);
            }
        }
    }
}

void Builder::applyMedal() {
    for (const RecipeLine& l : m_part->lines) {
        if (l.command() != "medal")
            continue;
        const Words w{l};
        if (w.after("at")) {
            RecipeLine fake = l;
            fake.words.insert(fake.words.begin() + 1, "medal");
            placeObject("medal", Words{fake}, fake);
            continue;
        }
        // On the highest ledge, else in the exit zone's corner.
        const Block* best = nullptr;
        for (const Block& b : m_c.blocks) {
            if (!b.wall && (!best || b.top > best->top))
                best = &b;
        }
        if (best) {
            addObject(kMedal, colX(best->column) + 12, static_cast<float>(best->top) + 20, 10, 10);
        } else {
            addObject(kMedal, colX(m_hi + 3), static_cast<float>(m_base) + 20, 10, 10);
        }
    }
}

// ---- special layouts -------------------------------------------------------------------------

void Builder::layoutCompanion() {
    // Flat ground over the whole map: the waves walk in from both ends to the cage in the middle,
    // stopping at the barricades. Two low ledges give the hero a place to shoot from.
    const int n = m_c.columns;
    setFlat(0, n, m_base);
    reserve(0, n);
    const int mid = n / 2;
    m_c.blocks.push_back({mid - 9, 3, clearBlockTop(m_base, 32), 32});
    m_c.blocks.push_back({mid + 6, 3, clearBlockTop(m_base, 32), 32});
    for (int side : {-1, 1}) {
        MapObjectEntry& o = addObject(kWallHp, colX(mid + side * 12) - (side < 0 ? 0 : 68),
                                      static_cast<float>(m_base), 100, 40);
        o.properties.push_back(intProperty("type", side < 0 ? 0 : 1));
        addCrate(mid + side * 20, -1);
    }
    note("companion: cage at x " + formatNumber(colX(mid)) + ", barricades at x " +
         formatNumber(colX(mid - 12)) + " and " + formatNumber(colX(mid + 12) - 68));
}

void Builder::layoutTower() {
    // Level 30: a tower climbed from the street to a boss arena on a floor at the map's top.
    // Ledges six columns wide zigzag across the width, each 128 above the last with two columns
    // between them; the two highest ones lead onto the arena floor from its left end.
    const int n = m_c.columns;
    const int arenaTop = static_cast<int>(m_c.height()) - 384;  // 3456 on a 3840 map
    const int a0 = std::max(18, n - kArenaColumns + 4);
    setFlat(0, n, m_base);
    reserve(0, n);
    const int period[] = {a0 - 8,  a0 - 16, a0 - 8,  a0,     a0 + 8,
                          a0 + 16, a0 + 24, a0 + 16, a0 + 8, a0};
    int count = 0;
    for (int m = 1;; ++m) {
        const int top = arenaTop - 128 * m;
        if (top < m_base + 32)
            break;
        const int col = std::clamp(period[(m - 1) % 10], 2, n - 8);
        m_c.blocks.push_back({col, 6, top, 32});
        ++count;
        if (m % 4 == 0 && !m_recipe.monsters.empty()) {
            SpawnArgs a;
            a.id = m_recipe.monsters[static_cast<std::size_t>(m / 4) % m_recipe.monsters.size()];
            if (kindOfSpawnId(a.id) == 4 || isFlyingKind(kindOfSpawnId(a.id)))
                a.id = 101;
            a.x = colX(col + 3);
            a.y = static_cast<float>(top) + kFeet;
            a.num = m % 8 == 0 ? 1 : 0;
            a.range = 0;
            a.timeMin = 3;
            a.timeMax = a.num ? 6 : 0;
            addSpawn(a, nullptr);
        } else if (m % 4 == 2) {
            addCrate(col + 2, -1, static_cast<float>(top));
        }
    }
    m_c.blocks.push_back({a0, n - a0, arenaTop, 64});
    SpawnArgs boss;
    boss.id = m_recipe.boss ? m_recipe.boss : spawnIdOf(17);
    boss.x = m_c.width() - 180;
    boss.y = static_cast<float>(arenaTop) + kFeet;
    addSpawn(boss, nullptr);
    note("tower: " + std::to_string(count) + " ledges up to the arena floor at y " +
         std::to_string(arenaTop));
}

void Builder::layoutDescent() {
    // Hidden stages with a high start: a street at the start offset, two halls further down
    // reached by falling through shafts, and the bottom floor with the door and the boss arena.
    // Ladders of ledges lead back up from each hall, so a key left behind can still be fetched.
    const int n = m_c.columns;
    auto at = [n](int c150) { return c150 * n / 150; };  // columns as designed for six screens
    const int B = startOffsetOf(m_recipe.level);
    const int street = B + 96;
    const int hall1 = B - 336;                  // stays in the fixed view just under the start
    const int hall2 = (hall1 - 448) / 32 * 32;  // deeper: the view follows the hero
    setPit(0, n, false);
    m_c.blocks.push_back({0, at(42), street, 96});
    m_c.blocks.push_back({at(36), at(86) - at(36), hall1, 64});
    m_c.blocks.push_back({at(80), at(104) - at(80), hall2, 64});
    setFlat(at(96), n, m_base);
    m_c.caves.push_back({0, n, 0, B});
    auto ladder = [&](int col, int from, int to) {
        int k = 0;
        for (int t = from + 128; t < to; t += 128, ++k) {
            m_c.blocks.push_back({col + (k % 2) * 4, 4, (t + 31) / 32 * 32, 32});
        }
    };
    ladder(at(44), hall1, street);
    ladder(at(88), hall2, hall1);
    reserve(0, at(96));
    note("descent: street y " + std::to_string(street) + ", halls y " + std::to_string(hall1) +
         " and " + std::to_string(hall2) + ", floor y " + std::to_string(m_base));
    m_lo = at(96);
}

void Builder::applyKeys() {
    // Key spots numbered 1..N along the way to the door: the level shows keys at three of them.
    for (const RecipeLine& l : m_part->lines) {
        if (l.command() != "keys")
            continue;
        int count = 0;
        if (l.words.size() != 2 || !parseInt(l.words[1], count) || count < 3) {
            error(&l, "keys <count of key spots, at least 3>");
            continue;
        }
        float doorX = m_c.width();
        for (const MapObjectEntry& o : m_c.objects) {
            if (o.name == kindLabel(kDoor))
                doorX = std::min(doorX, o.x);
        }
        // Walkable spots: flat ground and floating blocks, left of the door, out of the start.
        std::vector<std::pair<float, float>> spots;
        for (int c = kStartColumns / 2; c < m_c.columns; ++c) {
            if (colX(c) + 96 >= doorX)
                break;
            if (m_c.flat(c) && m_c.groundAt(c) > 0 && !blockOver(c) &&
                m_c.groundAt(c - 1) == m_c.groundAt(c)) {
                spots.push_back({colX(c), static_cast<float>(m_c.groundAt(c))});
            }
            for (const Block& b : m_c.blocks) {
                if (!b.wall && b.columns >= 4 && c > b.column && c < b.column + b.columns - 1) {
                    spots.push_back({colX(c), static_cast<float>(b.top)});
                }
            }
        }
        if (static_cast<int>(spots.size()) < count) {
            error(&l, "no room for the key spots");
            continue;
        }
        for (int i = 0; i < count; ++i) {
            const auto& s = spots[static_cast<std::size_t>((static_cast<int>(spots.size()) - 1) *
                                                           (2 * i + 1) / (2 * count))];
            MapObjectEntry& o = addObject(kKey, s.first, s.second + 16, 20, 20);
            o.name = "key spot " + std::to_string(i + 1);
            o.properties.push_back(intProperty("index", i + 1));
        }
        note(std::to_string(count) + " key spots before the door");
    }
}

}  // namespace

Course Builder::build() {
    if (m_index < 0 || m_index >= static_cast<int>(m_recipe.parts.size())) {
        m_errors.push_back(m_recipe.file + ": no part " + std::to_string(m_index));
        return m_c;
    }
    m_part = &m_recipe.parts[static_cast<std::size_t>(m_index)];
    readSettings();
    if (m_layout == "companion") {
        layoutCompanion();
        m_hi = m_c.columns;
    } else if (m_layout == "tower") {
        layoutTower();
    } else if (m_layout == "descent") {
        layoutDescent();
        const int lo = m_lo;
        layoutSkeleton();
        m_lo = std::min(lo, m_hi - 1);
    } else if (m_layout == "course") {
        layoutSkeleton();
    } else {
        error(nullptr, "unknown layout " + m_layout + " (course, companion, tower, descent)");
        layoutSkeleton();
    }
    applyFeatures();
    applyKillZones();
    applyObjects(false);
    applyGeneratedTerrain();
    applyObjects(true);
    applyKeys();
    applySpawns();
    applyMedal();
    assignStages();
    for (const RecipeLine& l : m_part->lines) {
        static const char* known[] = {"screens", "rows",    "seed",     "ground",  "arena",
                                      "layout",  "feature", "killzone", "terrain", "spawn",
                                      "spawns",  "wave",    "object",   "crate",   "crates",
                                      "hazards", "medal",   "keys"};
        if (std::find_if(std::begin(known), std::end(known),
                         [&](const char* k) { return l.command() == k; }) == std::end(known)) {
            error(&l, "unknown command " + l.command());
        }
    }
    return m_c;
}

Course buildCourse(const LevelRecipe& recipe, int index, std::vector<std::string>& errors,
                   int firstStage) {
    Builder b(recipe, index, firstStage, errors);
    return b.build();
}

int killZonesOf(const Course& course) {
    int n = 0;
    for (const MapObjectEntry& o : course.objects) {
        for (const Property& p : o.properties) {
            if (p.name == "add" && p.value == "1")
                ++n;
        }
    }
    return n;
}

PictureSize designedPictureSize(const std::string& picture) {
    // The sizes the level pictures are drawn with (families/Level.cpp); the object's walkable box
    // is the picture less its top 24 points.
    struct Entry {
        const char* picture;
        PictureSize size;
    };
    static const Entry sizes[] = {
        {"Tile/a1.png", {200, 54}}, {"Tile/a2.png", {150, 54}},  {"Tile/a3.png", {150, 54}},
        {"Tile/a8.png", {160, 54}}, {"Tile/b1.png", {130, 135}}, {"Tile/b2.png", {344, 194}},
        {"Tile/a4.png", {120, 54}}, {"Tile/b4.png", {120, 54}},  {"Tile/xiangzi.png", {68, 74}},
    };
    for (const Entry& e : sizes) {
        if (picture == e.picture)
            return e.size;
    }
    return {};
}

}  // namespace assetgen::levels
