#pragma once
// The reward panel, scene file "25.ccbi", shown over the result when a level ends: quick
// purchases with the money of the profile (a heal box, a pack of the gun's ammunition, a
// grenade), one special offer (the money-doubling membership until it is held, then the next
// weapon the hero can use, then a prize draw for 30 medals), a close button that slides it away
// ("On5") and the ways out ("On6".."On10", forwarded to the button bar).
//
// The level controller creates it at the end (tag 56, depth 25), hidden; Appear1 or Appear2
// shows it. Its children by tag: 1 the offer, 2 heal boxes, 3 ammunition, 4 grenades, 5 the
// offer's buy button, 7 the achievement reward button (found below the root, as they slide in
// one box). The prize pop-up "23.ccbi" is its child.

#include "engine/core/Ref.h"
#include "engine/scene/Layer.h"
#include "engine/scenefile/SceneFileOwner.h"
#include "engine/scenefile/TimelinePlayer.h"

class CGameControler;
class ccbGetPrizeLayer;

class ccbGetItemLayer : public engine::Layer,
                        public engine::SelectorResolver,
                        public engine::NodeLoadedListener {
public:
    static constexpr const char* kFile = "25.ccbi";
    static constexpr const char* kLoaderName = "ccbGetItemLayer";
    static constexpr int kOfferTag = 1;
    static constexpr int kHealTag = 2;
    static constexpr int kAmmoTag = 3;
    static constexpr int kGrenadeTag = 4;
    static constexpr int kOfferButtonTag = 5;
    static constexpr int kAchieveTag = 7;
    static constexpr int kAchieveButtonTag = 71;  // the board button in child 7
    static constexpr int kDimTag = 10;
    static constexpr int kCountTag = 888;
    static constexpr int kPriceTag = 889;
    static constexpr int kHealBoxPrice = 300;
    static constexpr int kGrenadePrice = 260;
    static constexpr int kDrawMedals = 30;
    static constexpr int kMaxHealBoxes = 3;
    static constexpr int kMaxGrenades = 10;
    static constexpr int kMaxMedals = 99999;
    // m_iOfferKind values.
    static constexpr int kOfferMembership = 0;
    static constexpr int kOfferWeapon = 1;

    static ccbGetItemLayer* Create(CGameControler* game);
    static ccbGetItemLayer* create();
    ccbGetItemLayer();
    ~ccbGetItemLayer() override;

    engine::MenuHandler resolveMenuSelector(const std::string& name) override;
    void onNodeLoaded(engine::Node* node) override;
    void setAnimationManager(engine::TimelinePlayer* player, CGameControler* game);

    // After a win (a = 1): the membership offer, or Appear2 once it is held.
    void Appear1(int a);
    // The next weapon, or the prize draw when every usable weapon is owned.
    void Appear2(int a);
    void InitBtn(int a);
    void StartBtn();
    // Every 0.02 s after a draw: the prize is granted once the pop-up has closed.
    void GetPrizeCheck(float dt);

    void OnBuy1(engine::Node* sender);
    void OnBuy2(engine::Node* sender);
    void OnBuy3(engine::Node* sender);
    void OnBuy4(engine::Node* sender);
    void DisAppear(engine::Node* sender);
    void OnShop(engine::Node* sender);
    void OnContinue(engine::Node* sender);
    void OnReturn(engine::Node* sender);
    void OnReplay(engine::Node* sender);
    void OnRechoseHero(engine::Node* sender);
    void OnGetAchieve(engine::Node* sender);
    static void AchieveShine(engine::Node* node);

    // The weapon Appear2 offers for `heroType` with `owned` (weapon ids), 0 when there is none:
    // the lowest unowned usable weapon above the best owned one.
    static int NextWeaponOffer(int heroType, const int* owned);
    // The draw's prize for n = 1..50: (n - 1) mod 24.
    static int PrizeForDraw(int n);
    // What the offered weapon costs now (a fifth off on today's sale weapon).
    static int OfferPrice(int weapon);

    bool IsOpen() const { return m_bOpen; }
    int GetOffer() const { return m_iOffer; }
    int GetOfferKind() const { return m_iOfferKind; }
    int GetPrize() const { return m_iPrize; }
    ccbGetPrizeLayer* GetPrizeLayer() const { return m_pPrizeLayer; }
    engine::TimelinePlayer* GetAnimationManager() const { return m_pAnimationManager.get(); }

    static ccbGetItemLayer* s_pccbGetItemLayer;

private:
    void AddAchieveButton();
    // The panel's node with `tag` (the panel's parts sit in its sliding box).
    engine::Node* Part(int tag) const;
    // Purchases need the panel open, the bar not leaving and the pop-up closed.
    bool CanBuy() const;
    void ShowCount(int holderTag, int labelTag, int value, engine::Point at, float scale);
    void RefreshAmmunition();
    void Pulse(int holderTag, int labelTag);
    void ShowWeaponOffer(int weapon);

    engine::RefPtr<engine::TimelinePlayer> m_pAnimationManager;
    CGameControler* m_pGame = nullptr;  // the level; it owns this panel
    ccbGetPrizeLayer* m_pPrizeLayer = nullptr;
    bool m_bOpen = false;
    bool m_bPrizePending = false;  // a drawn prize waits for the pop-up to close
    int m_iOffer = 0;
    int m_iOfferKind = kOfferMembership;
    int m_iPrize = 0;
};
