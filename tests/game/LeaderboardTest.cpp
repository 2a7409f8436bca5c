// The main menu's leaderboard, the player's name and the achievement board, on the generated
// scene files, a headless director and the desktop host with its ranking kept in memory.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "classes/AchieveAdd.h"
#include "classes/CFirstLogin.h"
#include "classes/GameApp.h"
#include "classes/PayService.h"
#include "classes/ccbLoginMenu.h"
#include "classes/common.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/core/FileSystem.h"
#include "engine/platform/HostBridge.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "engine/storage/RankingStore.h"
#include "engine/ui/MenuFocus.h"
#include "engine/ui/TextField.h"

namespace {

// A resource root of its own holding only "filterword.txt" with the given bytes.
class FilterFile {
public:
    // The process id and the counter together give each instance its own folder, so test programs
    // running side by side do not share a file.
    explicit FilterFile(const std::string& bytes) {
        static int counter = 0;
        m_folder = std::filesystem::temp_directory_path() /
                   ("qv-filter-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(m_folder);
        // Binary mode keeps each \r and \n as given, which the cases depend on. The stream is a
        // temporary, closed at the end of this statement, so the bytes are written out before
        // anything reads the file.
        std::ofstream(m_folder / "filterword.txt", std::ios::binary) << bytes;
        engine::FileSystem::setResourceRoot(m_folder.string());
    }
    ~FilterFile() {
        // The root moves away before the folder is deleted. It goes back to QV_RESOURCE_DIR, not
        // to the root found before, so two instances should not be alive at once.
        engine::FileSystem::setResourceRoot(QV_RESOURCE_DIR);
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }

private:
    std::filesystem::path m_folder;
};

TEST(NameFilter, WordsEndAtACarriageReturnAndMatchAnywhere) {
    struct Case {
        const char* file;
        const char* name;
        bool allowed;
    };
    // A word may stand anywhere in the name: the three bytes E5 9D 8F are found at bytes 3 to 5 of
    // a nine-byte name. Spaces and line ends in a name are refused although no word holds them.
    const Case cases[] = {
        {"abc\r\nxyz\r\n", "1xyz", false},
        {"abc\r\nxyz\r\n", "xy", true},
        {"abc\r\nxyz\r\n", "abcd", false},
        {"abc\r\nxyz\r\n", "ABC", true},  // byte for byte
        {"abc\rxyz", "xyz", true},        // the last word has no carriage return
        {"abc\rxyz", "zabc", false},
        {"abc\r\r\n\nxyz\r", "xyz", false},  // returns and feeds between words are skipped
        {"\rabc\r", "anything", false},      // an empty word forbids every name
        {"abc\r\r", "q", true},              // ... but two returns end one word, then nothing
        {"", "Kira", true},
        {"\xE5\x9D\x8F\r", "\xE5\xA4\xA7\xE5\x9D\x8F\xE8\x9B\x8B", false},  // UTF-8 inside
        {"\xE5\x9D\x8F\r", "\xE5\xA4\xA7\xE8\x9B\x8B", true},
        {"abc\r", "a b", false},  // a space
        {"abc\r", "a\rb", false},
        {"abc\r", "a\nb", false},
    };
    for (const Case& c : cases) {
        FilterFile file(c.file);
        EXPECT_EQ(common::CanInput(c.name), c.allowed)
            << "file \"" << c.file << "\", name \"" << c.name << "\"";
    }
    // Deleting the file but keeping the folder leaves a valid root without a word list, which is a
    // different case from the empty file in the table.
    FilterFile none("");
    std::filesystem::remove(std::filesystem::path(engine::FileSystem::resourceRoot()) /
                            "filterword.txt");
    EXPECT_TRUE(common::CanInput("Kira")) << "without a file no word forbids";
    // With no list to refuse anything, this refusal comes from the null pointer itself.
    EXPECT_FALSE(common::CanInput(nullptr));
}

TEST(NameFilter, TheGeneratedFileRefusesItsWordsAndKeepsPlainNames) {
    engine::FileSystem::setResourceRoot(QV_RESOURCE_DIR);
    if (!engine::FileSystem::exists("filterword.txt"))
        GTEST_SKIP() << "no generated filterword.txt in " << QV_RESOURCE_DIR;
    EXPECT_FALSE(common::CanInput("xnazi"));
    EXPECT_FALSE(common::CanInput("Admin"));
    EXPECT_TRUE(common::CanInput("Kira"));
    EXPECT_TRUE(common::CanInput("NP0000"));
}

TEST(NameFilter, ANameHasOneToSixCharactersOfValidText) {
    engine::FileSystem::setResourceRoot(QV_RESOURCE_DIR);
    struct Case {
        const char* name;
        bool accepted;
    };
    // Length is counted in characters, not bytes: six Chinese characters take 18 bytes and pass,
    // while the seven bytes of Seven77 fail. Broken UTF-8 is refused however short it is.
    const Case cases[] = {
        {"", false},
        {"Kira", true},
        {"SixSix", true},
        {"Seven77", false},
        {"\xE5\x8B\x87\xE8\x80\x85\xE4\xB8\x80\xE4\xBA\x8C\xE4\xB8\x89\xE5\x9B\x9B", true},  // 6
        {"\xE5\x8B\x87\xE8\x80\x85\xE4\xB8\x80\xE4\xBA\x8C\xE4\xB8\x89\xE5\x9B\x9B\xE4\xBA\x94",
         false},                // 7 characters
        {"J\xC3\xB6rg", true},  // 4 characters, 5 bytes
        {"ab\xC3", false},      // cut inside a character
        {"\xFF\xFE", false},    // not UTF-8
        {"a b", false},
    };
    for (const Case& c : cases) EXPECT_EQ(ccbLoginMenu::AcceptName(c.name), c.accepted) << c.name;
}

// Each test gets a fresh director, store, host and audio behind the shared accessors, then calls
// the menu's handlers directly and reads the results from its fields.
class Leaderboard : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::getInstance().reset();
        engine::Director::getInstance().setWinSize({800.0f, 480.0f});
        engine::FileSystem::setResourceRoot(QV_RESOURCE_DIR);
        // A skip in SetUp leaves out the test body but not TearDown, which therefore must not rely
        // on host or store; both are still null here.
        if (!engine::FileSystem::exists("11.ccbi"))
            GTEST_SKIP() << "the main menu's scene file is not in " << QV_RESOURCE_DIR;
        engine::Audio::setShared(std::make_unique<engine::RecordingAudio>());
        auto bridge = std::make_unique<engine::DesktopHostBridge>();
        // The raw pointer is taken before the move, because the shared bridge then owns the
        // object. It is valid until TearDown sets the bridge to null.
        host = bridge.get();
        engine::HostBridge::setShared(std::move(bridge));
        // GameApp shares this store, so a test can write keys directly or look at what was saved,
        // as the board test does.
        store = std::make_shared<engine::MemoryKeyValueStore>();
        GameApp::SetStore(store);
        GameApp::ResetProfile();
        PayService::getInstance();
        engine::MenuFocus::shared().reset();
    }
    void TearDown() override {
        engine::MenuFocus::shared().reset();
        // The director drops its scene while the store, host and audio are still in place for
        // nodes being destroyed.
        engine::Director::getInstance().reset();
        GameApp::SetStore(nullptr);
        GameApp::ResetProfile();
        engine::HostBridge::setShared(nullptr);
        engine::Audio::setShared(nullptr);
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::Director::getInstance().mainLoop();
    }
    // The main menu built at once, its daily wheel shut.
    ccbLoginMenu* Menu(int openBoard = 0) {
        engine::Director::getInstance().runWithScene(CFirstLogin::CreateScene(false, openBoard));
        Frames(2);
        ccbLoginMenu* menu = ccbLoginMenu::s_pLogin;
        // The back key shuts the wheel, as a player would, and one more frame follows it. Tests
        // thus start from the bare menu whether or not the wheel came up.
        if (menu != nullptr && menu->m_bWheelOpen) {
            engine::Director::getInstance().backKeyClicked();
            Frames(1);
        }
        Frames(60);
        return menu;
    }
    // The keyboard on the settings' name field takes `name` and Enter.
    static void Rename(ccbLoginMenu* menu, const std::string& name) {
        menu->InputName(nullptr);
        // The field is reached through the shared keyboard focus that InputName sets. A failed
        // ASSERT_NE leaves only Rename, so the calling test goes on.
        engine::TextField* field = engine::TextField::attachedField();
        ASSERT_NE(field, nullptr);
        while (!field->getEditingLine().empty()) engine::TextField::deliverBackspace();
        // Backspaces have removed the old name first, as typed text joins what the field holds.
        // With an empty name, Enter submits an empty line.
        engine::TextField::deliverText(name);
        engine::TextField::deliverEnter();
    }

