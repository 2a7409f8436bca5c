/*
 * Takes a JSON snapshot of the running game by reading the director, the key-value store, the app
 * statics and the screen singletons at the moment of the call. dumpState() joins the sections; a
 * section whose screen singleton is null becomes JSON null, so its key is there either way. Many
 * keys are spelled like the C++ members they come from, node pointers turn into flags, and lists
 * of game objects go through the record() overloads. dumpStateText() prints the tree and fieldAt()
 * walks it along a dotted path, so member names and list order are part of what scripts see.
 */
#include "app/qorvaden/StateDump.h"

#include <cxxabi.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <typeinfo>

#include "classes/CFrontground.h"
#include "classes/CGameControler.h"
#include "classes/CMainMenu.h"
#include "classes/Chopper.h"
#include "classes/GameApp.h"
#include "classes/ccbChoseHero.h"
#include "classes/ccbGetItemLayer.h"
#include "classes/ccbGetPrizeLayer.h"
#include "classes/ccbHelpLayer.h"
#include "classes/ccbLayer.h"
#include "classes/ccbLevelMenu.h"
#include "classes/ccbLoginEDLayer.h"
#include "classes/ccbLoginMenu.h"
#include "classes/ccbShopMenu.h"
#include "classes/ccbSkillLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Transition.h"
#include "engine/storage/KeyValueStore.h"

