#pragma once
// The weapon shop, scene file "5.ccbi": six list pages of the 18 catalogue entries (page 0 the
// weekly offer), a detail panel for buying, equipping and upgrading weapons and buying
// ammunition, heal boxes and grenades, the money and medal displays, the equip bar, the guided
// first visit, and beside the panel the firing range, where a preview hero poses with the weapon
// on show and fires a gun for three seconds.
//
// Built once per front-end scene (CMainMenu::CreateMenuShop) and kept: hidden and inactive
// between visits; Appear opens it. The shop and the range tick on one timer every 0.02 s.
//
// Every purchase, upgrade and equip is written to the store (each write flushed) before the
// panel shows its result, so a purchase shown as bought survives the process ending at once.
//
// Ownership: the nodes belong to the file's tree; the range's records are owned by m_vAttack
// and their sprites by the preview node (tag 207), removed by whoever drops the record.

#include <memory>
#include <string>
#include <vector>

#include "classes/AttackingObject.h"
#include "classes/FrontEndViews.h"
#include "engine/armature/Armature.h"
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/scene/Layer.h"
#include "engine/scenefile/NodeLoader.h"
#include "engine/scenefile/SceneFileOwner.h"
#include "engine/scenefile/TimelinePlayer.h"

namespace engine {
class DigitLabel;
class MenuItemImage;
class Sprite;
}  // namespace engine

