#pragma once
// The English texts drawn into pictures: names of weapons, heroes, monsters, bosses and chapters,
// the achievement captions, the star goals of every level, and the talks of the tutorial and of
// the shop guide. Kept in one place so that pictures, tips and docs say the same thing.

#include <string>

namespace assetgen::content {

// Weapon ids 0..17 (0 heal box, 1 grenade).
std::string weaponName(int id);
// Hero types 0..2.
std::string heroName(int type);
// Monster kinds 0..17; plural for counts ("Kill 30 Hounds").
std::string monsterName(int kind, bool plural);
// Bosses 1..6 of the boss challenge (and the chapter boss of the same number).
std::string bossName(int boss);
std::string bossInfo(int boss);
// Chapters 1..6 of the world map.
std::string chapterName(int chapter);

// Achievements 0..58: a short name and the task ("Kill 10 monsters with melee").
std::string achievementName(int index);
std::string achievementTask(int index);
// Tier of an achievement within its family (0 first), for its icon.
int achievementTier(int index);
// Family of an achievement (0 melee kills, 1 gun kills, 2 grenades, 3 money, 4 perfect, 5 no shot,
// 6 second hero, 7 third hero, 8 stars, 9 chapter bosses, 10..12 skills per hero, 13 medals, 14
// combo).
int achievementFamily(int index);

// The star goal of slot 0..2 of level 0..30 ("Finish within 60 seconds"); empty for levels
// without goals (boss levels and unknown levels).
std::string goalText(int level, int slot);

// Talks of the tutorial ("guide/%d.png", 1..13) and of the hero select guide (14, 15).
std::string guideTalk(int n);
// Talks of the shop guide ("guide/shop/%d.png", 1..7).
std::string shopTalk(int n);
// Opening-talk pages of the timed (1), companion (2) and distance (3) levels, pages from 1.
std::string openingPage(int type, int page);
int openingPageCount(int type);

}  // namespace assetgen::content
