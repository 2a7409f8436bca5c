/*
 * Sells supplies and one special offer at the end of a level, working directly on the profile
 * values held in GameApp. Create builds the panel hidden; Appear1 or Appear2 picks the offer, and
 * both end in InitBtn, which shows the panel, marks it open and fills in the cards. The pair
 * m_iOfferKind and m_iOffer carries the choice to OnBuy1, which sells a membership, a weapon or a
 * prize draw accordingly. Purchases are refused unless CanBuy agrees, and are saved as they are
 * made. A drawn prize is added later by the scheduled GetPrizeCheck, once the pop-up has closed.
 */
#include "classes/ccbGetItemLayer.h"

#include <algorithm>
#include <string>

#include "classes/AchieveAdd.h"
#include "classes/CGameControler.h"
#include "classes/GameApp.h"
#include "classes/LevelScreens.h"
#include "classes/WeaponTable.h"
#include "classes/WheelPrize.h"
#include "classes/ccbGameoverBtnMenu.h"
#include "classes/ccbGetPrizeLayer.h"
#include "classes/common.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/core/Random.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/DigitLabel.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"

// Set by Create and cleared by the destructor, so it is null while no panel made by Create exists.
ccbGetItemLayer* ccbGetItemLayer::s_pccbGetItemLayer = nullptr;

namespace {

constexpr engine::Color4B kDimColour{20, 20, 20, 230};
// Negative, so the dimming layer is drawn behind the panel's own parts.
constexpr int kDimDepth = -1;
constexpr int kPrizeLayerDepth = 5;
constexpr float kPrizeCheckSeconds = 0.02f;
// The draw number runs from 1 to this value; PrizeForDraw folds it onto the prize table.
constexpr int kDrawRange = 50;
constexpr int kMaxBullets = 999;

// Count and price labels of the three supply cards.
constexpr const char* kCountDigits = "tu3/zidansuzi.png";
// ShowCount takes this atlas for labels tagged kPriceTag and the other one for the rest.
constexpr const char* kPriceDigits = "tu3/zidansuzi2.png";
constexpr int kDigitWidth = 19;
constexpr int kDigitHeight = 24;
// These positions are local to each card's holder node, not to the screen.
constexpr engine::Point kHealCountAt{94.0f, 59.0f};
constexpr engine::Point kAmmoCountAt{78.0f, 57.0f};
constexpr engine::Point kGrenadeCountAt{83.0f, 57.0f};
constexpr engine::Point kPriceAt{70.0f, 24.0f};
constexpr float kHealCountScale = 0.8f;
constexpr float kAmmoCountScale = 0.7f;
constexpr float kPulseScale = 1.5f;
constexpr float kPulseSeconds = 0.2f;

// The membership offer, inside the offer's picture.
constexpr engine::Point kSpecialAt{245.0f, 95.0f};
constexpr engine::Point kVipAt{168.0f, 98.0f};
constexpr engine::Point kDoubleAt{261.0f, 51.0f};
constexpr engine::Point kGetItAt{388.0f, 42.0f};
// The weapon offer, in the offer holder.
constexpr engine::Point kWeaponAt{-50.0f, 0.0f};
constexpr float kWeaponScale = 0.7f;
constexpr engine::Point kWeaponNameAt{-108.0f, 52.0f};
constexpr engine::Point kCurrencyAt{98.0f, 48.0f};
constexpr engine::Point kCurrencyAnchor{0.5f, 0.25f};
// This and kPowerAt are measured inside the currency picture, because both labels are its children
// and move with it.
constexpr engine::Point kOfferPriceAt{41.0f, 5.0f};
constexpr float kOfferPriceScale = 0.8f;
constexpr engine::Point kPowerAt{79.0f, -33.0f};
// The weapon ids NextWeaponOffer searches, from the highest down to the lowest, both included.
constexpr int kOfferHighest = 12;
constexpr int kOfferLowest = 5;

// Builds one endless beat: optional wait, scale to peak, scale back to rest, wait. Both scales are
// absolute, so rest has to equal the node's normal scale or the node changes size after the first
// beat.
engine::RepeatForever* PulseForever(float pauseBefore, float up, float peak, float down, float rest,
                                    float pauseAfter) {
    std::vector<engine::FiniteTimeAction*> steps;
    // A zero pause adds no step, so the beat starts with the growth at once.
    if (pauseBefore > 0.0f)
        steps.push_back(engine::DelayTime::create(pauseBefore));
    steps.push_back(engine::ScaleTo::create(up, peak));
    steps.push_back(engine::ScaleTo::create(down, rest));
    steps.push_back(engine::DelayTime::create(pauseAfter));
    return engine::RepeatForever::create(engine::Sequence::create(steps));
}

engine::DigitLabel* Digits(const char* atlas, int value) {
    return engine::DigitLabel::create(std::to_string(value), atlas, kDigitWidth, kDigitHeight, '0');
}

// Returns the weapon id in slot 1, or -1 when the slot holds no valid id. Callers use the result
// as an index into s_BulletNum, so they have to test for -1 first.
int EquippedGun() {
    const int gun = GameApp::s_WeaponUse[1];
    return gun >= 0 && gun < GameApp::kWeaponCount ? gun : -1;
}

}  // namespace

