#pragma once
// The hero on the map: a skeletal armature with exchangeable weapon pictures on its hand bones,
// and a second armature for the muzzle flash that follows the gun. Both live in the level's tile
// map at depth 4; this layer itself draws nothing. CHero also keeps the lists of the monster
// armatures of the level, so that pausing the level pauses every figure at once.
//
// Ownership: the armatures belong to the tile map's node tree; the lists hold extra references
// so a listed armature stays valid until it is removed from the list. The destructor unloads
// every armature data and empties the picture caches, so the next level loads afresh, unless
// the host keeps the caches (GameApp::SetCacheBudget).

#include <string>
#include <vector>

#include "engine/armature/Armature.h"
#include "engine/core/Ref.h"
#include "engine/scene/Layer.h"

class CGameControler;

class CHero : public engine::Layer {
public:
    // Movement stretch when RunAction is given 0 frames.
    static constexpr int kDefaultActionFrames = 40;

    // Loads the armature data of the profile's hero type and builds the avatar in the map of
    // `layer` (which may be null in tools: then nothing is placed).
    explicit CHero(CGameControler* layer);
    ~CHero() override;

    // ---- avatar ------------------------------------------------------------------------------
    void CreateHero();
    // Plays hero action `action` (1-based: movement action - 1) over `frames` frames (0: 40).
    // Nothing for action 0 or the action already playing.
    void RunAction(int action, int frames);
    // Shows weapon `id` on its hand bone (hero types 0 and 1).
    void ChangeWeapon(int id);
    // Turns the aiming bones to -angle and places the muzzle flash at the gun's mouth.
    void HeroAim(float angle, float face);
    void PauseAction();
    void ResumeAction();
    void PauseHero();
    void ResumeHero();
    void RemoveHero();

    engine::Armature* GetArmature() const { return m_pArmature.get(); }
    engine::Armature* GetFire() const { return m_pFire.get(); }
    int GetAction() const { return m_iAction; }
    float GetRotation() const { return m_fRotation; }
    void SetAction(int action) { m_iAction = action; }

    // ---- monster armatures -------------------------------------------------------------------
    // Registers the armature data of every monster kind and hazard figure the current map names.
    void InitMonster();
    void SetMonster(engine::Armature* armature);
    void RemoveMonster(engine::Armature* armature);
    void ClearMonster(bool remove);
    int MonsterCount() const { return static_cast<int>(m_pMonsterArray.size()); }
    void PauseMonster();
    void ResumeMonster();
    // Armatures that move with the monsters (boss parts): paused and resumed with them.
    void AddMonsterCompanion(engine::Armature* armature);
    void SetMonsterBlood() {}
    void RemoveMonsterBlood() {}

    // ---- companion ---------------------------------------------------------------------------
    engine::Armature* CreateVIP();
    engine::Armature* GetVIP() const { return m_pVIP.get(); }

    // The muzzle-flash lift of the action now playing (points added to the flash's height).
    int MuzzleLift() const;

    CGameControler* m_pLayer = nullptr;

private:
    void LoadHeroData();
    void AddWeaponPictures();
    void FindAimBones();
    void RegisterMonsterKind(int kind, std::vector<bool>& loaded);
    engine::Node* TileMap() const;

    int m_iAction = 0;
    float m_fRotation = 0.0f;
    int m_iHeroType = 0;
    engine::RefPtr<engine::Armature> m_pArmature;
    engine::RefPtr<engine::Armature> m_pFire;
    engine::RefPtr<engine::Armature> m_pVIP;
    // Bones of the avatar and its muzzle flash, found once per avatar (they live as long as
    // their armature): the weapon hands, and what HeroAim turns every frame.
    engine::Bone* m_pGunBone = nullptr;
    engine::Bone* m_pBladeBone = nullptr;
    std::vector<engine::Bone*> m_vAimBones;
    bool m_bAimBonesFound = false;
    std::vector<engine::RefPtr<engine::Armature>> m_pMonsterArray;
    std::vector<engine::RefPtr<engine::Armature>> m_pMonsterArray2;
};
