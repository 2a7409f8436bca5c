// Where combat calls into parts of the level that are still to be built: dropped items, the star
// goals, the achievements and the level's outcome. Each call goes through one named method so that
// the code that builds the part replaces the body here (and moves it to the file of its concern)
// without touching the callers. Until then each does (almost) nothing, on purpose: a kill drops
// nothing, a kill goal that is met adds no star, no achievement counts, a won or lost level stays
// where it is (giving up on the revival panel calls Lose, so a given-up level stays too).
// docs/decisions/level-runtime.md lists them.

#include "classes/CGameControler.h"

// Items: rolls a drop at (x, y) for the caller's item code (3 for a killed monster) and the money
// value.
void CGameControler::CreateItem(float&, float&, int, int) {}

// Star goals: a kill goal (goal type 3, or 7 for blade kills) has just counted down to 0; it is
// recorded as done and a star is added at once.
void CGameControler::StarGoalMet(int) {}

// Achievements: AchieveAdd::Add(type, value, 0) once the achievement counters exist.
void CGameControler::CountAchievement(int, int) {}

// The outcome of the level: the result panels, the stars and the profile update. Until they exist
// a won or lost level stays where it is.
void CGameControler::Win() {}
void CGameControler::Lose() {}
