/*
 * Builds the hero's body and muzzle flash as two armatures on the tile map, and keeps the lists of
 * monster armatures that are paused, resumed and cleared along with them. Armature files are
 * registered by name first and armatures are created from those names afterwards, so loading comes
 * before creation for the hero, and InitMonster has to run before monsters are built from the
 * kinds it registers. The hero type picks the files and decides which bones may be touched: type 2
 * has no weapon displays. RunAction records the current action, which HeroAim then reads to place
 * the flash.
 */
#include "classes/CHero.h"

#include <cmath>
#include <cstdio>

#include "classes/CFlashControl.h"
#include "classes/CFrontground.h"
#include "classes/CGameControler.h"
#include "classes/GameApp.h"
#include "classes/ResourceTables.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"
#include "engine/tilemap/TMXTiledMap.h"

namespace {

// The hero and the flash use a higher depth than monsters, so they are drawn in front of them.
constexpr int kHeroDepth = 4;
constexpr int kMonsterDepth = 3;
constexpr float kHandScale = 1.25f;
constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;

// Weapon pictures of the gun hand and the melee hand, as display indexes 0, 1, ...
constexpr const char* kGunPictures[] = {
    "qiangqiang7.png",    "qiangqiang8.png",  "qiangqiang9.png",  "qiangqiang11.png",
    "qiangqiang12.png",   "qiangqiang13.png", "qiangqiang14.png", "qiangqiang15.png",
    "qiangqiangfire.png", "qiangqiang17.png", "qiangqiang18.png"};
constexpr const char* kMeleePictures[] = {"tulongdao2.png", "tulongdao111.png", "kaishanfu111.png",
                                          "ft.png"};
// Hero type 0 carries fewer pictures than hero type 1.
constexpr int kGunPictureCount[2] = {9, 11};
// Indexed by hero type, with entries for types 0 and 1 only; callers must keep type 2 out.
// "ft.png" is therefore a display of type 1 alone.
constexpr int kMeleePictureCount[2] = {3, 4};

constexpr int kMeleeDisplayBase = 20;  // weapon indexes from 20 are displays of "dao"

void registerData(const std::string& name, const std::string& stem) {
    engine::ArmatureDataManager::getInstance().addArmatureFileInfo(name, stem + ".png",
                                                                   stem + ".plist", stem + ".json");
}

void registerFrames(const std::string& stem) {
    engine::ArmatureDataManager::getInstance().addSpriteFrameFile(stem + ".plist", stem + ".png");
}

}  // namespace

// The data has to be registered before CreateHero, which looks the armatures up by name.
CHero::CHero(CGameControler* layer) : m_pLayer(layer), m_iHeroType(GameApp::s_HeroType) {
    LoadHeroData();
    CreateHero();
}

CHero::~CHero() {
    if (m_pVIP)
        m_pVIP->removeFromParent();
    ClearMonster(true);
    m_pMonsterArray2.clear();
    if (g_pHero)
        g_pHero->ForgetHero(this);
    // These caches are shared singletons, so this drops everything they hold, not just the hero's
    // files. It comes last, after the companion and the monsters have left their parents; the next
    // hero registers its data again in its constructor.
    engine::ArmatureDataManager::getInstance().purge();
    engine::SpriteFrameCache::getInstance().removeSpriteFrames();
    engine::TextureCache::getInstance().removeAllTextures();
}

// The types reuse the same names, such as "chuanqi", for different files, so the code that creates
// armatures needs few type checks.
void CHero::LoadHeroData() {
    switch (m_iHeroType) {
        case 0:
            registerData("chuanqi", "zhujiao");
            registerFrames("zhujiao_1");
            registerData("qiangqiang", "qiangqiang");
            registerData("tulongdao1", "tulongdao");
            break;
        case 1:
            registerData("chuanqi", "zhujiao2");
            registerData("qiangqiang", "qiangqiang2");
            registerData("tulongdao1", "tulongdao2");
            break;
        default:
            registerData("chuanqi", "bot");
            registerFrames("bot1");
            break;
    }
    registerData("qianghuohua1", "qianghuo");
}

