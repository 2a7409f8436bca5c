/*
 * Builds the three front-end screens into one scene and keeps static pointers to them, through
 * which the loading layer finds them. StartMenu only makes a scene with the loading layer; that
 * layer later calls AllAdd, which creates the holder first and then the world map, the stage
 * select and the shop. The holder bounds the life of the node pointers: its constructor clears
 * them, and its destructor clears them again unless a newer holder has taken over.
 */
#include "classes/CMainMenu.h"

#include "classes/CGameLoading.h"
#include "classes/CMenuLoading.h"
#include "classes/FrontEndViews.h"
#include "classes/GameApp.h"
#include "classes/ScreenFiles.h"
#include "classes/ccbLayer.h"
#include "classes/ccbLevelMenu.h"
#include "classes/ccbShopMenu.h"
#include "engine/scene/Scene.h"
#include "engine/scenefile/NodeLoader.h"
#include "engine/scenefile/TimelinePlayer.h"

engine::Scene* CMainMenu::m_pScene = nullptr;
engine::Node* CMainMenu::m_pNodeMain = nullptr;
engine::Node* CMainMenu::m_pNodeLevel = nullptr;
engine::Node* CMainMenu::m_pNodeShop = nullptr;
int CMainMenu::m_iStatus = 0;
int CMainMenu::m_iDifficult = 0;
bool CMainMenu::m_bShop = false;
int CMainMenu::m_iArmatureDigit = 0;
CMainMenu* CMainMenu::s_pHolder = nullptr;

namespace {

constexpr int kHolderDepth = 0;
constexpr const char* kMainAppearTimeline = "Default Timeline";
constexpr const char* kLevelAppearTimeline = "Default Timeline copy";
constexpr const char* kShopAppearTimeline = "fanhui";

// Through the screen when it is one; a node whose class has no screen yet (no loader is
// registered for it) still plays its file's timeline.
void PlayOn(engine::Node* node, const char* timeline) {
    if (auto* view = dynamic_cast<CScreenView*>(node)) {
        view->PlayTimeline(timeline);
    } else if (engine::TimelinePlayer* player = engine::TimelinePlayer::fromNode(node)) {
        player->play(timeline);
    }
}

// The screens' classes, made by the scene-file reader under their loader names.
template <typename T>
void RegisterScreen(const char* loader) {
    // The library is asked first, so a loader already registered under this name stays in place
    // and building the front-end again adds no second one.
    engine::NodeLoaderLibrary& loaders = engine::NodeLoaderLibrary::getInstance();
    if (loaders.getLoader(loader) == nullptr)
        loaders.registerLoader(loader, [] { return static_cast<engine::Node*>(T::create()); });
}

}  // namespace

CMainMenu::CMainMenu() {
    m_iStatus = 0;
    m_iDifficult = 0;
    m_bShop = false;
    m_pNodeMain = nullptr;
    m_pNodeLevel = nullptr;
    m_pNodeShop = nullptr;
    s_pHolder = this;
}

CMainMenu::~CMainMenu() {
    // A new front-end can be built before the old holder is destroyed. The old one then finds
    // s_pHolder pointing elsewhere and must leave the statics alone, since they already name the
    // new scene's nodes.
    if (s_pHolder == this) {
        s_pHolder = nullptr;
        m_pNodeMain = nullptr;
        m_pNodeLevel = nullptr;
        m_pNodeShop = nullptr;
        m_pScene = nullptr;
    }
}

engine::Scene* CMainMenu::StartMenu(int stage, int difficulty, bool toShop) {
    m_iStatus = kStatusLoading;
    engine::Scene* scene = engine::Scene::create();
    CMenuLoading::GetMenuLoadingLayer(scene, stage, difficulty, toShop);
    return scene;
}

engine::Scene* CMainMenu::StartGame(int stage, int difficulty) {
    engine::Scene* scene = engine::Scene::create();
    CGameLoading::GetGameLoadingLayer(scene, stage, difficulty);
    return scene;
}

void CMainMenu::AllAdd(engine::Scene* scene) {
    m_pScene = scene;
    m_iArmatureDigit = 2;
    // The holder must exist before the nodes: its constructor nulls the three pointers, and
    // CreateMenu reads a file only while its pointer is null. In the other order the fresh
    // pointers would be lost.
    CMainMenu* holder = engine::makeAutoreleased<CMainMenu>();
    holder->setKeypadEnabled(true);
    scene->addChild(holder, kHolderDepth);

    engine::Node* nodes[] = {CreateMenuMain(), CreateMenuLevel(), CreateMenuShop()};
    const char* timelines[] = {kMainAppearTimeline, kLevelAppearTimeline, kShopAppearTimeline};
    for (int i = 0; i < 3; ++i) {
        GameApp::ScaleToWindow(nodes[i]);
        scene->addChild(nodes[i]);
        PlayOn(nodes[i], timelines[i]);
    }
}

engine::Node* CMainMenu::CreateMenu(engine::Node*& node, const char* file, const char* loader) {
    if (node == nullptr) {
        node = ScreenFiles::Read(file, loader);
        node->setPosition(0.0f, 0.0f);
    }
    return node;
}

engine::Node* CMainMenu::CreateMenuMain() {
    RegisterScreen<ccbLayer>(kMainLoader);
    return CreateMenu(m_pNodeMain, kMainFile, kMainLoader);
}

engine::Node* CMainMenu::CreateMenuLevel() {
    RegisterScreen<ccbLevelMenu>(kLevelLoader);
    return CreateMenu(m_pNodeLevel, kLevelFile, kLevelLoader);
}

engine::Node* CMainMenu::CreateMenuShop() {
    ccbShopMenu::RegisterLoader();
    return CreateMenu(m_pNodeShop, kShopFile, kShopLoader);
}

void CMainMenu::ReleaseArmatureData() {
    // Compares the old value, then decrements: from 2, the first call sees 2 and returns, the
    // second sees 1 and releases, and a further call sees 0 and returns.
    if (m_iArmatureDigit-- != 1) {
        return;
    }
    GameApp::ReleaseCaches();
}

void CMainMenu::keyBackClicked() {
    // m_bShop picks the receiver; a node that is null or of another class fails the cast and the
    // key does nothing. In the shop an open panel takes the key first.
    if (!m_bShop) {
        if (auto* map = dynamic_cast<CWorldMapView*>(m_pNodeMain)) {
            map->OnReturn();
        }
        return;
    }
    if (auto* shop = dynamic_cast<CShopView*>(m_pNodeShop)) {
        if (shop->IsPanelShowing()) {
            shop->OnPanelBack();
        } else {
            shop->OnReturn();
        }
    }
}
