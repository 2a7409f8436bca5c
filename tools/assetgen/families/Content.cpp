/*
 * Turns the numbers of weapons, heroes, monsters, bosses, chapters, achievements, level goals and
 * talks into the English text drawn on the caption pictures. Plain names and talks come straight
 * from constant tables, while achievement tasks and level goals are sentences built around a
 * number. An achievement index first finds its family, and the family then gives the name, the
 * tier numeral and the wording of the task. Goals are read from the rows of LevelGoals. Most
 * lookups answer a number outside their table with a general word or an empty string, and nothing
 * here keeps changing state.
 */
#include "tools/assetgen/families/Content.h"

#include <array>
#include <cstddef>

#include "classes/LevelGoals.h"

namespace assetgen::content {

// The position in the table is the weapon id, so entries can't be reordered freely: id 3 is
// "Pistol". Ids outside 0 to 17 give "Weapon".
std::string weaponName(int id) {
    static const std::array<const char*, 18> names = {
        "Heal Box",    "Grenade",         "Dragon Blade",  "Pistol",      "Machine Pistol",
        "Pulse Rifle", "Mountain Axe",    "Assault Rifle", "Shotgun",     "Cluster Launcher",
        "Laser Lance", "Minigun",         "Flamethrower",  "Great Sword", "Steel Saber",
        "Steel Claw",  "Rocket Launcher", "Plasma Cannon"};
    return id >= 0 && id < 18 ? names[id] : "Weapon";
}

// Holds three heroes, although addCaptions draws name banners only for the types 0 and 1.
std::string heroName(int type) {
    static const std::array<const char*, 3> names = {"Rex", "Nova", "Bolt"};
    return type >= 0 && type < 3 ? names[type] : "Hero";
}

// Kinds count from 0. Goal filters count from 1, so goalText subtracts one before calling this.
std::string monsterName(int kind, bool plural) {
    static const std::array<const char*, 18> names = {
        "Walker",    "Butcher",  "Runner",       "Crawler",  "Boulder", "Stomper",
        "Vulture",   "Hound",    "War Engine",   "Screamer", "Gunner",  "Thug",
        "Man-Eater", "Iron Maw", "Sky Fortress", "Hulk",     "Bomber",  "Phantom"};
    std::string name = kind >= 0 && kind < 18 ? names[kind] : "Monster";
    if (plural) {
        name += "s";
    }
    return name;
}

// Bosses count from 1, hence the shift by one: boss 1 reads entry 0, "The Stomper".
std::string bossName(int boss) {
    static const std::array<const char*, 6> names = {"The Stomper", "War Engine",   "Man-Eater",
                                                     "Iron Maw",    "Sky Fortress", "The Phantom"};
    return boss >= 1 && boss <= 6 ? names[boss - 1] : "Boss";
}

// Unlike bossName, a number outside 1 to 6 gives an empty text here, not a general word.
std::string bossInfo(int boss) {
    static const std::array<const char*, 6> info = {
        "Stamps the ground and calls down a rain of rocks. Keep moving!",
        "Three weapons: shells, a freezing beam and poison. Break them one by one.",
        "A giant plant that spits seeds and bursts roots under your feet.",
        "Fires bullet bursts and grows stronger when hurt.",
        "A flying fortress that launches bomber planes. Shoot them down!",
        "Summons ghosts, sweeps the floor with a beam and heals itself."};
    return boss >= 1 && boss <= 6 ? info[boss - 1] : "";
}

// Chapters count from 1 as well. Besides the chapter pictures, achievementTask uses these names in
// the boss hunter sentences.
std::string chapterName(int chapter) {
    static const std::array<const char*, 6> names = {"Fallen City", "Dead Woods",   "Rust Desert",
                                                     "Black Lab",   "Burning Core", "Hero's Trial"};
    return chapter >= 1 && chapter <= 6 ? names[chapter - 1] : "Chapter";
}

namespace {

// A run of achievement indexes with both ends included. The distance from first is the tier, and
// the name goes in front of the tier's numeral.
struct Family {
    int first;
    int last;
    const char* name;
};

// The achievement families in index order (their needs are in the game's table).
constexpr std::array<Family, 15> kFamilies = {{{0, 3, "Blade"},
                                               {4, 7, "Gunner"},
                                               {8, 11, "Bomber"},
                                               {12, 15, "Rich"},
                                               {16, 20, "Flawless"},
                                               {21, 25, "Pacifist"},
                                               {26, 27, "Nova's Way"},
                                               {28, 29, "Bolt's Way"},
                                               {30, 33, "Star"},
                                               {34, 39, "Boss Hunter"},
                                               {40, 43, "Rex Power"},
                                               {44, 47, "Nova Power"},
                                               {48, 51, "Bolt Power"},
                                               {52, 54, "Treasure"},
                                               {55, 58, "Combo"}}};

// One number per achievement, in the same index order as the families: entries 16 to 20 (1, 5, 10,
// 15, 25) belong to "Flawless". Inserting a tier shifts everything after it, so the ranges above
// must move too.
constexpr std::array<int, 59> kNeeds = {
    10,     100, 1000, 10000, 50, 500, 5000, 50000, 10, 50, 200, 500, 5000, 20000, 50000,
    200000, 1,   5,    10,    15, 25,  1,    5,     10, 15, 25,  10,  20,   10,    20,
    10,     20,  40,   75,    1,  1,   1,    1,     1,  1,  1,   10,  50,   200,   1,
    10,     50,  200,  1,     10, 50,  200,  1,     5,  10, 3,   10,  20,   50};

// Six numerals suffice because the longest family, 34 to 39, has six tiers. A longer family needs
// more entries here, since achievementName indexes this without a check.
const char* const kRoman[] = {"I", "II", "III", "IV", "V", "VI"};

// Only exactly 1 takes the singular: "1 stage", but "0 stages" and "10 stages".
std::string plural(int n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

// The ranges follow each other without gaps from 0 to 58, so each valid index matches exactly one
// family. Any other index falls back to family 0, which is why the name and task functions check
// the range before they call this.
int achievementFamily(int index) {
    for (std::size_t f = 0; f < kFamilies.size(); ++f) {
        if (index >= kFamilies[f].first && index <= kFamilies[f].last) {
            return static_cast<int>(f);
        }
    }
    return 0;
}

// Counts from 0 within the family: index 19 lies in the family that starts at 16, so its tier is
// 3. An index outside the table gets family 0, which starts at 0, and so comes back unchanged.
int achievementTier(int index) {
    return index - kFamilies[achievementFamily(index)].first;
}

std::string achievementName(int index) {
    // Must come before the lookups, because the tier of an index outside the table could point
    // beyond the numerals. Index 18 gives "Flawless III".
    if (index < 0 || index > 58) {
        return "";
    }
    return std::string(kFamilies[achievementFamily(index)].name) + " " +
           kRoman[achievementTier(index)];
}

std::string achievementTask(int index) {
    // Protects the direct read of kNeeds below.
    if (index < 0 || index > 58) {
        return "";
    }
    const int n = kNeeds[index];
    // The case numbers are positions in kFamilies, so reordering the families means reordering
    // these cases as well.
    switch (achievementFamily(index)) {
        case 0:
            return "Kill " + plural(n, "monster", "monsters") + " with melee";
        case 1:
            return "Kill " + plural(n, "monster", "monsters") + " with guns";
        case 2:
            return "Throw " + plural(n, "grenade", "grenades");
        case 3:
            return "Hold " + std::to_string(n) + " coins at once";
        case 4:
            return "Clear " + plural(n, "stage", "stages") + " without getting hit";
        case 5:
            return "Clear " + plural(n, "stage", "stages") + " without firing a shot";
        case 6:
            return "Clear " + plural(n, "stage", "stages") + " with Nova";
        case 7:
            return "Clear " + plural(n, "stage", "stages") + " with Bolt";
        case 8:
            return "Earn " + plural(n, "star", "stars") + " in all";
        case 9: {
            // The boss hunter tiers differ by chapter, not by amount, so the need isn't used here.
            // Indexes 34 to 38 become chapters 1 to 5; index 39 becomes 6 and takes the other
            // sentence.
            const int chapter = index - 33;
            return chapter <= 5 ? "Defeat the boss of " + chapterName(chapter)
                                : std::string("Clear the last stage of the Hero's Trial");
        }
        case 10:
            return "Use Rex's skill " + plural(n, "time", "times");
        case 11:
            return "Use Nova's skill " + plural(n, "time", "times");
        case 12:
            return "Use Bolt's skill " + plural(n, "time", "times");
        case 13:
            return "Find " + plural(n, "hidden medal", "hidden medals");
        case 14:
            return "Reach a combo of " + std::to_string(n) + " kills";
        default:
            return "";
    }
}

// The slot is checked here but the level isn't: it goes straight to LevelGoals::RowOf. addCaptions
// passes levels from 0 up to, but not including, LevelGoals::kLevelCount.
std::string goalText(int level, int slot) {
    if (slot < 0 || slot > 2) {
        return "";
    }
    const LevelGoals::Goal g = LevelGoals::RowOf(level)[static_cast<std::size_t>(slot)];
    switch (g.type) {
        case 1:
            return "Finish within " + std::to_string(g.value) + " seconds";
        case 2:
            // The stored value is one more than the number of boxes the text allows: 1 or less
            // reads "Use no heal box", 2 reads "Use at most 1 heal box" and 3 allows 2.
            return g.value <= 1 ? std::string("Use no heal box")
                                : "Use at most " + plural(g.value - 1, "heal box", "heal boxes");
        case 3:
            // Filter 0 counts monsters of every kind. Other values are the kind plus one, so
            // filter 3 looks up kind 2 and asks for "Runners".
            return g.filter == 0
                       ? "Kill " + std::to_string(g.value) + " monsters"
                       : "Kill " + std::to_string(g.value) + " " + monsterName(g.filter - 1, true);
        case 4:
            return "Finish the stage";
        case 5:
            return "Collect " + std::to_string(g.value) + " coins";
        case 6:
            return "Keep her health at " + std::to_string(g.value) + " or more";
        case 7:
            return "Kill " + std::to_string(g.value) + " monsters with melee";
        default:
            // The empty text tells addCaptions to draw no picture for this slot.
            return "";
    }
}

// Talk n becomes the picture "guide/n.png", so the order of the table is the order of the file
// numbers. The text is drawn at size 17 into a box of 198 by 48 pixels, so keep new lines short.
std::string guideTalk(int n) {
    static const std::array<const char*, 15> talks = {
        "Welcome, soldier! The city is overrun. I will guide you.",
        "Monsters lurk everywhere. Listen to my orders.",
        "Hold the arrow pads at the bottom left to walk.",
        "Tap the jump button to jump up the ledge.",
        "Tap jump again in the air for a double jump!",
        "Monsters ahead! Tap the attack button to strike.",
        "Keep attacking until every monster is down.",
        "A gun! Turn the weapon dial to swap blade and gun.",
        "The gun hits from afar, the blade hits hard up close.",
        "A big crowd! Tap the grenade button to throw one.",
        "Your skill gauge is full. Tap the skill button!",
        "A boss! The pause button at the top stops the fight.",
        "Low on heal boxes? Here comes a supply drop!",
        "Pick your hero. Robot parts unlock the third hero.",
        "Here is your first robot part. Now claim your daily prize!",
    };
    return n >= 1 && n <= 15 ? talks[n - 1] : "";
}

// Numbered from 1 like guideTalk and drawn into the same small box, but stored under
// "guide/shop/".
std::string shopTalk(int n) {
    static const std::array<const char*, 7> talks = {
        "Welcome to the shop! Spend coins and medals here.",
        "Swipe the list to the left to see more weapons.",
        "Tap this weapon to take a closer look.",
        "Tap Buy, then Equip to carry it into battle.",
        "Upgrade a weapon to make it hit harder.",
        "Tap here to see the ammunition page.",
        "Well done! Tap Back to close the panel.",
    };
    return n >= 1 && n <= 7 ? talks[n - 1] : "";
}

// Has to agree with openingPage: addCaptions draws this many frames per type. Type 2 has three
// pages, types 1 and 3 have two, and any other type has none.
int openingPageCount(int type) {
    return type == 2 ? 3 : (type == 1 || type == 3) ? 2 : 0;
}

// Pages count from 1, so addCaptions adds one to its frame index. A page number past the end
// repeats the last text of its type; a page added here also needs a higher openingPageCount to be
// drawn.
std::string openingPage(int type, int page) {
    switch (type) {
        case 1:
            return page == 1 ? "Hold out until the timer runs out!"
                             : "The clock at the top shows the seconds left.";
        case 2:
            return page == 1   ? "A survivor is locked in the cage!"
                   : page == 2 ? "Monsters attack in 4 waves from both sides."
                               : "Keep them away from her until the last wave.";
        case 3:
            return page == 1 ? "Reach the end of the road!"
                             : "The number at the top shows how far you still have to go.";
        default:
            return "";
    }
}

}  // namespace assetgen::content