// Makes the bare object only; hiding it and setting the static pointer are left to Create.
ccbGetItemLayer* ccbGetItemLayer::create() {
    return engine::makeAutoreleased<ccbGetItemLayer>();
}

ccbGetItemLayer::ccbGetItemLayer() = default;

ccbGetItemLayer::~ccbGetItemLayer() {
    // A later panel may already have taken over the pointer, and destroying the older one must not
    // clear it.
    if (s_pccbGetItemLayer == this)
        s_pccbGetItemLayer = nullptr;
}

ccbGetItemLayer* ccbGetItemLayer::Create(CGameControler* game) {
    ccbGetItemLayer* layer = LevelScreens::Create<ccbGetItemLayer>(game);
    // Stays hidden until InitBtn, which Appear1 and Appear2 reach at their end.
    layer->setVisible(false);
    s_pccbGetItemLayer = layer;
    return layer;
}

engine::MenuHandler ccbGetItemLayer::resolveMenuSelector(const std::string& name) {
    using Handler = void (ccbGetItemLayer::*)(engine::Node*);
    // Ties the scene file's button names to methods. The names must match exactly, so renaming a
    // button in the scene file means changing this table too.
    static const std::pair<const char*, Handler> kButtons[] = {
        {"On1", &ccbGetItemLayer::OnBuy1},     {"On2", &ccbGetItemLayer::OnBuy2},
        {"On3", &ccbGetItemLayer::OnBuy3},     {"On4", &ccbGetItemLayer::OnBuy4},
        {"On5", &ccbGetItemLayer::DisAppear},  {"On6", &ccbGetItemLayer::OnShop},
        {"On7", &ccbGetItemLayer::OnContinue}, {"On8", &ccbGetItemLayer::OnReturn},
        {"On9", &ccbGetItemLayer::OnReplay},   {"On10", &ccbGetItemLayer::OnRechoseHero},
    };
    for (const auto& [selector, handler] : kButtons) {
        if (name == selector)
            return engine::bindHandler(this, handler);
    }
    // An unknown name gives an empty handler.
    return {};
}

void ccbGetItemLayer::onNodeLoaded(engine::Node*) {
    // The prize layer doubles as the mark that the setup has run, so a second call adds neither
    // another pop-up nor another button.
    if (m_pPrizeLayer != nullptr)
        return;
    AddAchieveButton();
    m_pPrizeLayer = ccbGetPrizeLayer::Create();
    m_pPrizeLayer->setPosition(0.0f, 0.0f);
    // The depth puts the pop-up above the cards. The member is a plain pointer, and the pop-up
    // lives as this panel's child.
    addChild(m_pPrizeLayer, kPrizeLayerDepth);
}

// A complete but unclaimed achievement: one button to the main menu's board, its shine looping
// with a pause after each run.
void ccbGetItemLayer::AddAchieveButton() {
    engine::Node* holder = Part(kAchieveTag);
    // The tagged menu from an earlier call counts as done, which keeps the holder to one button.
    if (holder == nullptr || holder->getChildByTag(kAchieveButtonTag) != nullptr)
        return;
    bool due = false;
    // The loop stops at the first claimable achievement, since one is enough to show the button.
    for (int i = 0; i < AchieveAdd::kCount && !due; ++i) due = AchieveAdd::Claimable(i);
    if (!due)
        return;
    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(0.0f, 0.0f);
    engine::MenuItemImage* button =
        engine::MenuItemImage::create("tu7/jiangli/di.png", "tu7/jiangli/di.png",
                                      engine::bindHandler(this, &ccbGetItemLayer::OnGetAchieve));
    button->setPosition(0.0f, 0.0f);
    menu->addChild(button);
    holder->addChild(menu, 0, kAchieveButtonTag);
    engine::Sprite* shine = engine::Sprite::create("tu7/jiangli/1.png");
    shine->setPosition(0.0f, 0.0f);
    holder->addChild(shine, 1);
    AchieveShine(shine);
}

