#pragma once
// The desktop host's ranking file: the best score of every player name that played on this
// machine, per ranking tab, in a SQLite file beside the profile. Names come from players, so
// every value reaches SQLite as a bound parameter.
//
// A broken file (not a database, or not ours) is moved aside to "<path>.broken" and a new one is
// started; when no file can be used at all the rankings live in memory for the run. Nothing here
// throws.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace engine {

class RankingStore {
public:
    static constexpr int kTabCount = 4;
    static constexpr int kRows = 5;

    struct Entry {
        int order = 0;  // 1-based rank; 0: none
        std::string name;
        long long score = 0;
    };

    // ":memory:" keeps the rankings in memory.
    static std::unique_ptr<RankingStore> open(const std::string& path);
    ~RankingStore();
    RankingStore(const RankingStore&) = delete;
    RankingStore& operator=(const RankingStore&) = delete;

    // Keeps `score` as the name's best of `tab` when it is higher than the best so far. An empty
    // name or a tab outside 0..3 is not kept. False when the write failed.
    bool submit(std::string_view name, int tab, long long score);
    // The best `kRows` of the tab, highest first (equal scores by name).
    std::vector<Entry> top(int tab) const;
    // The name's own standing in the tab; order 0 when the name has no score there.
    Entry standing(std::string_view name, int tab) const;
    // The ranking text the game reads: {"gameChartsSingleVos": [six elements]}, elements 0..4 the
    // rows (an empty row has "order": null), element 5 the name's own standing.
    std::string rankingText(std::string_view name, int tab) const;

    const std::string& path() const { return m_path; }
    bool inMemory() const { return m_inMemory; }

private:
    RankingStore(sqlite3* db, std::string path, bool inMemory);

    sqlite3* m_db = nullptr;
    std::string m_path;
    bool m_inMemory = false;
};

}  // namespace engine
