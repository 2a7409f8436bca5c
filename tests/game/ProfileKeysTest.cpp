// The profile's store keys: one table, its texts unique, and exactly the keys the saves write.

#include "classes/ProfileKeys.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "classes/GameApp.h"
#include "engine/storage/MemoryKeyValueStore.h"

namespace {

// Every key the table names: the text of a single value, or each element key of an array.
std::set<std::string> ExpandedKeys(bool (*keep)(const ProfileKeyRow&)) {
    std::set<std::string> keys;
    for (const ProfileKeyRow& row : ProfileKeys::kTable) {
        if (!keep(row))
            continue;
        if (row.count == 0)
            keys.insert(row.text);
        for (int i = 0; i < row.count; ++i) keys.insert(row.text + std::to_string(i));
    }
    return keys;
}

bool AnyRow(const ProfileKeyRow&) {
    return true;
}

// The fields only their own saves write; SaveAll leaves them alone.
bool FullSaveRow(const ProfileKeyRow& row) {
    switch (row.key) {
        case ProfileKey::Name:
        case ProfileKey::Guide:
        case ProfileKey::ShopOnSell:
        case ProfileKey::OnSaleNum:
        case ProfileKey::OnSaleTimes:
        case ProfileKey::OnSaleDay:
        case ProfileKey::OnSaleHour:
        case ProfileKey::VIP:
        case ProfileKey::HelpMark:
        case ProfileKey::Share:
        case ProfileKey::Tencent:
            return false;
        default:
            return true;
    }
}

class ProfileKeysTest : public ::testing::Test {
protected:
    void SetUp() override {
        store = std::make_shared<engine::MemoryKeyValueStore>();
        GameApp::SetStore(store);
        GameApp::ResetProfile();
    }
    void TearDown() override {
        GameApp::SetStore(nullptr);
        GameApp::ResetProfile();
    }

    std::set<std::string> Written() const {
        std::set<std::string> keys;
        for (const auto& [key, value] : store->writes()) keys.insert(key);
        return keys;
    }

    std::shared_ptr<engine::MemoryKeyValueStore> store;
};

TEST(ProfileKeys, TextsAndElementKeysAreUnique) {
    std::set<std::string> texts;
    std::size_t elementKeys = 0;
    for (const ProfileKeyRow& row : ProfileKeys::kTable) {
        EXPECT_TRUE(texts.insert(row.text).second) << row.text;
        elementKeys += row.count == 0 ? 1 : static_cast<std::size_t>(row.count);
    }
    // "b" + "c0" must not meet "bc" + "0": every expanded key is distinct as well.
    EXPECT_EQ(ExpandedKeys(AnyRow).size(), elementKeys);
}

// Stored profiles are read by these texts: a changed one loses the player's progress.
TEST(ProfileKeys, TheStoredTextsStayAsTheyAre) {
    std::string texts;
    for (const ProfileKeyRow& row : ProfileKeys::kTable)
        texts += std::string(texts.empty() ? "" : " ") + row.text;
    EXPECT_EQ(
        texts,
        "name f a b c d e g h i j k l m n o p q r s t u v w x y z aa ba bb bc bd be _a _b _c _d "
        "_e _f _g _s2 _s3 _st");
}

TEST_F(ProfileKeysTest, SaveAllWritesEveryKeyOfTheFullSaveRows) {
    GameApp::SaveAll();
    std::set<std::string> expected = ExpandedKeys(FullSaveRow);
    expected.erase("g36");  // the key past the last stage is SaveLevel's alone
    EXPECT_EQ(Written(), expected);
}

TEST_F(ProfileKeysTest, TheSavesTogetherWriteExactlyTheTablesKeys) {
    GameApp::SaveAll();
    GameApp::SaveLevel(GameApp::kStageCount - 1);
    GameApp::SaveGuide();
    GameApp::SaveName("NP0001");
    GameApp::SaveOnSale();
    GameApp::SaveVIP();
    GameApp::SaveHelpMark();
    GameApp::SaveShare();
    GameApp::SaveTencent();
    EXPECT_EQ(Written(), ExpandedKeys(AnyRow));
}

}  // namespace