    engine::DesktopHostBridge* host = nullptr;
    std::shared_ptr<engine::MemoryKeyValueStore> store;
};

TEST_F(Leaderboard, RankingTextFillsOnlyTheEntriesItNames) {
    ccbLoginMenu* menu = Menu();
    ASSERT_NE(menu, nullptr);
    menu->OnHelp(nullptr);
    ASSERT_EQ(menu->m_iRankTab, 0);
    // Drawn without text first: text fills only the entries it names, so entries 1, 2 and 4 must
    // already be empty for the zero checks below to hold.
    menu->ShowRank(0);
    menu->ShowRank(0,
                   R"({"gameChartsSingleVos":[{"order":1,"playerNameString":"Ana","score":900},
                       {"order":null,"playerNameString":"Ghost","score":5},
                       {"playerNameString":"NoOrder","score":7},
                       {"order":4},
                       "not an object",
                       {"order":12,"playerNameString":"Me","score":300}]})");
    EXPECT_EQ(menu->m_aRankOrder[0], 1);
    EXPECT_EQ(menu->m_aRankName[0], "Ana");
    EXPECT_EQ(menu->m_aRankScore[0], 900);
    EXPECT_EQ(menu->m_aRankOrder[1], 0) << "a null order leaves the entry empty";
    EXPECT_EQ(menu->m_aRankName[1], "");
    EXPECT_EQ(menu->m_aRankOrder[2], 0) << "a missing order too";
    // The place in the list picks the entry, not the order: the object with order 4 is fourth and
    // lands in entry 3. The sixth object fills kOwnEntry, so the unusable items before it do not
    // stop the reading.
    EXPECT_EQ(menu->m_aRankOrder[3], 4) << "missing name and score read as empty";
    EXPECT_EQ(menu->m_aRankName[3], "");
    EXPECT_EQ(menu->m_aRankScore[3], 0);
    EXPECT_EQ(menu->m_aRankOrder[4], 0);
    EXPECT_EQ(menu->m_aRankOrder[ccbLoginMenu::kOwnEntry], 12);
    EXPECT_EQ(menu->m_aRankScore[ccbLoginMenu::kOwnEntry], 300);

    const std::string bad[] = {"",      "{",
                               "[1,2]", "{\"gameChartsSingleVos\": 3}",
                               "null",  "{\"gameChartsSingleVos\":[{\"order\":\"x\"}]}"};
    for (const std::string& text : bad) {
        menu->ShowRank(0, text.c_str());
        EXPECT_EQ(menu->m_aRankName[0], "Ana") << "malformed text changes nothing: " << text;
    }
    menu->ShowRank(0, nullptr);
    // Tab 0 is still shown. If this text were applied, entry 0 would change from order 1 to order
    // 2.
    menu->ShowRank(1, R"({"gameChartsSingleVos":[{"order":2,"playerNameString":"B","score":1}]})");
    EXPECT_EQ(menu->m_aRankOrder[0], 1) << "text for a tab not shown changes nothing";
}

