#pragma once
// The process-wide facade that creates the hero of each level and forwards a few animation
// requests to it. One instance lives for the whole process, reached through g_pHero.

class CGameControler;
class CHero;
struct MonsterInfomation;

namespace engine {
class Armature;
}

class CFlashControl {
public:
    // Creates the level's CHero for `layer` (autoreleased; the level adds it to its map).
    CHero* CreateHero(CGameControler* layer);
    void ReCreateHero();
    // The muzzle flash mirrored by `face` plays flash `effect` over 10 frames.
    void Fire(int effect, float face);
    // A melee blow: hero action `action` over 30 frames (actions 26 and 36) or 40.
    void Combat(int action);
    // Whether a hero exists (it deletes nothing).
    bool DeleteHero() const;
    // The armature of the record's kind at its position, registered with the hero.
    engine::Armature* CreateMonster(MonsterInfomation* monster);
    // The level's hero went away (its destructor calls this).
    void ForgetHero(const CHero* hero);

    CHero* m_pHero = nullptr;  // the current level's hero, not owned
    int m_iHeroWeapon = 1;     // copy of the level's weapon slot: 0 melee, 1 gun
    float m_fFireFace = 1.0f;  // facing last given to Fire
};

extern CFlashControl* g_pHero;
