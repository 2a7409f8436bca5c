/*
 * Runs the weapon shop screen: the offer on page 0, then weapons four to a page, a detail panel to
 * buy, equip and upgrade, a guided first visit and a small range where a preview hero tries the
 * weapon. onNodeLoaded builds the lasting nodes hidden; later calls show, hide and relabel them.
 * Touches and focus items go through TapAt, TurnPage and EquipBarAt to SetWeaponShow, which
 * refreshes panel and hero together. Purses, ownership, levels and bullets are GameApp statics,
 * saved by the handlers that change them. Timer drives range, guide and poses, but works only
 * while m_bActive is set by Appear and not yet cleared by OnReturn.
 */
#include "classes/ccbShopMenu.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "classes/CFirstLogin.h"
#include "classes/CMainMenu.h"
#include "classes/GameApp.h"
#include "classes/LevelScreens.h"
#include "classes/ScreenFiles.h"
#include "classes/WeaponTable.h"
#include "classes/common.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/DigitLabel.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/ParticleSystem.h"

ccbShopMenu* ccbShopMenu::s_pccbShopMenu = nullptr;

namespace {

namespace wc = WeaponCatalogue;

// Tag of the number label inside a holder. SetDigits and MoneyShow find the label by this tag, so
// a holder built without it is skipped instead of updated.
constexpr int kLabelTag = 888;
constexpr int kOwnedTag = 797;
constexpr int kPriceTag = 798;
constexpr int kPowerTag = 799;
// Used under two different parents: the shine on the offered weapon's cell and the offer mark in
// the detail panel. Lookups go through the parent, so the two do not clash.
constexpr int kOfferAnimTag = 625;
constexpr int kOfferBuyTag = 801;
constexpr int kOfferGlowTag = 802;
constexpr int kOfferOwnedTag = 803;
constexpr int kOfferLimitedTag = 811;
constexpr int kOfferBackTag = 812;
constexpr int kOfferStockTag = 887;
constexpr int kOfferFullTag = 891;
constexpr int kOfferPriceTag = 892;
constexpr int kNoticeTag = 101;
constexpr int kCountTag = 796;
// The three bases are 25 apart and a weapon id is added to each, so id 17 gives 692, 717 and 742.
// The ranges stay apart only while ids are below 25.
constexpr int kPictureTagBase = 675;
constexpr int kNameTagBase = 700;
constexpr int kEquipPictureBase = 725;
// Indexed by page, with page 0 first. The tags are not consecutive, so a page's dot can't be
// computed from its number.
constexpr int kDotTags[ccbShopMenu::kPages] = {200, 201, 202, 203, 199, 1};
// The tags GuideFingerClear removes. A new kind of guide node needs its tag in this list, or it
// stays on the screen when a step is finished.
constexpr int kGuideTags[] = {490, 491, 492, 493, 494};

constexpr int kGlyphW = 19;
constexpr int kGlyphH = 24;
constexpr float kFrameDelay = 0.1f;
// 0.4 s is 20 shop ticks. TurnPage sets m_iTick to 0 and the input checks want more than 19, so
// the list takes input again just as the turn ends.
constexpr float kPageTurnSeconds = 0.4f;
constexpr float kEquipSeconds = 0.8f;
constexpr float kEquipRestSeconds = 0.5f;
constexpr float kReturnSeconds = 1.0f;

// The four cell places of a page (list layer) and their tap centres (screen).
constexpr engine::Point kCellPlaces[4] = {{140, 212}, {380, 212}, {140, 84}, {380, 84}};
constexpr engine::Point kTapPlaces[4] = {{200, 359}, {440, 359}, {200, 229}, {440, 229}};

// Range.
constexpr float kHeroX = 159.0f;
constexpr float kHeroY = 28.0f;
constexpr engine::Point kHero2Muzzle{121.0f, 88.0f};
constexpr engine::Point kHero2Flame{121.0f, 60.0f};
constexpr int kShotDepth = 3;
// Number of calls RunAction lets pass before it plays a swing. Setting m_iSwingTick to this value
// beforehand makes the next swing start at once.
constexpr int kSwingWait = 35;
constexpr int kFireFrames = 11;
constexpr float kShotSpeed = 10.0f;
// Life values and delays of the range count shop ticks of 0.02 s, not seconds or frames: a flame
// life of 10 is 0.2 s.
constexpr int kShotTime = 10;
constexpr int kShotLife = 20;
constexpr int kFlameLife = 10;
// In radians; this is 20 degrees, the angle of the fan gun's outer shots above and below the
// middle one.
constexpr float kFanAngle = 0.34906584f;
// Left limit of the range in preview coordinates. Hero 2's shots start at x 121 and move 10 a
// tick: after 14 ticks they are at -19 and stay, after 15 at -29 and are taken out.
constexpr float kOffRange = -20.0f;

engine::DigitLabel* Digits(int value, const char* atlas) {
    return engine::DigitLabel::create(std::to_string(value), atlas, kGlyphW, kGlyphH, '0');
}

// Accepts a null holder and a holder without a digit label; both leave the screen as it is. A null
// result of getChildByTag passes through dynamic_cast as null.
void SetDigits(engine::Node* holder, int value) {
    if (holder == nullptr)
        return;
    if (auto* label = dynamic_cast<engine::DigitLabel*>(holder->getChildByTag(kLabelTag)))
        label->setString(std::to_string(value));
}

// The null check lets callers pass the result of a tag lookup or an unbuilt panel node directly,
// which much of this screen does.
void Show(engine::Node* node, bool shown) {
    if (node != nullptr)
        node->setVisible(shown);
}

// With a null parent the sprite is still created and returned, so a caller may go on setting it
// up. Without a parent nothing here keeps it alive beyond the engine's own autorelease.
engine::Sprite* At(engine::Node* parent, const std::string& picture, engine::Point at, int z = 0,
                   int tag = -1) {
    engine::Sprite* sprite = engine::Sprite::create(picture);
    sprite->setPosition(at);
    if (parent != nullptr)
        parent->addChild(sprite, z, tag);
    return sprite;
}

// A plate with its number label (tag 888).
engine::Sprite* Plate(engine::Node* parent, const char* picture, engine::Point at,
                      const char* atlas, engine::Point labelAt, float scale) {
    // The plate sits at depth 1 and its label starts at 0; the real figure comes later through
    // SetDigits. The label is anchored at its lower left corner, so longer numbers grow to the
    // right and labelAt stays their start.
    engine::Sprite* plate = At(parent, picture, at, 1);
    engine::DigitLabel* label = Digits(0, atlas);
    label->setAnchorPoint({0.0f, 0.0f});
    label->setPosition(labelAt);
    label->setScale(scale);
    plate->addChild(label, 1, kLabelTag);
    return plate;
}

engine::Sprite* Looping(engine::Node* parent, const std::string& prefix, int frames, float w,
                        float h, engine::Point at, int z, int tag = -1) {
    // Frame 1 is the sprite's first picture, so it has the right look before the animation takes
    // its first step; w and h must match the size of the frames.
    engine::Sprite* sprite = At(parent, prefix + "1.png", at, z, tag);
    common::RunNewAnimation(sprite, prefix, frames, {0, 0, w, h}, true, false, kFrameDelay);
    return sprite;
}

bool IsConsumable(int id) {
    return id == wc::kHealBoxId || id == wc::kGrenadeId;
}

// Ids outside the table count as not owned, so callers may pass an unchecked id. Level answers 0
// for them in the same way.
bool Owned(int id) {
    return id >= 0 && id < GameApp::kWeaponCount && GameApp::s_WeaponOwn[id] != 0;
}

int Level(int id) {
    return id >= 0 && id < GameApp::kWeaponCount ? GameApp::s_WeaponLevel[id] : 0;
}

// Looks through the whole equipped set, so the slot doesn't matter.
bool Equipped(int id) {
    return std::find(std::begin(GameApp::s_WeaponUse), std::end(GameApp::s_WeaponUse), id) !=
           std::end(GameApp::s_WeaponUse);
}

// Returns a reference so that the check of the price and the charge act on the same counter.
// Callers compare first and subtract after; nothing here stops the purse from going below zero.
int& Purse(int id) {
    return wc::WeaponCurrency(id) == wc::Currency::Medals ? GameApp::s_Medal : GameApp::s_Money;
}

// Design points of a window point.
engine::Point Design(engine::Point window) {
    // Touches arrive in window points while the tap places are in design points. Half the window's
    // width becomes half of kDesignWidth, whatever the window's size. A window without size
    // returns the point unchanged, which avoids a division by zero.
    const engine::Size win = engine::Director::getInstance().getWinSize();
    if (win.width <= 0.0f || win.height <= 0.0f)
        return window;
    return {window.x * GameApp::kDesignWidth / win.width,
            window.y * GameApp::kDesignHeight / win.height};
}

void RegisterArmature(const std::string& name, const std::string& stem) {
    engine::ArmatureDataManager::getInstance().addArmatureFileInfo(name, stem + ".png",
                                                                   stem + ".plist", stem + ".json");
}

}  // namespace

// The panel's nodes built in code.
struct ccbShopMenu::DetailNodes {
    // Plain pointers to nodes that the scene tree below m_pDetail holds. They are filled in by
    // BuildDetail and stay null when the scene has no detail panel, so code that uses them checks
    // m_pDetail first or tests the pointer.
    engine::MenuItemImage* toggle = nullptr;
    engine::MenuItemImage* buy = nullptr;
    engine::MenuItemImage* equip = nullptr;
    engine::MenuItemImage* upgrade = nullptr;
    engine::MenuItemImage* packs[3] = {};
    engine::Sprite* ammoPagePic = nullptr;
    engine::Sprite* equipped = nullptr;
    engine::Sprite* max = nullptr;
    engine::Sprite* stars[3][2] = {};  // lit, unlit
    // Indexed by weapon id. BuildDetail fills only the entries of guns; the others stay null and
    // are tested before use.
    engine::Sprite* bullets[wc::kWeaponCount] = {};
    engine::Sprite* ammoPlate = nullptr;
    engine::Sprite* healPlate = nullptr;
    engine::Sprite* grenadePlate = nullptr;
    engine::Sprite* damage = nullptr;
    engine::Sprite* speed = nullptr;
    engine::Sprite* power = nullptr;
    engine::Sprite* life = nullptr;
    engine::Sprite* bulletsMany = nullptr;
    engine::Sprite* bulletsFew = nullptr;
    engine::Sprite* priceMoney = nullptr;
    engine::Sprite* priceMedal = nullptr;
    engine::Sprite* offerMark = nullptr;
    engine::DigitLabel* count = nullptr;
};

ccbShopMenu* ccbShopMenu::create() {
    return engine::makeAutoreleased<ccbShopMenu>();
}

void ccbShopMenu::RegisterLoader() {
    engine::NodeLoaderLibrary& loaders = engine::NodeLoaderLibrary::getInstance();
    // Registers once: a second call finds the loader and leaves it in place, so the call may be
    // repeated before each load.
    if (loaders.getLoader(kLoaderName) == nullptr)
        loaders.registerLoader(kLoaderName, std::make_unique<ccbShopMenuLoader>());
}