// Keeps itself going: when the animation ends, the lambda waits 2 seconds and calls this method
// again on the same node. It is static and captures nothing, so it depends on the node alone. The
// node must be a Sprite, because the cast is unchecked.
void ccbGetItemLayer::AchieveShine(engine::Node* node) {
    common::RunNewAnimation(static_cast<engine::Sprite*>(node), "tu5/anniu/", 3,
                            engine::Rect(0.0f, 0.0f, 115.0f, 85.0f), false, false, 0.1f,
                            [](engine::Node* shone) {
                                shone->runAction(engine::Sequence::create(
                                    {engine::DelayTime::create(2.0f),
                                     engine::CallFuncN::create(&ccbGetItemLayer::AchieveShine)}));
                            });
}

// Until a player is set here, the methods that play a timeline skip that step and still do the
// rest of their work.
void ccbGetItemLayer::setAnimationManager(engine::TimelinePlayer* player, CGameControler* game) {
    m_pAnimationManager = player;
    m_pGame = game;
}

engine::Node* ccbGetItemLayer::Part(int tag) const {
    // The root's children or those of its box, never deeper: the offer's own parts reuse tags.
    if (engine::Node* part = getChildByTag(tag))
        return part;
    for (const engine::RefPtr<engine::Node>& child : getChildren()) {
        if (engine::Node* part = child->getChildByTag(tag))
            return part;
    }
    return nullptr;
}

// ---- the offers --------------------------------------------------------------------------------

int ccbGetItemLayer::NextWeaponOffer(int heroType, const int* owned) {
    // Walks down the ids, replacing the candidate with each lower unowned weapon, and stops at the
    // first owned one below a candidate. With all ids usable and only 9 owned, it passes 12, 11
    // and 10, stops at 9 and returns 10. Owned weapons met before there is a candidate are passed
    // over: with 12 and 9 owned the answer is still 10.
    int candidate = 0;
    for (int id = kOfferHighest; id >= kOfferLowest; --id) {
        if (id == 6 || id == 7)
            continue;
        // An exclusive value of -1 means every hero may use the weapon; otherwise it has to equal
        // the hero's type.
        const int exclusive = WeaponCatalogue::Exclusive(id);
        if (exclusive != heroType && exclusive != -1)
            continue;
        if (owned[id] == 0)
            candidate = id;
        else if (candidate != 0)
            break;
    }
    return candidate;
}

int ccbGetItemLayer::PrizeForDraw(int n) {
    // With 24 prizes, draws 1, 25 and 49 give prize 0 and draws 2, 26 and 50 give prize 1. The
    // other prizes come from two draws each, so the first two are slightly more likely.
    return (n - 1) % kResultDrawPrizeCount;
}

int ccbGetItemLayer::OfferPrice(int weapon) {
    const int price = WeaponCatalogue::WeaponPrice(weapon);
    // Multiplying before dividing keeps the rounding small: a price of 999 becomes 3996 / 5 = 799,
    // while dividing first would give 796.
    return WeaponCatalogue::WeaponOnSell(weapon, GameApp::s_ShopOnSell[0]) ? 4 * price / 5 : price;
}