namespace qorvaden {
namespace {

// Readable name of a runtime type: "N6engine5LayerE" becomes "engine::Layer". If demangling fails
// the raw name comes back instead, and isEngineClass() does not recognise an engine class in that
// form.
std::string demangled(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so the owner has to release it with
    // std::free and not delete. The returned string has copied the text by the time this owner
    // goes out of scope.
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? name.get() : type.name();
}

// Searching backwards from position 0 can match at the very start only, which makes this a prefix
// test: "engine::Layer" passes, "game::engine::Layer" does not.
bool isEngineClass(const std::string& name) {
    return name.rfind("engine::", 0) == 0;
}

// Drawn after `b`: the higher z, then the later added.
bool inFrontOf(const engine::Node& a, const engine::Node& b) {
    // Arrival order matters only between equal z values: a node with z 5 added first is still in
    // front of one with z 3 added last. Two nodes equal in both give false, so sceneName() keeps
    // the one it met first.
    if (a.getZOrder() != b.getZOrder())
        return a.getZOrder() > b.getZOrder();
    return a.getOrderOfArrival() > b.getOrderOfArrival();
}

// The game's screen the player sees in front: of the scene's visible layers that are game
// classes, the one drawn last. Engine layers (backdrops, dimming, placeholders) name the screen
// only when no game layer shows and the scene is not a game class itself (the logo), and then
// the front one; a scene without layers names itself.
// The answer must not depend on whether the scene has been drawn yet: drawing sorts the
// children, so their order in the list is not the drawing order. During a transition the screen
// is the one it leads to.
std::string sceneName() {
    engine::Scene* scene = engine::Director::getInstance().getRunningScene();
    // During a transition the running scene is the transition object itself, so its incoming scene
    // is examined instead. If that is null, the transition stays the scene to look at.
    if (auto* transition = dynamic_cast<engine::TransitionScene*>(scene);
        transition && transition->getInScene()) {
        scene = transition->getInScene();
    }
    // With no running scene the name is an empty string, not null.
    if (!scene)
        return {};
    const engine::Layer* frontGame = nullptr;
    const engine::Layer* frontAny = nullptr;
    // Looks at direct children only; a layer nested in another layer does not compete. One pass
    // finds both candidates by comparing each visible layer with the best so far, so the order of
    // the list does not matter.
    for (const auto& child : scene->getChildren()) {
        auto* layer = dynamic_cast<const engine::Layer*>(child.get());
        if (!layer || !layer->isVisible())
            continue;
        if (!frontAny || inFrontOf(*layer, *frontAny))
            frontAny = layer;
        // typeid on the dereferenced pointer gives the most derived class, so a game class built
        // on engine::Layer counts as a game layer. frontAny is updated before this test; after it,
        // engine layers would be lost as a fallback.
        if (isEngineClass(demangled(typeid(*layer))))
            continue;
        if (!frontGame || inFrontOf(*layer, *frontGame))
            frontGame = layer;
    }
    // A game layer wins whatever its z: with an engine layer at z 10 over a visible game layer at
    // z 0, the game layer still names the screen.
    if (frontGame)
        return demangled(typeid(*frontGame));
    if (const std::string own = demangled(typeid(*scene)); !isEngineClass(own))
        return own;
    if (frontAny)
        return demangled(typeid(*frontAny));
    // Reached by an engine scene that has no visible layer.
    return demangled(typeid(*scene));
}

// A missing store gives an empty object, so "profile" is an object in either case. A store key
// with a dot in it cannot be reached through fieldAt(), which splits paths at dots.
Json::Value profile() {
    Json::Value out(Json::objectValue);
    if (engine::KeyValueStore* store = GameApp::Store()) {
        for (const auto& [key, value] : store->entries()) out[key] = value;
    }
    return out;
}

// Taking the array by reference lets the compiler deduce N, so the loop covers exactly the
// declared length. Index order is kept: "app.s_LevelOpen.3" is s_LevelOpen[3].
template <typename T, std::size_t N>
Json::Value array(const T (&values)[N]) {
    Json::Value out(Json::arrayValue);
    for (const T& v : values) out.append(v);
    return out;
}

// The same for std::array. With both overloads QV_ARRAY works on either kind of member.
template <typename T, std::size_t N>
Json::Value array(const std::array<T, N>& values) {
    Json::Value out(Json::arrayValue);
    for (const T& v : values) out.append(v);
    return out;
}

Json::Value app() {
    Json::Value a(Json::objectValue);
// #name turns the member into its own key: QV_FIELD(s_Money) becomes a["s_Money"] =
// GameApp::s_Money. Renaming a static therefore renames the key, and a script path with the old
// name then reads null. The macros are undefined at the end of the function because later builders
// define the same names for other objects.
#define QV_FIELD(name) a[#name] = GameApp::name
#define QV_ARRAY(name) a[#name] = array(GameApp::name)
    QV_FIELD(s_Money);
    QV_FIELD(s_Medal);
    QV_FIELD(s_GrenadeNum);
    QV_FIELD(s_VoiceOpen);
    QV_FIELD(s_Healbox);
    QV_FIELD(s_FirstLogin);
    QV_ARRAY(s_LevelOpen);
    QV_ARRAY(s_LevelStar);
    QV_ARRAY(s_BulletNum);
    QV_ARRAY(s_WeaponLevel);
    QV_ARRAY(s_WeaponOwn);
    QV_ARRAY(s_WeaponUse);
    QV_ARRAY(s_Achieve);
    QV_ARRAY(s_AchieveNum);
    QV_ARRAY(s_SkillEnergy);
    QV_FIELD(s_DateYear);
    QV_FIELD(s_DateMonth);
    QV_FIELD(s_DateDay);
    QV_ARRAY(s_PrizeSave);
    QV_FIELD(s_PrizeFree);
    QV_FIELD(s_PrizeDayNum);
    QV_ARRAY(s_LevelPerfect);
    QV_ARRAY(s_LevelUnfire);
    QV_ARRAY(s_LevelKey);
    QV_ARRAY(s_ShopOnSell);
    QV_FIELD(s_KillMonster);
    // Written out because the macro has no cast; the cast selects the 64-bit integer constructor
    // of Json::Value explicitly.
    a["s_imei"] = static_cast<Json::Int64>(GameApp::s_imei);
    QV_FIELD(s_Hero2);
    QV_FIELD(s_Hero3);
    QV_ARRAY(s_Hero3Array);
    QV_ARRAY(s_LevelHero2);
    QV_ARRAY(s_LevelHero3);
    QV_FIELD(s_OnSaleNum);
    QV_FIELD(s_OnSaleTimes);
    QV_FIELD(s_OnSaleDay);
    QV_FIELD(s_OnSaleHour);
    QV_FIELD(s_VIP);
    QV_FIELD(s_HelpMark);
    QV_FIELD(s_HeroType);
    QV_FIELD(m_Sell2);
    QV_FIELD(m_Share);
    QV_FIELD(s_Tencent);
    QV_FIELD(m_voice);
    QV_FIELD(m_canVoiceResume);
#undef QV_FIELD
#undef QV_ARRAY
    return a;
}

// ---- the level ----------------------------------------------------------------------------

Json::Value record(const MonsterInfomation& r) {
    // The record() overloads list their keys by hand, so a member added to a struct shows in the
    // dump only once it gets a line here. Node pointers go out as true or false: a node has no
    // JSON form, and its address would differ from run to run.
    Json::Value o(Json::objectValue);
    // Its nodes: whether each is there.
    o["m_pRock"] = r.m_pRock != nullptr;
    o["m_pRockMark"] = r.m_pRockMark != nullptr;
    o["m_pBloodBack"] = r.m_pBloodBack != nullptr;
    o["m_pBloodBar"] = r.m_pBloodBar != nullptr;
    o["m_pBurn"] = r.m_pBurn != nullptr;
    o["m_pArmature"] = r.m_pArmature != nullptr;
    o["m_pEffect"] = r.m_pEffect != nullptr;
    o["m_pPart1"] = r.m_pPart1 != nullptr;
    o["m_pPart2"] = r.m_pPart2 != nullptr;
    o["m_pPart3"] = r.m_pPart3 != nullptr;
    o["m_iType"] = r.m_iType;
    o["m_fHomeX"] = r.m_fHomeX;
    o["m_fHomeY"] = r.m_fHomeY;
    o["m_fX"] = r.m_fX;
    o["m_fY"] = r.m_fY;
    o["m_fWidth"] = r.m_fWidth;
    o["m_fHeight"] = r.m_fHeight;
    o["m_fSpeedY"] = r.m_fSpeedY;
    o["m_iBlood"] = r.m_iBlood;
    o["m_iBloodMax"] = r.m_iBloodMax;
    o["m_iAction"] = r.m_iAction;
    o["m_iFace"] = r.m_iFace;
    o["m_iReturn"] = r.m_iReturn;
    o["m_iBloodShow"] = r.m_iBloodShow;
    o["m_bLive"] = r.m_bLive;
    o["m_bHurtReact"] = r.m_bHurtReact;
    o["m_bCanFeign"] = r.m_bCanFeign;
    o["m_bFeign"] = r.m_bFeign;
    o["m_bCrawl"] = r.m_bCrawl;
    o["m_bFalling"] = r.m_bFalling;
    o["m_iFallDelay"] = r.m_iFallDelay;
    o["m_iDeadTime"] = r.m_iDeadTime;
    o["m_iWait"] = r.m_iWait;
    o["m_iAttack"] = r.m_iAttack;
    o["m_iStun"] = r.m_iStun;
    o["m_iVoiceTime"] = r.m_iVoiceTime;
    o["m_iVoice"] = r.m_iVoice;
    o["m_iHitSerial"] = r.m_iHitSerial;
    // A nested array, so a path needs one more index to reach an entry, as in "m_aSkill.0".
    o["m_aSkill"] = array(r.m_aSkill);
    o["m_bBurnt"] = r.m_bBurnt;
    o["m_bHurtable"] = r.m_bHurtable;
    o["m_bPart1Live"] = r.m_bPart1Live;
    o["m_bPart2Live"] = r.m_bPart2Live;
    o["m_bPart3Live"] = r.m_bPart3Live;
    return o;
}

// No presence flags here: the members dumped from this type are plain values.
Json::Value record(const MonsterObject& r) {
    Json::Value o(Json::objectValue);
    o["m_fX"] = r.m_fX;
    o["m_fY"] = r.m_fY;
    o["m_iDist"] = r.m_iDist;
    o["m_iType"] = r.m_iType;
    o["m_iDelay"] = r.m_iDelay;
    o["m_iNum"] = r.m_iNum;
    o["m_iRange"] = r.m_iRange;
    o["m_iTimeMax"] = r.m_iTimeMax;
    o["m_iTimeMin"] = r.m_iTimeMin;
    o["m_iStage"] = r.m_iStage;
    return o;
}

Json::Value record(const AttackingObject& r) {
    Json::Value o(Json::objectValue);
    o["m_iType"] = r.m_iType;
    o["m_fX"] = r.m_fX;
    o["m_fY"] = r.m_fY;
    o["m_fWidth"] = r.m_fWidth;
    o["m_fHeight"] = r.m_fHeight;
    o["m_fSpeedX"] = r.m_fSpeedX;
    o["m_fSpeedY"] = r.m_fSpeedY;
    o["m_iFace"] = r.m_iFace;
    o["m_fSpeed"] = r.m_fSpeed;
    o["m_fAngle"] = r.m_fAngle;
    o["m_iDamage"] = r.m_iDamage;
    o["m_iTime"] = r.m_iTime;
    o["m_iLife"] = r.m_iLife;
    o["m_iSerial"] = r.m_iSerial;
    o["m_bSplit"] = r.m_bSplit;
    o["m_bWallCheck"] = r.m_bWallCheck;
    o["m_pSprite"] = r.m_pSprite != nullptr;  // whether it shows
    return o;
}

// m_pSprite false means that the record exists without a sprite; the other values are written
// regardless.
Json::Value record(const Shells& r) {
    Json::Value o(Json::objectValue);
    o["m_fShellX"] = r.m_fShellX;
    o["m_fShellY"] = r.m_fShellY;
    o["m_fShellSpeedX"] = r.m_fShellSpeedX;
    o["m_fShellSpeedY"] = r.m_fShellSpeedY;
    o["m_fShellRotate"] = r.m_fShellRotate;
    o["m_iShellLife"] = r.m_iShellLife;
    o["m_pSprite"] = r.m_pSprite != nullptr;
    return o;
}

Json::Value record(const ItemObject& r) {
    Json::Value o(Json::objectValue);
    o["m_fX"] = r.m_fX;
    o["m_fY"] = r.m_fY;
    o["m_iTime"] = r.m_iTime;
    o["m_iType"] = r.m_iType;
    o["m_iValue"] = r.m_iValue;
    o["m_pSprite"] = r.m_pSprite != nullptr;
    o["m_pFlash"] = r.m_pFlash != nullptr;
    return o;
}

// mapObjects() calls this directly on the elements of a plain array, not through records().
Json::Value record(const MapObject& r) {
    Json::Value o(Json::objectValue);
    o["m_iId"] = r.m_iId;
    o["m_fX"] = r.m_fX;
    o["m_fY"] = r.m_fY;
    o["m_fWidth"] = r.m_fWidth;
    o["m_fHeight"] = r.m_fHeight;
    o["m_fStart"] = r.m_fStart;
    o["m_fEnd"] = r.m_fEnd;
    o["m_fSpeed"] = r.m_fSpeed;
    o["m_fSpeedY"] = r.m_fSpeedY;
    o["m_iType"] = r.m_iType;
    o["m_iAdd"] = r.m_iAdd;
    o["m_iNum"] = r.m_iNum;
    o["m_iDir"] = r.m_iDir;
    o["m_bActive"] = r.m_bActive;
    o["m_bRunning"] = r.m_bRunning;
    o["m_bShown"] = r.m_bShown;
    o["m_bArmed"] = r.m_bArmed;
    o["m_bCanHit"] = r.m_bCanHit;
    // Text, so an `expect` on it can use == and != but no ordering.
    o["m_strPicture"] = r.m_strPicture;
    o["m_pNode"] = r.m_pNode != nullptr;
    o["m_pNode2"] = r.m_pNode2 != nullptr;
    o["m_pNode3"] = r.m_pNode3 != nullptr;
    o["m_bSolid"] = r.m_bSolid;
    o["m_iHitSerial"] = r.m_iHitSerial;
    return o;
}

Json::Value record(const Chopper& r) {
    Json::Value o(Json::objectValue);
    o["m_iType"] = r.m_iType;
    o["m_fX"] = r.m_fX;
    o["m_fY"] = r.m_fY;
    o["m_fSpeedX"] = r.m_fSpeedX;
    o["m_fSpeedY"] = r.m_fSpeedY;
    o["m_fGravity"] = r.m_fGravity;
    o["m_fWidth"] = r.m_fWidth;
    o["m_fHeight"] = r.m_fHeight;
    o["m_fRotate"] = r.m_fRotate;
    o["m_iDamage"] = r.m_iDamage;
    o["m_iTime"] = r.m_iTime;
    o["m_iFuse"] = r.m_iFuse;
    o["m_iFace"] = r.m_iFace;
    o["m_bActive"] = r.m_bActive;
    o["m_bExploded"] = r.m_bExploded;
    o["m_bLanded"] = r.m_bLanded;
    o["m_pSprite"] = r.m_pSprite != nullptr;
    return o;
}

// Dereferences each element, so the list may hold raw or smart pointers but no nulls. The static
// type of *r selects the record() overload. A new overload belongs above this template: one
// declared further down would be found only through the argument's own namespace.
template <typename List>
Json::Value records(const List& list) {
    Json::Value out(Json::arrayValue);
    for (const auto& r : list) out.append(record(*r));
    return out;
}

// The map hands out its objects as a bare pointer with a separate count. A null map or a null
// pointer gives an empty array, not null.
Json::Value mapObjects(CFrontground* map) {
    Json::Value out(Json::arrayValue);
    MapObject* objects = map ? map->GetMapObjects() : nullptr;
    // objects is null whenever map is, so testing it first also guards the GetObjectNum() call.
    for (int i = 0; objects && i < map->GetObjectNum(); ++i) out.append(record(objects[i]));
    return out;
}

// The level controller: its fields by name and the records of its lists; null when no level runs.
// The main menu's state while one is built: which panel, tab and help page is open.
Json::Value menu() {
    // Without a menu the whole section is null, and "menu.m_iPanel" then reads null too, which a
    // script can tell apart from panel 0.
    const ccbLoginMenu* m = ccbLoginMenu::s_pLogin;
    if (!m)
        return Json::Value(Json::nullValue);
    Json::Value out(Json::objectValue);
#define QV_FIELD(name) out[#name] = m->name
    QV_FIELD(m_bBusy);
    QV_FIELD(m_bPanelOpen);
    QV_FIELD(m_bWheelOpen);
    QV_FIELD(m_bBoardOpen);
    QV_FIELD(m_bRankOpen);
    QV_FIELD(m_iPanel);
    QV_FIELD(m_iMoreTab);
    QV_FIELD(m_bHandHint);
    QV_FIELD(m_iOpenBoard);
    QV_FIELD(m_strName);
    QV_FIELD(m_iBoardView);
    QV_FIELD(m_fBoardOffset);
    QV_FIELD(m_iRankTab);
#undef QV_FIELD
    Json::Value ranks(Json::arrayValue);
    // Joins three parallel arrays by index into one object per row, so "menu.rank.0.score" belongs
    // to "menu.rank.0.name".
    for (int i = 0; i < ccbLoginMenu::kRankEntries; ++i) {
        Json::Value entry(Json::objectValue);
        entry["order"] = m->m_aRankOrder[i];
        entry["name"] = m->m_aRankName[i];
        entry["score"] = m->m_aRankScore[i];
        ranks.append(entry);
    }
    out["rank"] = ranks;
    // Reads 0 when the menu has no help layer, so 0 alone does not show that one exists.
    out["m_iTopic"] = m->GetHelp() ? m->GetHelp()->m_iTopic : 0;
    return out;
}

// The daily wheel's state while the main menu holds one; null otherwise.
Json::Value wheel() {
    const ccbLoginEDLayer* w = ccbLoginEDLayer::s_pccbLoginEDLayer;
    if (!w)
        return Json::Value(Json::nullValue);
    Json::Value out(Json::objectValue);
#define QV_FIELD(name) out[#name] = w->name
    QV_FIELD(m_iOffset);
    QV_FIELD(m_iTick);
    QV_FIELD(m_iResult);
    QV_FIELD(m_bDecided);
    QV_FIELD(m_bBusy);
    QV_FIELD(m_bSpinning);
    QV_FIELD(m_bStopped);
    QV_FIELD(m_iSpins);
    QV_FIELD(m_iLastPrize);
#undef QV_FIELD
    // The layer can exist while hidden, so a section that is not null does not yet mean the wheel
    // is on screen.
    out["visible"] = w->isVisible();
    Json::Value cells(Json::arrayValue);
    // Cells keep their index: "wheel.m_aCell.2" is the third one.
    for (int cell : w->m_aCell) cells.append(cell);
    out["m_aCell"] = cells;
    // The prize layer may be absent, so it is tested before IsOpen() is called on it; no layer
    // counts as closed.
    out["popUpOpen"] = w->GetPrizeLayer() != nullptr && w->GetPrizeLayer()->IsOpen();
    return out;
}

// The hero select's state while it shows; null otherwise.
Json::Value heroSelect() {
    const ccbChoseHero* h = ccbChoseHero::s_pccbChoseHero;
    if (!h)
        return Json::Value(Json::nullValue);
    Json::Value out(Json::objectValue);
    out["m_bChosen"] = h->m_bChosen;
    out["m_bGuide"] = h->m_bGuide;
    out["m_bShown"] = h->m_bShown;
    out["m_iPart"] = h->m_iPart;
    return out;
}

// The weapon shop while one is built: the page, the entry on show and the firing range.
Json::Value shop() {
    const ccbShopMenu* m = ccbShopMenu::s_pccbShopMenu;
    if (!m)
        return Json::Value(Json::nullValue);
    Json::Value out(Json::objectValue);
#define QV_FIELD(name) out[#name] = m->name
    QV_FIELD(m_bActive);
    QV_FIELD(m_bLeaving);
    QV_FIELD(m_iPage);
    QV_FIELD(m_iShowId);
    QV_FIELD(m_iDetail);
    QV_FIELD(m_bWeaponView);
    QV_FIELD(m_bEquipping);
    QV_FIELD(m_bGuideDone);
    QV_FIELD(m_iGuideStep);
    QV_FIELD(m_iTick);
    QV_FIELD(m_iAction);
    QV_FIELD(m_iPose);
    QV_FIELD(m_iShots);
    QV_FIELD(m_iShotDelay);
#undef QV_FIELD
    // Only the number of entries goes out, not their contents. The cast turns the size_t into an
    // integer type that Json::Value has a constructor for.
    out["m_vAttack"] = static_cast<int>(m->m_vAttack.size());
    out["m_pFlame"] = m->m_pFlame != nullptr;
    return out;
}

// Dumps the level controller member by member. The macros cover plain values and arrays; the lines
// written by hand cover the rest, where containers become a count or a list of records and nodes
// become a flag. With no controller the result is null, so an `expect` of level == null holds
// outside a level.
Json::Value level() {
    const CGameControler* c = CGameControler::s_pGameControler;
    if (!c)
        return Json::Value(Json::nullValue);
    Json::Value l(Json::objectValue);
#define QV_FIELD(name) l[#name] = c->name
#define QV_ARRAY(name) l[#name] = array(c->name)
    QV_FIELD(m_iLevel);
    QV_FIELD(m_iDifficult);
    QV_FIELD(m_iLevelType);
    QV_FIELD(m_iMapNums);
    QV_FIELD(m_iMapWidth);
    QV_FIELD(m_iSubMapCount);
    QV_FIELD(m_iSubMap);
    QV_FIELD(m_fHeroX);
    QV_FIELD(m_fHeroY);
    QV_FIELD(m_fHeroScreenX);
    QV_FIELD(m_fFace);
    QV_FIELD(m_fMoveX);
    QV_FIELD(m_fSpeedY);
    QV_FIELD(m_fRunSpeed);
    QV_FIELD(m_iSpeedDivide);
    QV_FIELD(m_iSpawnStage);
    QV_FIELD(m_iSummon);
    QV_FIELD(m_iWave);
    QV_FIELD(m_iWaveShown);
    QV_FIELD(m_iWaveDelay);
    QV_FIELD(m_iHostageHp);
    QV_FIELD(m_iBeAttackTotal);
    QV_FIELD(m_iJump);
    QV_FIELD(m_iJumpMax);
    QV_FIELD(m_fJumpSpeed3);
    QV_FIELD(m_bFalling);
    QV_FIELD(m_bUnsafePos);
    QV_FIELD(m_fGroundX);
    QV_FIELD(m_fGroundY);
    QV_FIELD(m_fSafeX);
    QV_FIELD(m_fSafeY);
    QV_FIELD(m_fLastX);
    QV_FIELD(m_fLastY);
    QV_FIELD(m_fAimX);
    QV_FIELD(m_fAimY);
    QV_FIELD(m_iSlope);
    QV_FIELD(m_iLand);
    QV_FIELD(m_iWeaponSlot);
    QV_FIELD(m_iBlood);
    QV_FIELD(m_iHurt);
    QV_FIELD(m_iSlow);
    QV_FIELD(m_iInPrison);
    QV_FIELD(m_bGreen);
    QV_FIELD(m_bInZone);
    QV_FIELD(m_iHurtRecent);
    QV_FIELD(m_iFireDelay);
    QV_FIELD(m_iGrenadeTimer);
    QV_FIELD(m_bLanded);
    QV_FIELD(m_iMapOffsetY);
    QV_FIELD(m_bFire);
    QV_FIELD(m_iMapShiftY);
    QV_FIELD(m_bJumpSwitch);
    QV_FIELD(m_iSwitchTouch);
    QV_FIELD(m_iTouchCount);
    QV_FIELD(m_bMoveOnScreen);
    QV_FIELD(m_fBossWall);
    QV_FIELD(m_fAimAngle);
    QV_FIELD(m_bAimLock);
    QV_FIELD(m_iMoney);
    QV_FIELD(m_iMoneyGot);
    QV_FIELD(m_iSkillEnergy);
    QV_FIELD(m_iGrenadeNum);
    QV_FIELD(m_iHealBoxNum);
    QV_FIELD(m_iBulletNum);
    QV_FIELD(m_iSkillCount);
    QV_FIELD(m_iGunEffect);
    QV_FIELD(m_iMuzzleX);
    QV_FIELD(m_iMuzzleY);
    QV_FIELD(m_bAimFlat);
    QV_FIELD(m_iMeleeAttack);
    QV_FIELD(m_iMeleeDie);
    QV_FIELD(m_iMeleeThrow);
    QV_FIELD(m_iShootAction);
    QV_FIELD(m_bPause);
    QV_FIELD(m_bDialog);
    QV_FIELD(m_bExitAsk);
    QV_FIELD(m_bGuideStop);
    QV_FIELD(m_bSkillShow);
    QV_FIELD(m_bDead);
    QV_FIELD(m_bWin);
    QV_FIELD(m_iWinDelay);
    QV_FIELD(m_bBossBox);
    QV_FIELD(m_bBossBoxOver);
    QV_FIELD(m_bBossSequence);
    QV_FIELD(m_iBoxCount);
    QV_FIELD(m_iGuideDropCount);
    // A count under the container's own name, so "level.m_vBoxDown" compares as a number.
    l["m_vBoxDown"] = static_cast<int>(c->m_vBoxDown.size());
    QV_FIELD(m_bRunOut);
    QV_FIELD(m_bBossMovie);
    QV_FIELD(m_bCameraFollow);
    QV_FIELD(m_bLimitStart);
    QV_FIELD(m_bStarted);
    QV_FIELD(m_bSwitching);
    QV_FIELD(m_bMedalShow);
    QV_FIELD(m_iGuideStep);
    QV_FIELD(m_iGuideTalk);
    QV_FIELD(m_iGuideState);
    QV_FIELD(m_iGuideShown);
    QV_FIELD(m_iNPCTalkPages);
    // The tutorial's control overlay (a hold) and the talk box of a talk or an opening talk.
    l["guideOverlay"] = c->m_bGuideStop && c->getChildByTag(196) != nullptr;
    // Finds the box by its tag among the controller's children, so the code that adds it has to
    // keep using 197. guideOverlay and relifePanel depend on their tags in the same way.
    l["talkBox"] = c->getChildByTag(197) != nullptr;
    QV_FIELD(m_iSkillRun);
    QV_FIELD(m_iPlayFrame);
    QV_FIELD(m_iPlayMinute);
    QV_FIELD(m_iShake);
    QV_FIELD(m_fShakeX);
    QV_FIELD(m_iLimitValue);
    QV_FIELD(m_iLimitLeft);
    QV_FIELD(m_iAttackSerial);
    QV_FIELD(m_iShellDelay);
    QV_FIELD(m_iCombo);
    QV_FIELD(m_iComboTime);
    QV_FIELD(m_bComboShow);
    QV_FIELD(m_iMaxCombo);
    QV_FIELD(m_iKillNum);
    QV_FIELD(m_iNeedKill);
    QV_FIELD(m_bNoFire);
    // The grenade out and the skill's state.
    l["m_pGrenade"] = c->m_pGrenade != nullptr;
    QV_FIELD(m_fGrenadeX);
    QV_FIELD(m_fGrenadeY);
    QV_FIELD(m_fGrenadeSpeedX);
    QV_FIELD(m_fGrenadeSpeedY);
    QV_FIELD(m_iGrenadeRotate);
    QV_FIELD(m_iGrenadeFace);
    QV_FIELD(m_bGrenadeBomb);
    QV_FIELD(m_iSkillPulse);
    // These flags tell that the node exists, which says nothing about its being visible.
    l["m_pSkillFly"] = c->m_pSkillFly != nullptr;
    l["m_pSkillColumn"] = c->m_pSkillColumn != nullptr;
    l["m_pSkillFigure"] = c->m_pSkillFigure != nullptr;
    l["m_pSkillBurst"] = c->m_pSkillBurst != nullptr;
    // The number of entries; zero when the container is empty.
    l["m_pSkillArray"] = static_cast<Json::UInt>(c->m_pSkillArray.size());
    // Unlike the presence flags above, this one also needs the layer to be visible, so false
    // covers both a missing and a hidden layer.
    l["m_pSkillLayer"] = c->m_pSkillLayer != nullptr && c->m_pSkillLayer->isVisible();
    // Damage to the hero, the revival and the companion.
    QV_FIELD(m_bNoHit);
    QV_FIELD(m_bHeadShaking);
    QV_FIELD(m_iLowBloodTime);
    l["m_pBloodArray"] = static_cast<Json::UInt>(c->m_pBloodArray.size());
    l["m_pRelifeEffect"] = c->m_pRelifeEffect != nullptr;
    // The revival panel shows (its dimming layer is there).
    l["relifePanel"] = c->getChildByTag(194) != nullptr;
    QV_FIELD(m_iVIPHurt);
    QV_FIELD(m_bVIPHurt);
    QV_FIELD(m_iVIPTipTime);
    // Visibility again, not mere presence. The null test has to come first, since && then skips
    // the call on a missing node.
    l["m_pVIPBlood"] = c->m_pVIPBlood != nullptr && c->m_pVIPBlood->isVisible();
    l["m_pVIPTip1"] = c->m_pVIPTip1 != nullptr && c->m_pVIPTip1->isVisible();
    l["m_pEnemyTipL"] = c->m_pEnemyTipL != nullptr && c->m_pEnemyTipL->isVisible();
    l["m_pEnemyTipR"] = c->m_pEnemyTipR != nullptr && c->m_pEnemyTipR->isVisible();
    // Node fields: whether the node exists.
    l["m_pFireNode"] = c->m_pFireNode != nullptr;
    l["m_pSmoke"] = c->m_pSmoke != nullptr;
    QV_ARRAY(m_aRandomPick);
    // Objects and items: the keys, the door's hint, the poison bubbles, the pick-up flash.
    QV_FIELD(m_iKeyNum);
    l["m_pKeyTip"] = c->m_pKeyTip != nullptr;
    l["m_pPrisonEffect"] = c->m_pPrisonEffect != nullptr;
    l["m_pGetItemEffect"] = c->m_pGetItemEffect != nullptr;
    QV_FIELD(m_iGuideDropCount);
    QV_FIELD(m_bGuideGunGot);
    QV_ARRAY(m_aStarDone);
    QV_ARRAY(m_aWeapon);
    QV_ARRAY(m_pButton);
    QV_ARRAY(m_aDamage);
    QV_ARRAY(m_aFireSpeed);
    QV_ARRAY(m_aAttackWidth);
    QV_ARRAY(m_aAttackHeight);
    QV_ARRAY(m_aPierce);
    QV_ARRAY(m_aNoShell);
    QV_ARRAY(m_aMeleeAction);
    QV_ARRAY(m_aStarType);
    QV_ARRAY(m_aStarOn);
    QV_ARRAY(m_aStarValue);
    QV_ARRAY(m_aStarValue2);
    // The outcome: stars, the money counter, heal-box uses and the result screens.
    QV_ARRAY(m_aStarDone);
    QV_FIELD(m_iStar);
    QV_FIELD(m_iStarShown);
    QV_FIELD(m_iShownMoney);
    QV_FIELD(m_iHealBoxUsed);
    QV_FIELD(m_iAutoHealBoxUsed);
    QV_FIELD(m_bOutcome);
    // Needs both the menu object and the m_bOutcome flag; either one alone does not count as a
    // result on show.
    l["resultShown"] = c->m_pGameoverMenu != nullptr && c->m_bOutcome;
    l["rewardOpen"] = ccbGetItemLayer::s_pccbGetItemLayer != nullptr &&
                      ccbGetItemLayer::s_pccbGetItemLayer->IsOpen();
    // 0 when there is no reward layer. Read it together with rewardOpen, which is false in that
    // case.
    l["rewardOffer"] = ccbGetItemLayer::s_pccbGetItemLayer != nullptr
                           ? ccbGetItemLayer::s_pccbGetItemLayer->GetOffer()
                           : 0;
#undef QV_FIELD
#undef QV_ARRAY
    // Lists keep the order of their containers, so an index names a position and not a particular
    // object: after an earlier entry is removed, "level.monsters.1" can be a different monster
    // than before.
    l["monsters"] = records(c->m_vMonster);
    // The list is fetched through the map, so the map must exist. Without one this key is left out
    // altogether, while "objects" below is still written as an empty array.
    if (c->m_pFrontground != nullptr)
        l["pendingMonsters"] = records(c->m_pFrontground->GetMonsterObjects());
    l["attacks"] = records(c->m_vAttack);
    l["shells"] = records(c->m_vShells);
    l["monsterAttacks"] = records(c->m_vMonsterAttack);
    l["items"] = records(c->m_vItem);
    l["objects"] = mapObjects(c->m_pFrontground);
    return l;
}

}  // namespace

// The world map and its stage select while the front end is built; null otherwise.
Json::Value worldMap() {
    // The null result covers the stage select as well: without this layer "stages" is not
    // reported, even if its own singleton is set.
    const ccbLayer* m = ccbLayer::s_pccbLayer;
    if (!m)
        return Json::Value(Json::nullValue);
    Json::Value out(Json::objectValue);
    // These two come from static calls on CMainMenu and not from the layer, and have keys of their
    // own instead of member names.
    out["status"] = CMainMenu::GetStatus();
    out["difficulty"] = CMainMenu::GetDifficult();
#define QV_FIELD(name) out[#name] = m->name
    QV_FIELD(m_iChapter);
    QV_FIELD(m_fOffset);
    QV_FIELD(m_iOpenTick);
    QV_FIELD(m_iChapterStars);
    QV_FIELD(m_bBossMode);
    QV_FIELD(m_iBoss);
    QV_FIELD(m_bLeaving);
    QV_FIELD(m_bStageOpen);
    QV_FIELD(m_bModeChanging);
#undef QV_FIELD
    out["m_bShareShowing"] = m->IsShareShowing();
    // The stage select is a separate singleton, so "map.stages.visible" reads null until it
    // exists. The first assignment through out["stages"] creates the nested object.
    if (const ccbLevelMenu* stages = ccbLevelMenu::s_pccbLevelMenu) {
        out["stages"]["m_iChapter"] = stages->m_iChapter;
        out["stages"]["m_iHighlight"] = stages->m_iHighlight;
        out["stages"]["visible"] = stages->isVisible();
    }
    return out;
}

// Builds a new tree on each call and returns it by value, so a caller can keep one and compare it
// with a later one. The section names here are the first part of every path that leads into a
// section; "map" is filled by worldMap().
Json::Value dumpState() {
    Json::Value state(Json::objectValue);
    state["frame"] = static_cast<Json::UInt64>(engine::Director::getInstance().getFrameCount());
    state["scene"] = sceneName();
    state["profile"] = profile();
    state["app"] = app();
    state["menu"] = menu();
    state["map"] = worldMap();
    state["wheel"] = wheel();
    state["heroSelect"] = heroSelect();
    state["shop"] = shop();
    state["level"] = level();
    return state;
}

std::string dumpStateText() {
    // Json::Value keeps object members sorted by key, so the text follows key order and not the
    // order of assignment: "app" is printed before "frame". The one-space indentation puts object
    // members on lines of their own, so two dumps can be compared line by line.
    Json::StreamWriterBuilder builder;
    builder["indentation"] = " ";
    return Json::writeString(builder, dumpState()) + "\n";
}

// Moves a pointer through state one part at a time and copies just the value it ends at.
// "app.s_LevelOpen.3" goes from the root to "app", then to the array, then to index 3. An empty
// path has no parts and gives the whole state. An absent field and a field holding null read the
// same.
Json::Value fieldAt(const Json::Value& state, const std::string& path) {
    const Json::Value* at = &state;
    std::istringstream parts(path);
    for (std::string part; std::getline(parts, part, '.');) {
        if (at->isObject()) {
            // Keys must match exactly, including case; a missing one ends the walk.
            if (!at->isMember(part))
                return Json::Value();
            at = &(*at)[part];
        } else if (at->isArray()) {
            char* end = nullptr;
            // The part must be a whole number within range: with four elements "3" works, while
            // "4", "-1" and "3x" give null. strtol clamps a number too large for long, so that
            // fails the range test as well.
            long index = std::strtol(part.c_str(), &end, 10);
            if (*end != '\0' || index < 0 || index >= static_cast<long>(at->size()))
                return Json::Value();
            at = &(*at)[static_cast<Json::ArrayIndex>(index)];
        } else {
            // The path goes on although a plain value has been reached, as in "app.s_Money.x".
            return Json::Value();
        }
    }
    return *at;
}

}  // namespace qorvaden
