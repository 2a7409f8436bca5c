// Where combat calls into parts of the level that are still to be built: dropped items, the boss
// reward, damage to the hero, the achievements, the bosses' own rules, the companion's hurt and
// the monsters' projectiles. Each call goes through one
// named method so that the code that builds the part replaces the body here (and moves it to the
// file of its concern) without touching the callers. Until then each does (almost) nothing, on
// purpose: a kill drops nothing, a boss's death starts no reward, damage to the hero is only added
// up, no achievement counts (only a won level's per-stage records are kept), a boss stands, the
// companion only loses health and monster projectiles wait. docs/decisions/level-runtime.md lists
// them.

#include "classes/CGameControler.h"

// Items: rolls a drop at (x, y) for the caller's item code (3 for a killed monster) and the money
// value.
void CGameControler::CreateItem(float&, float&, int, int) {}

// Boss reward: the crates start falling where the boss died.
void CGameControler::BossBoxStart(float, float) {}

// Damage to the hero (monsters' blows and rocks, the plane's explosion; hazards later). Until
// the hero can be hurt, the damage is only added up.
void CGameControler::BeAttack(int damage) {
    m_iBeAttackTotal += damage;
}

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

// Bosses and boss 14's plane: their own rules, one frame of a live, awake boss.
void CGameControler::BossRun(MonsterInfomation*) {}

// The companion's hurt: only its health until the companion's feedback (movement, warning tips)
// exists.
void CGameControler::HostageHurt(int damage) {
    m_iHostageHp -= damage;
}

// Monster projectiles and gore pieces: released, moved and tested against the hero by the code
// of the monsters' attacks; until then they wait in m_vMonsterAttack.
void CGameControler::MonsterAttackRun() {}