void ccbGetItemLayer::Appear1(int a) {
    if (GameApp::s_VIP != 0) {
        Appear2(a);
        return;
    }
    // For the membership kind, 1 means still for sale; OnBuy1 sets it to 0 after the purchase.
    m_iOffer = 1;
    m_iOfferKind = kOfferMembership;
    if (engine::Node* holder = Part(kOfferTag)) {
        // Clears the previous offer, so showing the panel again doesn't stack pictures.
        holder->removeAllChildren();
        engine::Sprite* offer = engine::Sprite::create("tu18/shang2.png");
        holder->addChild(offer);
        engine::Sprite* special = engine::Sprite::create("tu18/te.png");
        special->setPosition(kSpecialAt);
        // This beat and the next one both last 2.0 seconds (0.4 + 0.1 + 0.3 + 1.2 and 0.1 + 0.3 +
        // 1.6). This one starts 0.4 seconds later, just as the other picture is back at rest, so
        // the two keep pulsing in turn.
        special->runAction(PulseForever(0.4f, 0.1f, 1.5f, 0.3f, 1.0f, 1.2f));
        offer->addChild(special);
        engine::Sprite* vip = engine::Sprite::create("tu18/vip.png");
        vip->setPosition(kVipAt);
        vip->runAction(PulseForever(0.0f, 0.1f, 1.5f, 0.3f, 1.0f, 1.6f));
        offer->addChild(vip);
        engine::Sprite* doubled = engine::Sprite::create("tu18/x2.png");
        doubled->setPosition(kDoubleAt);
        offer->addChild(doubled);
        engine::Sprite* getIt = engine::Sprite::create("tu18/yongyou1.png");
        getIt->setPosition(kGetItAt);
        offer->addChild(getIt);
    }
    InitBtn(a);
}

void ccbGetItemLayer::Appear2(int a) {
    // For the weapon kind, 0 means there is no weapon to offer, and OnBuy1 then treats the button
    // as the prize draw.
    m_iOffer = NextWeaponOffer(GameApp::s_HeroType, GameApp::s_WeaponOwn);
    m_iOfferKind = kOfferWeapon;
    engine::Node* holder = Part(kOfferTag);
    if (holder != nullptr) {
        holder->removeAllChildren();
        if (m_iOffer == 0)
            holder->addChild(engine::Sprite::create("tu18/shang3.png"));
        else
            ShowWeaponOffer(m_iOffer);
    }
    InitBtn(a);
}

// Expects the offer holder to exist and to be empty; Appear2 checks the first and sees to the
// second before calling.
void ccbGetItemLayer::ShowWeaponOffer(int weapon) {
    engine::Node* holder = Part(kOfferTag);
    engine::Sprite* offer = engine::Sprite::create("tu18/shang.png");
    holder->addChild(offer);
    engine::Sprite* getIt = engine::Sprite::create("tu18/yongyou1.png");
    getIt->setPosition(kGetItAt);
    offer->addChild(getIt);
    engine::Sprite* picture = engine::Sprite::create(common::Format("tu3/qiang/%d.png", weapon));
    picture->setScale(kWeaponScale);
    picture->setPosition(kWeaponAt);
    // The resting scale repeats kWeaponScale, so the picture returns to the size set above after
    // each beat.
    picture->runAction(PulseForever(0.0f, 0.1f, 1.1f, 0.3f, kWeaponScale, 1.0f));
    holder->addChild(picture, 1, 1);
    engine::Sprite* name = engine::Sprite::create(common::Format("tu5/name/%d.png", weapon));
    name->setPosition(kWeaponNameAt);
    holder->addChild(name, 1);
    const bool medals =
        WeaponCatalogue::WeaponCurrency(weapon) == WeaponCatalogue::Currency::Medals;
    engine::Sprite* currency = engine::Sprite::create(medals ? "tu3/xunzhang.png" : "tu3/qian.png");
    currency->setAnchorPoint(kCurrencyAnchor);
    currency->setPosition(kCurrencyAt);
    holder->addChild(currency, 2, 2);
    engine::DigitLabel* price = Digits(kPriceDigits, OfferPrice(weapon));
    price->setPosition(kOfferPriceAt);
    price->setScale(kOfferPriceScale);
    currency->addChild(price, 0, kCountTag);
    const int speed = GameApp::WeaponSpeed(weapon);
    // Damage scaled by 100 / speed, so a larger speed value lowers the figure: damage 30 at speed
    // 50 shows 60, at speed 200 it shows 15. A speed of 0 counts as 100, which avoids dividing by
    // zero and shows the plain damage.
    const int power = GameApp::WeaponDamage(weapon) * 100 / (speed == 0 ? 100 : speed);
    // Clamped at 0 so the label is given digits only, without a minus sign.
    engine::DigitLabel* figure = Digits(kPriceDigits, std::max(power, 0));
    figure->setPosition(kPowerAt);
    currency->addChild(figure, 0, kPriceTag);
}

