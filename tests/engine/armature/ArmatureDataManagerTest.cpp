/*
 * Checks which description and which frame list win when several define the same name, and what
 * remains once one is removed. The fixture registers "twobone" before each test; tests then add a
 * second data set or frame list, and read the winner back from a created armature's bone count or
 * a frame's position in the atlas. Registration order is the shared state behind it all: the last
 * registered wins, registering again moves to the end, and removal uncovers the one before.
 */
#include "engine/armature/ArmatureDataManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ArmatureFixture.h"
#include "engine/armature/Armature.h"
#include "engine/scene/SpriteFrameCache.h"

using namespace engine;
using namespace armature_test;

namespace {

// A description that defines another "twobone" with a single bone.
std::string writeOneBoneTwin() {
    std::filesystem::path path = scratchDir() / "twin.json";
    std::filesystem::create_directories(path.parent_path());
    // The temporary stream closes at the end of this statement, so the description is complete on
    // disk before its path is returned.
    std::ofstream(path) << R"({"armatures": [{"name": "twobone", "bones": [{"name": "solo"}]}]})";
    return path.string();
}

}  // namespace

TEST_F(ArmatureNodeTest, RegistersFramesAndArmaturesUnderADataName) {
    ArmatureDataManager& manager = ArmatureDataManager::getInstance();
    EXPECT_TRUE(manager.hasDataNamed("twobone"));
    EXPECT_TRUE(SpriteFrameCache::getInstance().hasFrame("tb_arm.png"));
    ASSERT_TRUE(manager.getArmatureData("twobone"));
    EXPECT_FALSE(manager.getArmatureData("chuanqi"));

    // Same name and files again: nothing changes, even after the frame cache was emptied.
    SpriteFrameCache::getInstance().removeSpriteFrames();
    auto before = manager.getArmatureData("twobone");
    EXPECT_TRUE(manager.addArmatureFileInfo("twobone", atlasPath(),
                                            QV_TEST_DATA_DIR "/twobone.plist",
                                            QV_TEST_DATA_DIR "/twobone.json"));
    // The repeated call keeps the data it had and adds no second name, yet it does put the frames
    // back into the emptied cache.
    EXPECT_EQ(manager.getArmatureData("twobone"), before);
    EXPECT_EQ(manager.getDataNames().size(), 1u);
    EXPECT_TRUE(SpriteFrameCache::getInstance().hasFrame("tb_arm.png"));
}

TEST_F(ArmatureNodeTest, DataRegisteredLastDefinesTheArmature) {
    ArmatureDataManager& manager = ArmatureDataManager::getInstance();
    ASSERT_TRUE(manager.addArmatureFileInfo("twin", atlasPath(), QV_TEST_DATA_DIR "/twobone.plist",
                                            writeOneBoneTwin()));
    // Both data sets define an armature called "twobone", so the bone count tells them apart: 1
    // for the twin, 2 for the fixture's.
    EXPECT_EQ(Armature::create("twobone")->getBones().size(), 1u);
    manager.removeArmatureFileInfo("twin");
    EXPECT_EQ(Armature::create("twobone")->getBones().size(), 2u);
}

// Caches kept from one level to the next: the data a level registers again counts as
// registered last, as it would after an emptied registry.
TEST_F(ArmatureNodeTest, DataRegisteredAgainDefinesTheArmatureOnceMore) {
    ArmatureDataManager& manager = ArmatureDataManager::getInstance();
    ASSERT_TRUE(manager.addArmatureFileInfo("twin", atlasPath(), QV_TEST_DATA_DIR "/twobone.plist",
                                            writeOneBoneTwin()));
    ASSERT_EQ(Armature::create("twobone")->getBones().size(), 1u);
    ASSERT_TRUE(manager.addArmatureFileInfo("twobone", atlasPath(),
                                            QV_TEST_DATA_DIR "/twobone.plist",
                                            QV_TEST_DATA_DIR "/twobone.json"));
    EXPECT_EQ(Armature::create("twobone")->getBones().size(), 2u);
    // Names are listed in order of registration. The fixture's "twobone" came first, and
    // registering it again moved it behind "twin" without listing it twice.
    EXPECT_EQ(manager.getDataNames(), (std::vector<std::string>{"twin", "twobone"}));
}

