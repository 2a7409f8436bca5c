// Where the level calls into a part that is still to be built: the achievements. The call goes
// through one named method so that the code that builds the part replaces the body here (and
// moves it to the file of its concern) without touching the callers. Until then no achievement
// counts (only a won level's per-stage records are kept). docs/decisions/level-runtime.md lists
// the call sites.

#include "classes/CGameControler.h"

// Achievements: AchieveAdd::Add(type, value, stage) once the achievement counters exist. Until
// then only the per-stage records of a won level are kept (perfect 16..20, no shot 21..25, second
// hero 26..27, third hero 28..29): their flags are what the level's record saves.
void CGameControler::CountAchievement(int type, int, int stage) {
    if (stage < 0 || stage >= GameApp::kStageCount)
        return;
    int* flags = type >= 16 && type <= 20   ? GameApp::s_LevelPerfect
                 : type >= 21 && type <= 25 ? GameApp::s_LevelUnfire
                 : type >= 26 && type <= 27 ? GameApp::s_LevelHero2
                 : type >= 28 && type <= 29 ? GameApp::s_LevelHero3
                                            : nullptr;
    if (flags != nullptr)
        flags[stage] = 1;
}