// Common end of both Appear methods. The value a only selects the timeline; the offer has been
// chosen by then. Counts are written anew at each opening, since the profile may have changed in
// between.
void ccbGetItemLayer::InitBtn(int a) {
    setVisible(true);
    m_bOpen = true;
    if (m_pAnimationManager)
        m_pAnimationManager->play(a != 0 ? "Default Timeline" : "Default Timeline3");
    // Removing the old layer first keeps a repeated opening from stacking two and darkening the
    // screen further.
    removeChildByTag(kDimTag);
    addChild(engine::ColorLayer::create(kDimColour, GameApp::kDesignWidth, GameApp::kDesignHeight),
             kDimDepth, kDimTag);
    ShowCount(kHealTag, kCountTag, GameApp::s_Healbox, kHealCountAt, kHealCountScale);
    ShowCount(kHealTag, kPriceTag, kHealBoxPrice, kPriceAt, 1.0f);
    RefreshAmmunition();
    ShowCount(kGrenadeTag, kCountTag, GameApp::s_GrenadeNum, kGrenadeCountAt, 1.0f);
    ShowCount(kGrenadeTag, kPriceTag, kGrenadePrice, kPriceAt, 1.0f);
}

void ccbGetItemLayer::StartBtn() {
    if (m_pAnimationManager)
        m_pAnimationManager->play("Default Timeline2 copy");
}

// Reads the gun slot afresh, so it must run after any change of weapon. Without a valid gun both
// numbers show 0.
void ccbGetItemLayer::RefreshAmmunition() {
    const int gun = EquippedGun();
    ShowCount(kAmmoTag, kCountTag, gun >= 0 ? GameApp::s_BulletNum[gun] : 0, kAmmoCountAt,
              kAmmoCountScale);
    ShowCount(kAmmoTag, kPriceTag, gun >= 0 ? WeaponCatalogue::BulletPackPrice(gun) : 0, kPriceAt,
              1.0f);
}

void ccbGetItemLayer::ShowCount(int holderTag, int labelTag, int value, engine::Point at,
                                float scale) {
    engine::Node* holder = Part(holderTag);
    if (holder == nullptr)
        return;
    // An existing label only gets new text; position and scale count just when the label is first
    // created. A missing child or one of another type gives null here, and a new label is made.
    if (auto* label = dynamic_cast<engine::DigitLabel*>(holder->getChildByTag(labelTag))) {
        label->setString(std::to_string(value));
        return;
    }
    engine::DigitLabel* label = Digits(labelTag == kPriceTag ? kPriceDigits : kCountDigits, value);
    label->setPosition(at);
    label->setScale(scale);
    holder->addChild(label, 1, labelTag);
}

// Jumps the label to 1.5 times its scale and shrinks it back within 0.2 seconds: the ammunition
// count, resting at 0.7, starts from 1.05. Does nothing if the card or label is missing.
void ccbGetItemLayer::Pulse(int holderTag, int labelTag) {
    engine::Node* holder = Part(holderTag);
    engine::Node* label = holder != nullptr ? holder->getChildByTag(labelTag) : nullptr;
    if (label == nullptr)
        return;
    const float rest = label->getScaleX();
    label->stopAllActions();
    label->setScale(kPulseScale * rest);
    label->runAction(engine::ScaleTo::create(kPulseSeconds, rest));
}

// ---- purchases ---------------------------------------------------------------------------------

bool ccbGetItemLayer::CanBuy() const {
    const ccbGameoverBtnMenu* bar = ccbGameoverBtnMenu::s_pccbGameoverBtnMenu;
    // A missing bar counts as not leaving, and a missing pop-up as closed. The pending flag covers
    // the short gap between the pop-up closing and the next run of GetPrizeCheck, so nothing is
    // bought before the prize is added.
    return m_bOpen && (bar == nullptr || !bar->IsLeaving()) &&
           (m_pPrizeLayer == nullptr || !m_pPrizeLayer->IsOpen()) && !m_bPrizePending;
}

