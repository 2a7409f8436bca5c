#pragma once
// What the front-end holder (CMainMenu), its loading screens and the back key ask of the screens
// they put together. The world map (ccbLayer), the stage select (ccbLevelMenu), the shop
// (ccbShopMenu) and the level controller (CGameControler) implement these; the holder and the
// loading layers reach them only through here, and skip a node that does not implement its view.

namespace engine {
class Scene;
}

// A screen built from a scene file, which keeps that file's timeline player.
class CScreenView {
public:
    virtual ~CScreenView() = default;
    virtual void PlayTimeline(const char* name) = 0;
};

class CWorldMapView : public CScreenView {
public:
    // The centred chapter card, and the stage sprites shown again after it changed.
    virtual void SetSelectedStage(int stage) = 0;
    virtual void EnableStageSprites() = 0;
    // The bottom bar comes in while the loading screen still covers the map.
    virtual void BottomBarIn() = 0;
    // Loading done, map in front: the bar comes back with the map.
    virtual void BottomBarBack() = 0;
    // Loading done, stage select in front: the bar moves out and the map steps back.
    virtual void BottomBarMoveAndStepBack() = 0;
    // The return button, also reached by the back key.
    virtual void OnReturn() = 0;
};

class CStageSelectView : public CScreenView {
public:
    virtual void Appear() = 0;
    // Closes it back onto the map (the map's return button), or on the way to the shop.
    virtual void Return() {}
    virtual void ShopReturn() {}
};

class CShopView : public CScreenView {
public:
    virtual void Appear() = 0;
    // A detail panel is open over the list.
    virtual bool IsPanelShowing() const = 0;
    virtual void OnPanelBack() = 0;
    virtual void OnReturn() = 0;
};

// The level controller as the level loading screen drives it.
class CLevelView {
public:
    virtual ~CLevelView() = default;
    virtual void GameLoadingSecond() = 0;
    virtual void PlaneFly() = 0;
    virtual void GameStart() = 0;
};
