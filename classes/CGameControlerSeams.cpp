// Where the level calls into other parts through one named method each: dropped items (still to
// be built: a kill drops nothing) and the achievement counters. docs/decisions/level-runtime.md
// lists them.

#include "classes/AchieveAdd.h"
#include "classes/CGameControler.h"

// Items: rolls a drop at (x, y) for the caller's item code (3 for a killed monster) and the money
// value.
void CGameControler::CreateItem(float&, float&, int, int) {}

// Achievements: every counting call of the level goes through here to AchieveAdd::Add.
void CGameControler::CountAchievement(int type, int value, int stage) {
    AchieveAdd::Add(type, value, stage);
}