TEST_F(Leaderboard, TheHostRanksTheScoresOfEveryNameThatPlayedHere) {
    // Money counts on tab 0 and kills on tab 2. Against Old's 9000 and 10, the player's 7000 comes
    // second and the 40 kills come first. The scores are set before the leaderboard opens and
    // ranks them.
    GameApp::s_Money = 7000;
    GameApp::s_KillMonster = 40;
    host->ranking().submit("Old", 0, 9000);
    host->ranking().submit("Old", 2, 10);
    ccbLoginMenu* menu = Menu();
    ASSERT_NE(menu, nullptr);
    menu->OnHelp(nullptr);
    EXPECT_TRUE(menu->m_bRankOpen);
    EXPECT_EQ(menu->m_aRankName[0], "Old");
    EXPECT_EQ(menu->m_aRankScore[0], 9000);
    EXPECT_EQ(menu->m_aRankName[1], menu->m_strName);
    EXPECT_EQ(menu->m_aRankScore[1], 7000);
    EXPECT_EQ(menu->m_aRankOrder[2], 0) << "no invented rivals";
    EXPECT_EQ(menu->m_aRankOrder[ccbLoginMenu::kOwnEntry], 2);

    menu->OnRank3(nullptr);
    EXPECT_EQ(menu->m_iRankTab, 2);
    EXPECT_EQ(menu->m_aRankName[0], menu->m_strName) << "40 kills before Old's 10";
    EXPECT_EQ(menu->m_aRankScore[0], 40);
    EXPECT_EQ(menu->m_aRankOrder[ccbLoginMenu::kOwnEntry], 1);
}