// Null while there is no layer or foreground; the armatures are then still created but belong to
// no map.
engine::Node* CHero::TileMap() const {
    if (!m_pLayer || !m_pLayer->m_pFrontground)
        return nullptr;
    return m_pLayer->m_pFrontground->GetTileMap();
}

void CHero::CreateHero() {
    m_pArmature = engine::Armature::create(m_iHeroType == 0 ? "dongzuo1" : "dongzuo");
    if (m_iHeroType != 2)
        m_pArmature->getBone("shou1")->setScale(kHandScale);
    if (m_iHeroType == 0)
        m_pArmature->getBone("dao")->setScale(kHandScale);
    m_pArmature->setPosition(0, 0);
    if (engine::Node* map = TileMap())
        map->addChild(m_pArmature.get(), kHeroDepth);
    if (m_iAction != 1) {
        if (m_pArmature->isPlaying())
            m_pArmature->stop();
        m_pArmature->play(0, 0, kDefaultActionFrames);
    }
    if (m_iHeroType != 2)
        AddWeaponPictures();

    // The flash is a sibling of the body on the map, not its child, so it does not follow the hero
    // by itself: HeroAim has to position it in map coordinates.
    m_pFire = engine::Armature::create("qianghuohua");
    if (engine::Node* map = TileMap())
        map->addChild(m_pFire.get(), kHeroDepth);
    // Leaves no action recorded, so a first RunAction(1) is not mistaken for a repeat and does
    // play.
    m_iAction = 0;
}

void CHero::AddWeaponPictures() {
    engine::Bone* gun = m_pArmature->getBone("shou1");
    for (int i = 0; i < kGunPictureCount[m_iHeroType]; ++i) gun->addDisplay(kGunPictures[i], i);
    engine::Bone* blade = m_pArmature->getBone("dao");
    for (int i = 0; i < kMeleePictureCount[m_iHeroType]; ++i)
        blade->addDisplay(kMeleePictures[i], i);
}

// Actions count from 1 and animations from 0: action 4 plays animation 3. Action 0 and the action
// already running are ignored, so calling this repeatedly does not restart the animation. A frame
// count of 0 selects the default.
void CHero::RunAction(int action, int frames) {
    if (action == 0 || action == m_iAction || !m_pArmature)
        return;
    if (m_pArmature->isPlaying())
        m_pArmature->stop();
    m_pArmature->play(action - 1, 0, frames == 0 ? kDefaultActionFrames : frames);
    m_iAction = action;
}

void CHero::ChangeWeapon(int id) {
    if (m_iHeroType == 2 || !m_pArmature)
        return;
    // A negative index leaves the current picture in place. Index 5 shows "qiangqiang13.png" in
    // the gun hand; index 21 becomes display 1 of "dao", "tulongdao111.png".
    int index = GameApp::WeaponIndex(id);
    if (index < 0)
        return;
    if (index >= kMeleeDisplayBase) {
        m_pArmature->getBone("dao")->changeDisplayByIndex(index - kMeleeDisplayBase);
    } else {
        m_pArmature->getBone("shou1")->changeDisplayByIndex(index);
    }
}

// Extra height of the flash for the current action. Action 4 gives 12 for types 0 and 1; action 2
// gives 11 for type 0, 2 for type 1 and nothing for type 2.
int CHero::MuzzleLift() const {
    switch (m_iAction) {
        case 4:
        case 7:
        case 18:
            return m_iHeroType == 2 ? 0 : 12;
        case 2:
        case 14:
            return m_iHeroType == 0 ? 11 : m_iHeroType == 1 ? 2 : 0;
        default:
            return 0;
    }
}

