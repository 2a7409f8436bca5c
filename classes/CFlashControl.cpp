/*
 * Holds the one process-wide object through which a hero is created and its animations are
 * started. CreateHero stores the hero in m_pHero, and the other calls test that pointer before
 * using it. Since the pointer does not own the hero, ForgetHero has to clear it when the hero goes
 * away.
 */
#include "classes/CFlashControl.h"

#include "classes/CGameControler.h"
#include "classes/CHero.h"
#include "classes/MonsterInfomation.h"
#include "classes/ResourceTables.h"
#include "engine/armature/Armature.h"

namespace {

constexpr int kFireFrames = 10;
constexpr int kLongBlowFrames = 30;  // actions 26 and 36 swing faster
constexpr int kBlowFrames = 40;

// Lives for the whole process, like the profile.
CFlashControl s_flashControl;

}  // namespace

CFlashControl* g_pHero = &s_flashControl;

CHero* CFlashControl::CreateHero(CGameControler* layer) {
    m_pHero = engine::makeAutoreleased<CHero>(layer);
    m_pHero->m_pLayer = layer;
    m_pHero->InitMonster();
    return m_pHero;
}

void CFlashControl::ReCreateHero() {
    if (m_pHero)
        m_pHero->CreateHero();
}

void CFlashControl::Fire(int effect, float face) {
    // Recorded even when there is no hero or flash to play.
    m_fFireFace = face;
    if (!m_pHero || !m_pHero->GetFire())
        return;
    engine::Armature* fire = m_pHero->GetFire();
    fire->setScaleX(face);
    fire->play(effect, 0, kFireFrames);
}

void CFlashControl::Combat(int action) {
    if (!m_pHero || !m_pHero->GetArmature())
        return;
    m_pHero->SetAction(action);
    engine::Armature* hero = m_pHero->GetArmature();
    hero->stop();
    // Actions count from 1 and animations from 0, so action 26 plays animation 25, over 30 frames.
    hero->play(action - 1, 0, action == 26 || action == 36 ? kLongBlowFrames : kBlowFrames);
}

bool CFlashControl::DeleteHero() const {
    return m_pHero != nullptr;
}

engine::Armature* CFlashControl::CreateMonster(MonsterInfomation* monster) {
    if (!monster)
        return nullptr;
    engine::Armature* armature =
        engine::Armature::create(ResourceTables::MonsterResourceOf(monster->m_iType).armature);
    armature->setPosition(monster->m_fX, monster->m_fY);
    if (m_pHero)
        m_pHero->SetMonster(armature);
    return armature;
}

void CFlashControl::ForgetHero(const CHero* hero) {
    // The comparison lets an earlier hero be destroyed late without clearing the pointer to its
    // successor.
    if (m_pHero == hero)
        m_pHero = nullptr;
}