TEST_F(Leaderboard, ANewNameIsStoredShownAndRedrawsTheTabEmpty) {
    ccbLoginMenu* menu = Menu();
    ASSERT_NE(menu, nullptr);
    menu->OnHelp(nullptr);
    menu->OnRank3(nullptr);
    // The tab must hold something before the rename, or finding it empty afterwards would prove
    // nothing.
    ASSERT_NE(menu->m_aRankOrder[0], 0);
    Rename(menu, "Kira");
    EXPECT_EQ(menu->m_strName, "Kira");
    EXPECT_EQ(GameApp::LoadName(), "Kira");
    EXPECT_EQ(menu->m_iRankTab, 2);
    for (int i = 0; i < ccbLoginMenu::kRankEntries; ++i) EXPECT_EQ(menu->m_aRankOrder[i], 0) << i;
    EXPECT_EQ(menu->getChildByTag(146), nullptr) << "no warning";
    // The leaderboard opened again ranks the scores under the new name.
    menu->OnBack(nullptr);
    Frames(40);
    menu->OnHelp(nullptr);
    EXPECT_EQ(menu->m_aRankName[ccbLoginMenu::kOwnEntry], "Kira");
}

TEST_F(Leaderboard, ARefusedNameWarnsAndKeepsTheOldOne) {
    ccbLoginMenu* menu = Menu();
    ASSERT_NE(menu, nullptr);
    const std::string old = menu->m_strName;
    for (const std::string& name :
         {std::string("Seven77"), std::string(), std::string("a b"), std::string("xnazi")}) {
        Rename(menu, name);
        EXPECT_EQ(menu->m_strName, old) << name;
        // The default name is not in the store, so LoadName returns an empty string for it. A
        // refused name must leave that as it is and not store the default either.
        EXPECT_EQ(GameApp::LoadName(), old == "New Player" ? "" : old) << name;
        EXPECT_NE(menu->getChildByTag(146), nullptr) << name << ": the warning shows";
    }
    // No frame runs inside the loop, so the warning cannot fade before these 300 frames.
    Frames(5 * 60);
    EXPECT_EQ(menu->getChildByTag(146), nullptr) << "the warning fades and goes";
}

TEST_F(Leaderboard, TheBoardShowsProgressAndClaimsByHand) {
    GameApp::s_Money = 0;
    // As the claims below show, row 0 is complete after this and row 1 is not.
    for (int n = 0; n < 10; ++n) AchieveAdd::Add(1, 0, 0);
    store->set("f", "6");
    GameApp::SaveAchievement();
    ccbLoginMenu* menu = Menu(1);  // built to open the board: the claimable rows first
    ASSERT_NE(menu, nullptr);
    Frames(120);
    EXPECT_TRUE(menu->m_bBoardOpen);
    EXPECT_EQ(menu->m_iBoardView, 1);
    const int medals = GameApp::s_Medal;
    menu->OnClaim(1);  // not complete
    EXPECT_EQ(GameApp::s_Achieve[1], 0);
    menu->OnClaim(0);
    // The second claim must pay nothing: the medals rise by 5 in all, not by 10.
    menu->OnClaim(0);
    EXPECT_EQ(GameApp::s_Achieve[0], 1);
    EXPECT_EQ(GameApp::s_Medal, medals + 5) << "claimed once";
    EXPECT_EQ(store->get("m0"), "1");

    // Claiming does not rebuild the list at once. The row stays until the frames below have run,
    // so the view must not be expected to be empty right after a claim.
    EXPECT_EQ(menu->m_vBoardShown.size(), 1u) << "the claimed row shows a moment longer";
    Frames(60);
    // The claimable view with nothing left to claim shows the empty-list picture only.
    EXPECT_TRUE(menu->m_vBoardShown.empty());
    EXPECT_NE(menu->BoardFrame()->getChildByTag(ccbLoginMenu::kEmptyListTag), nullptr);
    menu->OnBoardView(nullptr);  // every row
    EXPECT_EQ(menu->m_iBoardView, 0);
    menu->OnBoardView(nullptr);
    EXPECT_EQ(menu->m_iBoardView, 1);
    EXPECT_TRUE(menu->m_vBoardShown.empty());
    EXPECT_NE(menu->BoardFrame()->getChildByTag(ccbLoginMenu::kEmptyListTag), nullptr);

    // Every row: the list scrolls between the top and 59 rows less the window.
    menu->OnBoardView(nullptr);
    EXPECT_EQ(menu->m_vBoardShown.size(), 59u);
    menu->ScrollBoard(-100.0f);
    EXPECT_EQ(menu->m_fBoardOffset, ccbLoginMenu::kBoardTop);
    // The list moves two units for each unit scrolled, so 300 from the top gives 600.
    menu->ScrollBoard(300.0f);
    EXPECT_EQ(menu->m_fBoardOffset, ccbLoginMenu::kBoardTop + 600.0f);
    menu->ScrollBoard(1e6f);
    // Rows are 103 high and the window 256, so the lower limit is 6077 - 256 = 5821, however far
    // the scroll asks to go.
    EXPECT_EQ(menu->m_fBoardOffset, 59.0f * 103.0f - 256.0f);
}

}  // namespace
