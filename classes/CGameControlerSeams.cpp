// Where combat calls into parts of the level that are still to be built: the boss
// reward, damage to the hero, the star goals, the achievements, the bosses' own rules, the
// companion's hurt, the monsters' projectiles and the level's outcome. Each call goes through one
// named method so that the code that builds the part replaces the body here (and moves it to the
// file of its concern) without touching the callers. Until then each does (almost) nothing, on
// purpose: a kill drops nothing, a boss's death starts no reward, damage to the hero is only added
// up, a kill goal that is met adds no star, no achievement counts, a boss stands, the companion
// only loses health and monster projectiles wait, a won or lost level stays where it is.
// docs/decisions/level-runtime.md lists them.

#include "classes/CGameControler.h"

// Boss reward: the crates start falling where the boss died.
void CGameControler::BossBoxStart(float, float) {}

// Damage to the hero (monsters' blows and rocks, the plane's explosion; hazards later). Until
// the hero can be hurt, the damage is only added up.
void CGameControler::BeAttack(int damage) {
    m_iBeAttackTotal += damage;
}

// Star goals: a kill goal (goal type 3, or 7 for blade kills) has just counted down to 0; it is
// recorded as done and a star is added at once.
void CGameControler::StarGoalMet(int) {}

// Achievements: AchieveAdd::Add(type, value, 0) once the achievement counters exist.
void CGameControler::CountAchievement(int, int) {}

// Bosses and boss 14's plane: their own rules, one frame of a live, awake boss.
void CGameControler::BossRun(MonsterInfomation*) {}

// The companion's hurt: only its health until the companion's feedback (movement, warning tips)
// exists.
void CGameControler::HostageHurt(int damage) {
    m_iHostageHp -= damage;
}

// The outcome of the level: the result panels, the stars and the profile update. Until they exist
// a won or lost level stays where it is.
void CGameControler::Win() {}
void CGameControler::Lose() {}

// Monster projectiles and gore pieces: released, moved and tested against the hero by the code
// of the monsters' attacks; until then they wait in m_vMonsterAttack.
void CGameControler::MonsterAttackRun() {}
