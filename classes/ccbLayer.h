#pragma once
// The world map, scene file "1.ccbi" (loader name "ccbLayer"): the chapter chooser of the front
// end. Six chapter cards turn on an arc (drag, snap, tap the centred card to open its stage
// select); beside them the hidden-level sign of the centred chapter, the shop, the share panel
// and the switch to the boss challenge mode, which shows the six bosses one at a time.
//
// Cards 0..4 are the chapters of levels 6c..6c+5, card 5 the single special level 30 (open only
// for hero type 1). Card i sits at x = (i - m_iChapter) * 400 + m_fOffset; at rest m_fOffset is
// 400. FixLocation runs every tick (0.01 s) and snaps a released drag: one of more than 50
// points turns the carousel by one card, anything shorter slides back.
//
// The map is also the front end's keyboard target (engine::FocusKeyTaker): left and right turn
// the carousel (or change the boss), press opens the centred chapter (or fights the boss); up
// and down reach the buttons.
//
// Nodes the file tags: 1 the boss challenge's enter button and mark, 4 the name plate, 8 the
// backdrop holder, 50 the bottom bar's menu. Tags the map adds are listed below.
//
// The map lives in the front-end scene (CMainMenu holds it); s_pccbLayer is the live instance,
// cleared when it goes.

#include <array>
#include <string>

#include "classes/FrontEndViews.h"
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/scene/Layer.h"
#include "engine/scenefile/SceneFileOwner.h"
#include "engine/scenefile/TimelinePlayer.h"
#include "engine/ui/MenuFocus.h"

namespace engine {
class Armature;
class Sprite;
}  // namespace engine