// The newest shop takes over the static pointer. The node tree isn't loaded yet, so only the
// background, the clock and the saved offer are set up here; the rest waits for onNodeLoaded.
ccbShopMenu::ccbShopMenu() : m_pNodes(std::make_unique<DetailNodes>()) {
    s_pccbShopMenu = this;
    m_pBackground = At(this, "tu3/ShopBg.png", {400, 240}, -1);
    m_pBackground->setVisible(false);
    // The engine fires a timer at most once a step and starts its interval again from there, so
    // a 0.02 s timer at 60 steps a second would tick 30 times a second. The shop counts its own
    // time every step instead and ticks 50 times a second, as its timings assume.
    schedule(
        "shop",
        [this](float dt) {
            m_fTickClock += dt;
            // A long step runs several ticks: 0.1 s gives five. The remainder is carried to the
            // next step, so no time is lost. The 0.0001 slack lets a sum that rounding left just
            // below a full tick still count as one.
            while (m_fTickClock + 1e-4f >= kTickSeconds) {
                m_fTickClock -= kTickSeconds;
                Timer(kTickSeconds);
            }
        },
        0.0f);
    GameApp::LoadOnSale();
    // Zero means that no offer was stored. The draw turns 0 and 1 into 5 and 6, and 2 to 7 into 8
    // to 13, so id 7 is left out and 0 can't come up as an offer.
    if (GameApp::s_ShopOnSell[0] == 0) {
        const int k = engine::Random::shared().nextBelow(8);
        GameApp::s_ShopOnSell[0] = k <= 1 ? k + 5 : k + 6;
    }
    // The guide waits 10 ticks, 0.2 s, after the shop becomes active. It runs only when
    // s_FirstLogin is 3; OnShopBack moves that to 4 at the guide's last step.
    m_iGuideDelay = 10;
    m_bGuideDone = GameApp::s_FirstLogin != 3;
}

// Stores the offer first, then takes the range's sprites and both armatures out of the tree before
// ReleaseArmatureData is called.
ccbShopMenu::~ccbShopMenu() {
    GameApp::SaveOnSale();
    ClearRange();
    if (m_pArmature)
        m_pArmature->removeFromParent();
    if (m_pFire)
        m_pFire->removeFromParent();
    CMainMenu::ReleaseArmatureData();
    // Only the shop that still holds the pointer clears it; if a newer one was built before this
    // one went away, its pointer must survive.
    if (s_pccbShopMenu == this)
        s_pccbShopMenu = nullptr;
}

// Gives the scene file's buttons their handlers by name. "On5" leaves the shop, "On6" closes the
// detail panel; other names get an empty handler.
engine::MenuHandler ccbShopMenu::resolveMenuSelector(const std::string& name) {
    if (name == "On5")
        return [this](engine::Node*) { OnReturn(); };
    if (name == "On6")
        return engine::bindHandler(this, &ccbShopMenu::OnShopBack);
    return {};
}

// The timeline calls "changeshow" at the moment the panel's contents may be swapped. EquipBarAt
// has stored the weapon to show in m_iChangeId by then.
engine::TimelineCallback ccbShopMenu::resolveTimelineCallback(const std::string& name) {
    if (name == "changeshow")
        return [this](engine::Node*) { ChangeShow(); };
    return {};
}

void ccbShopMenu::PlayTimeline(const char* name) {
    if (m_pAnimationManager)
        m_pAnimationManager->play(name);
}

engine::Node* ccbShopMenu::Preview() const {
    return LevelScreens::FindByTag(this, kTagPreview);
}

// Scene loaded ------------------------------------------------------------------------------

void ccbShopMenu::FitEquippedSet() {
    // Makes slots 0 and 1 fit the current hero. Hero 2 gets blade 15 regardless of what was
    // stored; the others keep a usable blade or fall back to 2 for hero 0 and 14 for hero 1. Later
    // code relies on slot 0 holding a blade.
    const int hero = GameApp::s_HeroType;
    int& blade = GameApp::s_WeaponUse[0];
    if (hero == 2)
        blade = 15;
    else if (!wc::IsMelee(blade) || !wc::WeaponCanUse(blade, hero))
        blade = hero == 0 ? 2 : 14;
    int& gun = GameApp::s_WeaponUse[1];
    // Values 0 and 1 are no guns and are left alone.
    if (gun > 1 && !wc::WeaponCanUse(gun, hero)) {
        // Searches from the end of the shop order to its start, so the owned and usable gun with
        // the highest shop position wins. If there is none, the slot keeps its value.
        for (int position = 17; position >= 2; --position) {
            const int id = wc::ShopOrder(position);
            if (wc::IsGun(id) && Owned(id) && wc::WeaponCanUse(id, hero)) {
                gun = id;
                break;
            }
        }
    }
}

void ccbShopMenu::onNodeLoaded(engine::Node*) {
    // The player is looked up only if none has been set yet.
    if (!m_pAnimationManager)
        m_pAnimationManager = engine::TimelinePlayer::fromNode(this);
    m_pRoot = this;
    m_pMoneyBox = LevelScreens::FindByTag(this, kTagMoneyBox);
    m_pMedalBox = LevelScreens::FindByTag(this, kTagMedalBox);
    m_pPageLayer = LevelScreens::FindByTag(this, kTagListLayer);
    m_pEquipBar = LevelScreens::FindByTag(this, kTagEquipBar);
    m_pDetail = LevelScreens::FindByTag(this, kTagDetail);

    // Must run before the preview, the equip bar and the detail panel are built, since all three
    // read the equipped set.
    FitEquippedSet();
    BuildPreview();

    if (m_pMoneyBox != nullptr) {
        At(m_pMoneyBox, "tu3/qian.png", {32, 57}, 1);
        engine::DigitLabel* label = Digits(0, "tu3/suzi.png");
        label->setAnchorPoint({0.0f, 0.5f});
        m_pMoneyBox->addChild(label, 1, kLabelTag);
        m_pMoneyBox->setVisible(false);
    }
    if (m_pMedalBox != nullptr) {
        At(m_pMedalBox, "tu3/xunzhang.png", {32, 60}, 1);
        engine::DigitLabel* label = Digits(0, "tu3/suzi.png");
        label->setAnchorPoint({0.0f, 0.5f});
        m_pMedalBox->addChild(label, 1, kLabelTag);
        m_pMedalBox->setVisible(false);
    }
    MoneyShow();

    for (int page = 0; page < kPages; ++page) {
        engine::Node* dot = LevelScreens::FindByTag(this, kDotTags[page]);
        if (dot == nullptr)
            continue;
        m_pDots[page][0] = At(dot, "tu3/ye1.png", {0, 0});
        m_pDots[page][1] = At(dot, "tu3/ye2.png", {0, 0});
    }

    // Comes before BuildCells because it may draw a new offer, and the cells use the offer for
    // their mark, shine and price. VisibleSet follows, once there are cells and an offer panel to
    // show.
    OnSaleInit();
    BuildCells();
    VisibleSet();
    // Frame and list go below the background picture, which was added at -1.
    if (engine::Node* frame = LevelScreens::FindByTag(this, kTagListFrame))
        frame->setZOrder(-3);
    if (m_pPageLayer != nullptr)
        m_pPageLayer->setZOrder(-2);

    if (m_pEquipBar != nullptr) {
        // All the weapon pictures are put in the bar at the start and only two are visible;
        // EquipDone then just swaps visibility. Blades share the left place and guns the right
        // one.
        for (int id = 2; id < wc::kWeaponCount; ++id) {
            engine::Sprite* picture =
                At(m_pEquipBar, common::Format("tu3/qiang2/%d.png", id),
                   wc::IsMelee(id) ? engine::Point{111, 39} : engine::Point{233, 39}, 1,
                   kEquipPictureBase + id);
            picture->setVisible(id == GameApp::s_WeaponUse[0] || id == GameApp::s_WeaponUse[1]);
        }
    }
    BuildDetail();
    BuildFocusItems();
    // Hidden until it appears: the front end reads it with the map, and a hidden shop is neither
    // drawn nor named as the screen in front.
    setVisible(false);
}

void ccbShopMenu::BuildCells() {
    if (m_pPageLayer == nullptr)
        return;
    // Builds one cell per weapon, all hidden and stacked at the origin. VisibleSet gives the four
    // cells of the current page their places, so a page turn creates no nodes.
    const int hero = GameApp::s_HeroType;
    for (int id = 0; id < wc::kWeaponCount; ++id) {
        const char* frame = id == 0                                          ? "tu3/jiage.png"
                            : wc::WeaponCurrency(id) == wc::Currency::Medals ? "tu3/dikuang2.png"
                                                                             : "tu3/dikuang.png";
        engine::Sprite* cell = At(m_pPageLayer, frame, {0, 0});
        cell->setVisible(false);
        m_aCell[id] = cell;
        engine::Sprite* picture = At(cell, common::Format("tu3/qiang/%d.png", id), {121, 78}, 2);
        // The order matters: setScale sets both axes, and setScaleX then mirrors the picture. The
        // other way round the mirroring would be lost.
        picture->setScale(0.7f);
        picture->setScaleX(-0.7f);
        engine::Sprite* name = At(cell, common::Format("tu3/name/%d.png", id), {33, 104}, 2);
        name->setScale(0.5f);
        name->setAnchorPoint({0.0f, 0.5f});
        At(cell, "tu3/yongyou.png", {183, 99}, 8, kOwnedTag)->setVisible(Owned(id) && id >= 2);
        engine::DigitLabel* price = Digits(0, "tu3/suzi.png");
        price->setAnchorPoint({0.0f, 0.5f});
        price->setScale(0.6f);
        const bool narrow = id == 5 || id == 7 || id == 8 || id == 9 || id == 13;
        price->setPosition(narrow ? 46.0f : 57.0f, 20.0f);
        cell->addChild(price, 3, kPriceTag);
        // Entry 0 gets no power label. RenewCell copes with that, as the lookup yields null and
        // the update is skipped.
        if (id >= 1) {
            engine::DigitLabel* power = Digits(0, "tu3/suzi.png");
            power->setAnchorPoint({0.0f, 0.5f});
            power->setScale(0.6f);
            power->setPosition(167.0f, 20.0f);
            cell->addChild(power, 3, kPowerTag);
        }
        if (id >= 2 && !wc::WeaponCanUse(id, hero))
            At(cell, common::Format("tu3/type/%d.png", wc::Exclusive(id)), {125, 77}, 5);
        if (id == GameApp::s_ShopOnSell[0]) {
            At(cell, "tu3/onsale/te.png", {53, 65}, 1);
            // The shine invites to buy, so it is left out for an owned weapon; OnBuy removes it by
            // its tag after the purchase.
            if (!Owned(id)) {
                engine::Sprite* shine =
                    Looping(cell, "tu3/onsale/", 9, 219, 128, {0, 0}, 4, kOfferAnimTag);
                shine->setAnchorPoint({0.0f, 0.0f});
            }
        }
        RenewCell(id);
    }
}

// Brings a cell's price, power figure and owned mark in line with GameApp. Consumables count as
// not owned here, since they can be bought again. It does nothing when the cells were not built.
void ccbShopMenu::RenewCell(int id) {
    engine::Sprite* cell = m_aCell[id];
    if (cell == nullptr)
        return;
    const bool owned = Owned(id) && !IsConsumable(id);
    const int level = Level(id);
    if (auto* price = dynamic_cast<engine::DigitLabel*>(cell->getChildByTag(kPriceTag)))
        price->setString(std::to_string(wc::ShownPrice(id, owned, level, WeaponOnSell(id))));
    if (auto* power = dynamic_cast<engine::DigitLabel*>(cell->getChildByTag(kPowerTag)))
        power->setString(std::to_string(wc::ShopPowerFigure(id, id == 1 ? 0 : level)));
    Show(cell->getChildByTag(kOwnedTag), owned);
}