void ccbGetItemLayer::OnBuy1(engine::Node*) {
    if (!CanBuy())
        return;
    if (m_iOfferKind == kOfferMembership && m_iOffer == 1) {
        GameApp::AudioPlayEffect("MS2/buy.mp3");
        GameApp::s_VIP = 1;
        GameApp::SaveVIP();
        // The kind stays at membership, so with 0 here none of the three branches applies and
        // another press does nothing.
        m_iOffer = 0;
        if (engine::Node* button = Part(kOfferButtonTag))
            button->setVisible(false);
        return;
    }
    if (m_iOfferKind == kOfferWeapon && m_iOffer != 0) {
        const int weapon = m_iOffer;
        const int price = OfferPrice(weapon);
        const bool medals =
            WeaponCatalogue::WeaponCurrency(weapon) == WeaponCatalogue::Currency::Medals;
        // A reference, so the subtraction below changes the profile's medals or money directly.
        int& purse = medals ? GameApp::s_Medal : GameApp::s_Money;
        if (purse < price)
            return;
        GameApp::AudioPlayEffect("MS2/buy.mp3");
        purse -= price;
        GameApp::s_WeaponOwn[weapon] = 1;
        // The new weapon is equipped at once. RefreshAmmunition has to come after this line to
        // show the new gun's bullets and pack price.
        GameApp::s_WeaponUse[1] = weapon;
        GameApp::SaveStatus();
        RefreshAmmunition();
        Pulse(kAmmoTag, kCountTag);
        if (engine::Node* button = Part(kOfferButtonTag))
            button->setVisible(false);
        m_iOffer = 0;
        return;
    }
    if (m_iOfferKind == kOfferWeapon && m_iOffer == 0) {
        // The prize draw.
        if (GameApp::s_Medal < kDrawMedals || m_pPrizeLayer == nullptr)
            return;
        GameApp::AudioPlayEffect("MS2/buy.mp3");
        GameApp::s_Medal -= kDrawMedals;
        GameApp::SaveMedal();
        // The prize is fixed before the pop-up appears; the pop-up is told the result, and
        // GetPrizeCheck later grants the same index.
        m_iPrize = PrizeForDraw(1 + engine::Random::shared().nextBelow(kDrawRange));
        m_pPrizeLayer->initPrize(m_iPrize);
        m_pPrizeLayer->Appear();
        m_bPrizePending = true;
        schedule(
            "GetPrizeCheck", [this](float dt) { GetPrizeCheck(dt); }, kPrizeCheckSeconds);
    }
}

void ccbGetItemLayer::OnBuy2(engine::Node*) {
    // Tests everything before changing anything. With 2 boxes and exactly 300 money the purchase
    // goes through and leaves 3 boxes and 0 money; with 3 boxes it is refused.
    if (!CanBuy() || GameApp::s_Healbox > kMaxHealBoxes - 1 || GameApp::s_Money < kHealBoxPrice)
        return;
    GameApp::AudioPlayEffect("MS2/buy.mp3");
    ++GameApp::s_Healbox;
    GameApp::s_Money -= kHealBoxPrice;
    GameApp::SaveStatus();
    ShowCount(kHealTag, kCountTag, GameApp::s_Healbox, kHealCountAt, kHealCountScale);
    Pulse(kHealTag, kCountTag);
}

void ccbGetItemLayer::OnBuy3(engine::Node*) {
    const int gun = EquippedGun();
    // The gun test must stand before the array access, because -1 is no valid index.
    if (!CanBuy() || gun < 0 || GameApp::s_BulletNum[gun] > kMaxBullets - 1 ||
        GameApp::s_Money < WeaponCatalogue::BulletPackPrice(gun))
        return;
    GameApp::AudioPlayEffect("MS2/buy.mp3");
    GameApp::s_BulletNum[gun] =
        std::min(kMaxBullets, GameApp::s_BulletNum[gun] + WeaponCatalogue::BulletPack(gun));
    GameApp::s_Money -= WeaponCatalogue::BulletPackPrice(gun);
    GameApp::SaveStatus();
    RefreshAmmunition();
    Pulse(kAmmoTag, kCountTag);
}

void ccbGetItemLayer::OnBuy4(engine::Node*) {
    if (!CanBuy() || GameApp::s_GrenadeNum > kMaxGrenades - 1 || GameApp::s_Money < kGrenadePrice)
        return;
    GameApp::AudioPlayEffect("MS2/buy.mp3");
    ++GameApp::s_GrenadeNum;
    GameApp::s_Money -= kGrenadePrice;
    GameApp::SaveStatus();
    ShowCount(kGrenadeTag, kCountTag, GameApp::s_GrenadeNum, kGrenadeCountAt, 1.0f);
    Pulse(kGrenadeTag, kCountTag);
}

