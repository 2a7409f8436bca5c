#pragma once
// The daily login wheel, scene file "22.ccbi" (loader name "ccbLoginEDLayer"), a panel of the
// main menu. Ten prize cells are drawn for the day from the prize catalogue; a strip of prize
// pictures runs past a selection frame and stops with the winner under it, which is granted and
// shown in the prize pop-up. The first spin of a day is free, later ones cost kSpinPrice. The
// panel also shows the consecutive-login counter and the third-day gift.
//
// Nodes the file tags: 101 the strip's node (at the screen origin: the strip's clipping layer
// works in screen points), 102 the cells, 103 the login counter. Buttons: "On1" spin, "On2" back.
//
// The strip steps on a timer of 0.01 s, which the engine fires at most once a frame: a step is a
// frame, so a spin lasts about two seconds and the pop-up follows 0.8 s after the stop.

#include <array>
#include <functional>

#include "classes/WheelPrize.h"
#include "engine/core/Ref.h"
#include "engine/scene/Layer.h"
#include "engine/scenefile/SceneFileOwner.h"
#include "engine/scenefile/TimelinePlayer.h"

namespace engine {
class Sprite;
class TextLabel;
}  // namespace engine
namespace common {
class CSizeLayer;
}
class ccbGetPrizeLayer;

class ccbLoginEDLayer : public engine::Layer,
                        public engine::SelectorResolver,
                        public engine::NodeLoadedListener {
public:
    static constexpr const char* kFile = "22.ccbi";
    static constexpr const char* kLoaderName = "ccbLoginEDLayer";
    static constexpr int kCells = 10;
    static constexpr int kCellTiers[kCells] = {0, 0, 0, 1, 1, 2, 3, 4, 6, 5};
    static constexpr int kSpinPrice = 500;
    static constexpr int kSpeed = 30;
    static constexpr int kOffsetLimit = 190;
    static constexpr int kTickCap = 120;     // the count stops here while the strip runs
    static constexpr int kWinnerTick = 113;  // from here on the winner may enter
    static constexpr int kGrantTick = 120;   // stopped: the prize is granted
    static constexpr int kPopUpTick = 169;   // stopped: the pop-up shows it
    static constexpr float kStripDelay = 1.5f;
    static constexpr float kStepSeconds = 0.01f;
    // Tags.
    static constexpr int kStripNodeTag = 101;
    static constexpr int kCellsNodeTag = 102;
    static constexpr int kCounterNodeTag = 103;
    static constexpr int kBackdropTag = 14;
    static constexpr int kCellTag = 10;  // + cell
    static constexpr int kPriceTag = 30;
    static constexpr int kStripTag = 40;  // + strip position
    static constexpr int kGuideHintTag = 493;
    static constexpr int kBurstTag = 50;
    static constexpr int kMoneyTag = 31;
    static constexpr int kCounterHolderTag = 7;

    // Reads "22.ccbi"; the wheel starts hidden.
    static ccbLoginEDLayer* Create();
    static ccbLoginEDLayer* create();
    ccbLoginEDLayer();
    ~ccbLoginEDLayer() override;

    engine::MenuHandler resolveMenuSelector(const std::string& name) override;
    engine::TimelineCallback resolveTimelineCallback(const std::string& name) override;
    void onNodeLoaded(engine::Node* node) override;
    void setAnimationManager(engine::TimelinePlayer* player);

    // Sets up the day's cells: drawn anew when s_PrizeSave[0] is negative, else those stored.
    void initPrize();
    // Shows the panel with its cells, price and strip.
    void Appear();
    void OnStart(engine::Node* sender);  // spin
    void OnBack(engine::Node* sender);   // close
    // The winning cell (sets m_iResult, m_bDecided and m_iAfterDecide).
    int RandomResult();
    // Grants the prize of the winning cell and saves it.
    void GetPrize();

    // Called when the wheel has closed (by its back button or after a spin outside the guide):
    // the menu clears its panel flags.
    void SetOnClosed(std::function<void()> closed) { m_onClosed = std::move(closed); }

    // State, by the names the game's rules use.
    std::array<int, kCells> m_aCell{};  // catalogue index in each cell
    std::array<int, 3> m_aStripCell{};  // cell shown left, middle, right
    int m_iOffset = 0;
    int m_iSpeed = kSpeed;
    int m_iTick = 0;
    int m_iResult = 5;
    bool m_bDecided = false;
    int m_iAfterDecide = 0;
    bool m_bBusy = false;
    bool m_bSpinning = false;  // the strip runs
    bool m_bStopped = false;   // the strip has stopped, the prize goes through its steps
    bool m_bGranted = false;
    bool m_bShown = false;
    int m_iSpins = 0;       // spins started since the panel was built
    int m_iLastPrize = -1;  // catalogue index of the last prize granted

    ccbGetPrizeLayer* GetPrizeLayer() const { return m_pPrize; }
    const WheelPrizeRecord& CellPrize(int cell) const;

    static ccbLoginEDLayer* s_pccbLoginEDLayer;

private:
    void BuildStrip();
    void BuildCounter();
    void ShowPrice();
    void ShowMoney();
    void StartStrip();
    void Step(float dt);
    void StepStopped();
    void PlaceStrip();
    void SetStripPicture(int position, int cell);
    int DrawEnteringCell();
    void Play(const char* timeline);
    void Closed();

    engine::RefPtr<engine::TimelinePlayer> m_pAnimationManager;
    engine::Node* m_pStripNode = nullptr;
    engine::Node* m_pCellsNode = nullptr;
    engine::Node* m_pCounterNode = nullptr;
    common::CSizeLayer* m_pClip = nullptr;
    engine::Sprite* m_pLights[2] = {};
    engine::Sprite* m_pStrip[3] = {};
    ccbGetPrizeLayer* m_pPrize = nullptr;
    std::function<void()> m_onClosed;
};