void ccbShopMenu::BuildDetail() {
    if (m_pDetail == nullptr)
        return;
    // Creates the nodes of both views of the panel, the weapon view and the ammunition view, in
    // one go. SetWeaponShow later decides which of them are visible, which is why several of them
    // share one place.
    DetailNodes& n = *m_pNodes;
    engine::Node* d = m_pDetail;
    auto item = [](const std::string& normal, const std::string& pressed, engine::Point at,
                   engine::MenuItem::Callback callback) {
        engine::MenuItemImage* button = engine::MenuItemImage::create(normal, pressed, callback);
        button->setPosition(at);
        return button;
    };
    n.toggle = item("tu3/wuqizidan1.png", "tu3/wuqizidan1.png", {413, 270},
                    [this](engine::Node* s) { OnWeaponOnOff(s); });
    // Buy, equip and the equipped mark share the place (264, 50), as do upgrade and the maximum
    // mark near (135, 49). SetWeaponShow has to keep just one of each group visible.
    n.buy =
        item("tu3/goumai.png", "tu3/goumai2.png", {264, 50}, [this](engine::Node* s) { OnBuy(s); });
    n.equip = item("tu3/zhuangbei1.png", "tu3/zhuangbei2.png", {264, 50},
                   [this](engine::Node* s) { OnEquip(s); });
    n.upgrade = item("tu3/shengji.png", "tu3/shengji2.png", {135, 49},
                     [this](engine::Node* s) { OnUpgrade(s); });
    const engine::Point packAt[3] = {{134, 50}, {264, 50}, {394, 50}};
    for (int k = 0; k < 3; ++k) {
        // The number k is captured by value because the handler runs long after the loop has
        // ended.
        n.packs[k] =
            item(common::Format("tu3/buy/%d.png", k + 1), common::Format("tu3/buy/%d_1.png", k + 1),
                 packAt[k], [this, k](engine::Node* s) {
                     if (k == 0)
                         Buy1(s);
                     else if (k == 1)
                         Buy2(s);
                     else
                         Buy3(s);
                 });
    }
    engine::Menu* menu = engine::Menu::create(
        {n.toggle, n.buy, n.equip, n.upgrade, n.packs[0], n.packs[1], n.packs[2]});
    menu->setPosition(0.0f, 0.0f);
    d->addChild(menu, 5);
    n.ammoPagePic = At(d, "tu3/wuqizidan2.png", {413, 270}, 4);
    n.equipped = At(d, "tu3/yizhuangbei.png", {264, 50}, 4);
    n.max = At(d, "tu3/max.png", {135, 49}, 4);
    const engine::Point starAt[3] = {{105, 106}, {150, 106}, {195, 106}};
    for (int k = 0; k < 3; ++k) {
        n.stars[k][0] = At(d, "tu3/shangdianxing.png", starAt[k], 2);
        n.stars[k][1] = At(d, "tu3/shangdianxing2.png", starAt[k], 2);
    }
    for (int id = 0; id < wc::kWeaponCount; ++id) {
        if (wc::IsGun(id)) {
            n.bullets[id] = At(d, common::Format("tu3/bullet/%d.png", id), {270, 170}, 2);
            n.bullets[id]->setVisible(false);
        }
        // Picture and name of each weapon stay in the panel under tags made from the id;
        // SetWeaponShow hides them all and shows one.
        At(d, common::Format("tu3/qiang/%d.png", id), {220, 170}, 2, kPictureTagBase + id);
        At(d, common::Format("tu3/name/%d.png", id), {116, 222}, 2, kNameTagBase + id)
            ->setScale(0.9f);
    }
    const char* counts = "tu3/zidansuzi.png";
    const char* prices = "tu3/zidansuzi2.png";
    n.ammoPlate = At(d, "tu3/zidanshu.png", {120, 103}, 1);
    n.healPlate = At(d, "tu3/xuebaoshu.png", {120, 103}, 1);
    n.grenadePlate = At(d, "tu3/shouleishu.png", {120, 103}, 1);
    n.damage = Plate(d, "tu3/shanghai.png", {405, 104}, counts, {68, 10}, 0.8f);
    n.speed = Plate(d, "tu3/shudu.png", {405, 139}, counts, {68, 10}, 0.8f);
    n.power = Plate(d, "tu3/weili.png", {405, 69}, counts, {68, 10}, 0.8f);
    n.life = Plate(d, "tu3/shengming.png", {405, 104}, counts, {68, 10}, 0.8f);
    n.bulletsMany = Plate(d, "tu3/zidan.png", {405, 209}, counts, {68, 10}, 0.8f);
    n.bulletsFew = Plate(d, "tu3/zidan2.png", {370, 212}, prices, {68, 6}, 0.8f);
    n.priceMoney = Plate(d, "tu3/buy1.png", {405, 174}, prices, {48, 10}, 0.8f);
    n.priceMedal = Plate(d, "tu3/buy2.png", {405, 174}, prices, {48, 10}, 0.8f);
    n.offerMark = At(d, "tu3/onsale/zhe.png", {153, 140}, 6, kOfferAnimTag);
    n.count = Digits(0, counts);
    n.count->setPosition(163.0f, 90.0f);
    d->addChild(n.count, 3, kCountTag);
    // Fills the panel with the equipped blade so that it is consistent before its first use. This
    // also hides the page dots and moves m_iTick; Appear resets both.
    SetWeaponShow(GameApp::s_WeaponUse[0], 1);
}

void ccbShopMenu::BuildPreview() {
    engine::Node* preview = Preview();
    if (preview == nullptr)
        return;
    // Loads the armature data for the current hero, then builds the hero and the muzzle fire from
    // it. Registration comes first because create looks the armatures up by name.
    const int hero = GameApp::s_HeroType;
    switch (hero) {
        case 0:
            RegisterArmature("chuanqi", "zhujiao");
            engine::ArmatureDataManager::getInstance().addSpriteFrameFile("zhujiao_1.plist",
                                                                          "zhujiao_1.png");
            RegisterArmature("qiangqiang", "qiangqiang");
            RegisterArmature("tulongdao1", "tulongdao");
            break;
        case 1:
            RegisterArmature("chuanqi1", "zhujiao2");
            RegisterArmature("qiangqiang1", "qiangqiang2");
            RegisterArmature("tulongdao1", "tulongdao2");
            break;
        default:
            RegisterArmature("chuanqi", "bot");
            engine::ArmatureDataManager::getInstance().addSpriteFrameFile("bot1.plist", "bot1.png");
            break;
    }
    RegisterArmature("qianghuohua1", "qianghuo");
    m_pArmature = engine::Armature::create(hero == 0 ? "dongzuo1" : "dongzuo");
    // Mirrored, so the hero faces left. That is why muzzle distances are subtracted from kHeroX
    // and shots get a negative horizontal speed.
    m_pArmature->setScaleX(-1.0f);
    m_pArmature->setPosition(kHeroX, kHeroY);
    preview->addChild(m_pArmature.get(), 2);
    m_pArmature->play(0, 0, 40, engine::Loop::Forever);
    // m_iAction holds the action number, one more than the index given to play: index 0 is action
    // 1.
    m_iAction = 1;
    m_pFire = engine::Armature::create("qianghuohua");
    preview->addChild(m_pFire.get(), 4);
    if (hero != 2) {
        // The same displays and hand scales as the level's hero.
        static constexpr const char* kGuns[] = {
            "qiangqiang7.png",    "qiangqiang8.png",  "qiangqiang9.png",  "qiangqiang11.png",
            "qiangqiang12.png",   "qiangqiang13.png", "qiangqiang14.png", "qiangqiang15.png",
            "qiangqiangfire.png", "qiangqiang17.png", "qiangqiang18.png"};
        static constexpr const char* kBlades[] = {"tulongdao2.png", "tulongdao111.png",
                                                  "kaishanfu111.png", "ft.png"};
        const int gunCount = hero == 0 ? 9 : 11;
        const int bladeCount = hero == 0 ? 3 : 4;
        engine::Bone* hand = m_pArmature->getBone("shou1");
        hand->setScale(1.25f);
        // The position in the list is the display index that SpriteWeaponChange selects, so the
        // order must agree with GameApp::WeaponIndex. Hero 0 has only the first 9 guns and 3
        // blades of the lists.
        for (int i = 0; i < gunCount; ++i) hand->addDisplay(kGuns[i], i);
        engine::Bone* blade = m_pArmature->getBone("dao");
        if (hero == 0)
            blade->setScale(1.25f);
        for (int i = 0; i < bladeCount; ++i) blade->addDisplay(kBlades[i], i);
    }
    SpriteWeaponChange(GameApp::s_WeaponUse[0]);
    SpriteWeaponChange(GameApp::s_WeaponUse[1]);
}

// Opening and the list ---------------------------------------------------------------------

void ccbShopMenu::Appear() {
    // Puts the state back to the list's first page. m_iTick restarts at 0, which holds back
    // touches for a moment and replays the entrance in Timer; m_bActive lets Timer work again.
    setVisible(true);
    GameApp::AudioPlayBgm("MS/Music/mainmenu/ShopAchieve.mp3", true);
    Show(m_pArmature.get(), true);
    CMainMenu::m_bShop = true;
    m_bLeaving = false;
    m_iTick = 0;
    m_iPage = 0;
    m_iDetail = 0;
    m_bActive = true;
    VisibleSet();
    setTouchEnabled(true);
    PlayTimeline("Default Timeline");
}

// Hides everything of the list first and then shows the current page, so it can be called from any
// state. Page 0 shows the offer panel in place of cells.
void ccbShopMenu::VisibleSet() {
    FocusItemsShow();
    for (engine::Sprite* cell : m_aCell) Show(cell, false);
    Show(m_pOnSalePanel, false);
    for (int page = 0; page < kPages; ++page) {
        Show(m_pDots[page][0], page == m_iPage);
        Show(m_pDots[page][1], page != m_iPage);
    }
    if (m_iPage == 0) {
        Show(m_pOnSalePanel, true);
        return;
    }
    // Page 1 starts at shop position 0, page 2 at 4, page 5 at 16. The loop's limit leaves the
    // last places empty when the weapons run out.
    const int first = 4 * m_iPage - 4;
    for (int k = 0; k < 4 && first + k < wc::kWeaponCount; ++k) {
        engine::Sprite* cell = m_aCell[wc::ShopOrder(first + k)];
        if (cell == nullptr)
            continue;
        cell->setPosition(kCellPlaces[k]);
        cell->setVisible(true);
    }
}

void ccbShopMenu::MoneyShow() {
    auto show = [](engine::Node* box, int value) {
        if (box == nullptr)
            return;
        auto* label = dynamic_cast<engine::DigitLabel*>(box->getChildByTag(kLabelTag));
        if (label == nullptr)
            return;
        label->setString(std::to_string(value));
        // From 100000 on, the label is shrunk to 0.8: six glyphs of 19 then take 91.2 points, less
        // than the 95 of five glyphs at full size.
        const bool big = value >= 100000;
        label->setPosition(27.0f, big ? 22.0f : 17.0f);
        label->setScale(big ? 0.8f : 1.0f);
    };
    show(m_pMoneyBox, GameApp::s_Money);
    show(m_pMedalBox, GameApp::s_Medal);
}

void ccbShopMenu::Timer(float) {
    // One shop tick. The order counts: the delay is lowered before CreateAttack tests it, so a
    // weapon speed of n means a shot each n ticks, and older shots move before a new one is added,
    // so that one is first seen at the muzzle.
    if (!m_bActive)
        return;
    // 1. The range's shots.
    if (m_iShotDelay > 0)
        --m_iShotDelay;
    AttackRun();
    AttackCheck();
    // 2. The guide.
    GuideCheck();
    // 3. The page's entrance.
    if (m_iTick <= 280) {
        // The counter drives the entrance and is also the input lock and the pose clock. It stops
        // at 281, so it can't grow without end.
        ++m_iTick;
        if (m_iTick == 25 && m_iDetail != -1)
            Show(m_pBackground, true);
        if (m_iTick == 29) {
            Show(m_pMoneyBox, true);
            Show(m_pMedalBox, true);
        }
    }
    // 4. The preview hero.
    if (m_iShots > 0 && wc::IsGun(m_iShowId) && m_bWeaponView) {
        // m_iShots counts ticks of firing, not shots. CreateAttack returns without firing while
        // the delay runs, and the stance is skipped meanwhile so that it doesn't replace the
        // firing action.
        --m_iShots;
        CreateAttack();
        return;
    }
    StanceStep();
}

// Touches ----------------------------------------------------------------------------------

void ccbShopMenu::onTouchesBegan(const engine::TouchList& touches) {
    if (touches.empty() || m_bLeaving)
        return;
    m_bFingerDown = true;
    // A touch in the first ticks after a page turn or entrance stores a negative start, which
    // onTouchesEnded takes as no touch.
    m_ptTouchStart =
        m_iTick > 4 ? Design(touches.front()->getLocation()) : engine::Point{-1.0f, -1.0f};
}

