// The level maps: the hero's movement rules the validation uses, the validation itself on small
// maps with one fault each, and every recipe of resources/levels building maps that pass it (with
// the generated pictures' real sizes when the resource tree is there).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>

#include "engine/core/FileSystem.h"
#include "engine/core/Image.h"
#include "engine/tilemap/TmxCheck.h"
#include "tools/assetgen/levels/Levels.h"

namespace assetgen::levels {
namespace {

// ---- the movement rules ----------------------------------------------------------------------

const Collision kStepWorld({{0, 0, 400, 96}, {400, 0, 100, 126}}, {{200, 96, 100, 50, false}}, {});

// A hero stands 0.8 above the top of what carries her. The probe 0.8 below feet at 96.8 is at 96,
// the ground's top, and must count as touching; at 97.7 there is nothing to touch.
TEST(LevelPhysics, FeetOnATopStandWhereTheProbeTouchesIt) {
    EXPECT_TRUE(kStepWorld.inWall(100, 96.8f - 0.8f, 0, 88, nullptr));
    EXPECT_FALSE(kStepWorld.inWall(100, 97.7f, 0, 88, nullptr));
}

TEST(LevelPhysics, CrashStepsOntoSlopesAndLowStepsAndStopsAtHighOnes) {
    // The slope rises 50 over a width of 100, so at x 220 its surface is at 96 + 10 = 106, and the
    // feet come to 106 + 0.8 - 2 = 104.8. The last two cases bracket the step limit: from 96.8 up
    // to 126.8 is 30 and blocks, from 102 it is 24.8 and lifts.
    struct Case {
        float x, y;
        bool blocked;
        float liftedTo;
    } cases[] = {
        {220, 96.8f, false, 94 + 10 + 0.8f},  // onto the slope: 0.8 over its surface, sunk by 2
        {150, 96.8f, false, 96.8f},           // open ground: no change
        {450, 96.8f, true, 96.8f},            // a 30-point step blocks
        {450, 102.0f, false, 126.8f},         // 24.8 is still a step
    };
    for (const Case& c : cases) {
        // crash() changes the height it is given, so it works on a copy and the case keeps its
        // start value. When it blocks, the height must come back unchanged.
        float y = c.y;
        EXPECT_EQ(kStepWorld.crash(c.x, y, 0, 88, 0, true, nullptr), c.blocked)
            << c.x << "," << c.y;
        EXPECT_NEAR(y, c.liftedTo, 1e-3) << c.x << "," << c.y;
    }
}

TEST(LevelPhysics, JumpsReachTheirHeightsOnFlatGround) {
    const Collision flat({{0, 0, 2000, 96}}, {}, {});
    // Highest point over the start height in 200 frames, with up to three presses. They are 17
    // frames apart, the time a jump needs to its apex, so a second jump adds its full height:
    // 115.6 + 115.6 = 231.2.
    auto apex = [&](const HeroProfile& hero, int jumps) {
        HeroState s;
        s.x = 500;
        s.y = 96.8f;
        float top = s.y;
        for (int t = 0; t < 200; ++t) {
            const bool press = (t == 0) || (jumps >= 2 && t == 17) || (jumps >= 3 && t == 34);
            stepHero(flat, hero, s, {0, press}, 20, 1980);
            top = std::max(top, s.y);
        }
        return top - 96.8f;
    };
    EXPECT_NEAR(apex(standardHero(), 1), 115.6f, 0.1f);
    EXPECT_NEAR(apex(standardHero(), 2), 231.2f, 0.5f);
    EXPECT_NEAR(apex(standardHero(), 3), 231.2f, 0.5f);  // a third press does nothing
    // Two jumps give 231.2 and three would give 346.8, so a result over 300 shows that this hero's
    // third press counts.
    EXPECT_GT(apex(thirdHero(), 3), 300.0f);
}

TEST(LevelPhysics, ASinkingZoneHoldsAFallAndLetsTheHeroJumpOut) {
    // The ground ends at x 300. The zone beyond it spans x 300 to 428 and y 30 to 70 with no floor
    // under it, so nothing but the zone can stop the fall.
    const Collision bog({{0, 0, 300, 96}}, {}, {{kSinkingZone, 300, 30, 128, 40, false}});
    HeroState s;
    s.x = 364;
    s.y = 96;
    bool escaped = false;
    for (int t = 0; t < 200 && !escaped; ++t) {
        const bool press = t == 30 || t == 47;  // deep in the zone, then at the first apex
        // The hero turns left only from frame 51, a few frames after the second press. Walking
        // sooner would push her against the side of the ground at x 300 while she is still below
        // its top at 96.
        stepHero(bog, standardHero(), s, {t > 50 ? -1 : 0, press}, 20, 1000);
        // Checked in the last frame before the first press, so the height owes nothing to a jump.
        if (t == 29) {
            EXPECT_GT(s.y, 30.0f) << "the fall is held";
        }
        // Out means standing room regained: left of the zone's edge and above the ground's top.
        escaped = s.x < 300 && s.y > 96;
    }
    EXPECT_TRUE(escaped);
}

TEST(LevelPhysics, ADoorTopLiftsTheHeroIntoAWallThatCoversOnlyTheDoor) {
    // Solid objects come before the walls in the step test, so a wall over a door must reach
    // past it, as the maps build it.
    const std::vector<SolidRect> ground = {{0, 0, 2000, 96},
                                           {600, 96, 64, 96}};  // a ledge to jump from
    // The door is solid from x 1000 to 1100 and from y 96 to 296. The walls below begin at 320,
    // which leaves 24 points between the door's top and the wall.
    const BodyObject door{16, 1000, 96, 100, 200, true};
    Goal past;
    past.minX = 1200;
    past.exhaustive = true;
    // Spans x 1000 to 1128, flush with the door's left side. The lambda adds the wall to a copy,
    // so both worlds share the same ground and ledge and differ in this one rectangle.
    const Collision narrow(
        [&] {
            auto g = ground;
            g.push_back({1000, 320, 128, 160});
            return g;
        }(),
        {}, {door});
    // Spans x 968 to 1160, 32 points past the door on the left and 60 on the right, so a hero
    // beside the door is already under the wall.
    const Collision wide(
        [&] {
            auto g = ground;
            g.push_back({968, 320, 192, 160});
            return g;
        }(),
        {}, {door});
    // A goal found here means that the narrow wall can be passed; it must not be found with the
    // wide one. Anyone who changes the step test's order of solid objects and walls should expect
    // this pair to change.
    EXPECT_TRUE(searchReach(narrow, standardHero(), 2000, 100, 100, past, {}).goal);
    EXPECT_FALSE(searchReach(wide, standardHero(), 2000, 100, 100, past, {}).goal);
}

// A hero coming down just left of a ledge sinks her feet into the ground in one frame; the step
// test meets the ground first (it comes first in the list), lifts her onto it under the ledge,
// and if the ledge's underside is within 88.8 of the ground her head is in it: the ground probe
// and the jump's head test both meet the ledge, so she stands and cannot jump, and the step test
// now meets the ledge and blocks her way on. An underside higher than that only stops her jumps
// under it (it is closer than 88 + a jump's first 14), she walks on.
TEST(LevelPhysics, ALandingUnderALowLedgeWedgesTheHeadInIt) {
    // The ground's top is 96, so the undersides lie 64, 88 and 89 above it, on both sides of the
    // 88.8 limit (96 + 88.8 = 184.8).
    struct Case {
        float underside;
        bool wedged;
    } cases[] = {{160, true}, {184, true}, {185, false}};
    for (const Case& c : cases) {
        const Collision world({{0, 0, 2000, 96}, {800, c.underside, 160, 32}}, {}, {});
        HeroState s;
        // One frame from here does two things at once: the walk of 4.3 takes her from 796.5 to
        // 800.8, just past the ledge's left edge at 800, and the fall of about 18.8 takes her feet
        // from 97.2 to well below the ground's top, yet within a step of it.
        s.x = 796.5f;
        s.y = 97.2f;
        s.vy = -18.8f;
        s.jump = 2;
        stepHero(world, standardHero(), s, {1, false}, 20, 1980);
        EXPECT_NEAR(s.x, 800.8f, 1e-3) << c.underside;
        EXPECT_NEAR(s.y, 96.8f, 1e-3) << c.underside;
        // She walks right for 20 frames and presses jump in every fourth. At 4.3 a frame she
        // covers at most 86 points, so even the free hero is still under the 160-wide ledge and
        // none of the jumps may lift her.
        for (int t = 0; t < 20; ++t) {
            stepHero(world, standardHero(), s, {1, t % 4 == 0}, 20, 1980);
            EXPECT_NEAR(s.y, 96.8f, 1e-3) << c.underside << ": a jump under the ledge went up";
        }
        // Wedged means that she has not moved on from 800.8; a single free frame would already
        // take her past 801.
        EXPECT_EQ(s.x < 801.0f, c.wedged) << c.underside << ": x " << s.x;
    }
}

TEST(LevelPhysics, WedgeGapsAreTheGapsUnderARectangleAStandingHeroReaches) {
    // The flat cases repeat the 88.8 limit, which itself still counts as a gap. Over the slope,
    // the underside 230 is 134 above the flat ground but only 86 above the high end at 96 + 48 =
    // 144. Over the object, it is 300 - (150 + 63) = 87.
    struct Case {
        const char* what;
        std::vector<SolidRect> rects;
        std::vector<SlopeTri> slopes;
        std::vector<BodyObject> objects;
        int gaps;
        // Height of the surface under the gap; not looked at when no gap is expected.
        float floor;
    } cases[] = {
        {"64 over the ground", {{0, 0, 2000, 96}, {800, 160, 160, 32}}, {}, {}, 1, 96},
        {"88.8 over the ground", {{0, 0, 2000, 96}, {800, 184.8f, 160, 32}}, {}, {}, 1, 96},
        {"89 over the ground", {{0, 0, 2000, 96}, {800, 185, 160, 32}}, {}, {}, 0, 0},
        {"standing on the ground", {{0, 0, 2000, 96}, {800, 96, 160, 96}}, {}, {}, 0, 0},
        {"over a pit", {{0, 0, 700, 96}, {1000, 0, 1000, 96}, {800, 160, 160, 32}}, {}, {}, 0, 0},
        {"over the high end of a slope",
         {{0, 0, 2000, 96}, {1000, 230, 96, 32}},
         {{1000, 96, 96, 48, false}},
         {},
         1,
         144},
        {"over a solid object",
         {{0, 0, 2000, 96}, {800, 300, 160, 32}},
         {},
         {{kUnsafeFloor, 820, 150, 100, 63, true}},
         1,
         213},
    };
    for (const Case& c : cases) {
        const std::vector<WedgeGap> gaps = wedgeGaps(Collision(c.rects, c.slopes, c.objects));
        ASSERT_EQ(static_cast<int>(gaps.size()), c.gaps) << c.what;
        // With no gaps there is no first element to read.
        if (c.gaps > 0) {
            EXPECT_NEAR(gaps[0].floor, c.floor, 0.1f) << c.what;
        }
    }
}

// ---- the validation on small maps ------------------------------------------------------------

MapObjectEntry rect(float x, float y, float w, float h) {
    // Heights count upwards from the bottom of the map, so a ground of height 96 starts at y 0.
    return {"", x, y, w, h, false, {}};
}
// A monster's place: an entry without a size. `num` is how many more come after the first, and `z`
// is the spawn stage it belongs to.
MapObjectEntry spawn(int id, float x, float y, int num = 0, int z = 0) {
    return {"",
            x,
            y,
            0,
            0,
            true,
            {intProperty("id", id), intProperty("num", num), intProperty("z", z)}};
}

// Three screens of flat ground at 96, as a middle map of level 0 (entered at x 50).
TmxDocument flatMap() {
    TmxDocument d;
    // 75 by 15 tiles of 32 points make the map 2400 by 480, which is what the ground rectangle and
    // the barriers' heights below rely on.
    d.width = 75;
    d.height = 15;
    d.tilesets.push_back({1, "city", "tiles_city.tsx", "", 0, 0, 0, 0});
    for (const char* name : {"back", "ground", "detail", "front"})
        d.layers.emplace_back(name, d.width, d.height);
    // The walls' group is made first because the cases below reach it as groups[0]. Its order
    // matters too: the step test takes rectangles in list order.
    d.group("pengzhuang").objects.push_back(rect(0, 0, 2400, 96));
    d.group("zuobiao3");
    d.group("zuobiao1");
    d.group("zuobiao2");
    return d;
}

// The document is written out as text and validated from that, so the writer is tested along with
// the rules. The designed picture sizes make this independent of a generated resource tree.
std::vector<std::string> problemsOf(const TmxDocument& d) {
    return validateMap("Tile/0_1.tmx", writeTmx(d), tilesetReader(), mapRoleOf(0, 1),
                       designedPictureSize)
        .problems;
}

// One problem a line. No problems give an empty string, so a comparison with "" prints the whole
// list when it fails.
std::string joined(const std::vector<std::string>& v) {
    std::string s;
    for (const std::string& p : v) s += p + "\n";
    return s;
}

// The base for the cases below: as the unchanged map has no problems, whatever they report comes
// from their own change.
TEST(LevelValidation, FlatGroundPasses) {
    EXPECT_EQ(joined(problemsOf(flatMap())), "");
}

TEST(LevelValidation, EachFaultIsReported) {
    struct Case {
        const char* what;
        // Changes a fresh flat map in place.
        std::function<void(TmxDocument&)> change;
        const char* expected;  // "" when the map must pass
    } cases[] = {
        {"a 160-point pit is jumped",
         [](TmxDocument& d) {
             // The pit runs from 1000 to 1160, with ground on to the map's end at 2400. The next
             // case widens it to 1320 and nothing else.
             d.groups[0].objects = {rect(0, 0, 1000, 96), rect(1160, 0, 1240, 96)};
         },
         ""},
        {"a 320-point pit is not",
         [](TmxDocument& d) {
             d.groups[0].objects = {rect(0, 0, 1000, 96), rect(1320, 0, 1080, 96)};
         },
         "cannot get through"},
        {"a 200-point wall is climbed",
         [](TmxDocument& d) {
             // The wall's top is 296, 200 above the ground and within the 231.2 of a double jump.
             // It goes in front of the ground in the list so that a hero landing at its foot meets
             // the wall first; the next case appends the same wall and must fail.
             auto& rects = d.groups[0].objects;
             rects.insert(rects.begin(), rect(1000, 0, 64, 296));
         },
         ""},
        {"a wall listed after the ground under its foot lets a landing hero into it",
         [](TmxDocument& d) { d.groups[0].objects.push_back(rect(1000, 0, 64, 296)); },
         "wall foot"},
        {"a 260-point wall is not",
         [](TmxDocument& d) {
             // 356 - 96 = 260, more than the 231.2 a double jump reaches.
             auto& rects = d.groups[0].objects;
             rects.insert(rects.begin(), rect(1000, 0, 64, 356));
         },
         "cannot get through"},
        {"a ledge 64 over the ground wedges a hero",
         [](TmxDocument& d) { d.groups[0].objects.push_back(rect(1000, 160, 128, 32)); },
         "wedge gap"},
        {"a ledge 88 over it too",
         [](TmxDocument& d) { d.groups[0].objects.push_back(rect(1000, 184, 128, 32)); },
         "wedge gap"},
        {"a ledge 89 over it is walked under",
         [](TmxDocument& d) { d.groups[0].objects.push_back(rect(1000, 185, 128, 32)); }, ""},
        {"a monster over a pit",
         [](TmxDocument& d) {
             // The pit is 100 wide and easily jumped, so the map can still be crossed and the
             // monster in its middle at 1050 is the fault to find.
             d.groups[0].objects = {rect(0, 0, 1000, 96), rect(1100, 0, 1300, 96)};
             d.group("zuobiao2").objects.push_back(spawn(101, 1050, 96.8f));
         },
         "has no ground"},
        {"an unknown spawn id",
         [](TmxDocument& d) { d.group("zuobiao2").objects.push_back(spawn(120, 900, 96.8f)); },
         "is unknown"},
        {"an unknown object kind",
         [](TmxDocument& d) {
             d.group("zuobiao1")
                 .objects.push_back({"", 900, 96, 20, 20, false, {intProperty("id", 25)}});
         },
         "is unknown"},
        {"an object outside the map",
         [](TmxDocument& d) {
             // 2380 + 68 = 2448, past the map's width of 2400.
             d.group("zuobiao1")
                 .objects.push_back({"", 2380, 107, 68, 50, false, {intProperty("id", 1)}});
         },
         "reaches outside the map"},
        {"a kill zone short of monsters",
         [](TmxDocument& d) {
             // Makes a barrier from the ground at 96 up to the map's top at 480. In these cases
             // `add` 1 marks a kill zone, `num` is the number of kills it asks for, and `index`
             // numbers the barriers in order.
             auto barrier = [](float x, int index, int add, int num) {
                 return MapObjectEntry{"",
                                       x,
                                       96,
                                       170,
                                       384,
                                       false,
                                       {intProperty("id", 0), intProperty("index", index),
                                        intProperty("add", add), intProperty("num", num)}};
             };
             d.group("zuobiao1").objects = {barrier(1500, 0, 1, 10), barrier(800, 1, 0, 0)};
             // One monster and two more make 3 kills, against the 10 the zone asks for.
             d.group("zuobiao2").objects.push_back(spawn(101, 1200, 96.8f, 2, 1));
         },
         "needs 10 kills but makes 3"},
        {"a spawn never near the hero in its stage",
         [](TmxDocument& d) {
             d.group("zuobiao1").objects = {{"",
                                             900,
                                             96,
                                             170,
                                             384,
                                             false,
                                             {intProperty("id", 0), intProperty("index", 0),
                                              intProperty("add", 1), intProperty("num", 1)}},
                                            {"",
                                             200,
                                             96,
                                             170,
                                             384,
                                             false,
                                             {intProperty("id", 0), intProperty("index", 1),
                                              intProperty("add", 0), intProperty("num", 0)}}};
             // The first spawn gives stage 1 its kills. The second belongs to stage 0 but stands
             // at 2300, 1400 points past the zone at 900 where that stage ends, and is the one to
             // be reported.
             d.group("zuobiao2").objects = {spawn(101, 600, 96.8f, 1, 1),
                                            spawn(101, 2300, 96.8f, 0, 0)};
         },
         "is never near the hero"},
        {"a stage the map never reaches",
         [](TmxDocument& d) {
             // There is no kill zone to raise the stage, so the map stays in stage 0 and a spawn
             // for stage 1 would not come up.
             d.group("zuobiao2").objects.push_back(spawn(101, 900, 96.8f, 0, 1));
         },
         "the map's stages are 0..0"},
    };
    for (const Case& c : cases) {
        // A new map for each case, so that no change carries over to the next.
        TmxDocument d = flatMap();
        c.change(d);
        const std::string problems = joined(problemsOf(d));
        if (std::string(c.expected).empty()) {
            EXPECT_EQ(problems, "") << c.what;
        } else {
            // Looks for the expected words inside the list, because one fault may lead to further
            // problems. A map that must pass is held to an empty list instead.
            EXPECT_NE(problems.find(c.expected), std::string::npos) << c.what << ": " << problems;
        }
    }
}

TEST(LevelRecipes, UnknownCommandsAndFeaturesThatDoNotFitAreErrors) {
    // The numbers in the expected messages are lines of this text: "terrain" is its sixth and
    // "jump" its seventh. Nine pits are too many for a single screen.
    const LevelRecipe r = parseRecipe(
        "level 0\nstyle city\nmonsters 101\npart\n screens 1\n terrain pits 9\n jump high\n",
        "t.txt");
    std::vector<std::string> errors;
    // Errors are gathered in the list rather than ending the build at the first, so both faults
    // must show up after one call.
    buildCourse(r, 0, errors);
    const std::string all = joined(errors);
    EXPECT_NE(all.find("t.txt:6: terrain: 9 of 9 features do not fit"), std::string::npos) << all;
    EXPECT_NE(all.find("t.txt:7: unknown command jump"), std::string::npos) << all;
}

// ---- every level ---------------------------------------------------------------------------

std::vector<LevelRecipe> allRecipes() {
    std::vector<std::string> errors;
    // Errors in loading are reported but do not stop the caller, which goes on with the recipes
    // that were read.
    std::vector<LevelRecipe> r =
        loadRecipes(std::string(QV_AUTHORED_RESOURCES) + "/" + kRecipeFolder, errors);
    EXPECT_EQ(joined(errors), "");
    return r;
}

// The size of a generated picture, or the size the maps are designed with when the tree has none.
PictureSize treePictureSize(const std::string& picture) {
    std::ifstream in(std::string(QV_RESOURCE_DIR) + "/" + picture, std::ios::binary);
    // A missing file gives no bytes, which do not decode, and the function falls through to the
    // designed size. The same happens with a file that is not a readable picture.
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                           std::istreambuf_iterator<char>());
    const auto format = engine::Image::formatOf(picture).value_or(engine::ImageFormat::Png);
    if (const auto image = engine::Image::decode(bytes, format))
        return {image->width(), image->height()};
    return designedPictureSize(picture);
}

TEST(LevelRecipes, CoverEveryLevelWithItsNumberOfMaps) {
    EXPECT_EQ(joined(checkCoverage(allRecipes())), "");
}

TEST(LevelRecipes, EveryMapOfEveryLevelPassesTheValidation) {
    std::vector<std::future<LevelBuild>> builds;
    for (const LevelRecipe& r : allRecipes()) {
        // The recipe is captured by value because the list being looped over is a temporary that
        // is gone after the loop, while the builds may still be running. The async policy starts
        // them at once instead of at get().
        builds.push_back(
            std::async(std::launch::async, [r] { return buildLevel(r, treePictureSize, true); }));
    }
    int maps = 0;
    for (auto& f : builds) {
        // get() waits for the build, so the checks run in this thread and in recipe order, however
        // the builds finish.
        const LevelBuild b = f.get();
        EXPECT_EQ(joined(b.errors), "") << "level " << b.level;
        maps += static_cast<int>(b.maps.size());
    }
    EXPECT_EQ(maps, 86);
}

// The spawn stage lives for the whole level: a later map numbers its kill zones and stages on
// from the zones of the maps before it.
TEST(LevelRecipes, StagesCountOnAcrossTheMapsOfALevel) {
    // Kill zones stand in the first and third parts. The second map therefore starts in stage 1
    // and the fourth in stage 2, though neither has a zone before it in its own map.
    const LevelRecipe r = parseRecipe(
        "level 4\nstyle city\nmonsters 101\n"
        "part\n screens 4\n killzone at 1500 kills 3\n"
        "part\n screens 4\n spawns 2\n"
        "part\n screens 4\n spawns 2\n killzone at 1500 kills 3\n"
        "part\n screens 4\n",
        "t.txt");
    const LevelBuild b = buildLevel(r, designedPictureSize, true);
    EXPECT_EQ(joined(b.errors), "");
    ASSERT_EQ(b.maps.size(), 4u);
    EXPECT_EQ(b.maps[1].role.startStage, 1);
    EXPECT_EQ(b.maps[3].role.startStage, 2);
    // Value of a named property, or -1 when the entry lacks it, so objects without "add" are
    // passed over in the last loop.
    auto valueOf = [](const MapObjectEntry& o, const char* name) {
        for (const Property& p : o.properties) {
            if (p.name == name)
                return std::stoi(p.value);
        }
        return -1;
    };
    // This map has no kill zone of its own; its spawns carry stage 1 from the zone in the first
    // map.
    for (const MapObjectEntry& s : b.maps[1].course.spawns) EXPECT_EQ(valueOf(s, "z"), 1);
    for (const MapObjectEntry& o : b.maps[2].course.objects) {
        if (valueOf(o, "add") == 1) {
            // The first map's zone has index 0, so this one is numbered 1 instead of starting
            // again.
            EXPECT_EQ(valueOf(o, "index"), 1);
        }
    }
}

TEST(LevelRecipes, BuildingTwiceGivesTheSameMaps) {
    for (const LevelRecipe& r : allRecipes()) {
        if (r.level != 4)
            continue;
        const LevelBuild a = buildLevel(r, designedPictureSize, false);
        const LevelBuild b = buildLevel(r, designedPictureSize, false);
        ASSERT_EQ(a.maps.size(), 4u);
        // Compares the written texts, so even a difference in order or number format between the
        // two builds would show.
        for (std::size_t i = 0; i < a.maps.size(); ++i) {
            EXPECT_EQ(a.maps[i].foregroundText, b.maps[i].foregroundText);
            EXPECT_EQ(a.maps[i].decorationText, b.maps[i].decorationText);
        }
    }
}

// The generated tree holds the maps as built now, and their tileset pictures.
TEST(LevelRecipes, TheResourceTreeHoldsTheMapsAndTheirTilesets) {
    const std::string tree = QV_RESOURCE_DIR;
    if (!std::filesystem::exists(tree + "/Tile/0_0.tmx"))
        GTEST_SKIP() << "no generated tree at " << tree;
    // The resource root is shared by the whole program, so the old one is kept and put back at the
    // end for the tests that follow.
    const std::string previousRoot = engine::FileSystem::resourceRoot();
    engine::FileSystem::setResourceRoot(tree);
    for (const LevelRecipe& r : allRecipes()) {
        const LevelBuild b = buildLevel(r, designedPictureSize, false);
        for (const BuiltMap& m : b.maps) {
            for (const auto& [file, text] : {std::pair{m.foregroundFile, m.foregroundText},
                                             std::pair{m.decorationFile, m.decorationText}}) {
                const auto onDisk = engine::FileSystem::readText(file);
                ASSERT_TRUE(onDisk.has_value()) << file;
                // Compared as a plain condition so that a failure prints the one-line hint rather
                // than two whole maps.
                EXPECT_TRUE(*onDisk == text)
                    << file << " differs from its recipe: regenerate the tree";
                // The text matching its recipe says nothing about the files it refers to, so the
                // map is also loaded from the tree and checked.
                EXPECT_EQ(joined(engine::checkTmxMap(engine::TmxMap::load(file))), "") << file;
            }
        }
    }
    for (const char* bg :
         {"Tile/a1levmg.tmx", "Tile/b2levmg.tmx", "Tile/c1levmg.tmx", "Tile/d2levmg.tmx"}) {
        EXPECT_EQ(joined(engine::checkTmxMap(engine::TmxMap::load(bg))), "") << bg;
    }
    // The maps place platforms and spikes by the sizes of their pictures.
    for (const char* picture : {"Tile/a1.png", "Tile/a2.png", "Tile/a3.png", "Tile/a8.png",
                                "Tile/b1.png", "Tile/b2.png", "Tile/a4.png", "Tile/xiangzi.png"}) {
        // The maps above were built with the designed sizes. If a drawn picture had another size,
        // platforms and spikes would not match the rectangles laid out for them, even with the map
        // text unchanged.
        const PictureSize drawn = treePictureSize(picture);
        const PictureSize designed = designedPictureSize(picture);
        EXPECT_EQ(drawn.width, designed.width) << picture;
        EXPECT_EQ(drawn.height, designed.height) << picture;
    }
    engine::FileSystem::setResourceRoot(previousRoot);
}

}  // namespace
}  // namespace assetgen::levels