// Takes the angle in degrees and turns the bones by its negative. The angle is stored even without
// an armature, and the bones turn even when there is no layer to place the flash on.
void CHero::HeroAim(float angle, float face) {
    m_fRotation = angle;
    if (!m_pArmature)
        return;
    if (m_iHeroType == 2) {
        m_pArmature->getBone("kaiqiangshou")->setRotation(-angle);
    } else {
        for (const char* bone : {"tou", "shou1", "shou2"})
            m_pArmature->getBone(bone)->setRotation(-angle);
        if (m_pFire) {
            for (const char* bone : ResourceTables::kMuzzleFlashBones)
                m_pFire->getBone(bone)->setRotation(-angle);
        }
    }
    if (!m_pLayer || !m_pFire)
        return;
    float muzzleX = static_cast<float>(m_pLayer->m_iMuzzleX);
    float muzzleY = static_cast<float>(m_pLayer->m_iMuzzleY);
    const bool airborne = m_pLayer->m_iJump > 0 || m_pLayer->m_bFalling;
    const bool gunInHand = g_pHero && g_pHero->m_iHeroWeapon == 1;
    if (m_iHeroType == 1 && gunInHand && m_pLayer->m_aWeapon[1] == 3 && airborne) {
        // Added before the rotation below: the 2 lengthens the barrel and turns with the aim,
        // while the 6 is always straight up.
        muzzleY += 6.0f;
        muzzleX += 2.0f;
    }
    const float radians = angle * kDegreesToRadians;
    // The muzzle distance is swung around the hero by the angle, and face scales only the
    // horizontal part. With angle 30, muzzleX 40 and face -1 the flash sits about 34.6 to the
    // left, and 20 plus muzzleY plus the lift above the hero's position.
    m_pFire->setPosition(m_pLayer->m_fHeroX + muzzleX * face * std::cos(radians),
                         m_pLayer->m_fHeroY + muzzleY + std::sin(radians) * muzzleX +
                             static_cast<float>(MuzzleLift()));
}

void CHero::PauseHero() {
    if (m_pArmature)
        m_pArmature->pause();
    if (m_pFire)
        m_pFire->pause();
}

void CHero::ResumeHero() {
    if (m_pArmature)
        m_pArmature->resume();
    if (m_pFire)
        m_pFire->resume();
}

void CHero::PauseAction() {
    PauseHero();
    PauseMonster();
}

void CHero::ResumeAction() {
    ResumeHero();
    ResumeMonster();
}

// Takes both armatures off the map but keeps the references, so they live on until the hero lets
// go of them.
void CHero::RemoveHero() {
    for (auto* armature : {m_pArmature.get(), m_pFire.get()}) {
        if (!armature)
            continue;
        armature->stop();
        armature->removeFromParent();
    }
}

// ---- monster armatures ----------------------------------------------------------------------

void CHero::RegisterMonsterKind(int kind, std::vector<bool>& loaded) {
    // Out-of-range kinds and kinds already registered end here, so many spawns of one kind load
    // its files once.
    if (kind < 0 || kind >= static_cast<int>(loaded.size()) || loaded[kind])
        return;
    // Marked before the nested calls below, so kinds that pull in one another cannot recurse
    // endlessly.
    loaded[kind] = true;
    const ResourceTables::MonsterResource& files = ResourceTables::MonsterResourceOf(kind);
    engine::ArmatureDataManager::getInstance().addArmatureFileInfo(
        "monster" + std::to_string(kind), files.atlas, files.frameList, files.description);
    switch (kind) {
        case 5:
            registerFrames("Monster/jsboss1dz1");
            RegisterMonsterKind(4, loaded);
            break;
        case 8:
            for (int part = 1; part <= 3; ++part) {
                registerData("Boss2_" + std::to_string(part),
                             "Monster/jsboss2_" + std::to_string(part));
            }
            break;
        case 12:
            registerFrames("Monster/jsboss3_2");
            registerFrames("Monster/jsboss3_3");
            break;
        case 13:
            registerFrames("Monster/jsboss4_2");
            registerFrames("Monster/jsboss4_3");
            break;
        case 14:
            registerFrames("Monster/jsboss5_2");
            // Kind 14 needs the data of these kinds too, even if the map spawns none of them.
            for (int other : {16, 2, 3, 7, 15}) RegisterMonsterKind(other, loaded);
            break;
        case 17:
            registerFrames("Monster/jsboss6_2");
            break;
        default:
            break;
    }
}