class ccbShopMenu : public engine::Layer,
                    public CShopView,
                    public engine::SelectorResolver,
                    public engine::NodeLoadedListener {
public:
    static constexpr const char* kFile = "5.ccbi";
    static constexpr const char* kLoaderName = "ccbShopMenu";
    static constexpr float kTickSeconds = 0.02f;
    static constexpr int kPages = 6;
    static constexpr int kOfferStock = 200;
    static constexpr int kDemoShotTicks = 150;  // three seconds of fire on the range

    // Scene-file tags.
    static constexpr int kTagListLayer = 204;
    static constexpr int kTagMoneyBox = 205;
    static constexpr int kTagMedalBox = 206;
    static constexpr int kTagPreview = 207;
    static constexpr int kTagEquipBar = 211;
    static constexpr int kTagListFrame = 400;
    static constexpr int kTagDetail = 401;

    static ccbShopMenu* create();
    static void RegisterLoader();
    ccbShopMenu();
    ~ccbShopMenu() override;

    // Scene-file binding.
    engine::MenuHandler resolveMenuSelector(const std::string& name) override;
    engine::TimelineCallback resolveTimelineCallback(const std::string& name) override;
    void onNodeLoaded(engine::Node* node) override;

    // CShopView.
    void PlayTimeline(const char* name) override;
    void Appear() override;
    bool IsPanelShowing() const override { return m_iDetail > 0; }
    void OnPanelBack() override { OnShopBack(nullptr); }
    void OnReturn() override;

    // Buttons.
    void OnShopBack(engine::Node* sender);
    void OnWeaponOnOff(engine::Node* sender);
    void OnBuy(engine::Node* sender);
    void OnEquip(engine::Node* sender);
    void OnUpgrade(engine::Node* sender);
    void Buy1(engine::Node* sender);
    void Buy2(engine::Node* sender);
    void Buy3(engine::Node* sender);
    void OnSaleBuy(engine::Node* sender);
    // Buys `packs` packs of the shown gun's ammunition; false when nothing was bought.
    bool Buy(int packs);

    // Fills the detail panel for catalogue id `index` (a list position when `direct` is 0);
    // false for another hero's weapon.
    bool SetWeaponShow(int index, int direct);
    void ChangeShow();
    void VisibleSet();
    void MoneyShow();
    void OnSaleInit();
    void OnSaleMin(int k);
    static int Week(int day);
    static bool WeaponOnSell(int id);
    // The equipped set fitted to the hero type (when the file loads).
    static void FitEquippedSet();
    void Timer(float dt);

    // Touches (the first touch of each event).
    void onTouchesBegan(const engine::TouchList& touches) override;
    void onTouchesEnded(const engine::TouchList& touches) override;
    // The touch rules by their start point: a page turn (+1 left swipe, -1 right swipe; false
    // when the guide refuses it), a tap on the list (true when it ends the touch), the equip bar.
    bool TurnPage(int direction);
    bool TapAt(engine::Point start);
    void EquipBarAt(engine::Point start);

    // Guide.
    void GuideCheck();
    void GuideTalk(int talk, int low);
    void GuideTalkNext(float dt);
    void GuideFingerCreate(int x, int y);
    void GuideFingerMove();
    void GuideFingerClear();

    // Firing range.
    void RunAction(int action, int frames, int loop);
    void SpriteWeaponChange(int id);
    void CreateAttack();
    void AttackRun();
    void AttackCheck();
    void BulletAimMonster(engine::Node* fragment);
    void ClearRange();

    static ccbShopMenu* s_pccbShopMenu;

    // ---- screen state ----------------------------------------------------------------------
    engine::RefPtr<engine::TimelinePlayer> m_pAnimationManager;
    engine::Node* m_pRoot = nullptr;
    int m_iPage = 0;
    int m_iShowId = 0;
    int m_iDetail = 0;
    bool m_bWeaponView = true;
    bool m_bSwingDemo = false;
    bool m_bEquipping = false;
    bool m_bLeaving = false;
    bool m_bActive = false;
    bool m_bGuideDone = true;
    int m_iGuideStep = 0;
    int m_iGuideTalk = 0;
    int m_iGuideDelay = 10;
    int m_iGuideBuys = 0;
    int m_iTick = 0;
    engine::Point m_ptTouchStart{-1.0f, -1.0f};
    bool m_bChangeReady = true;
    int m_iChangeId = 0;
    engine::Node* m_pMoneyBox = nullptr;
    engine::Node* m_pMedalBox = nullptr;
    engine::Node* m_pPageLayer = nullptr;
    engine::Node* m_pEquipBar = nullptr;
    engine::Node* m_pDetail = nullptr;
    engine::Sprite* m_pOnSalePanel = nullptr;
    engine::Sprite* m_aCell[18] = {};

    // ---- firing range ----------------------------------------------------------------------
    engine::RefPtr<engine::Armature> m_pArmature;
    engine::RefPtr<engine::Armature> m_pFire;
    int m_iAction = 0;
    int m_iSwingTick = 0;
    int m_iPose = 0;
    int m_iShots = 0;
    int m_iShotDelay = 0;
    std::vector<std::unique_ptr<AttackingObject>> m_vAttack;
    engine::Node* m_pFlame = nullptr;
    AttackingObject* m_pFlameAttack = nullptr;

private:
    struct DetailNodes;
    void BuildCells();
    void BuildDetail();
    void BuildPreview();
    void RenewCell(int id);
    void EquipDone();
    void StanceStep();
    void PlainAction(int action);
    void BuildFocusItems();
    // The focus items follow the list: the cells and arrows of the page while no detail is open.
    void FocusItemsShow();
    bool GuideRuns() const { return !m_bGuideDone; }
    engine::Node* Preview() const;
    engine::Sprite* AddShot(AttackingObject* shot, const std::string& picture, int depth);

    engine::Sprite* m_pBackground = nullptr;
    engine::Node* m_pDots[kPages][2] = {};
    std::unique_ptr<DetailNodes> m_pNodes;
    int m_iBulletShown = -1;  // the gun whose bullet picture the panel shows
    bool m_bFingerDown = false;
    float m_fTickClock = 0.0f;  // seconds not yet ticked
    engine::MenuItemImage* m_aFocusCell[4] = {};
    engine::MenuItemImage* m_pFocusOffer = nullptr;
    engine::MenuItemImage* m_pArrows[2] = {};
};

class ccbShopMenuLoader : public engine::NodeLoader {
public:
    engine::Node* createNode() override { return ccbShopMenu::create(); }
};
