/*
 * Compares the monster table's lookups with figures written out by hand, so that a changed number
 * fails here with its kind named. Most tests walk the kinds from 0 to kKindCount - 1 and use the
 * kind number as the index into their own literal arrays. One test instead sets the table against
 * ResourceTables, building file paths from the stems, since both must point at the same files. The
 * last asks for kinds and worlds outside the table and expects neutral answers plus a counted
 * problem. Only that test touches shared state, the log's level and counters.
 */
#include "classes/MonsterTable.h"

#include "classes/ResourceTables.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace MonsterTable;

TEST(MonsterTable, KindRowsMatchThePrintedTable) {
    struct Printed {
        const char* stem;
        const char* descriptionStem;
        const char* armature;
        int hp;
        float halfWidth, height, speed;
        int sight, damage, pause, delay, movement, frames;
        bool boss;
    };
    // The position of a row is its kind number, so the order matters more than the names: js4dz is
    // kind 2 and js3dz kind 4. The three names can differ as well; kind 12 has the atlas stem
    // jsboss3_1 but the description stem jsboss3, and kind 8 has an armature unlike both its
    // stems.
    const Printed rows[kKindCount] = {
        {"js1dz", "js1dz", "js1dz", 100, 40, 80, 0.8f, 200, 5, 65, 65, 4, 60, false},
        {"js2dz", "js2dz", "js2dz", 120, 40, 80, 0, 300, 8, 90, 0, 0, 60, false},
        {"js4dz", "js4dz", "js4dz", 180, 40, 80, 1.5f, 200, 10, 80, 0, 4, 60, false},
        {"js5dz", "js5dz", "js5dz", 200, 40, 80, 1, 200, 12, 80, 65, 4, 60, false},
        {"js3dz", "js3dz", "js3dz", 150, 40, 80, 1.2f, 200, 11, 75, 65, 4, 60, false},
        {"jsboss1dz", "jsboss1dz", "jsboss1dz", 8000, 50, 100, 1, 800, 20, 105, 65, 7, 40, true},
        {"js9dz", "js9dz", "js9dz", 100, 65, 53, 2.5f, 200, 8, 90, 0, 0, 60, false},
        {"js10dz", "js10dz", "js10dz", 100, 60, 60, 2, 400, 8, 130, 0, 0, 18, false},
        {"jsboss2_main", "jsboss2_main", "jsboss2_shenti", 12000, 80, 100, 0, 800, 10, 230, 0, 0,
         40, true},
        {"js7dz", "js7dz", "js7dz", 250, 40, 80, 1.5f, 200, 15, 90, 65, 4, 60, false},
        {"js8dz", "js8dz", "js8dz", 100, 40, 80, 0.5f, 300, 15, 80, 0, 0, 60, false},
        {"js6dz", "js6dz", "js6dz", 100, 40, 80, 0.8f, 300, 20, 70, 65, 0, 60, false},
        {"jsboss3_1", "jsboss3", "jsboss3", 42000, 40, 120, 0, 800, 20, 130, 0, 4, 60, true},
        {"jsboss4_1", "jsboss4", "jsboss4", 60000, 80, 120, 1, 800, 10, 110, 0, 0, 60, true},
        {"jsboss5_1", "jsboss5", "jsboss5", 80000, 190, 120, 0, 800, 10, 0, 0, 0, 60, true},
        {"js11dz", "js11dz", "js11dz", 3000, 40, 80, 0.6f, 800, 30, 108, 65, 3, 60, false},
        {"jsboss5_fj", "jsboss5_fj", "jsboss5_feiji", 800, 30, 60, 1, 800, 5, 0, 0, 0, 60, false},
        {"jsboss6_1", "jsboss6", "jsboss6", 150000, 40, 120, 2, 800, 10, 0, 0, 0, 60, true},
    };
    for (int kind = 0; kind < kKindCount; ++kind) {
        const Printed& p = rows[kind];
        const MonsterKind& k = KindOf(kind);
        SCOPED_TRACE("kind " + std::to_string(kind));
        // Compares characters; EXPECT_EQ on two C strings would compare their addresses.
        EXPECT_STREQ(k.atlasStem, p.stem);
        EXPECT_STREQ(k.descriptionStem, p.descriptionStem);
        EXPECT_STREQ(k.armature, p.armature);
        EXPECT_EQ(k.hitPoints, p.hp);
        EXPECT_FLOAT_EQ(k.halfWidth, p.halfWidth);
        EXPECT_FLOAT_EQ(k.height, p.height);
        EXPECT_FLOAT_EQ(k.walkSpeed, p.speed);
        EXPECT_EQ(k.sight, p.sight);
        EXPECT_EQ(k.damage, p.damage);
        EXPECT_EQ(k.attackPause, p.pause);
        EXPECT_EQ(k.startDelay, p.delay);
        EXPECT_EQ(k.startMovement, p.movement);
        EXPECT_EQ(k.animationFrames, p.frames);
        EXPECT_EQ(IsBoss(kind), p.boss);
    }
}