// Two frame lists naming their frames alike (the weapon pictures of two hero types): the list
// added last names the frames, also when it was read before; removing a list leaves the names
// another list holds.
TEST_F(ArmatureNodeTest, FrameListAddedAgainNamesItsFramesOnceMore) {
    const std::string atlas = atlasPath();
    // Writes a list with a single 4 x 4 frame whose x tells the lists apart. It does not create
    // the folder, which must already exist from an earlier atlasPath() call.
    auto writeList = [](const std::string& file, int x) {
        std::filesystem::path path = scratchDir() / file;
        std::ofstream(path) << "<plist><dict><key>frames</key><dict><key>tb_same.png</key><dict>"
                               "<key>x</key><integer>"
                            << x
                            << "</integer><key>y</key><integer>0</integer><key>w</key>"
                               "<integer>4</integer><key>h</key><integer>4</integer></dict>"
                               "</dict></dict></plist>";
        return path.string();
    };
    const std::string first = writeList("first.plist", 0);
    const std::string second = writeList("second.plist", 8);
    SpriteFrameCache& cache = SpriteFrameCache::getInstance();
    // Looks the frame up anew on each call and uses the result unchecked, so the name must be in
    // the cache; that is why hasFrame() is asserted after the removal.
    auto shownX = [&] { return cache.spriteFrameByName("tb_same.png")->getRect().origin.x; };
    ASSERT_EQ(cache.addSpriteFramesWithFile(first, atlas), 1);
    ASSERT_EQ(cache.addSpriteFramesWithFile(second, atlas), 1);
    EXPECT_FLOAT_EQ(shownX(), 8.0f);
    // Adding a known list again still returns its frame count, and the name goes back from x = 8
    // to x = 0.
    EXPECT_EQ(cache.addSpriteFramesWithFile(first, atlas), 1);
    EXPECT_FLOAT_EQ(shownX(), 0.0f);
    // By now the name belongs to the first list, so removing the second must not take it away.
    // Only removing the first as well clears it.
    cache.removeSpriteFramesFromFile(second);
    ASSERT_TRUE(cache.hasFrame("tb_same.png"));
    EXPECT_FLOAT_EQ(shownX(), 0.0f);
    cache.removeSpriteFramesFromFile(first);
    EXPECT_FALSE(cache.hasFrame("tb_same.png"));
}

TEST_F(ArmatureNodeTest, RemovedDataLeavesExistingArmaturesWorking) {
    ArmatureDataManager& manager = ArmatureDataManager::getInstance();
    // The RefPtr keeps this armature alive across the removal, so it can be played afterwards.
    RefPtr<Armature> kept(Armature::create("twobone"));
    manager.removeArmatureFileInfo("twobone");
    EXPECT_FALSE(manager.hasDataNamed("twobone"));
    // An unknown name still gives an armature object, only an empty one.
    EXPECT_TRUE(Armature::create("twobone")->isEmpty());

    // The existing armature plays on with the data it was created from and does not look it up by
    // name again.
    kept->play(0);
    kept->advance();
    EXPECT_TRUE(kept->isPlaying());
    EXPECT_EQ(kept->getBones().size(), 2u);
}

TEST_F(ArmatureNodeTest, PurgeForgetsEverything) {
    ArmatureDataManager& manager = ArmatureDataManager::getInstance();
    manager.addArmatureFileInfo("twin", atlasPath(), QV_TEST_DATA_DIR "/twobone.plist",
                                writeOneBoneTwin());
    // Two data sets are registered here, the fixture's and the twin, and both must go.
    manager.purge();
    EXPECT_TRUE(manager.getDataNames().empty());
    EXPECT_FALSE(manager.getArmatureData("twobone"));
}

TEST_F(ArmatureNodeTest, UnreadableDescriptionRegistersNothing) {
    ArmatureDataManager& manager = ArmatureDataManager::getInstance();
    EXPECT_FALSE(manager.addArmatureFileInfo("broken", atlasPath(),
                                             QV_TEST_DATA_DIR "/twobone.plist",
                                             QV_TEST_DATA_DIR "/missing.json"));
    // Here the description file exists but is a frame list, not an armature description, so it
    // fails on its content instead of on opening. In both cases the frame list itself is good, and
    // still no data name may be left behind.
    EXPECT_FALSE(manager.addArmatureFileInfo("broken2", atlasPath(),
                                             QV_TEST_DATA_DIR "/twobone.plist",
                                             QV_TEST_DATA_DIR "/twobone.plist"));
    EXPECT_FALSE(manager.hasDataNamed("broken"));
    EXPECT_FALSE(manager.hasDataNamed("broken2"));
    EXPECT_TRUE(manager.hasDataNamed("twobone"));
}