// Sorts a finished touch into swipe, tap or equip bar press. The stored start is copied and
// cleared first, so a touch is used once; SetWeaponShow and OnShopBack clear it too, so that the
// touch that caused them goes no further.
void ccbShopMenu::onTouchesEnded(const engine::TouchList& touches) {
    m_bFingerDown = false;
    if (touches.empty() || m_bLeaving)
        return;
    const engine::Point start = m_ptTouchStart;
    m_ptTouchStart = {-1.0f, -1.0f};
    if (start.x <= 0.0f || start.y <= 0.0f)
        return;
    const engine::Point end = Design(touches.front()->getLocation());
    // From x 500 to 400 dx is -100: a swipe to the left, which means the next page. A move of 40
    // is too short for a swipe and too long for a tap, so only the equip bar looks at it.
    const float dx = end.x - start.x;
    const float dy = end.y - start.y;
    if (std::fabs(dx) > 80.0f && m_iTick > 19 && m_iDetail == 0) {
        // 1. Swipes turn the page; a turn the guide refuses ends the touch.
        if (!TurnPage(dx < 0.0f ? 1 : -1))
            return;
    } else if (std::fabs(dx) < 15.0f && std::fabs(dy) < 15.0f && m_iTick > 19 && m_iDetail == 0) {
        // 2. Taps open an entry.
        if (TapAt(start))
            return;
    }
    // 3. The equip bar.
    EquipBarAt(start);
}

// Returns false only when the guide refuses a forward turn. At the first or last page it returns
// true without turning, and the touch may still reach the equip bar.
bool ccbShopMenu::TurnPage(int direction) {
    const bool guide = GuideRuns();
    if (direction < 0) {
        if (m_iPage <= 0 || guide)
            return true;
        PlayTimeline("Default Timeline zhuan2");
        --m_iPage;
    } else {
        if (m_iPage > 4)
            return true;
        // During the guide the page may only go forward, in step 3, from page 0 up to page 3;
        // reaching page 3 starts step 4.
        if (guide && !(m_iGuideStep == 3 && m_iPage <= 2))
            return false;
        PlayTimeline("Default Timeline zhuan");
        ++m_iPage;
        if (guide && m_iPage == 3) {
            GuideFingerClear();
            m_iGuideStep = 4;
        }
    }
    // The page's cells change while the list is out of sight, half-way through the turn.
    scheduleOnce(
        "visible", [this](float) { VisibleSet(); }, kPageTurnSeconds / 2.0f);
    // Locks taps and swipes for the turn: they need m_iTick above 19. The focus items already
    // follow the new page number here, before the cells change.
    m_iTick = 0;
    FocusItemsShow();
    return true;
}

// Opens what lies under the point and returns true if the tap was used up. opened is a shop
// position for a cell but a weapon id for the offer; direct tells SetWeaponShow which of them it
// gets.
bool ccbShopMenu::TapAt(engine::Point start) {
    const bool guide = GuideRuns();
    int opened = -1;
    int direct = 0;
    if (m_iPage >= 1) {
        int place = 0;
        for (int k = 0; k < 4; ++k) {
            // Each place reaches 100 points to the sides and 50 up and down. The first covers x
            // 100 to 300 and the second 340 to 540, so a tap at x 320 belongs to neither.
            if (std::fabs(start.x - kTapPlaces[k].x) <= 100.0f &&
                std::fabs(start.y - kTapPlaces[k].y) <= 50.0f)
                place = k + 1;
        }
        if (place == 0)
            return false;  // between the cells: the equip bar may still take it
        // The last two places of page 5 are beyond the weapons. A tap there shows a notice for 2
        // s; the old notice is removed first so that quick taps don't stack them.
        if (m_iPage == 5 && place >= 3) {
            if (!guide) {
                m_pRoot->removeChildByTag(kNoticeTag);
                engine::Sprite* notice = At(m_pRoot, "tu14/qidai.png", {317, 306}, 10, kNoticeTag);
                notice->runAction(engine::Sequence::create(
                    {engine::FadeOut::create(2.0f),
                     engine::CallFuncN::create([](engine::Node* n) { common::RemoveNode(n); })}));
            }
            return true;
        }
        if (guide) {
            // In the guide only the first cell of page 3 works, and only in step 5. Other taps on
            // cells are used up without effect.
            if (m_iGuideStep != 5 || m_iPage != 3 || place != 1)
                return true;
            GuideFingerClear();
            m_iGuideStep = 6;
        }
        // Position in the shop order, counted from 0: place 1 on page 1 gives 0, place 2 on page 5
        // gives 17.
        opened = place + 4 * m_iPage - 5;
    } else if (!guide && std::fabs(start.x - 335.0f) <= 228.0f &&
               std::fabs(start.y - 288.0f) <= 140.0f) {
        opened = GameApp::s_ShopOnSell[0];
        direct = 1;
    }
    if (opened < 0)
        return false;
    m_bWeaponView = true;
    m_bSwingDemo = true;
    // Set before SetWeaponShow, which hides the list's focus items according to it and puts it
    // back to 0 if the hero can't use the weapon. In that case no timeline is played and the list
    // stays.
    m_iDetail = 1;
    if (SetWeaponShow(opened, direct))
        PlayTimeline("Default Timeline zhuan shang");
    return true;
}

// Opens the equipped weapon under the point, or swaps the open panel to it. The guide blocks the
// bar altogether.
void ccbShopMenu::EquipBarAt(engine::Point start) {
    if (GuideRuns() || start.y >= 52.0f || start.x <= 200.0f)
        return;
    // Slot 0 covers x 200 to 305 and slot 1 the next 105 points; x 252 gives 0 and x 357 gives 1.
    // Larger results are beyond the two slots and are dropped.
    const int k = static_cast<int>((start.x - 200.0f) / 105.0f);
    if (k != 0 && k != 1)
        return;
    m_bWeaponView = true;
    m_bSwingDemo = true;
    const int id = GameApp::s_WeaponUse[k];
    if (m_iDetail == 0) {
        m_iDetail = 1;
        m_bChangeReady = true;
        if (SetWeaponShow(id, 1))
            PlayTimeline("Default Timeline zhuan shang");
    } else if (m_iDetail > 0 && id != m_iShowId && m_bChangeReady) {
        // The panel is swapped in the middle of this timeline by ChangeShow. Until then
        // m_bChangeReady stays false, so a second press can't change the stored id halfway.
        m_bChangeReady = false;
        m_iChangeId = id;
        PlayTimeline("Default Timeline zhuan shang3");
    }
}

// Keyboard and gamepad: the focus reaches the cells, the offer, the equip slots and the page
// arrows through items that do not swallow touches. A finger on them is the layer's (the tap
// and swipe rules above); only a press without a finger down acts here.
void ccbShopMenu::BuildFocusItems() {
    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(0.0f, 0.0f);
    menu->setSwallowsTouches(false);
    auto add = [&](const char* normal, const char* pressed, engine::Point at,
                   std::function<void()> action, bool fingers) {
        engine::MenuItemImage* item =
            engine::MenuItemImage::create(normal, pressed, [this, action, fingers](engine::Node*) {
                // The same input lock as for touches applies. Items added with fingers true, the
                // two arrows, also act on a touch; the others leave a finger's press to the layer,
                // or one tap would be handled twice.
                if ((fingers || !m_bFingerDown) && m_iTick > 19 && !m_bLeaving)
                    action();
            });
        item->setPosition(at);
        menu->addChild(item);
        return item;
    };
    for (int k = 0; k < 4; ++k) {
        const engine::Point at = kTapPlaces[k];
        m_aFocusCell[k] = add(
            "tu3/kong.png", "tu3/kong.png", at,
            [this, at] {
                if (m_iDetail == 0)
                    TapAt(at);
            },
            false);
    }
    m_pFocusOffer = add(
        "tu3/kong2.png", "tu3/kong2.png", {335, 288},
        [this] {
            if (m_iDetail == 0)
                TapAt({335.0f, 288.0f});
        },
        false);
    for (int k = 0; k < 2; ++k) {
        // The centres 252 and 357 lie inside the two slot ranges of EquipBarAt, so the same
        // function serves both the finger and the focus.
        const engine::Point at{252.0f + 105.0f * k, 26.0f};
        add(
            "tu3/kong3.png", "tu3/kong3.png", at, [this, at] { EquipBarAt(at); }, false);
    }
    m_pArrows[0] = add(
        "tu3/zuo.png", "tu3/zuo2.png", {222, 152},
        [this] {
            if (m_iDetail == 0)
                TurnPage(-1);
        },
        true);
    m_pArrows[1] = add(
        "tu3/you.png", "tu3/you2.png", {384, 152},
        [this] {
            if (m_iDetail == 0)
                TurnPage(1);
        },
        true);
    // The menu hangs on the list layer's parent so that it moves with that node; without a list
    // layer, or without a parent for it, the shop itself takes the menu.
    if (engine::Node* frame = m_pPageLayer != nullptr ? m_pPageLayer->getParent() : this)
        frame->addChild(menu, 20);
    else
        addChild(menu, 20);
    FocusItemsShow();
}

// Shows only the items that can act now. While the detail panel is open or the shop is closing,
// m_iDetail isn't 0 and all of them are hidden, so the focus can't land on the covered list.
void ccbShopMenu::FocusItemsShow() {
    const bool list = m_iDetail == 0;
    for (int k = 0; k < 4; ++k) {
        const int position = 4 * m_iPage - 4 + k;
        Show(m_aFocusCell[k], list && m_iPage >= 1 && position < wc::kWeaponCount);
    }
    Show(m_pFocusOffer, list && m_iPage == 0);
    Show(m_pArrows[0], list && m_iPage > 0);
    Show(m_pArrows[1], list && m_iPage < kPages - 1);
}

// Second half of the swap begun in EquipBarAt: presses on the bar are accepted again and the
// stored weapon is shown.
void ccbShopMenu::ChangeShow() {
    m_bChangeReady = true;
    SetWeaponShow(m_iChangeId, 1);
}

// The detail panel ---------------------------------------------------------------------------