TEST(MonsterTable, StemsNameTheSameFilesAsTheResourceTable) {
    for (int kind = 0; kind < kKindCount; ++kind) {
        const MonsterKind& k = KindOf(kind);
        const ResourceTables::MonsterResource& r = ResourceTables::MonsterResourceOf(kind);
        // For kind 12 this gives Monster/jsboss3_1.png and .plist, while the description is
        // Monster/jsboss3.json.
        std::string stem = std::string("Monster/") + k.atlasStem;
        EXPECT_EQ(r.atlas, stem + ".png") << kind;
        EXPECT_EQ(r.frameList, stem + ".plist") << kind;
        EXPECT_EQ(r.description, std::string("Monster/") + k.descriptionStem + ".json") << kind;
        EXPECT_STREQ(r.armature, k.armature) << kind;
    }
}

TEST(MonsterTable, ReactionsByKind) {
    const int drop[kKindCount] = {5, 5, 10, 10, 10, 10, 15, 15, 15, 15, 20, 20, 5, 5, 5, 5, 5, 5};
    // A kind may fall differently to a melee kill than to another one: kind 0 plays movement 3 or
    // 2, kind 5 plays 8 for both.
    const int deathMelee[kKindCount] = {3, 4, 3, 3, 3, 8, 3, 3, 3, 3, 4, 4, 9, 12, 9, 6, 4, 7};
    const int deathOther[kKindCount] = {2, 3, 2, 2, 2, 8, 2, 2, 2, 2, 4, 4, 8, 12, 9, 5, 4, 7};
    // -1 means there is no hurt movement to play. Kinds with -1 also have a stun of 0 below, but
    // not the other way round: kind 5 plays movement 6 and is not stunned.
    const int hurt[kKindCount] = {5, 5, 5, 5, 5, 6, 4, 4, -1, 5, 3, 3, -1, -1, -1, 4, -1, -1};
    const int stun[kKindCount] = {25, 25, 25, 25, 25, 0, 25, 25, 0, 25, 25, 25, 0, 0, 0, 10, 0, 0};
    for (int kind = 0; kind < kKindCount; ++kind) {
        SCOPED_TRACE("kind " + std::to_string(kind));
        EXPECT_EQ(KillDropValue(kind), drop[kind]);
        EXPECT_EQ(DeathMovement(kind, true), deathMelee[kind]);
        EXPECT_EQ(DeathMovement(kind, false), deathOther[kind]);
        EXPECT_EQ(HurtMovement(kind), hurt[kind]);
        EXPECT_EQ(HurtStun(kind), stun[kind]);
        EXPECT_EQ(CanFeign(kind), kind == 3 || kind == 4);
    }
    EXPECT_EQ(kCrawlMovements.attack, 8);
    EXPECT_EQ(kCrawlMovements.walk, 7);
    EXPECT_EQ(kCrawlMovements.fall, 6);
    EXPECT_EQ(kCrawlMovements.death, 9);
    EXPECT_EQ(kCrawlMovements.hurt, 10);
}

TEST(MonsterTable, StandbySoundsAndWaves) {
    EXPECT_STREQ(StandbySound(5), "MS/Monster/boss1/standby.mp3");
    EXPECT_STREQ(StandbySound(6), "MS/Monster/dog/attack.mp3");
    EXPECT_STREQ(StandbySound(7), "MS/Monster/dog/standby.mp3");
    for (int kind : {1, 3, 4, 10, 11}) {
        EXPECT_STREQ(StandbySound(kind), "MS/Monster/male/standby.mp3") << kind;
    }
    // Together with the kinds above this covers all eighteen. A kind without a sound gives an
    // empty string, not a null pointer.
    for (int kind : {0, 2, 8, 9, 12, 13, 14, 15, 16, 17}) {
        EXPECT_STREQ(StandbySound(kind), "") << kind;
    }
    const int waves[] = {3, 0, 3, 4, 3};
    for (int world = 0; world < 5; ++world) EXPECT_EQ(WaveCount(world), waves[world]);
}

TEST(MonsterTable, KindOutsideTheTableIsAnEmptyRow) {
    engine::LogLevel saved = engine::Log::level();
    engine::Log::setLevel(engine::LogLevel::Off);
    // The count below is exact, so whatever earlier tests in the same process left in the log has
    // to be cleared first.
    engine::Log::resetOnce();
    engine::Log::resetProblemCount();
    EXPECT_EQ(KindOf(18).hitPoints, 0);
    EXPECT_STREQ(KindOf(-1).armature, "");
    EXPECT_FALSE(IsBoss(99));
    EXPECT_EQ(HurtMovement(18), -1);
    EXPECT_EQ(KillDropValue(-3), 0);
    EXPECT_EQ(WaveCount(5), 0);
    // One problem for each of the six lookups above; they count even while the level is Off.
    EXPECT_EQ(engine::Log::problemCount(), 6);
    engine::Log::setLevel(saved);
}

}  // namespace
