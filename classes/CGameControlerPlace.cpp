// One monster placed at a point, built as the spawning step builds a new monster: the kind's
// numbers, its health bar (the large boss bar or the small bar above the body), its armature
// (registered with the hero's list of monster armatures) playing its start movement. Tests and
// the automation script's `spawn` place monsters this way; the spawning step of the monster code
// builds its monsters with it.
//
// A placed kind 4 monster is a body unless the caller asks for none (the spawning step then
// makes it a falling rock).

#include <string>

#include "classes/CFlashControl.h"
#include "classes/CFrontground.h"
#include "classes/CGameControler.h"
#include "classes/CHero.h"
#include "classes/MonsterTable.h"
#include "classes/ResourceTables.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/core/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/tilemap/TMXTiledMap.h"
#include "engine/ui/ProgressBar.h"

namespace {

constexpr int kBarDepth = 3;
constexpr float kBarAbove = 50.0f;
constexpr int kBossBarTag = 19;
constexpr engine::Point kBossBarPosition{521.0f, 400.0f};
constexpr engine::Point kBossBarInner{231.0f, 20.0f};
constexpr int kBoss2WeaponHp = 12000;

// Kind 8's three weapons: armature, offset (x times the facing) and depth above the body.
struct Boss2Weapon {
    const char* armature;
    float dx;
    float dy;
};
constexpr Boss2Weapon kBoss2Weapons[] = {
    {"jsboss2_du", -53.0f, 62.0f},
    {"jsboss2_zhu", -10.0f, 66.0f},
    {"jsboss2_hou", 20.0f, 66.0f},
};

void RegisterFrames(const std::string& stem) {
    engine::ArmatureDataManager::getInstance().addSpriteFrameFile(stem + ".plist", stem + ".png");
}

void RegisterData(const std::string& name, const std::string& stem) {
    engine::ArmatureDataManager& data = engine::ArmatureDataManager::getInstance();
    if (!data.hasDataNamed(name))
        data.addArmatureFileInfo(name, stem + ".png", stem + ".plist", stem + ".json");
}

// The armature data of a kind, when the map did not name it already (the level loads the kinds
// its spawn objects name).
void RegisterKind(int kind) {
    const std::string name = "monster" + std::to_string(kind);
    engine::ArmatureDataManager& data = engine::ArmatureDataManager::getInstance();
    if (data.hasDataNamed(name))
        return;
    const ResourceTables::MonsterResource& files = ResourceTables::MonsterResourceOf(kind);
    data.addArmatureFileInfo(name, files.atlas, files.frameList, files.description);
    switch (kind) {
        case 5:
            RegisterFrames("Monster/jsboss1dz1");
            break;
        case 8:
            for (int part = 1; part <= 3; ++part)
                RegisterData("Boss2_" + std::to_string(part),
                             "Monster/jsboss2_" + std::to_string(part));
            break;
        case 12:
            RegisterFrames("Monster/jsboss3_2");
            RegisterFrames("Monster/jsboss3_3");
            break;
        case 13:
            RegisterFrames("Monster/jsboss4_2");
            RegisterFrames("Monster/jsboss4_3");
            break;
        case 14:
            RegisterFrames("Monster/jsboss5_2");
            break;
        case 17:
            RegisterFrames("Monster/jsboss6_2");
            break;
        default:
            break;
    }
}

// A full health bar that empties towards its left end.
engine::ProgressBar* FullBar(const char* picture) {
    engine::ProgressBar* bar = engine::ProgressBar::create(picture);
    bar->setMidpoint({0.0f, 0.5f});
    bar->setBarChangeRate({1.0f, 0.0f});
    bar->setPercentage(100.0f);
    return bar;
}

}  // namespace

MonsterInfomation* CGameControler::PlaceMonster(int kind, float x, float y, bool body) {
    if (kind < 0 || kind >= MonsterTable::kKindCount) {
        engine::Log::warnOnce("PlaceMonster:" + std::to_string(kind),
                              "no monster kind " + std::to_string(kind));
        return nullptr;
    }
    RegisterKind(kind);
    const MonsterTable::MonsterKind& row = MonsterTable::KindOf(kind);
    auto record = std::make_unique<MonsterInfomation>();
    MonsterInfomation* m = record.get();
    m->m_iType = kind;
    m->m_fX = m->m_fHomeX = x;
    m->m_fY = m->m_fHomeY = y;
    m->m_fWidth = row.halfWidth;
    m->m_fHeight = kind == MonsterTable::kPlaneKind ? 0.0f : row.height;
    m->m_iBlood = m->m_iBloodMax = row.hitPoints;
    m->m_iWait = row.startDelay;
    m->m_iAction = row.startMovement;
    m->m_bCanFeign = MonsterTable::CanFeign(kind);
    engine::Node* map = m_pFrontground->GetTileMap();

    // Health bar: the large one of a boss on the level layer, or the small one above the body.
    if (row.boss) {
        removeChildByTag(kBossBarTag);
        engine::Sprite* frame = engine::Sprite::create("Monster/shang.png");
        frame->setPosition(kBossBarPosition);
        addChild(frame, 0, kBossBarTag);
        engine::Sprite* back = engine::Sprite::create("Monster/xia.png");
        back->setPosition(kBossBarInner);
        frame->addChild(back, -1);
        engine::ProgressBar* bar = FullBar("Monster/zhong.png");
        bar->setPosition(kBossBarInner);
        frame->addChild(bar, 1);
        m_pBossBlood = bar;
    } else {
        // Background and fill are both the tile map's, so either can be removed on its own.
        const engine::Point at{x, y + m->m_fHeight + kBarAbove};
        engine::Sprite* back = engine::Sprite::create("Monster/xue1.png");
        back->setPosition(at);
        back->setVisible(false);
        map->addChild(back, kBarDepth);
        engine::ProgressBar* bar = FullBar("Monster/xue2.png");
        bar->setPosition(at);
        bar->setVisible(false);
        map->addChild(bar, kBarDepth);
        m->m_pBloodBack = back;
        m->m_pBloodBar = bar;
    }

    // The body, mirrored when it stands right of the hero (monsters face left).
    if (body)
        m->m_pArmature = g_pHero->CreateMonster(m);
    if (m->m_pArmature != nullptr) {
        m->m_pArmature->play(row.startMovement, 0, row.animationFrames, engine::Loop::Forever);
        if (x > m_fHeroX)
            m->m_pArmature->setScaleX(-1.0f);
    }
    // Boss 8 fights with three weapons of their own hit points (S7, S8, S9 for weapons 3, 2, 1).
    if (kind == 8) {
        m->m_iBlood = 1;
        m->m_iBloodMax = kBoss2WeaponHp;
        m->m_aSkill[7] = m->m_aSkill[8] = m->m_aSkill[9] = kBoss2WeaponHp;
        const float face = static_cast<float>(m->m_iFace);
        engine::Armature** parts[] = {&m->m_pPart1, &m->m_pPart2, &m->m_pPart3};
        for (int i = 0; i < 3; ++i) {
            engine::Armature* part = engine::Armature::create(kBoss2Weapons[i].armature);
            part->setPosition(x + kBoss2Weapons[i].dx * face, y + kBoss2Weapons[i].dy);
            part->setScaleX(-face);
            part->play(0, 0, 60, engine::Loop::Forever);
            map->addChild(part, kBarDepth);
            m_pHero->AddMonsterCompanion(part);
            *parts[i] = part;
        }
    }
    BossStart(m);
    m_vMonster.push_back(std::move(record));
    return m;
}