bool ccbShopMenu::SetWeaponShow(int index, int direct) {
    // Refreshes the whole panel for one weapon. With direct 0 the index is a position in the shop
    // order, otherwise it is a weapon id. It also serves as the redraw after buying, equipping and
    // upgrading, so it must be safe to call with the id already shown.
    const int id = direct == 0 ? wc::ShopOrder(index) : index;
    // A weapon the hero can't use isn't opened: the state returns to the list and false tells the
    // caller not to play the opening timeline. Ids 0 and 1 are open to all heroes.
    if (id >= 2 && !wc::WeaponCanUse(id, GameApp::s_HeroType)) {
        m_iDetail = 0;
        m_ptTouchStart = {0.0f, 0.0f};
        FocusItemsShow();
        return false;
    }
    if (id < 0 || id >= wc::kWeaponCount)
        return false;
    for (auto& dots : m_pDots) {
        Show(dots[0], false);
        Show(dots[1], false);
    }
    FocusItemsShow();
    if (m_pDetail == nullptr) {
        m_iShowId = id;
        return true;
    }
    DetailNodes& n = *m_pNodes;
    for (int k = 0; k < wc::kWeaponCount; ++k) {
        Show(m_pDetail->getChildByTag(kPictureTagBase + k), false);
        Show(m_pDetail->getChildByTag(kNameTagBase + k), false);
    }
    auto hideWeaponPage = [&] {
        for (engine::Node* node : std::initializer_list<engine::Node*>{
                 n.buy, n.equip, n.upgrade, n.equipped, n.max, n.damage, n.speed, n.power, n.life,
                 n.bulletsMany, n.bulletsFew, n.healPlate, n.grenadePlate, n.priceMedal,
                 n.offerMark, n.ammoPagePic, n.count})
            Show(node, false);
        for (auto& star : n.stars) {
            Show(star[0], false);
            Show(star[1], false);
        }
        Show(m_pDetail->getChildByTag(kPictureTagBase + m_iShowId), false);
    };
    const bool owned = Owned(id);
    const int level = Level(id);
    if (m_bWeaponView) {
        for (engine::MenuItemImage* pack : n.packs) Show(pack, false);
        // m_iBulletShown remembers which bullet picture the ammunition view left visible, with -1
        // for none, so only that one has to be hidden.
        if (m_iBulletShown >= 0)
            Show(n.bullets[m_iBulletShown], false);
        m_iBulletShown = -1;
        m_iShowId = id;
        const bool medals = wc::WeaponCurrency(id) == wc::Currency::Medals;
        Show(n.priceMoney, !medals);
        Show(n.priceMedal, medals);
        // Skips the entrance and starts the pose clock at its base value, so the pose set below
        // lasts until the clock reaches 130.
        m_iTick = 26;
        // The preview hero takes the weapon.
        m_iSwingTick = kSwingWait;
        // Pose 2 is the swing. Together with the full swing counter it makes a blade strike at
        // once when its entry is opened, and a gun goes through the default case instead.
        m_iPose = 2;
        switch (GameApp::WeaponIndex(id)) {
            case 20:
                RunAction(12, 0, 0);
                break;
            case 21:
                RunAction(26, 0, 0);
                break;
            case 22:
                RunAction(33, 0, 0);
                break;
            case 23:
                if (m_bSwingDemo) {
                    RunAction(GameApp::s_WeaponLevel[15] > 0 ? 16 + GameApp::s_WeaponLevel[15] : 12,
                              0, 0);
                    m_bSwingDemo = false;
                }
                break;
            default:
                if (id > 1)
                    SpriteWeaponChange(id);
                break;
        }
        // A gun fires for this many ticks, then Timer returns to the stances. Blades and
        // consumables have no firing time.
        m_iShots = wc::IsGun(id) ? kDemoShotTicks : 0;
        Show(n.offerMark, WeaponOnSell(id));
        Show(n.ammoPlate, false);
        Show(n.ammoPagePic, false);
        Show(n.toggle, false);
        Show(m_pDetail->getChildByTag(kPictureTagBase + id), true);
        Show(m_pDetail->getChildByTag(kNameTagBase + id), true);
        const int shownPrice = wc::ShownPrice(id, owned && id >= 2, level, WeaponOnSell(id));
        // Only the plate of the weapon's currency is filled in; the other one was hidden above and
        // may keep an old number.
        SetDigits(medals ? n.priceMedal : n.priceMoney, shownPrice);
        if (id >= 2) {
            Show(n.damage, true);
            Show(n.speed, true);
            Show(n.power, true);
            Show(n.life, false);
            SetDigits(n.damage, GameApp::WeaponDamage(id));
            SetDigits(n.speed, wc::ShopSpeedFigure(id, level));
            SetDigits(n.power, wc::ShopPowerFigure(id, level));
            const bool gun = wc::IsGun(id);
            // More than three packs use the plate for many bullets. With a pack of 30, 90 bullets
            // still show on the small plate and 91 on the other.
            const bool many = gun && GameApp::s_BulletNum[id] > 3 * wc::BulletPack(id);
            Show(n.bulletsMany, gun && many);
            Show(n.bulletsFew, gun && !many);
            SetDigits(many ? n.bulletsMany : n.bulletsFew, GameApp::s_BulletNum[id]);
            Show(n.toggle, gun && owned);
            Show(n.count, false);
            Show(n.healPlate, false);
            Show(n.grenadePlate, false);
            Show(n.buy, !owned);
            Show(n.equipped, owned && Equipped(id));
            Show(n.equip, owned && !Equipped(id));
            const bool last = level >= wc::kMaxWeaponLevel;
            Show(n.max, owned && last);
            n.max->setPosition(135.0f, 49.0f);
            Show(n.upgrade, owned && !last);
            // At the highest level there is nothing left to pay for, so both price plates are
            // hidden again after they were shown above.
            if (last && owned) {
                Show(n.priceMoney, false);
                Show(n.priceMedal, false);
            }
        } else {
            const bool heal = id == wc::kHealBoxId;
            Show(n.healPlate, heal);
            Show(n.grenadePlate, !heal);
            Show(n.life, heal);
            Show(n.damage, !heal);
            SetDigits(heal ? n.life : n.damage, heal ? 100 : wc::kGrenadeShopDamage);
            Show(n.speed, false);
            Show(n.power, false);
            Show(n.bulletsMany, false);
            Show(n.bulletsFew, false);
            Show(n.toggle, false);
            // Consumables show the number held in place of the weapon figures. At the limit the
            // buy button gives way to the maximum mark, which moves to the button's place.
            const int held = heal ? GameApp::s_Healbox : GameApp::s_GrenadeNum;
            n.count->setString(std::to_string(held));
            Show(n.count, true);
            const bool can = heal ? wc::CanBuyHealBox(held) : wc::CanBuyGrenade(held);
            Show(n.buy, can);
            Show(n.max, !can);
            n.max->setPosition(264.0f, 50.0f);
            Show(n.upgrade, false);
            Show(n.equip, false);
            Show(n.equipped, false);
        }
        for (int k = 0; k < 3; ++k) {
            // Star k is lit from level k + 1 on: level 2 lights the first two. Consumables show
            // three unlit stars.
            const bool lit = id >= 2 && level > k;
            Show(n.stars[k][0], lit);
            Show(n.stars[k][1], !lit);
        }
    } else {
        // The ammunition view starts by hiding the nodes of the weapon view and then shows its
        // own. Firing is stopped, as the preview has no weapon to show here.
        hideWeaponPage();
        m_iShowId = id;
        m_iShots = 0;
        Show(m_pDetail->getChildByTag(kNameTagBase + id), true);
        Show(n.priceMoney, true);
        SetDigits(n.priceMoney, wc::BulletPackPrice(id));
        if (id >= 0 && id < wc::kWeaponCount && n.bullets[id] != nullptr) {
            Show(n.bullets[id], true);
            m_iBulletShown = id;
        }
        Show(n.ammoPlate, true);
        Show(n.ammoPagePic, true);
        Show(n.toggle, true);
        n.count->setString(std::to_string(GameApp::s_BulletNum[id]));
        Show(n.count, true);
        const bool can = wc::CanBuyAmmunition(GameApp::s_BulletNum[id]);
        for (engine::MenuItemImage* pack : n.packs) Show(pack, can);
        Show(n.max, !can);
        n.max->setPosition(134.0f, 50.0f);
    }
    // In the ammunition view the toggle turns transparent and the picture at the same place is
    // seen instead. The button stays visible to the engine so that it can still be pressed to go
    // back.
    if (n.toggle != nullptr)
        n.toggle->setOpacity(m_bWeaponView ? 255 : 0);
    return true;
}

// Buying, equipping, upgrading ---------------------------------------------------------------

void ccbShopMenu::OnBuy(engine::Node*) {
    // In the guide the button works only in step 7. The other buttons of the panel test their own
    // step in the same way.
    if (GuideRuns()) {
        if (m_iGuideStep != 7)
            return;
        m_iGuideStep = 8;
    }
    const int id = m_iShowId;
    // Checked again here, although the button is hidden in these cases, because OnSaleBuy calls
    // this method directly from the offer panel.
    if (id >= 2 && (Owned(id) || !wc::WeaponCanUse(id, GameApp::s_HeroType)))
        return;
    if (id == wc::kHealBoxId && !wc::CanBuyHealBox(GameApp::s_Healbox))
        return;
    if (id == wc::kGrenadeId && !wc::CanBuyGrenade(GameApp::s_GrenadeNum))
        return;
    const int price = wc::PurchasePrice(id, WeaponOnSell(id));
    // All refusals are above the charge, and the goods follow it without another way out, so a
    // price is taken only together with what it pays for.
    int& purse = Purse(id);
    if (purse < price)
        return;
    purse -= price;
    GameApp::AudioPlayEffect("MS2/buy.mp3");
    if (id == wc::kHealBoxId) {
        ++GameApp::s_Healbox;
    } else if (id == wc::kGrenadeId) {
        ++GameApp::s_GrenadeNum;
    } else {
        GameApp::s_WeaponOwn[id] = 1;
        // Bullets already held are kept and the weapon's starting bullets are added, up to the
        // common limit.
        GameApp::s_BulletNum[id] =
            std::min(wc::kMaxBullets, GameApp::s_BulletNum[id] + wc::StartingBullets(id));
        GameApp::SaveWeapon(id);
        GameApp::SaveBullet(id);
        if (m_aCell[id] != nullptr)
            m_aCell[id]->removeChildByTag(kOfferAnimTag);
    }
    // The consumables and the medals are in the status record: written now, not at the next
    // status save, so that what the panel shows bought is stored.
    GameApp::SaveStatus();
    RenewCell(id);
    SetWeaponShow(m_iShowId, 1);
    MoneyShow();
}

void ccbShopMenu::OnEquip(engine::Node*) {
    // m_bEquipping stays set from this press until 0.5 s after EquipDone. It blocks a second press
    // and also OnShopBack, so the panel isn't closed before the weapon is in its slot.
    if (m_bEquipping)
        return;
    if (GuideRuns()) {
        if (m_iGuideStep != 8)
            return;
        m_iGuideStep = 9;
        GuideFingerClear();
    }
    const int id = m_iShowId;
    if (id >= 2 && (!Owned(id) || !wc::WeaponCanUse(id, GameApp::s_HeroType)))
        return;
    m_bEquipping = true;
    PlayTimeline("Default Timeline zhuan copy");
    switch (GameApp::WeaponIndex(id)) {
        case 20:
            RunAction(12, 0, 0);
            break;
        case 21:
            RunAction(26, 0, 0);
            break;
        case 22:
            RunAction(33, 0, 0);
            break;
        default:
            break;
    }
    m_iTick = 30;
    // The slot changes only after the timeline has had 0.8 s; EquipDone reads the shown weapon
    // again at that time.
    scheduleOnce(
        "equip", [this](float) { EquipDone(); }, kEquipSeconds);
}

void ccbShopMenu::EquipDone() {
    const int id = m_iShowId;
    // Blades go to slot 0, guns to slot 1 and the grenade to slot 2. The heal box has no slot and
    // changes nothing.
    int slot = -1;
    if (wc::IsMelee(id))
        slot = 0;
    else if (id == wc::kGrenadeId)
        slot = 2;
    else if (wc::IsGun(id))
        slot = 1;
    if (slot >= 0) {
        const int old = GameApp::s_WeaponUse[slot];
        if (m_pEquipBar != nullptr) {
            // The bar has pictures only from id 2 on. For other ids the lookup finds nothing and
            // Show ignores the null.
            Show(m_pEquipBar->getChildByTag(kEquipPictureBase + old), false);
            Show(m_pEquipBar->getChildByTag(kEquipPictureBase + id), true);
        }
        GameApp::s_WeaponUse[slot] = id;
        GameApp::SaveStatus();
    }
    SetWeaponShow(m_iShowId, 1);
    scheduleOnce(
        "equipped", [this](float) { m_bEquipping = false; }, kEquipRestSeconds);
}

