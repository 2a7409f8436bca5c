#pragma once
// The front-end holder: the scene that holds the world map, the stage select and the shop
// together, and the front-end state they share (which view is in front, the difficulty passed
// on to a level). All state is static; the layer itself only forwards the back key.
//
// Ownership: the three nodes belong to the front-end scene; the pointers here are valid while
// that scene lives and are cleared when the holder layer of that scene goes away.

#include "engine/scene/Layer.h"

namespace engine {
class Scene;
}

class CMainMenu : public engine::Layer {
public:
    static constexpr const char* kMainFile = "1.ccbi";
    static constexpr const char* kLevelFile = "2.ccbi";
    static constexpr const char* kShopFile = "5.ccbi";
    static constexpr const char* kMainLoader = "ccbLayer";
    static constexpr const char* kLevelLoader = "ccbLevelMenu";
    static constexpr const char* kShopLoader = "ccbShopMenu";

    // m_iStatus values.
    static constexpr int kStatusLoading = -1;
    static constexpr int kStatusWorldMap = 0;
    static constexpr int kStatusStageSelect = 2;

    CMainMenu();
    ~CMainMenu() override;

    // A new scene with the front-end loading layer; the caller passes it to GameApp::ChangeScene.
    static engine::Scene* StartMenu(int stage, int difficulty, bool toShop);
    // A new scene with the level loading layer.
    static engine::Scene* StartGame(int stage, int difficulty);
    // Builds the holder layer and the three front-end nodes into `scene`.
    static void AllAdd(engine::Scene* scene);

    // Each builds its node from its scene file on the first call and returns the same node later.
    static engine::Node* CreateMenuMain();
    static engine::Node* CreateMenuLevel();
    static engine::Node* CreateMenuShop();
    static engine::Node* GetMenuMain() { return m_pNodeMain; }
    static engine::Node* GetMenuLevel() { return m_pNodeLevel; }
    static engine::Node* GetMenuShop() { return m_pNodeShop; }

    static int GetStatus() { return m_iStatus; }
    static void SetStatus(int status) { m_iStatus = status; }
    static int GetDifficult() { return m_iDifficult; }
    static void SetDifficult(int difficulty) { m_iDifficult = difficulty; }

    // The world map and the shop call this once each when they are destroyed; the second call
    // drops every armature, texture and sprite frame the front-end loaded (unless the host
    // keeps the caches: GameApp::SetCacheBudget).
    static void ReleaseArmatureData();

    void keyBackClicked() override;

    static engine::Scene* m_pScene;
    static engine::Node* m_pNodeMain;   // world map, "1.ccbi"
    static engine::Node* m_pNodeLevel;  // stage select, "2.ccbi"
    static engine::Node* m_pNodeShop;   // weapon shop, "5.ccbi"
    static int m_iStatus;
    static int m_iDifficult;
    static bool m_bShop;
    static int m_iArmatureDigit;

private:
    static engine::Node* CreateMenu(engine::Node*& node, const char* file, const char* loader);

    static CMainMenu* s_pHolder;  // the holder layer of the current front-end scene
};
