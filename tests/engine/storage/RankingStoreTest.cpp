// The desktop host's ranking file: best scores per name and tab, the ranking text, bound values
// and broken or missing files.

#include "engine/storage/RankingStore.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <filesystem>
#include <memory>
#include <string>

#include "tests/engine/storage/TempFolder.h"

namespace {

using engine::RankingStore;

// Returns a value, so a parse error can only be recorded with EXPECT, not ASSERT; the test then
// goes on with whatever root holds.
Json::Value Parse(const std::string& text) {
    Json::Value root;
    Json::CharReaderBuilder builder;
    std::string errors;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    EXPECT_TRUE(reader->parse(text.data(), text.data() + text.size(), &root, &errors)) << errors;
    return root;
}

// Tabs 0 to 3 are accepted. A lower score is still a successful submit, it just does not replace
// the best one. Order counts from 1, and 0 means the name has no score in that tab.
TEST(RankingStore, KeepsTheBestScoreOfEachNamePerTab) {
    auto store = RankingStore::open(":memory:");
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->submit("Ana", 0, 500));
    EXPECT_TRUE(store->submit("Ana", 0, 300));  // lower: the best stays
    EXPECT_TRUE(store->submit("Ana", 1, 7));
    EXPECT_TRUE(store->submit("Bo", 0, 800));
    EXPECT_FALSE(store->submit("", 0, 900)) << "no name, no row";
    EXPECT_FALSE(store->submit("Cy", 4, 900)) << "no such tab";
    EXPECT_FALSE(store->submit("Cy", -1, 900));
    const auto top = store->top(0);
    ASSERT_EQ(top.size(), 2u);
    EXPECT_EQ(top[0].name, "Bo");
    EXPECT_EQ(top[0].order, 1);
    EXPECT_EQ(top[1].name, "Ana");
    EXPECT_EQ(top[1].score, 500);
    EXPECT_EQ(store->top(1).size(), 1u);
    EXPECT_EQ(store->standing("Ana", 0).order, 2);
    EXPECT_EQ(store->standing("Nobody", 0).order, 0);
}

TEST(RankingStore, TheTextHasFiveRowsThenTheOwnStanding) {
    auto store = RankingStore::open(":memory:");
    // P0 to P6 get 0 to 600, so the five rows are P6 down to P2 and P1 with 100 comes sixth.
    for (int i = 0; i < 7; ++i) store->submit("P" + std::to_string(i), 2, 100 * i);
    store->submit("Same", 3, 50);
    store->submit("Also", 3, 50);
    Json::Value root = Parse(store->rankingText("P1", 2));
    const Json::Value& list = root["gameChartsSingleVos"];
    ASSERT_TRUE(list.isArray());
    ASSERT_EQ(list.size(), 6u);
    EXPECT_EQ(list[0]["order"].asInt(), 1);
    EXPECT_EQ(list[0]["playerNameString"].asString(), "P6");
    EXPECT_EQ(list[0]["score"].asInt(), 600);
    EXPECT_EQ(list[4]["playerNameString"].asString(), "P2");
    EXPECT_EQ(list[5]["order"].asInt(), 6) << "P1 stands sixth, below the five rows";
    EXPECT_EQ(list[5]["score"].asInt(), 100);

    // Always six entries: two ranked names, three rows left empty, and last the standing of a name
    // without a score, also with a null order.
    Json::Value few = Parse(store->rankingText("Stranger", 3))["gameChartsSingleVos"];
    ASSERT_EQ(few.size(), 6u);
    EXPECT_EQ(few[0]["playerNameString"].asString(), "Also") << "equal scores by name";
    EXPECT_EQ(few[1]["playerNameString"].asString(), "Same");
    for (int i = 2; i < 6; ++i) EXPECT_TRUE(few[i]["order"].isNull()) << i;
    // A tab out of range still gives text that parses, with no order in its first row.
    EXPECT_TRUE(Parse(store->rankingText("P1", 9))["gameChartsSingleVos"][0]["order"].isNull());
}

TEST(RankingStore, NamesFromPlayersAreKeptAsTheyAre) {
    TempFolder folder;
    const std::string path = folder.file("ranking.sqlite");
    // Quotes and a statement end, bytes outside ASCII, and the wildcards of SQL's LIKE: each must
    // be stored as plain data.
    const std::string names[] = {"x'); DROP TABLE ranking;--", "\"quoted\"",
                                 "\xE5\x8B\x87\xE8\x80\x85", "a%b_c"};
    {
        // The inner scope closes the store, so the checks below read what reached the file.
        auto store = RankingStore::open(path);
        for (const std::string& name : names) EXPECT_TRUE(store->submit(name, 1, 10)) << name;
    }
    auto again = RankingStore::open(path);
    ASSERT_FALSE(again->inMemory());
    const auto top = again->top(1);
    ASSERT_EQ(top.size(), 4u) << "the table survived and holds every name";
    for (const std::string& name : names) EXPECT_EQ(again->standing(name, 1).score, 10) << name;
    // As a LIKE pattern "a_b%c" would match the stored "a%b_c", so order 0 shows that names are
    // compared exactly.
    EXPECT_EQ(again->standing("a_b%c", 1).order, 0) << "no pattern matching";
}

TEST(RankingStore, ABrokenFileIsMovedAsideAndAMissingOneCreated) {
    TempFolder folder;
    const std::string path = folder.file("ranking.sqlite");
    // The bytes do not start with SQLite's file header, so the file cannot be opened as a
    // database.
    TempFolder::write(path, std::string("this is not a database at all, just some bytes\n", 48) +
                                std::string(4096, 'x'));
    {
        auto store = RankingStore::open(path);
        ASSERT_NE(store, nullptr);
        EXPECT_FALSE(store->inMemory());
        EXPECT_TRUE(store->submit("Ana", 0, 5));
    }
    // The unreadable content is kept under a new name instead of being deleted, and the score
    // submitted to the fresh file survives a reopen.
    EXPECT_TRUE(std::filesystem::exists(path + ".broken"));
    EXPECT_EQ(RankingStore::open(path)->standing("Ana", 0).score, 5);

    // Neither parent folder exists yet; opening has to create both.
    const std::string nested = folder.file("deeper/still/ranking.sqlite");
    auto created = RankingStore::open(nested);
    EXPECT_FALSE(created->inMemory());
    EXPECT_TRUE(created->submit("Bo", 3, 1));
    EXPECT_TRUE(std::filesystem::exists(nested));

    // A file that cannot be a database at all (a folder in its place): the run ranks in memory.
    const std::string blocked = folder.file("blocked");
    // A folder with something inside it occupies the path. Opening still returns a working store,
    // and inMemory is how a caller can tell that its scores will not be kept.
    std::filesystem::create_directories(blocked + "/inside");
    auto fallback = RankingStore::open(blocked);
    ASSERT_NE(fallback, nullptr);
    EXPECT_TRUE(fallback->inMemory());
    EXPECT_TRUE(fallback->submit("Cy", 0, 2));
    EXPECT_EQ(fallback->standing("Cy", 0).order, 1);
}

}  // namespace