void ccbShopMenu::OnUpgrade(engine::Node*) {
    if (GuideRuns()) {
        // The guide's upgrade step. The finger is cleared here and GuideCheck sets the next one at
        // its next tick.
        if (m_iGuideStep != 10)
            return;
        m_iGuideStep = 11;
        GuideFingerClear();
    }
    const int id = m_iShowId;
    const int level = Level(id);
    if (!wc::CanUpgrade(id, Owned(id), level))
        return;
    // Priced from the level before the upgrade, so it must be worked out before s_WeaponLevel
    // changes.
    const int price = wc::UpgradePrice(id, level, true, WeaponOnSell(id));
    int& purse = Purse(id);
    if (purse < price)
        return;
    purse -= price;
    GameApp::AudioPlayEffect("MS/Sound/EfUpgrade.mp3");
    if (m_pDetail != nullptr) {
        engine::Sprite* flash = At(m_pDetail, "Animation/weaponup/1.png", {220, 170}, 2);
        common::RunNewAnimation(flash, "Animation/weaponup/", 4, {0, 0, 222, 159}, false, false,
                                kFrameDelay, [](engine::Node* n) { common::RemoveNode(n); });
        // The star about to be lit has the index of the old level: going from 0 to 1 lights star
        // 0. The limit of 2 keeps the index inside the three stars. SetWeaponShow makes it visible
        // below, while it shrinks from double size.
        engine::Sprite* star = m_pNodes->stars[std::min(level, 2)][0];
        star->setScale(2.0f);
        star->runAction(engine::Sequence::create(
            {engine::ScaleTo::create(0.2f, 1.0f), engine::CallFuncN::create([](engine::Node* s) {
                 s->addChild(engine::ParticleSystem::create("tu3/xingxing.plist"), 1);
             })}));
    }
    GameApp::s_WeaponLevel[id] = level + 1;
    GameApp::SaveWeapon(id);
    GameApp::SaveStatus();
    // Redraws the panel from the new level: figures, price, stars and, at the last level, the
    // maximum mark.
    SetWeaponShow(m_iShowId, 1);
    MoneyShow();
    RenewCell(id);
}

void ccbShopMenu::OnWeaponOnOff(engine::Node*) {
    if (GuideRuns()) {
        if (m_iGuideStep != 12)
            return;
        m_iGuideStep = 13;
    }
    // Only an owned gun has an ammunition view; for others the panel stays in the weapon view.
    if (!wc::IsGun(m_iShowId) || !Owned(m_iShowId))
        return;
    GameApp::AudioPlayEffect("MS3/WeaponTypeChange.mp3");
    m_bWeaponView = !m_bWeaponView;
    SetWeaponShow(m_iShowId, 1);
}

void ccbShopMenu::Buy1(engine::Node*) {
    if (GuideRuns()) {
        if (m_iGuideStep != 14)
            return;
        // m_iGuideBuys starts at 3, so three presses count down and the fourth ends the step: four
        // presses in all.
        if (m_iGuideBuys > 0) {
            --m_iGuideBuys;
        } else {
            m_iGuideStep = 15;
            GuideFingerClear();
        }
    }
    Buy(1);
}

void ccbShopMenu::Buy2(engine::Node*) {
    if (!GuideRuns())
        Buy(10);
}

void ccbShopMenu::Buy3(engine::Node*) {
    // The number of packs comes from what is missing to the limit; Buy then checks the money for
    // the whole lot, so it is all or nothing.
    const int id = m_iShowId;
    if (!GuideRuns() && wc::IsGun(id) && wc::CanBuyAmmunition(GameApp::s_BulletNum[id]))
        Buy(wc::FillUpPacks(id, GameApp::s_BulletNum[id]));
}

// Common end of the three pack buttons. It returns false without any change if the weapon isn't an
// owned gun, the bullets are at their limit or the money is short.
bool ccbShopMenu::Buy(int packs) {
    const int id = m_iShowId;
    if (!wc::IsGun(id) || !Owned(id) || packs <= 0)
        return false;
    int& bullets = GameApp::s_BulletNum[id];
    // Multiplied as long long so that a large order can't overflow before it is compared. Once the
    // money covers it, the cost fits an int again and the cast below loses nothing.
    const long long cost = static_cast<long long>(packs) * wc::BulletPackPrice(id);
    if (!wc::CanBuyAmmunition(bullets) || GameApp::s_Money < cost)
        return false;
    GameApp::s_Money -= static_cast<int>(cost);
    GameApp::AudioPlayEffect("MS2/buy.mp3");
    bullets = wc::BulletsAfterPurchase(id, bullets, packs);
    GameApp::SaveBullet(id);
    if (m_pNodes->count != nullptr) {
        m_pNodes->count->setScale(2.0f);
        m_pNodes->count->runAction(engine::ScaleTo::create(0.3f, 1.0f));
    }
    SetWeaponShow(m_iShowId, 1);
    MoneyShow();
    return true;
}

// Closes the panel and returns to the page it was opened from. It is ignored when no panel is open
// or while a weapon is being equipped.
void ccbShopMenu::OnShopBack(engine::Node*) {
    if (m_iDetail <= 0 || m_bEquipping)
        return;
    if (GuideRuns()) {
        if (m_iGuideStep != 16)
            return;
        // Last step of the guide. s_FirstLogin 4 is stored at once, and only from then on does
        // OnReturn let the player leave.
        m_bGuideDone = true;
        GameApp::s_FirstLogin = 4;
        GameApp::SaveGuide();
        GameApp::SaveStatus();
        GuideFingerClear();
    }
    m_iDetail = 0;
    m_iShots = 0;
    m_ptTouchStart = {0.0f, 0.0f};
    // Needs m_iDetail at 0 already, since the focus items are shown by that value. The dots come
    // back here because SetWeaponShow hid them.
    FocusItemsShow();
    for (int page = 0; page < kPages; ++page) {
        Show(m_pDots[page][0], page == m_iPage);
        Show(m_pDots[page][1], page != m_iPage);
    }
    // All cells are renewed, as the panel can be switched from weapon to weapon through the equip
    // bar without going back to the list.
    for (int id = 0; id < wc::kWeaponCount; ++id) RenewCell(id);
    PlayTimeline("Default Timeline zhuan shang2");
}

void ccbShopMenu::OnReturn() {
    // A second press while leaving is ignored, and the guide has to be finished first.
    if (m_bLeaving || GameApp::s_FirstLogin == 3)
        return;
    ClearRange();
    CMainMenu::m_bShop = false;
    m_bLeaving = true;
    setTouchEnabled(false);
    Show(m_pBackground, false);
    // -1 is neither list nor panel: taps, swipes and the equip bar do nothing with it, and Timer
    // doesn't bring the background back.
    m_iDetail = -1;
    m_bActive = false;
    Show(m_pMoneyBox, false);
    Show(m_pMedalBox, false);
    PlayTimeline("fanhui");
    scheduleOnce(
        "return",
        [this](float) {
            Show(m_pArmature.get(), false);
            setVisible(false);
            // The cast gives null both for a missing menu and for one that isn't a world map;
            // either way a new front-end scene replaces the shop.
            auto* map = dynamic_cast<CWorldMapView*>(CMainMenu::GetMenuMain());
            // Without a world map behind the shop (or when entered from the main menu) the way
            // back is the main menu.
            if (CMainMenu::GetDifficult() == -1 || map == nullptr) {
                GameApp::ChangeScene(CFirstLogin::CreateScene(false, 0));
                return;
            }
            // After the guide the player is sent to the world map whatever screen was open before.
            // Otherwise the stage selection, if it was in front, appears again.
            if (GameApp::s_FirstLogin == 4) {
                CMainMenu::SetStatus(CMainMenu::kStatusWorldMap);
                map->BottomBarBack();
            } else if (CMainMenu::GetStatus() == CMainMenu::kStatusStageSelect) {
                if (auto* stages = dynamic_cast<CStageSelectView*>(CMainMenu::GetMenuLevel()))
                    stages->Appear();
                map->BottomBarMoveAndStepBack();
            } else {
                map->BottomBarBack();
            }
        },
        kReturnSeconds);
}

// The weekly offer ---------------------------------------------------------------------------

int ccbShopMenu::Week(int day) {
    // Days are grouped by sevens, with the rest joined to the last group: day 6 gives 0, day 7
    // gives 1, day 21 and later days give 3.
    return std::min(day / 7, 3);
}

bool ccbShopMenu::WeaponOnSell(int id) {
    return wc::WeaponOnSell(id, GameApp::s_ShopOnSell[0]);
}

void ccbShopMenu::OnSaleInit() {
    // Renews the offer when the week changed, works out how far the stock fell since the last
    // visit and builds the offer panel. The stock itself is lowered at the end by OnSaleMin, which
    // also needs the panel to be there.
    const engine::LocalTime now = engine::Clock::current().localTime();
    const int d = now.day;
    const int h = now.hour;
    int baseDay = GameApp::s_OnSaleDay;
    int baseHour = GameApp::s_OnSaleHour;
    // Must compare before the stored day is overwritten below. The new draw follows the same rule
    // as the constructor's.
    if (Week(d) != Week(GameApp::s_OnSaleDay)) {
        GameApp::s_OnSaleTimes = 1;
        const int k = engine::Random::shared().nextBelow(8);
        GameApp::s_ShopOnSell[0] = k <= 1 ? k + 5 : k + 6;
        GameApp::s_OnSaleNum = kOfferStock;
        // In a new week the fall is counted from the week's first hour, not from the last visit.
        baseDay = Week(d) * 7;
        baseHour = 0;
    }
    GameApp::s_OnSaleDay = d;
    GameApp::s_OnSaleHour = h;
    // Full hours between base and now. From day 8, 20 h to day 9, 5 h it is 24 + 5 - 20 = 9.
    const int hours = (d - baseDay) * 24 + h - baseHour;
    int fall = 0;
    // Each hour takes 0 to 3 pieces, so 9 hours take between 0 and 27. With zero or fewer hours
    // the loop doesn't run and the stock stays.
    for (int i = 0; i < hours; ++i) fall += engine::Random::shared().nextBelow(4);

    if (m_pPageLayer != nullptr) {
        const int id = GameApp::s_ShopOnSell[0];
        engine::Sprite* panel = At(m_pPageLayer, "tu3/onsale/di.png", {30, 6}, 1);
        panel->setAnchorPoint({0.0f, 0.0f});
        m_pOnSalePanel = panel;
        Looping(panel, "tu3/onsale/waikuang", 6, 464, 264, {0, 0}, 1)->setAnchorPoint({0, 0});
        engine::DigitLabel* stock = engine::DigitLabel::create("0", "tu4/limitN1.png", 38, 65, '0');
        stock->setAnchorPoint({0.0f, 0.0f});
        stock->setScale(0.7f);
        stock->setPosition(58.0f, 26.0f);
        panel->addChild(stock, 3, kOfferStockTag);
        engine::MenuItemImage* buy =
            engine::MenuItemImage::create("tu3/onsale/anniu1.png", "tu3/onsale/anniu1.png",
                                          [this](engine::Node* s) { OnSaleBuy(s); });
        buy->setPosition(0.0f, 0.0f);
        engine::Menu* menu = engine::Menu::create({buy});
        menu->setPosition(175.0f, 27.0f);
        panel->addChild(menu, 3, kOfferBuyTag);
        Looping(panel, "tu3/onsale/a", 5, 134, 40, {175, 27}, 4, kOfferGlowTag);
        At(panel, "tu3/onsale/yihuode.png", {175, 27}, 4, kOfferOwnedTag)->setVisible(false);
        At(panel, "tu3/onsale/xianshi.png", {24, 77}, 3, kOfferLimitedTag)->setAnchorPoint({0, 0});
        At(panel, "tu3/onsale/jiatui.png", {24, 77}, 3, kOfferBackTag)->setAnchorPoint({0, 0});
        const int power = wc::ShopPowerFigure(id, Level(id));
        engine::DigitLabel* powerLabel = Digits(power, "tu3/suzi.png");
        powerLabel->setScale(power > 999 ? 0.6f : 0.8f);
        powerLabel->setPosition(379.0f, 37.0f);
        panel->addChild(powerLabel, 3, kPowerTag);
        engine::Sprite* weapon = At(panel, common::Format("tu3/qiang/%d.png", id), {110, 116}, 2);
        weapon->setScale(0.85f);
        weapon->setScaleX(-0.85f);
        At(panel, common::Format("tu3/name/%d.png", id), {25, 205}, 2)->setAnchorPoint({0, 0.5f});
        At(panel, "tu3/onsale/onsale.png", {221, 107}, 2)->setAnchorPoint({0, 0.5f});
        const int full = wc::PurchasePrice(id, false);
        engine::DigitLabel* fullLabel = Digits(full, "tu3/zidansuzi2.png");
        fullLabel->setScale(0.8f);
        fullLabel->setPosition(355.0f, 137.0f);
        panel->addChild(fullLabel, 3, kOfferFullTag);
        At(panel, "tu3/onsale/hua.png", {357, 139}, 4);
        // Four fifths of the full price in whole numbers, rounded down: 999 gives 799. This is
        // only the label; OnBuy charges what PurchasePrice returns for the offered weapon.
        engine::DigitLabel* offer = Digits(full * 4 / 5, "tu3/zidansuzi2.png");
        offer->setPosition(348.0f, 162.0f);
        panel->addChild(offer, 3, kOfferPriceTag);
        At(panel,
           wc::WeaponCurrency(id) == wc::Currency::Medals ? "tu3/xunzhang.png" : "tu3/qian.png",
           {298, 187}, 3);
        if (!wc::WeaponCanUse(id, GameApp::s_HeroType))
            At(panel, common::Format("tu3/type/%d.png", wc::Exclusive(id)), {340, 80}, 5);
    }
    OnSaleMin(fall);
}