void ccbGetItemLayer::GetPrizeCheck(float) {
    if (m_pPrizeLayer != nullptr && m_pPrizeLayer->IsOpen())
        return;
    // Stopping the timer before granting makes sure one draw pays out once.
    unschedule("GetPrizeCheck");
    m_bPrizePending = false;
    const WheelPrizeRecord& prize = WheelPrizeAt(m_iPrize);
    switch (prize.type) {
        case kPrizeMoney:
            GameApp::s_Money += prize.amount;
            break;
        case kPrizeMedals:
            GameApp::s_Medal = std::min(kMaxMedals, GameApp::s_Medal + prize.amount);
            break;
        case kPrizeGrenades:
            // Whatever exceeds the limit is lost: 9 grenades plus a prize of 3 end at 10. Heal
            // boxes and medals are capped the same way, while money has no cap here.
            GameApp::s_GrenadeNum = std::min(kMaxGrenades, GameApp::s_GrenadeNum + prize.amount);
            ShowCount(kGrenadeTag, kCountTag, GameApp::s_GrenadeNum, kGrenadeCountAt, 1.0f);
            break;
        case kPrizeHealBoxes:
            GameApp::s_Healbox = std::min(kMaxHealBoxes, GameApp::s_Healbox + prize.amount);
            ShowCount(kHealTag, kCountTag, GameApp::s_Healbox, kHealCountAt, kHealCountScale);
            break;
        case kPrizeSkillCharges: {
            int charges = prize.amount;
            // One charge fills the first skill's energy if it isn't full, and the rest go to
            // m_Sell2. A prize of 3 adds 2 there when the energy was low and 3 when it was full.
            if (GameApp::s_SkillEnergy[0] <= GameApp::kSkillEnergyMax - 1) {
                GameApp::s_SkillEnergy[0] = GameApp::kSkillEnergyMax;
                --charges;
            }
            GameApp::m_Sell2 += charges;
            break;
        }
        default:
            break;
    }
    GameApp::SaveStatus();
}

void ccbGetItemLayer::DisAppear(engine::Node*) {
    if (!m_bOpen)
        return;
    // Purchases stop at once, while the panel stays visible so the timeline can play. A prize
    // still pending is granted all the same, as GetPrizeCheck doesn't look at this flag.
    m_bOpen = false;
    removeChildByTag(kDimTag);
    if (m_pAnimationManager)
        m_pAnimationManager->play("Default Timeline2");
}

// ---- ways out, through the button bar ---------------------------------------------------------

void ccbGetItemLayer::OnShop(engine::Node* sender) {
    // The bar carries out the action; without one the press does nothing. The other ways out below
    // work alike.
    if (ccbGameoverBtnMenu* bar = ccbGameoverBtnMenu::s_pccbGameoverBtnMenu)
        bar->OnShop(sender);
}

void ccbGetItemLayer::OnContinue(engine::Node* sender) {
    if (ccbGameoverBtnMenu* bar = ccbGameoverBtnMenu::s_pccbGameoverBtnMenu)
        bar->OnContinue(sender);
}

void ccbGetItemLayer::OnReturn(engine::Node* sender) {
    if (ccbGameoverBtnMenu* bar = ccbGameoverBtnMenu::s_pccbGameoverBtnMenu)
        bar->OnReturn(sender);
}

void ccbGetItemLayer::OnReplay(engine::Node* sender) {
    if (ccbGameoverBtnMenu* bar = ccbGameoverBtnMenu::s_pccbGameoverBtnMenu)
        bar->OnReplay(sender);
}

void ccbGetItemLayer::OnRechoseHero(engine::Node* sender) {
    if (ccbGameoverBtnMenu* bar = ccbGameoverBtnMenu::s_pccbGameoverBtnMenu)
        bar->OnRechoseHero(sender);
}

void ccbGetItemLayer::OnGetAchieve(engine::Node* sender) {
    // Reached from the button AddAchieveButton builds in code, which is why the selector table has
    // no entry for it.
    if (ccbGameoverBtnMenu* bar = ccbGameoverBtnMenu::s_pccbGameoverBtnMenu)
        bar->OnGetAchieve(sender);
}
