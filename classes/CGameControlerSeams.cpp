// Where the level counts towards the achievements: every counting call goes through one named
// method, so the level needs to know nothing of the achievement tables.
// docs/decisions/level-runtime.md lists the call sites.

#include "classes/AchieveAdd.h"
#include "classes/CGameControler.h"

// Achievements: every counting call of the level goes through here to AchieveAdd::Add.
void CGameControler::CountAchievement(int type, int value, int stage) {
    AchieveAdd::Add(type, value, stage);
}