// Lowers the stock by k and updates the panel. Called with 0 it just refreshes the marks, the
// buttons and the number.
void ccbShopMenu::OnSaleMin(int k) {
    const int old = GameApp::s_OnSaleNum;
    GameApp::s_OnSaleNum -= k;
    bool ranOut = false;
    if (GameApp::s_OnSaleNum < 1) {
        GameApp::s_OnSaleTimes = 0;
        // A stock used up is refilled within 1 to 100. With 5 left and 9 taken, 4 % 100 leaves 96;
        // with exactly 5 taken it is 100. The remainder can't be negative, because k is at least
        // old when this line is reached.
        GameApp::s_OnSaleNum = 100 - ((k - old) % 100);
        ranOut = true;
    }
    if (m_pOnSalePanel == nullptr)
        return;
    const bool limited = GameApp::s_OnSaleTimes == 1 && !ranOut;
    Show(m_pOnSalePanel->getChildByTag(kOfferLimitedTag), limited);
    Show(m_pOnSalePanel->getChildByTag(kOfferBackTag), !limited);
    const bool owned = Owned(GameApp::s_ShopOnSell[0]);
    // The button and its glow are for a weapon not yet owned; once it is owned the third mark
    // takes their place.
    Show(m_pOnSalePanel->getChildByTag(kOfferBuyTag), !owned);
    Show(m_pOnSalePanel->getChildByTag(kOfferGlowTag), !owned);
    Show(m_pOnSalePanel->getChildByTag(kOfferOwnedTag), owned);
    if (auto* stock =
            dynamic_cast<engine::DigitLabel*>(m_pOnSalePanel->getChildByTag(kOfferStockTag))) {
        const int n = GameApp::s_OnSaleNum;
        stock->setString(std::to_string(n));
        // Keeps the number's right edge in place. A glyph of 38 at scale 0.7 is 26.6 wide, so two
        // digits start at 58 + 26.6 = 84.6 and one digit at 111.2.
        stock->setPositionX(n < 10 ? 111.2f : n < 100 ? 84.6f : 58.0f);
    }
}

void ccbShopMenu::OnSaleBuy(engine::Node*) {
    const int id = GameApp::s_ShopOnSell[0];
    if (!wc::WeaponCanUse(id, GameApp::s_HeroType) || Owned(id) || GuideRuns())
        return;
    // OnBuy acts on the shown weapon, so the offer is made the shown weapon first. Whether the
    // purchase went through is read from the ownership afterwards, and only then does the stock
    // fall by one and get saved.
    m_iShowId = id;
    m_bWeaponView = true;
    OnBuy(nullptr);
    if (Owned(id)) {
        OnSaleMin(1);
        GameApp::SaveOnSale();
    }
}

// The guide ----------------------------------------------------------------------------------

void ccbShopMenu::GuideTalk(int talk, int low) {
    // Replaces the talk box, speaker and text of the step before; their three tags are removed
    // first so that only one talk is on the screen. With low 1 all three sit 100 points lower. The
    // finger has another tag and stays.
    const float drop = low == 1 ? 100.0f : 0.0f;
    m_pRoot->removeChildByTag(490);
    m_pRoot->removeChildByTag(491);
    m_pRoot->removeChildByTag(492);
    At(m_pRoot, "guide/dikuang2.png", {400, 290 - drop}, 30, 490)->setAnchorPoint({0, 0});
    Looping(m_pRoot, "guide/zhihui", 4, 138, 158, {660, 300 - drop}, 31, 491);
    At(m_pRoot, common::Format("guide/shop/%d.png", talk), {420, 310 - drop}, 32, 492)
        ->setAnchorPoint({0, 0});
    m_iGuideTalk = talk;
    scheduleOnce(
        "guidetalk", [this](float dt) { GuideTalkNext(dt); }, 2.0f);
}

void ccbShopMenu::GuideTalkNext(float) {
    // Each talk starts this timer, but only the first one, in step 1, has a follow-up; for later
    // steps it returns here.
    if (m_iGuideStep != 1)
        return;
    GuideFingerClear();
    Looping(m_pRoot, "guide/shop/xianshi", 2, 800, 480, {400, 240}, 50, 493);
    m_iGuideTalk = 0;
    // GuideCheck has no case for -1, so the guide rests until the timer below clears the highlight
    // after 4 s and sets step 2.
    m_iGuideStep = -1;  // waiting for the highlight
    scheduleOnce(
        "guidelight",
        [this](float) {
            GuideFingerClear();
            m_iGuideStep = 2;
        },
        4.0f);
}

void ccbShopMenu::GuideFingerCreate(int x, int y) {
    // One finger at a time: the old one goes first. The anchor is near the picture's upper right
    // corner, so that corner points at (x, y).
    m_pRoot->removeChildByTag(493);
    engine::Sprite* finger = Looping(m_pRoot, "guide/shop/shou", 2, 94, 125,
                                     {static_cast<float>(x), static_cast<float>(y)}, 50, 493);
    finger->setAnchorPoint({0.9f, 0.95f});
}

void ccbShopMenu::GuideFingerMove() {
    m_pRoot->removeChildByTag(493);
    engine::Sprite* finger = At(m_pRoot, "guide/shop/shou2.png", {372, 260}, 50, 493);
    finger->setAnchorPoint({0.9f, 0.95f});
    // Shows the swipe to the next page: 200 points to the left in 1 s, then a jump back to the
    // start, without end. GuideFingerClear ends it by removing the node.
    finger->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::MoveBy::create(1.0f, {-200.0f, 0.0f}),
                                  engine::MoveTo::create(0.0f, {372, 260})})));
    At(m_pRoot, "guide/shop/fangxiang.png", {345, 270}, 49, 494)->setAnchorPoint({1.0f, 0.5f});
}

void ccbShopMenu::GuideFingerClear() {
    if (m_pRoot == nullptr)
        return;
    // Removes talk, finger and highlight alike, so one call cleans up after any step.
    for (int tag : kGuideTags) m_pRoot->removeChildByTag(tag);
}

void ccbShopMenu::GuideCheck() {
    // Sets up what the player sees for a step, then moves to a step that waits. The steps without
    // a case here are left by the player's action or by a timer: TurnPage leaves 3, TapAt 5, OnBuy
    // 7, OnEquip 8, OnUpgrade 10, OnWeaponOnOff 12, Buy1 14 and OnShopBack 16.
    if (m_bGuideDone || m_pRoot == nullptr)
        return;
    if (m_iGuideDelay > 0) {
        --m_iGuideDelay;
        return;
    }
    switch (m_iGuideStep) {
        case 0:
            GuideTalk(1, 0);
            m_iGuideStep = 1;
            break;
        case 2:
            GuideFingerMove();
            GuideTalk(2, 0);
            m_iGuideStep = 3;
            break;
        case 4:
            GuideTalk(3, 0);
            // The point lies inside the first cell's tap place, centred at (200, 359), the one
            // place TapAt accepts in step 5.
            GuideFingerCreate(207, 366);
            m_iGuideStep = 5;
            break;
        case 6:
            GuideTalk(4, 0);
            // This finger serves two steps: the equip button appears where the buy button was, so
            // step 8 needs no finger of its own, and OnEquip clears it.
            GuideFingerCreate(334, 189);
            m_iGuideStep = 7;
            break;
        case 9:
            GuideTalk(5, 0);
            GuideFingerCreate(207, 184);
            m_iGuideStep = 10;
            break;
        case 11:
            GuideTalk(6, 1);
            GuideFingerCreate(467, 412);
            m_iGuideStep = 12;
            break;
        case 13:
            GuideFingerCreate(204, 189);
            m_iGuideBuys = 3;
            m_iGuideStep = 14;
            break;
        case 15:
            GuideTalk(7, 1);
            GuideFingerCreate(88, 404);
            m_iGuideStep = 16;
            break;
        default:
            break;
    }
}

// The firing range ---------------------------------------------------------------------------

void ccbShopMenu::RunAction(int action, int frames, int loop) {
    // Plays an action of the preview hero. Loop 0 is a swing that repeats with a pause, any other
    // value a stance that is started once and kept. Length 0 stands for 40 frames.
    if (!m_pArmature)
        return;
    const int length = frames == 0 ? 40 : frames;
    if (loop == 0) {
        // Called once a tick by StanceStep, this plays on the 36th call: the counter runs from 0
        // to 35 and returns to 0, so swings are 0.72 s apart.
        if (m_iSwingTick++ != kSwingWait)
            return;
        // No stance has the number -1, so the next stance after a swing is started afresh by the
        // check below.
        m_iAction = -1;
        if (const char* sound = WeaponCatalogue::MeleeSwingSound(m_iShowId); *sound != '\0')
            GameApp::AudioPlayEffect(sound);
        m_iSwingTick = 0;
        m_pArmature->stop();
        m_pArmature->play(action - 1, 0, length);
        return;
    }
    // StanceStep asks for the stance each tick; without this check it would restart each time and
    // stay on its first frame.
    if (action == 0 || action == m_iAction)
        return;
    m_pArmature->stop();
    m_pArmature->play(action - 1, 0, length,
                      loop > 0 ? engine::Loop::Forever : engine::Loop::Default);
    m_iAction = action;
}

void ccbShopMenu::PlainAction(int action) {
    // Clears the pause counter, so a swing that follows a stance waits its full time.
    m_iSwingTick = 0;
    RunAction(action, 0, 1);
}

void ccbShopMenu::SpriteWeaponChange(int id) {
    // Puts the weapon's display on the hero's bones. Hero 2 has no exchangeable weapons, and a
    // negative index means there is nothing to show.
    if (GameApp::s_HeroType == 2 || !m_pArmature)
        return;
    const int index = GameApp::WeaponIndex(id);
    if (index < 0)
        return;
    if (index >= wc::kBladeDisplay) {
        m_pArmature->getBone("dao")->changeDisplayByIndex(index - wc::kBladeDisplay);
        return;
    }
    // A gun is shown together with the equipped blade. The inner call ends at the blade branch
    // above as long as slot 0 holds a blade, which FitEquippedSet sees to before the preview is
    // built.
    SpriteWeaponChange(GameApp::s_WeaponUse[0]);
    m_pArmature->getBone("shou1")->changeDisplayByIndex(index);
}