class ccbLayer : public engine::Layer,
                 public CWorldMapView,
                 public engine::SelectorResolver,
                 public engine::NodeLoadedListener,
                 public engine::FocusKeyTaker {
public:
    static constexpr const char* kFile = "1.ccbi";
    static constexpr const char* kLoaderName = "ccbLayer";
    static constexpr const char* kMusic = "MS/Music/mainmenu/LevelChose.mp3";

    static constexpr int kChapterCount = 6;
    static constexpr int kBossCount = 6;
    static constexpr int kSpecialLevel = 30;
    static constexpr int kSpecialHero = 1;  // the hero type card 5 belongs to
    static constexpr int kHiddenLevelBase = 49;
    static constexpr int kBossLevelBase = 55;
    static constexpr int kHiddenLevelStars = 15;  // chapter stars that open the hidden level
    static constexpr int kGuideMarker = 4;        // s_FirstLogin of the tutorial stage

    // Carousel geometry and motion (design points, per tick).
    static constexpr float kRestX = 400.0f;
    static constexpr float kCardSpacing = 400.0f;
    static constexpr float kSnapStep = 8.0f;
    static constexpr float kLandDistance = 10.0f;
    static constexpr float kNameDistance = 20.0f;
    static constexpr float kTurnDistance = 50.0f;  // a drag must be longer to turn a card
    static constexpr float kTapSlop = 10.0f;
    static constexpr float kTapHalfWidth = 80.0f;  // the tap box of 160 x 140 round the centre
    static constexpr float kTapHalfHeight = 70.0f;
    static constexpr float kBossTouchRadius = 150.0f;
    static constexpr int kOpenTicks = 100;
    static constexpr int kEffectEndTick = 32;

    // Root children the file tags.
    static constexpr int kBossTag = 1;
    static constexpr int kPlateTag = 4;
    static constexpr int kBackdropTag = 8;
    static constexpr int kBarMenuTag = 50;
    // Tags the map adds.
    static constexpr int kParticleTag = 100;
    static constexpr int kStarsTag = 100;  // on a card: its star count
    static constexpr int kOutOfTag = 101;  // the "15"
    static constexpr int kSlashTag = 102;
    static constexpr int kBadgeTag = 103;
    static constexpr int kHintTag = 101;  // "tu/xing.png" on the map
    static constexpr int kEffectTag = 268;
    static constexpr int kBackdropBaseTag = 280;
    static constexpr int kFingerTag = 493;
    static constexpr int kShareDimTag = 687;
    static constexpr int kSharePanelTag = 688;
    static constexpr int kOverlayTag = 4;   // a scene child that blocks the carousel
    static constexpr int kShareTarget = 6;  // shares the panel offers, one step each

    // Card geometry, for a card at x: hidden outside -300..1100; y 168 + 72 sqrt(1 - a^2),
    // scale 1 - |a| / 2, grey v = 255 (1 - |a|), with a = (400 - x) / 500.
    struct CardPlace {
        bool visible;
        float y;
        float scale;
        int grey;
    };
    static CardPlace PlaceFor(float x);
    // The backdrop's opacity for an offset: 255 (1 - 2 |400 - offset| / 500), 0 below 10.
    static int BackdropOpacity(float offset);
    // The drag direction of a released touch: +1 the start lies more than 50 left of the last
    // point (dragged right), -1 more than 50 right (dragged left), 0 otherwise.
    static int DragDirection(float startX, float lastX);
    // Stars of chapter c over levels first..first+count-1 of the profile.
    static int ChapterStars(int chapter, int count);
    static bool ChapterOpen(int chapter);
    // Where the "/" and the "15" go after a star count: h = 12, 24 or 0.
    static float StarCountShift(int stars);

    static ccbLayer* create();
    ccbLayer();
    ~ccbLayer() override;

    engine::MenuHandler resolveMenuSelector(const std::string& name) override;
    engine::TimelineCallback resolveTimelineCallback(const std::string& name) override;
    void onNodeLoaded(engine::Node* node) override;
    void onEnter() override;

    // CWorldMapView
    void PlayTimeline(const char* name) override;
    void SetSelectedStage(int stage) override;
    void EnableStageSprites() override { SetSpriteDisable(true); }
    void BottomBarIn() override { ButtonBack(); }
    void BottomBarBack() override;
    void BottomBarMoveAndStepBack() override;
    void OnReturn() override;

    bool takeFocusKey(engine::FocusKey key) override;

    // Ticks.
    void FixLocation(float dt);
    void ObjectShow();

    // Touches (window points).
    void onTouchesBegan(const engine::TouchList& touches) override;
    void onTouchesMoved(const engine::TouchList& touches) override;
    void onTouchesEnded(const engine::TouchList& touches) override;
    void onTouchesCancelled(const engine::TouchList& touches) override;

    // Buttons.
    void OnShop();
    void ChangeShowModeStart();
    void ChangeShowMode(engine::Node* node);
    void Left();
    void Right();
    void BossEnter();
    void HideLevel();
    // Turns the carousel by one card as a long drag would (the keyboard's left and right).
    void Turn(int direction);
    // A tap on the centred card, wherever it came from.
    void OpenCentred();

    // Timeline helpers of the other front-end screens.
    void AllMove();
    void AllMoveWithBottom();
    void AllBack();
    void AllBackWithBottom();
    void BottomMove();
    void BottomBack();
    void ButtonMove();
    void ButtonBack();
    void Back();
    void SetTouch(engine::Node* node = nullptr);
    void SetDistouch(engine::Node* node = nullptr);
    void Effect(engine::Node* node = nullptr);
    // Shows (true) or hides the cards and their frames.
    void SetSpriteDisable(bool show);

    // The tutorial pointer on the front-end scene at design point (x, y).
    void GuideFingerCreate(float x, float y);
    void GuideFingerClear();

    // The share panel.
    void ShareShow();
    void Share1() { ShareChannel(0); }
    void Share2() { ShareChannel(1); }
    void Share3() { ShareChannel(2); }
    void ShareDisappear();
    void ShareOK();
    void ShareCancle();
    bool IsShareShowing() const;

    int GetLevel() const { return m_iChapter; }
    engine::TimelinePlayer* GetAnimationManager() const { return m_pAnimationManager.get(); }
    // A card (0..5) and its frame; null before building.
    engine::Sprite* Card(int chapter) const { return m_pCards[chapter]; }
    engine::Sprite* Frame(int chapter) const { return m_pFrames[chapter]; }
    engine::Node* Sign() const { return m_pSign; }
    engine::Armature* BossArmature(int boss) const { return m_pBosses[boss]; }

    static ccbLayer* s_pccbLayer;

    int m_iChapter = 0;
    float m_fOffset = kRestX;
    engine::Point m_ptTouch;
    engine::Point m_ptTouchStart;
    int m_iTouchId = 0;  // the tracked finger id, 0 none
    int m_iOpenTick = 0;
    int m_iEffectTick = 0;
    int m_iEffectWait = 200;
    int m_iChapterStars = 0;
    bool m_bBossMode = false;
    int m_iBoss = 0;
    bool m_bLeaving = false;
    bool m_bShopGoing = false;
    bool m_bStageOpen = false;
    bool m_bModeChanging = false;
    bool m_bSharePending = false;
    bool m_bFingerShown = false;

private:
    void Build();
    void BuildCards();
    void BuildBoss();
    void PlaceCards();
    void SetPosition(int chapter, float x);
    void ShowBackdrop(int chapter);
    void HideNames();
    void ShowBoss(int boss, bool show);
    void HideAll();
    void RemoveEffect();
    void GoToShop();
    void StartLevel(int level, int difficulty);
    void ShareChannel(int channel);
    bool InTutorial() const;
    bool AtRest() const { return m_fOffset == kRestX; }
    engine::Point ToDesign(engine::Point window) const;
    void Play(const char* timeline);

    engine::RefPtr<engine::TimelinePlayer> m_pAnimationManager;
    bool m_bBuilt = false;
    // Nodes of the map's own tree: valid while the map lives.
    std::array<engine::Sprite*, kChapterCount> m_pCards{};
    std::array<engine::Sprite*, kChapterCount> m_pFrames{};
    std::array<engine::Sprite*, kChapterCount> m_pNames{};
    std::array<engine::Sprite*, kBossCount> m_pBossNames{};
    std::array<engine::Sprite*, kBossCount> m_pBossClose{};
    std::array<engine::Sprite*, kBossCount> m_pBossInfo{};
    std::array<engine::Armature*, kBossCount> m_pBosses{};
    std::array<engine::Armature*, 3> m_pBoss2Parts{};
    engine::Sprite* m_pMovingName = nullptr;
    engine::Sprite* m_pMovingDots = nullptr;
    engine::Node* m_pSign = nullptr;
    engine::Node* m_pLeftArrow = nullptr;  // the arrows' menu items
    engine::Node* m_pRightArrow = nullptr;
    engine::Node* m_pArrows = nullptr;  // their menu
};
