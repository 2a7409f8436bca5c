// The generated armature files (build/<config>/resources) hold every armature, bone, movement and
// picture the game names, in the shapes the game relies on. The list of names is the generator's
// table (tools/assetgen/armature/GameArmatures.h); the tests check it against the game's own tables
// and then load every file set with the engine the way the game does.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "classes/MonsterTable.h"
#include "classes/ResourceTables.h"
#include "classes/WeaponTable.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/core/FileSystem.h"
#include "engine/scene/Director.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"
#include "tools/assetgen/armature/GameArmatures.h"

using namespace engine;
namespace g = assetgen::armature::game;

namespace {

bool contains(g::Indices list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Swaps the ending after the last dot, so "a/b.plist" becomes "a/b.png". Without a dot, rfind
// returns npos, substr keeps the whole name and ".png" is appended.
std::string pictureOf(std::string_view frameList) {
    std::string s(frameList);
    return s.substr(0, s.rfind('.')) + ".png";
}

// Loads the generated files through the engine's shared managers. These outlive a test, so they
// are emptied before and after each one, and a test that loads several sets calls clear between
// them.
class ArmatureContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director::getInstance().reset();
        // QV_RESOURCE_DIR comes from the build. The root has to be set before any load, because
        // the tables hold names relative to it.
        FileSystem::setResourceRoot(QV_RESOURCE_DIR);
        clear();
    }
    void TearDown() override {
        clear();
        Director::getInstance().reset();
    }
    // Drops the armature data and the sprite frames together. If the frames stayed, a picture
    // missing from one set could be found among those of an earlier set, and the check would pass
    // wrongly.
    static void clear() {
        ArmatureDataManager::getInstance().purge();
        SpriteFrameCache::getInstance().removeSpriteFrames();
    }
    // Registers one file set as the game does: the description with its atlas, then the extras.
    static void load(const g::DataFiles& files) {
        // A failed ASSERT leaves only this function, not the calling test. The remaining file
        // lists are then skipped, but the caller goes on.
        ASSERT_TRUE(ArmatureDataManager::getInstance().addArmatureFileInfo(
            std::string(files.data), files.atlas, files.frameList, files.description))
            << files.description;
        for (std::string_view extra : files.extraFrameLists) {
            // The call returns a number that must be above zero; a list that registers nothing
            // counts as a failure.
            ASSERT_GT(
                ArmatureDataManager::getInstance().addSpriteFrameFile(extra, pictureOf(extra)), 0)
                << extra;
        }
    }
    // A hero as CHero builds it: the weapon pictures first, then the body, then the flash.
    static void loadHero(int type) {
        // Heroes 0 and 1 each have two weapon sets, two places apart: hero 0 takes sets 0 and 2,
        // hero 1 takes 1 and 3. Hero 2 has none.
        if (type < 2) {
            load(g::kWeaponFiles[type]);
            load(g::kWeaponFiles[type + 2]);
        }
        load(g::kHeroFiles[type]);
        load(g::kFlashFiles);
    }
    // Every file set and the sets registered before it (the hero's weapon pictures).
    static std::vector<std::pair<const g::DataFiles*, int>> everySet() {
        // The number is the hero's type, telling the caller to use loadHero; -1 marks a set that
        // loads without others. The pointers refer to entries of the name tables, so nothing is
        // copied.
        std::vector<std::pair<const g::DataFiles*, int>> sets;
        for (int t = 0; t < 3; ++t) sets.push_back({&g::kHeroFiles[t], t});
        for (const auto& f : g::kWeaponFiles) sets.push_back({&f, -1});
        sets.push_back({&g::kFlashFiles, -1});
        for (const auto& f : g::kMonsterFiles) sets.push_back({&f, -1});
        for (const auto& f : g::kBossWeaponFiles) sets.push_back({&f, -1});
        sets.push_back({&g::kCompanionFiles, -1});
        sets.push_back({&g::kPlantFiles, -1});
        sets.push_back({&g::kFishFiles, -1});
        return sets;
    }
    // An empty armature is reported here with its name, but is still returned, so a test goes on
    // after the failure.
    static RefPtr<Armature> make(std::string_view name) {
        RefPtr<Armature> a(Armature::create(name));
        EXPECT_FALSE(a->isEmpty()) << name;
        return a;
    }
    // Plays `movement` once, steps it to fraction `t` of its own length and returns the box of the
    // pictures shown (faded-out bones, such as the weapon not in hand, left out), in skeleton
    // space.
    static Rect boundsAt(Armature& a, int movement, float t) {
        a.play(movement, 0, 0, Loop::Once);
        // One advance is one frame. With a length of 30, t = 0.8 gives 24 steps and t = 1 gives
        // 30.
        const int steps = static_cast<int>(std::lround(t * a.getAnimation().playLength()));
        for (int i = 0; i < steps; ++i) a.advance();
        // The box starts inside out, so the first picture counted sets all four sides.
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        const auto& pose = a.getAnimation().pose();
        // Bones and pose entries share an index, so pose[i] belongs to bone i.
        for (std::size_t i = 0; i < a.getBones().size(); ++i) {
            const Bone& bone = *a.getBones()[i];
            // Any opacity below 1 excludes a bone, so half-faded pictures are left out as well as
            // hidden ones.
            if (pose[i].opacity < 1.0f || !bone.getDisplaySprite())
                continue;
            // The display's bounds are in the bone's own space; the transform brings them into the
            // armature's space, where boxes of different bones can be joined.
            const Rect r = applyToRect(bone.getArmatureTransform(),
                                       bone.getDisplayBounds(bone.getDisplayIndex()));
            x0 = std::min(x0, r.minX());
            y0 = std::min(y0, r.minY());
            x1 = std::max(x1, r.maxX());
            y1 = std::max(y1, r.maxY());
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }
};

// Compares the generator's names with the game's own tables and loads no files. A name or movement
// changed on one side alone fails here, before the tests that load files have to be understood.
TEST_F(ArmatureContentTest, TheNameTableAgreesWithTheGamesTables) {
    for (int kind = 0; kind < MonsterTable::kKindCount; ++kind) {
        SCOPED_TRACE("kind " + std::to_string(kind));
        const g::DataFiles& files = g::kMonsterFiles[kind];
        const auto& res = ResourceTables::kMonsterResource[kind];
        EXPECT_EQ(files.data, "monster" + std::to_string(kind));
        EXPECT_EQ(files.atlas, res.atlas);
        EXPECT_EQ(files.frameList, res.frameList);
        EXPECT_EQ(files.description, res.description);
        // Later tests take armatures[0] of a monster set, and the ASSERT also guards the access
        // below.
        ASSERT_EQ(files.armatures.size(), 1u);
        const g::ArmatureUse& use = files.armatures[0];
        EXPECT_EQ(use.name, res.armature);
        const auto& k = MonsterTable::kKinds[kind];
        EXPECT_TRUE(contains(use.played, k.startMovement));
        for (int death :
             {MonsterTable::kDeathMovementMelee[kind], MonsterTable::kDeathMovementOther[kind]}) {
            if (death <= 12) {  // the game plays death movements of 12 or less
                EXPECT_TRUE(contains(use.played, death)) << death;
            }
        }
        // A negative number means that the kind has no hurt movement to look for.
        if (MonsterTable::kHurtMovement[kind] >= 0) {
            EXPECT_TRUE(contains(use.played, MonsterTable::kHurtMovement[kind]));
        }
        // Kinds that can feign death also need the five movements from 6 to 10.
        if (MonsterTable::kCanFeign[kind]) {
            for (int crawl = 6; crawl <= 10; ++crawl) EXPECT_TRUE(contains(use.played, crawl));
        }
        // Movements count from 0, so a played index has to stay below the number of movements.
        for (int index : use.played) EXPECT_LT(index, use.count);
    }
    // The lengths must agree before the loop uses one index for both tables.
    ASSERT_EQ(std::size(g::kMuzzleFlashBones), ResourceTables::kMuzzleFlashBones.size());
    for (std::size_t i = 0; i < ResourceTables::kMuzzleFlashBones.size(); ++i) {
        EXPECT_EQ(g::kMuzzleFlashBones[i], ResourceTables::kMuzzleFlashBones[i]);
    }
    // Only the leading entries of kHeroBones are compared, so their order matters: they must match
    // the aim bones one by one.
    for (std::size_t i = 0; i < ResourceTables::kHeroAimBones.size(); ++i) {
        EXPECT_EQ(g::kHeroBones[i], ResourceTables::kHeroAimBones[i]);
    }
    // Every action the hero code plays (1-based) is a movement of the hero armature.
    std::vector<int> actions = {1, 2, 3, 4, 5, 7, 13, 14, 15, 20, 21};
    for (const auto& set :
         {WeaponCatalogue::kMeleeMovementsDefault, WeaponCatalogue::kMeleeMovements6,
          WeaponCatalogue::kMeleeMovements13}) {
        actions.insert(actions.end(), std::begin(set), std::end(set));
    }
    // Each weapon level has its own action: level 1 is action 17, level 2 is action 18, up to the
    // highest level.
    for (int level = 1; level <= WeaponCatalogue::kMaxWeaponLevel; ++level)
        actions.push_back(16 + level);
    for (const auto& gun : WeaponCatalogue::kGuns) actions.push_back(gun.figures.fireAction);
    for (int action : actions) {
        // Actions count from 1 and movements from 0, so action 1 is movement 0.
        EXPECT_TRUE(contains(g::kHeroPlayed, action - 1)) << "action " << action;
    }
    // Each fire effect is a movement of the flash.
    for (const auto& gun : WeaponCatalogue::kGuns) {
        // A negative effect means that the gun shows no flash.
        if (gun.figures.fireEffect >= 0) {
            EXPECT_TRUE(contains(g::kFlashPlayed, gun.figures.fireEffect));
        }
    }
}

// Loads each set by itself and looks up everything the name table lists for it, then goes the
// other way and checks that the pictures used by the loaded bones exist too.
TEST_F(ArmatureContentTest, EveryArmatureHasItsBonesMovementsAndPictures) {
    for (const auto& [files, heroType] : everySet()) {
        SCOPED_TRACE(std::string(files->description));
        clear();
        // A hero's bones may show weapon pictures that come from other sets, so these are loaded
        // along with the body.
        if (heroType >= 0) {
            loadHero(heroType);
        } else {
            load(*files);
        }
        for (std::string_view frame : files->frames) {
            EXPECT_TRUE(SpriteFrameCache::getInstance().hasFrame(frame)) << frame;
        }
        for (const g::ArmatureUse& use : files->armatures) {
            RefPtr<Armature> a = make(use.name);
            const ArmatureData& data = a->getAnimation().data();
            // The count covers all movements, including those not listed as played, because the
            // game selects movements by index and one too few or too many would shift them.
            EXPECT_EQ(a->getMovementCount(), use.count) << use.name;
            for (int index : use.played) {
                // An ASSERT, because the next line uses the index on the movement list.
                ASSERT_LT(index, a->getMovementCount()) << use.name;
                const MovementData& m = data.movements[index];
                // One keyframe on one bone is enough to count; what is ruled out is a movement
                // whose timelines are all empty.
                const bool keyed =
                    std::any_of(m.timelines.begin(), m.timelines.end(),
                                [](const std::vector<Keyframe>& t) { return !t.empty(); });
                EXPECT_TRUE(keyed) << use.name << " movement " << index << " does not move";
            }
            for (std::string_view bone : use.bones) {
                EXPECT_NE(a->findBone(bone), nullptr) << use.name << " bone \"" << bone << "\"";
            }
            // Covers all displays of a bone, not just the one shown at first, so a picture that
            // appears only after a switch is checked as well.
            for (const BoneData& bone : data.bones) {
                for (const DisplayData& d : bone.displays) {
                    EXPECT_TRUE(SpriteFrameCache::getInstance().hasFrame(d.frame))
                        << use.name << ": " << d.frame;
                }
            }
        }
    }
}

// The game's boxes and the drawn bodies come from different tables, so they are compared with wide
// limits. For a kind 100 high with a half width of 30, the body must be between 75 and 145 high
// and between 27 and 96 wide.
TEST_F(ArmatureContentTest, MonsterBodiesMatchTheirKindsBoxes) {
    for (int kind = 0; kind < MonsterTable::kKindCount; ++kind) {
        const auto& k = MonsterTable::kKinds[kind];
        clear();
        load(g::kMonsterFiles[kind]);
        RefPtr<Armature> a = make(k.armature);
        const Size size = a->getContentSize();
        const float boxW = 2 * k.halfWidth;
        EXPECT_GT(size.height, 0.75f * k.height) << "kind " << kind;
        EXPECT_LT(size.height, 1.45f * k.height) << "kind " << kind;
        EXPECT_GT(size.width, 0.45f * boxW) << "kind " << kind;
        EXPECT_LT(size.width, 1.6f * boxW) << "kind " << kind;
        // The feet (or the hull, hem, roots) stand on the armature's position.
        EXPECT_NEAR(a->getAnchorPointInPoints().y, 0.0f, 0.1f * k.height) << "kind " << kind;
    }
}

// Compares each death at 80 percent of its length with its end. The body has to be at rest by
// then, and unless it is a machine it must also lie low.
TEST_F(ArmatureContentTest, DeathsFallAndLieStill) {
    struct Case {
        const g::DataFiles* files;
        int movement;
        bool falls;  // machines settle as wrecks instead
    };
    std::vector<Case> cases;
    for (int kind = 0; kind < MonsterTable::kKindCount; ++kind) {
        if (kind == 16)
            continue;  // the plane explodes; its armature is hidden
        // These two kinds are only checked for coming to rest; their height at the end is not
        // judged.
        const bool machine = kind == 8 || kind == 14;
        for (int death :
             {MonsterTable::kDeathMovementMelee[kind], MonsterTable::kDeathMovementOther[kind]}) {
            cases.push_back({&g::kMonsterFiles[kind], death, !machine});
        }
    }
    cases.push_back({&g::kMonsterFiles[3], 6, true});  // feigned death
    cases.push_back({&g::kMonsterFiles[3], 9, true});  // crawling death
    cases.push_back({&g::kCompanionFiles, 2, true});
    for (const Case& c : cases) {
        const std::string name(c.files->armatures[0].name);
        SCOPED_TRACE(name + " movement " + std::to_string(c.movement));
        clear();
        load(*c.files);
        RefPtr<Armature> a = make(name);
        // Measured before any movement is played, since the height would otherwise be that of a
        // falling body.
        const float standing = a->getContentSize().height;
        const Rect late = boundsAt(*a, c.movement, 0.8f);
        const Rect end = boundsAt(*a, c.movement, 1.0f);
        // The left edge and the top stand for the whole box; half a unit of drift is allowed.
        EXPECT_NEAR(late.minX(), end.minX(), 0.5f);
        EXPECT_NEAR(late.maxY(), end.maxY(), 0.5f);
        if (c.falls) {
            // A body 100 high when standing must end with its top below 60.
            EXPECT_LT(end.maxY(), 0.6f * standing);
        }
    }
    // Heroes need their weapon pictures loaded first, so they get a loop of their own instead of
    // rows in the table above.
    for (int type = 0; type < 3; ++type) {
        for (int movement : {12, 13, 26, 33}) {  // deaths with the gun and each melee set
            SCOPED_TRACE("hero " + std::to_string(type) + " movement " + std::to_string(movement));
            clear();
            loadHero(type);
            RefPtr<Armature> a = make(g::kHeroFiles[type].armatures[0].name);
            const Rect end = boundsAt(*a, movement, 1.0f);
            // boundsAt plays the movement from its start, so it does not matter that the end is
            // measured before the 80 percent mark.
            EXPECT_NEAR(boundsAt(*a, movement, 0.8f).maxY(), end.maxY(), 0.5f);
            // A fixed limit instead of a share of the standing height: the top of the lying hero
            // must stay below 40.
            EXPECT_LT(end.maxY(), 40.0f);
        }
    }
}

// Measures how far one bone turns during a movement, so that a movement that has keyframes but
// hardly moves the limb fails. The least turn is set separately for each row.
TEST_F(ArmatureContentTest, WalksSwingTheLegsAndBlowsSwingTheArms) {
    struct Case {
        const g::DataFiles* files;
        int heroType;
        int movement;
        const char* bone;
        float degrees;  // the bone turns at least this much during the movement
    };
    const Case cases[] = {
        {&g::kMonsterFiles[0], -1, 0, "leg2", 25},  {&g::kMonsterFiles[2], -1, 0, "leg2", 40},
        {&g::kMonsterFiles[11], -1, 1, "leg2", 25}, {&g::kMonsterFiles[7], -1, 0, "leg2f", 40},
        {&g::kMonsterFiles[0], -1, 1, "arm2", 60},  {&g::kMonsterFiles[11], -1, 2, "arm2", 90},
        {&g::kMonsterFiles[5], -1, 2, "arm2", 90},  {&g::kHeroFiles[0], 0, 1, "leg2", 40},
        {&g::kHeroFiles[0], 0, 11, "daobi", 90},    {&g::kHeroFiles[1], 1, 32, "daobi", 90},
        {&g::kHeroFiles[2], 2, 11, "zhua", 90},     {&g::kPlantFiles, -1, 0, "head", 30},
    };
    for (const Case& c : cases) {
        const std::string name(c.files->armatures[0].name);
        SCOPED_TRACE(name + " movement " + std::to_string(c.movement) + " bone " + c.bone);
        clear();
        // Rows with a hero type go through loadHero, because the weapon bones need pictures from
        // the weapon sets.
        c.heroType >= 0 ? loadHero(c.heroType) : load(*c.files);
        RefPtr<Armature> a = make(name);
        Bone* bone = a->findBone(c.bone);
        ASSERT_NE(bone, nullptr);
        a->play(c.movement, 0, 0, Loop::Once);
        float lo = 1e9f, hi = -1e9f;
        // The transform is read before advancing, so the first pose is included.
        for (int i = 0; i < a->getAnimation().playLength(); ++i) {
            const AffineTransform t = bone->getArmatureTransform();
            // Takes the angle from the transform's first axis, in degrees. Its sign does not
            // matter, because only the spread is used: readings from -20 to 25 make a turn of 45.
            const float turn = std::atan2(-t.b, t.a) * 180.0f / 3.14159265f;
            lo = std::min(lo, turn);
            hi = std::max(hi, turn);
            a->advance();
        }
        EXPECT_GT(hi - lo, c.degrees);
    }
}

// With the game's enlargement of the gun hand, each gun's muzzle (the picture's foremost opaque
// pixel) is where the game puts the muzzle flash for it while the hero stands.
TEST_F(ArmatureContentTest, GunsEndWhereTheGameFlashesTheMuzzle) {
    // Covers heroes 0 and 1; loadHero gives hero 2 no gun or blade sets.
    for (int type = 0; type < 2; ++type) {
        clear();
        loadHero(type);
        RefPtr<Armature> a = make(g::kHeroFiles[type].armatures[0].name);
        Bone* hand = a->findBone("shou1");
        ASSERT_NE(hand, nullptr);
        // The scale has to be set before measuring, because the hand's transform carries the
        // muzzle point and would otherwise place it too close to the hand.
        hand->setScale(1.25f);
        const int guns = type == 0 ? 9 : 11;
        // Picture i becomes display i, so one index serves kGunPictures, kGunIds and the hand's
        // displays.
        for (int i = 0; i < guns; ++i) hand->addDisplay(g::kGunPictures[i], i);
        for (int i = 0; i < guns; ++i) {
            const int id = g::kGunIds[i];
            SCOPED_TRACE("hero " + std::to_string(type) + " gun " + std::to_string(id));
            // Looked up by id, so the order of the game's gun table does not need to match that of
            // the pictures.
            const auto* gun =
                std::find_if(WeaponCatalogue::kGuns.begin(), WeaponCatalogue::kGuns.end(),
                             [&](const auto& row) { return row.id == id; });
            ASSERT_NE(gun, WeaponCatalogue::kGuns.end());
            hand->changeDisplayByIndex(i);
            // Movement 0 without any advance gives the standing pose at its first frame, the same
            // for all guns.
            a->play(0, 0, 0, Loop::Once);
            SpriteFrame* frame =
                SpriteFrameCache::getInstance().spriteFrameByName(g::kGunPictures[i]);
            ASSERT_NE(frame, nullptr);
            const Image& atlas = frame->getTexture()->image();
            const Rect r = frame->getRect();
            // The foremost column with opaque pixels and the middle of its opaque run.
            int column = -1, top = 0, bottom = 0;
            // maxX is just past the picture, so the scan starts one column before it and moves
            // left. It stops after the first column with an opaque pixel, because column is then
            // no longer negative.
            for (int x = static_cast<int>(r.maxX()) - 1;
                 x >= static_cast<int>(r.minX()) && column < 0; --x) {
                for (int y = static_cast<int>(r.minY()); y < static_cast<int>(r.maxY()); ++y) {
                    // The threshold skips faint edge pixels, which would move the muzzle outwards.
                    if (atlas.pixel(x, y).a > 128) {
                        if (column < 0)
                            top = y;
                        column = x;
                        bottom = y;
                    }
                }
            }
            ASSERT_GE(column, 0);
            const DisplayData* d = hand->getDisplayData(i);
            ASSERT_NE(d, nullptr);
            // Turns atlas pixels into a point relative to the display's anchor. With the picture
            // at x 100, 40 wide and anchor 0.5, column 139 gives 139.5 - 100 - 20 = 19.5. Atlas
            // rows run down and the armature's y runs up, so the height is taken from maxY: with
            // maxY 50, height 40 and rows 20 to 24, it is 50 - 22 - 20 = 8.
            const Point local{column + 0.5f - r.minX() - d->anchor.x * r.size.width,
                              r.maxY() - (top + bottom) / 2.0f - d->anchor.y * r.size.height};
            const Point muzzle = hand->getArmatureTransform().apply(local);
            // Distance and height are stored for each hero type, since the same gun sits
            // differently in each hero's hand. The tolerances absorb small differences between the
            // drawn picture and the table.
            EXPECT_NEAR(muzzle.x, gun->figures.muzzleDistance[type], 7.0f);
            EXPECT_NEAR(muzzle.y, gun->figures.muzzleHeight[type], 6.0f);
        }
    }
}

}  // namespace