void ccbShopMenu::StanceStep() {
    // Draws a new pose and restarts the clock at 26. The next draw comes at 130, so 104 ticks or
    // about 2 s later; the same pose may come again.
    if (m_iTick == 25 || m_iTick == 130) {
        m_iTick = 26;
        m_iPose = engine::Random::shared().nextBelow(3);
    }
    if (m_iTick < 26)
        return;
    // In the ammunition view id 0 stands in for the shown gun, so the hero just takes the plain
    // stance.
    const int id = m_bWeaponView ? m_iShowId : 0;
    const int level15 = GameApp::s_WeaponLevel[15];
    int swing = 0;
    int actions[2] = {8, 9};  // stances 0 and 1 of a blade
    switch (GameApp::WeaponIndex(id)) {
        case 20:
            swing = 12;
            break;
        case 21:
            swing = 26;
            actions[0] = 22;
            actions[1] = 23;
            break;
        case 22:
            swing = 33;
            actions[0] = 29;
            actions[1] = 30;
            break;
        case 23:
            // The swing follows the level of blade 15: levels 1, 2 and 3 give actions 17, 18 and
            // 19, level 0 gives 12.
            swing = level15 > 0 ? 16 + level15 : 12;
            break;
        default: {
            PlainAction(m_iPose == 1 ? 2 : 1);
            if (id > 1)
                SpriteWeaponChange(id);
            return;
        }
    }
    // Has to be tested first: actions has entries for poses 0 and 1 only.
    if (m_iPose == 2)
        RunAction(swing, 0, 0);
    else
        PlainAction(actions[m_iPose]);
}

engine::Sprite* ccbShopMenu::AddShot(AttackingObject* shot, const std::string& picture, int depth) {
    engine::Sprite* sprite = engine::Sprite::create(picture);
    // Shot positions are in the preview node's coordinates, the same as the hero's, so the
    // record's numbers can be used for the sprite unchanged.
    sprite->setPosition(shot->m_fX, shot->m_fY);
    if (engine::Node* preview = Preview())
        preview->addChild(sprite, depth);
    shot->m_pSprite = sprite;
    return sprite;
}

void ccbShopMenu::CreateAttack() {
    // Fires the shown gun once, unless the delay from the last shot still runs. It starts the
    // firing action, makes one or three shot records and sets the delay to the weapon's speed in
    // ticks.
    if (m_iShotDelay > 0 || !m_pArmature)
        return;
    const int id = m_iShowId;
    const int hero = GameApp::s_HeroType;
    m_pArmature->stop();
    m_pArmature->play(hero == 2 ? 5 : wc::FireAction(id, hero) - 1, 0, kFireFrames);
    // Marks that no stance is playing, so the stance starts again once the firing ends.
    m_iAction = 0;
    // A flame already burning isn't doubled; its life is filled up again. When the refills stop,
    // it lasts 10 more ticks.
    if (id == wc::kFlamethrower && m_pFlame != nullptr && m_pFlameAttack != nullptr) {
        m_pFlameAttack->m_iLife = kFlameLife;
        m_iShotDelay = wc::WeaponSpeed(id);
        GameApp::AudioPlayEffect("MS2/firegun.mp3");
        return;
    }
    auto newShot = [this, id]() {
        // The vector holds pointers to separately allocated records, so shot and m_pFlameAttack
        // stay valid when further records make the vector grow.
        m_vAttack.push_back(std::make_unique<AttackingObject>());
        AttackingObject* shot = m_vAttack.back().get();
        shot->m_iLife = -1;
        shot->m_bSplit = 1;
        shot->m_bWallCheck = true;
        shot->m_iFace = -1;
        // Holds the weapon id, not an amount of damage; AttackRun and AttackCheck compare it with
        // the special guns' ids.
        shot->m_iDamage = id;
        return shot;
    };
    AttackingObject* shot = newShot();
    const engine::Point muzzle =
        hero == 2 ? kHero2Muzzle
                  : engine::Point{kHeroX - static_cast<float>(wc::MuzzleDistance(id, hero)),
                                  kHeroY + static_cast<float>(wc::MuzzleHeight(id, hero))};
    if (id == wc::kFlamethrower) {
        GameApp::AudioPlayEffect("MS2/firegun.mp3");
        shot->m_iType = -2;
        m_pFlameAttack = shot;
        m_iShotDelay = wc::WeaponSpeed(id);
        // The flame doesn't move or leave the range; its life alone decides when AttackCheck takes
        // it out.
        shot->m_iTime = kFlameLife;
        shot->m_iLife = kFlameLife;
        shot->m_fSpeed = 0.0f;
        shot->m_fWidth = 270.0f;
        shot->m_fHeight = 60.0f;
        const engine::Point at = hero == 2 ? kHero2Flame : muzzle;
        shot->m_fX = at.x;
        shot->m_fY = at.y;
        engine::Sprite* flame = AddShot(shot, "Animation/fire/1.png", kShotDepth);
        flame->setAnchorPoint({0.02f, 0.14f});
        flame->setScaleX(-1.0f);
        common::RunNewAnimation(flame, "Animation/fire/", 7, {0, 0, 313, 133}, true, false,
                                kFrameDelay);
        m_pFlame = flame;
        return;
    }
    if (m_pFire) {
        m_pFire->setPosition(muzzle);
        m_pFire->setScaleX(-1.0f);
        m_pFire->play(wc::GunFiguresOf(id).fireEffect, 0, 10);
    }
    m_iShotDelay = wc::WeaponSpeed(id);
    GameApp::AudioPlayEffect(common::Format("MS/Weapon/%d.mp3", id).c_str());
    auto aim = [&](AttackingObject* s, float angle, engine::Point at) {
        s->m_iType = 1;
        s->m_fSpeed = kShotSpeed;
        s->m_iTime = kShotTime;
        s->m_iLife = kShotLife;
        s->m_fAngle = angle;
        s->m_fX = at.x;
        s->m_fY = at.y;
        // The angle is measured from straight left. For the fan's outer shots the speeds are about
        // -9.4 across and 3.4 up or down, so all three cover 10 points a tick.
        s->m_fSpeedX = -kShotSpeed * std::cos(angle);
        s->m_fSpeedY = kShotSpeed * std::sin(angle);
        // This gun's shot has no picture of its own, so its record has no sprite; AttackRun tests
        // for that before it moves one.
        if (id == wc::kBlastGun)
            return;
        engine::Sprite* bullet = AddShot(s, wc::BulletSprite(id), kShotDepth);
        bullet->setScaleX(-1.0f);
        bullet->setAnchorPoint({0.05f, 0.5f});
        bullet->setRotation(angle * 57.29578f);
    };
    aim(shot, 0.0f, muzzle);
    if (id == wc::kFanGun) {
        aim(newShot(), kFanAngle, muzzle);
        aim(newShot(), -kFanAngle, muzzle);
    } else if (id == wc::kRowGun) {
        // Three parallel shots, 10 points apart in height.
        aim(newShot(), 0.0f, {muzzle.x, muzzle.y - 10.0f});
        aim(newShot(), 0.0f, {muzzle.x, muzzle.y + 10.0f});
    }
}

void ccbShopMenu::AttackRun() {
    // Moves the shots by one tick. Most shots end by leaving the range; life counts down only for
    // the blast gun and the flame, so the starting life of the others has no effect here.
    for (const auto& shot : m_vAttack) {
        if (shot->m_iType == 1 || shot->m_iType == 2) {
            shot->m_fX += shot->m_fSpeedX;
            shot->m_fY += shot->m_fSpeedY;
            if (shot->m_pSprite != nullptr) {
                shot->m_pSprite->setPosition(shot->m_fX, shot->m_fY);
                if (shot->m_iDamage == wc::kWobbleGun)
                    shot->m_pSprite->setRotation(shot->m_pSprite->getRotation() + 10.0f);
            }
            if (shot->m_iDamage == wc::kBlastGun && shot->m_iLife > 0)
                --shot->m_iLife;
        } else if (shot->m_iType == -2 && shot->m_iLife > 0) {
            --shot->m_iLife;
        }
    }
}

void ccbShopMenu::AttackCheck() {
    // Records are taken out by index so that a burst's follow-up shots may be appended.
    for (std::size_t i = 0; i < m_vAttack.size();) {
        // Removing an entry leaves i where it is, because the next record has moved into its
        // place. The raw pointer is valid only until the erase at the loop's end.
        AttackingObject* shot = m_vAttack[i].get();
        bool remove = shot->m_iLife == 0;
        if (!remove && shot->m_iType == -2) {
            ++i;
            continue;
        }
        // Shots flying right (gun 9's follow-ups) leave once they pass the screen's edge.
        if (!remove && (shot->m_fX < kOffRange || shot->m_fX > GameApp::kDesignWidth))
            remove = true;
        if (!remove) {
            ++i;
            continue;
        }
        if (shot->m_iType == -2) {
            if (shot->m_pSprite != nullptr)
                shot->m_pSprite->stopAllActions();
            // Both pointers are cleared before the record goes, so CreateAttack builds a new flame
            // and doesn't refill one that is gone.
            if (shot == m_pFlameAttack) {
                m_pFlame = nullptr;
                m_pFlameAttack = nullptr;
            }
        } else if (shot->m_iDamage == wc::kSplitGun && shot->m_bSplit == 1 &&
                   shot->m_fX < kOffRange) {
            // The split gun's shot bursts as it leaves on the left. It is between -30 and -20
            // then, and the fragments move at least 30 to the right, so the shots they turn into
            // start inside the range.
            engine::Node* preview = Preview();
            const engine::Point at{shot->m_fX, shot->m_fY};
            engine::Sprite* blast = At(preview, "Animation/grenade/d1.png", at, 5);
            common::RunNewAnimation(blast, "Animation/grenade/d", 6, {0, 0, 81, 99}, false, false,
                                    kFrameDelay, [](engine::Node* n) { common::RemoveNode(n); });
            GameApp::AudioPlayEffect("MS/Weapon/grenade.mp3");
            const float turns[3] = {180.0f, 240.0f, 120.0f};
            const engine::Point moves[3] = {{50, 0}, {30, -40}, {30, 40}};
            const float times[3] = {0.6f, 0.5f, 0.5f};
            for (int k = 0; k < 3; ++k) {
                engine::Sprite* fragment = At(preview, "bullet/9/1.png", at, 9);
                fragment->setAnchorPoint({0.0f, 0.5f});
                fragment->setScaleX(static_cast<float>(shot->m_iFace));
                fragment->setRotation(turns[k]);
                // The follow-up shot is made when the fragment's move ends, some ticks later, and
                // not inside this loop.
                fragment->runAction(engine::Sequence::create(
                    {engine::MoveBy::create(times[k], moves[k]),
                     engine::CallFuncN::create([this](engine::Node* n) { BulletAimMonster(n); })}));
            }
        }
        common::RemoveNode(shot->m_pSprite);
        m_vAttack.erase(m_vAttack.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

// Turns a fragment at the end of its way into a real shot flying right. The position is read and
// the new sprite added before the fragment is removed.
void ccbShopMenu::BulletAimMonster(engine::Node* fragment) {
    m_vAttack.push_back(std::make_unique<AttackingObject>());
    AttackingObject* shot = m_vAttack.back().get();
    shot->m_iType = 1;
    shot->m_iTime = kShotTime;
    shot->m_iLife = kShotLife;
    shot->m_fSpeed = kShotSpeed;
    // With 0 the shot can't burst again in AttackCheck; otherwise the chain would not end.
    shot->m_bSplit = 0;
    shot->m_iFace = -1;
    shot->m_iDamage = wc::kSplitGun;
    shot->m_fX = fragment->getPosition().x;
    shot->m_fY = fragment->getPosition().y;
    shot->m_fSpeedX = kShotSpeed;
    engine::Sprite* sprite = AddShot(shot, "bullet/9/1.png", 10);
    sprite->setAnchorPoint({0.0f, 0.5f});
    common::RemoveNode(fragment);
}

void ccbShopMenu::ClearRange() {
    // The sprites belong to the preview node, so they are removed one by one before the records
    // that point to them are dropped. The flame pointers refer to such a record and must be
    // cleared with it.
    for (const auto& shot : m_vAttack) common::RemoveNode(shot->m_pSprite);
    m_vAttack.clear();
    m_pFlame = nullptr;
    m_pFlameAttack = nullptr;
    m_iShots = 0;
}