void CHero::InitMonster() {
    if (!m_pLayer || !m_pLayer->m_pFrontground)
        return;
    CFrontground* map = m_pLayer->m_pFrontground;
    std::vector<bool> loaded(ResourceTables::kMonsterKindCount, false);
    for (const auto& spawn : map->GetMonsterGroup()) {
        auto id = spawn.find("id");
        if (id == spawn.end())
            continue;
        // The last two digits of the id, less one, give the kind: "306" is kind 5. An id ending in
        // 00, or one that is not a number, gives -1 and is ignored.
        RegisterMonsterKind(std::atoi(id->second.c_str()) % 100 - 1, loaded);
    }
    bool fish = false, plant = false;
    MapObject* objects = map->GetMapObjects();
    // Fish and plant data are loaded only when the map holds such an object; a null object list
    // skips the loop.
    for (int i = 0; objects && i < map->GetObjectNum(); ++i) {
        fish = fish || objects[i].m_iId == 18;
        plant = plant || objects[i].m_iId == 12;
    }
    if (fish)
        registerData("js12dz", "Tile/fish");
    if (plant)
        registerData("shirenhua", "Tile/shirenhua");
}

// An armature that already has a parent stays where it is and is only listed. Each call adds an
// entry while RemoveMonster erases one, so list an armature once.
void CHero::SetMonster(engine::Armature* armature) {
    if (!armature)
        return;
    if (engine::Node* map = TileMap(); map && !armature->getParent())
        map->addChild(armature, kMonsterDepth);
    m_pMonsterArray.emplace_back(armature);
}

void CHero::RemoveMonster(engine::Armature* armature) {
    if (!armature)
        return;
    auto it = std::find(m_pMonsterArray.begin(), m_pMonsterArray.end(), armature);
    if (it == m_pMonsterArray.end())
        return;
    engine::RefPtr<engine::Armature> keep = *it;  // alive until it has left the map
    keep->stop();
    keep->removeFromParent();
    m_pMonsterArray.erase(it);
}

// With remove false the list only drops its references and the armatures stay on the map.
// Companions are not touched either way.
void CHero::ClearMonster(bool remove) {
    if (remove) {
        for (auto& armature : m_pMonsterArray) armature->removeFromParent();
    }
    m_pMonsterArray.clear();
}

// Only holds the companion so that pausing and resuming reach it; placing it on the map is left to
// the caller.
void CHero::AddMonsterCompanion(engine::Armature* armature) {
    if (armature)
        m_pMonsterArray2.emplace_back(armature);
}

void CHero::PauseMonster() {
    for (auto& armature : m_pMonsterArray) armature->pause();
    for (auto& armature : m_pMonsterArray2) armature->pause();
}

void CHero::ResumeMonster() {
    for (auto& armature : m_pMonsterArray) armature->resume();
    for (auto& armature : m_pMonsterArray2) armature->resume();
}

// ---- companion ------------------------------------------------------------------------------

engine::Armature* CHero::CreateVIP() {
    engine::ArmatureDataManager::getInstance().addArmatureFileInfo(
        "Boss2_1", "Role/vip.png", "Role/vip.plist", "Role/vip.json");
    // The hero keeps the reference and the destructor detaches the armature; the caller has to add
    // it to a parent. Another call replaces the held reference without detaching the earlier one.
    m_pVIP = engine::Armature::create("nvrenzhidongzuo");
    return m_pVIP.get();
}
