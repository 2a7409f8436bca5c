/*
 * Runs the world map: a row of chapter cards the player drags, and a boss mode that takes the
 * cards' place. Build makes the nodes once and starts the FixLocation tick, which finishes the
 * opening, turns or slides the row after a drag and calls ObjectShow to match name, sign and
 * backdrop to the position. m_iChapter and m_fOffset together place the cards; touches and keys
 * move the offset and the tick does the rest. Flags such as m_bStageOpen, m_bShopGoing,
 * m_bModeChanging and m_bLeaving hold back input while another screen or change is under way.
 */
#include "classes/ccbLayer.h"

#include <cmath>
#include <cstdlib>

#include "classes/CFirstLogin.h"
#include "classes/CMainMenu.h"
#include "classes/GameApp.h"
#include "classes/LevelScreens.h"
#include "classes/ResourceTables.h"
#include "classes/common.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/HostBridge.h"
#include "engine/platform/HostEntryPoints.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/DigitLabel.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/ParticleSystem.h"

// Names the map made last. The host event handlers capture nothing and go through this pointer, so
// after a map is gone they find null and do nothing.
ccbLayer* ccbLayer::s_pccbLayer = nullptr;

namespace {

constexpr float kTickSeconds = 0.01f;
constexpr float kHideLeft = -300.0f;
constexpr float kHideRight = 1100.0f;
constexpr float kArcHeight = 72.0f;
constexpr float kArcBase = 168.0f;
constexpr float kArcRadius = 500.0f;
constexpr engine::Point kPlateCentre{410.0f, 134.0f};
constexpr engine::Point kScreenCentre{400.0f, 240.0f};
constexpr int kCardDepth = 1;
constexpr int kFrameDepth = 3;
constexpr int kBossDepth = 6;
constexpr int kArrowDepth = 20;
constexpr float kBossY = 46.0f;
constexpr float kShopDelayFromStages = 0.6f;
constexpr float kShopDelayFromMap = 0.5f;
constexpr float kHintSeconds = 2.0f;
constexpr int kShopOpenTick = 105;

// The six bosses of the challenge mode: monster kind, x and scale on the map.
struct BossShow {
    int kind;
    float x;
    float scale;
};
// The row index is the boss number: it also picks the pictures boss%d, close%d and info%d (index +
// 1) and the level kBossLevelBase + index. Reordering rows alone would pair a boss with another
// one's name and fight.
constexpr BossShow kBossShows[ccbLayer::kBossCount] = {
    {5, 400.0f, 1.6f},  {8, 400.0f, 1.3f},  {12, 400.0f, 1.4f},
    {13, 400.0f, 1.3f}, {14, 400.0f, 1.2f}, {17, 400.0f, 1.3f},
};
// Boss 1 (kind 8) shows its three weapons on its body, as it fights.
struct BossPart {
    const char* armature;
    float dx;
    float dy;
};
constexpr BossPart kBoss2Parts[3] = {
    {"jsboss2_hou", 20.0f, 66.0f}, {"jsboss2_zhu", -10.0f, 66.0f}, {"jsboss2_du", -53.0f, 62.0f}};

void RegisterBossData(int kind) {
    engine::ArmatureDataManager& data = engine::ArmatureDataManager::getInstance();
    const std::string name = "monster" + std::to_string(kind);
    // The main armature name stands for the whole set: when it is registered, the extra files
    // below are taken as loaded and skipped too.
    if (data.hasDataNamed(name))
        return;
    const ResourceTables::MonsterResource& files = ResourceTables::MonsterResourceOf(kind);
    data.addArmatureFileInfo(name, files.atlas, files.frameList, files.description);
    auto frames = [&](const std::string& stem) {
        data.addSpriteFrameFile(stem + ".plist", stem + ".png");
    };
    switch (kind) {
        case 5:
            frames("Monster/jsboss1dz1");
            break;
        case 8:
            for (int part = 1; part <= 3; ++part) {
                const std::string stem = "Monster/jsboss2_" + std::to_string(part);
                // Each part has a name and a check of its own, so one that is already registered
                // is not added again.
                if (!data.hasDataNamed("Boss2_" + std::to_string(part)))
                    data.addArmatureFileInfo("Boss2_" + std::to_string(part), stem + ".png",
                                             stem + ".plist", stem + ".json");
            }
            break;
        case 12:
            frames("Monster/jsboss3_2");
            frames("Monster/jsboss3_3");
            break;
        case 13:
            frames("Monster/jsboss4_2");
            frames("Monster/jsboss4_3");
            break;
        case 14:
            frames("Monster/jsboss5_2");
            break;
        case 17:
            frames("Monster/jsboss6_2");
            break;
        default:
            break;
    }
}

engine::Sprite* Looping(const std::string& prefix, int count, float w, float h, float delay) {
    engine::Sprite* sprite = engine::Sprite::create(prefix + "1.png");
    common::RunNewAnimation(sprite, prefix, count, engine::Rect(0, 0, w, h), true, false, delay);
    return sprite;
}

// Accepts null, so callers can pass a getChildByTag result or a sprite that has not been built
// without checking it first.
void Show(engine::Node* node, bool show) {
    if (node != nullptr)
        node->setVisible(show);
}

}  // namespace

// ---- geometry -------------------------------------------------------------------------------

ccbLayer::CardPlace ccbLayer::PlaceFor(float x) {
    // A card beyond these limits is reported as not visible, and its other values are zero and not
    // to be used.
    if (x < kHideLeft || x > kHideRight)
        return {false, 0.0f, 0.0f, 0};
    // The signed distance from the rest position in units of 500 px, from which height, size and
    // brightness all follow. At rest it is 0: y 240, scale 1, grey 255. At 250 px it is 0.5: y
    // about 230, scale 0.75, grey 127. At 500 px: y 168, scale 0.5, grey 0.
    const float a = (kRestX - x) / kArcRadius;
    // From 500 px outwards the root would be of a negative number, so the arc ends there and the
    // card stays at the base height.
    const float lift = a * a >= 1.0f ? 0.0f : kArcHeight * std::sqrt(1.0f - a * a);
    const float v = 255.0f * (1.0f - std::fabs(a));
    return {true, kArcBase + lift, 1.0f - std::fabs(a) / 2.0f,
            static_cast<int>(v < 0.0f ? 0.0f : v)};
}

int ccbLayer::BackdropOpacity(float offset) {
    // Fades twice as fast as the cards: 125 px from rest gives 127, and 250 px or more gives zero
    // or less. The cut below 10 also catches the negative values, which must not reach the cast to
    // uint8_t in PlaceCards.
    const float v = 255.0f * (1.0f - 2.0f * std::fabs(kRestX - offset) / kArcRadius);
    return v < 10.0f ? 0 : static_cast<int>(v);
}

// Returns 1 for a drag to the right, which brings in the previous chapter, and -1 for a drag to
// the left, which brings in the next one. Exactly kTurnDistance still counts as no turn, because
// both tests are strict.
int ccbLayer::DragDirection(float startX, float lastX) {
    if (startX < lastX - kTurnDistance)
        return 1;
    if (startX > lastX + kTurnDistance)
        return -1;
    return 0;
}

int ccbLayer::ChapterStars(int chapter, int count) {
    int sum = 0;
    for (int i = 0; i < count; ++i) {
        // Chapters are six levels apart: chapter 2 with a count of 5 adds levels 12 to 16. The
        // check below skips numbers outside the star table, so a chapter past the end adds
        // nothing.
        const int level = 6 * chapter + i;
        if (level >= 0 && level < GameApp::kStageCount)
            sum += GameApp::s_LevelStar[level];
    }
    return sum;
}

bool ccbLayer::ChapterOpen(int chapter) {
    // The last chapter has its own rule: its level must be open and the special hero must be the
    // one chosen, so changing the hero can close it again. Other chapters depend on the first of
    // their six levels.
    if (chapter == kChapterCount - 1)
        return GameApp::s_LevelOpen[kSpecialLevel] != 0 && GameApp::s_HeroType == kSpecialHero;
    // The range tests come first and short-circuit, so a chapter number out of range returns false
    // without reading the table.
    return chapter >= 0 && chapter < kChapterCount && GameApp::s_LevelOpen[6 * chapter] != 0;
}

float ccbLayer::StarCountShift(int stars) {
    // The shift follows the count's width at 12 px a digit: 7 stars put the slash at x 117 and the
    // total at 129, while 12 stars put them at 129 and 141.
    return stars < 10 ? 12.0f : stars < 100 ? 24.0f : 0.0f;
}

// ---- life -----------------------------------------------------------------------------------

ccbLayer* ccbLayer::create() {
    return engine::makeAutoreleased<ccbLayer>();
}

ccbLayer::ccbLayer() {
    s_pccbLayer = this;
    // The host's share answers reach whichever map is live.
    engine::HostEvents::setHandler(engine::HostEvent::ShareOK, [] {
        if (s_pccbLayer != nullptr)
            s_pccbLayer->ShareOK();
    });
    engine::HostEvents::setHandler(engine::HostEvent::ShareCancle, [] {
        if (s_pccbLayer != nullptr)
            s_pccbLayer->ShareCancle();
    });
}

ccbLayer::~ccbLayer() {
    // A new map may be constructed before the old one is destroyed. The pointer then names the new
    // map already and must be left alone.
    if (s_pccbLayer == this)
        s_pccbLayer = nullptr;
    CMainMenu::ReleaseArmatureData();
}

engine::MenuHandler ccbLayer::resolveMenuSelector(const std::string& name) {
    if (name == "On8")
        return [this](engine::Node*) { OnReturn(); };
    if (name == "On9")
        return [this](engine::Node*) { OnShop(); };
    // Both selectors toggle: the direction is taken from m_bBossMode, not from which button was
    // pressed.
    if (name == "On1" || name == "On2")
        return [this](engine::Node*) { ChangeShowModeStart(); };
    if (name == "On3")
        return [this](engine::Node*) { ShareShow(); };
    return {};
}

engine::TimelineCallback ccbLayer::resolveTimelineCallback(const std::string& name) {
    if (name == "Start")
        return engine::bindHandler(this, &ccbLayer::SetTouch);
    if (name == "Over")
        return engine::bindHandler(this, &ccbLayer::SetDistouch);
    if (name == "Effect")
        return engine::bindHandler(this, &ccbLayer::Effect);
    // Either name ends a mode change. Until one arrives, m_bModeChanging keeps the mode button and
    // BossEnter locked.
    if (name == "On5" || name == "On6")
        return engine::bindHandler(this, &ccbLayer::ChangeShowMode);
    return {};
}

void ccbLayer::onNodeLoaded(engine::Node* node) {
    // Build looks up the file's nodes by tag, so it waits for the call about the layer itself and
    // ignores those for other nodes.
    if (node != this)
        return;
    m_pAnimationManager = engine::TimelinePlayer::fromNode(this);
    Build();
}

void ccbLayer::onEnter() {
    engine::Layer::onEnter();
    // Covers a map that enters the scene without onNodeLoaded having built it. It then has no
    // timeline player, Play does nothing, and Build makes the tagged nodes it needs.
    if (!m_bBuilt)
        Build();
}

void ccbLayer::Build() {
    if (m_bBuilt)
        return;
    // Set at once, as both onNodeLoaded and onEnter lead here and a second pass would double the
    // nodes and the tick.
    m_bBuilt = true;
    setTouchEnabled(false);
    // The first shine waits 200 ticks plus a random draw below 200; FixLocation draws again after
    // each shine, so the rhythm varies.
    m_iEffectWait = 200 + engine::Random::shared().nextBelow(200);

    engine::ParticleSystem* particles = engine::ParticleSystem::create("MainMenuParticle.plist");
    particles->setPosition(400.0f, 10.0f);
    addChild(particles, 0, kParticleTag);

    // A plate from the scene file is used if there is one. Otherwise an empty node takes its tag,
    // so the names here and in BuildBoss have a parent.
    engine::Node* plate = getChildByTag(kPlateTag);
    if (plate == nullptr) {
        plate = engine::Node::create();
        addChild(plate, 2, kPlateTag);
    }
    engine::Sprite* shine = Looping("Animation/levelchose/", 4, 283, 59, 0.1f);
    shine->setPosition(kPlateCentre);
    plate->addChild(shine, 1);
    engine::Sprite* base = engine::Sprite::create("tu/di.png");
    base->setPosition(400.0f, 134.0f);
    plate->addChild(base, 0);
    for (int c = 0; c < kChapterCount; ++c) {
        m_pNames[c] = engine::Sprite::create(common::Format("LevelName/level%d.png", c + 1));
        m_pNames[c]->setPosition(kPlateCentre);
        m_pNames[c]->setVisible(false);
        plate->addChild(m_pNames[c], 2);
    }
    // These two stand in for the chapter name while the row is between two cards; ObjectShow
    // switches between them and the names.
    m_pMovingName = Looping("LevelName/mo", 2, 159, 32, 0.2f);
    m_pMovingDots = Looping("Animation/levelchose/dian/", 8, 239, 114, 0.08f);
    for (engine::Sprite* s : {m_pMovingName, m_pMovingDots}) {
        s->setPosition(kPlateCentre);
        s->setVisible(false);
        plate->addChild(s, 3);
    }

    BuildCards();

    // The hidden-level sign.
    m_pSign = engine::Sprite::create("tu/bi.png");
    m_pSign->setPosition(158.0f, 242.0f);
    m_pSign->setVisible(false);
    addChild(m_pSign, 4);
    engine::MenuItemImage* enter = engine::MenuItemImage::create(
        "tu/tiaozhan.png", "tu/tiaozhan2.png", [this](engine::Node*) { HideLevel(); });
    enter->setPosition(120.0f, 157.0f);
    engine::Menu* signMenu = engine::Menu::create({enter});
    m_pSign->addChild(signMenu, 2);
    engine::Sprite* portal = Looping("Animation/hidelevel/", 6, 216, 230, 0.1f);
    portal->setAnchorPoint({0.0f, 0.0f});
    portal->setPosition(-1.0f, 20.0f);
    m_pSign->addChild(portal, 1);

    BuildBoss();

    // The cards start hidden but already placed: SetSpriteDisable(true) comes in the last opening
    // tick of FixLocation. The tick is scheduled last, when the nodes it touches exist.
    m_iOpenTick = 0;
    SetSpriteDisable(false);
    PlaceCards();
    schedule(
        "FixLocation", [this](float dt) { FixLocation(dt); }, kTickSeconds);
}

void ccbLayer::BuildCards() {
    engine::Node* backdrops = getChildByTag(kBackdropTag);
    if (backdrops == nullptr) {
        backdrops = engine::Node::create();
        addChild(backdrops, -10, kBackdropTag);
    }
    // PlaceCards sets the opacity on this holder alone; without the cascade the backdrop pictures
    // under it would not fade.
    backdrops->setCascadeOpacityEnabled(true);
    for (int c = 0; c < kChapterCount; ++c) {
        // The open or locked pictures are chosen once, here, whereas taps and the sign ask
        // ChapterOpen afresh.
        const bool open = ChapterOpen(c);
        const int number = c + 1;
        engine::Sprite* card =
            engine::Sprite::create(common::Format(open ? "tu/a%d.png" : "tu/b%d.png", number));
        engine::Sprite* frame = nullptr;
        // The last chapter gets neither stars nor a backdrop, only its own frame with an
        // off-centre anchor. Loops over backdrops therefore stop one short of kChapterCount.
        if (c < kChapterCount - 1) {
            frame = engine::Sprite::create(open ? "tu/kuanggai.png" : "tu/suo.png");
            if (open) {
                engine::Sprite* badge = engine::Sprite::create("tu/tiaozhan2.png");
                badge->setPosition(121.0f, 183.0f);
                badge->setScale(0.7f);
                card->addChild(badge, 1, kBadgeTag);
                // The card counts five levels, to go with the fixed "15" beside it. The total that
                // HideLevel tests is a different one, summed over all six levels in ObjectShow.
                const int stars = ChapterStars(c, 5);
                const float h = StarCountShift(stars);
                engine::DigitLabel* count =
                    engine::DigitLabel::create(std::to_string(stars), "tu/suzi.png", 12, 15, '0');
                count->setPosition(105.0f, 141.0f);
                card->addChild(count, 1, kStarsTag);
                engine::Sprite* slash = engine::Sprite::create("tu/heng.png");
                slash->setAnchorPoint({0.0f, 0.0f});
                slash->setPosition(h + 105.0f, 141.0f);
                card->addChild(slash, 1, kSlashTag);
                engine::DigitLabel* total =
                    engine::DigitLabel::create("15", "tu/suzi.png", 12, 15, '0');
                total->setPosition(h + 117.0f, 141.0f);
                card->addChild(total, 1, kOutOfTag);
            }
            engine::Sprite* bj = engine::Sprite::create(common::Format("tu/bj%d.jpg", number));
            bj->setAnchorPoint({0.0f, 0.0f});
            bj->setVisible(false);
            backdrops->addChild(bj, -1, kBackdropBaseTag + c);
        } else {
            frame = engine::Sprite::create(open ? "tu/lumeklevel.png" : "tu/zhuanshu.png");
            frame->setAnchorPoint({0.69f, 0.5f});
        }
        addChild(card, kCardDepth);
        addChild(frame, kFrameDepth);
        m_pCards[c] = card;
        m_pFrames[c] = frame;
    }
}

void ccbLayer::BuildBoss() {
    for (int b = 0; b < kBossCount; ++b) {
        m_pBossNames[b] = engine::Sprite::create(common::Format("LevelName/boss%d.png", b + 1));
        m_pBossNames[b]->setPosition(kPlateCentre);
        m_pBossNames[b]->setVisible(false);
        // Build has put the plate in place before it calls this method; the name hangs on it so
        // that it moves with the plate.
        if (engine::Node* plate = getChildByTag(kPlateTag))
            plate->addChild(m_pBossNames[b], 2);

        // The armature data must be registered before Armature::create asks for it on the next
        // line.
        RegisterBossData(kBossShows[b].kind);
        engine::Armature* boss = engine::Armature::create(
            ResourceTables::MonsterResourceOf(kBossShows[b].kind).armature);
        boss->setPosition(kBossShows[b].x, kBossY);
        boss->setScale(kBossShows[b].scale);
        boss->setVisible(false);
        boss->play(0, 0, 0, engine::Loop::Forever);
        addChild(boss, kBossDepth - 1);
        m_pBosses[b] = boss;

        m_pBossClose[b] = engine::Sprite::create(common::Format("LevelName/close%d.png", b + 1));
        m_pBossClose[b]->setPosition(400.0f, 50.0f);
        m_pBossClose[b]->setVisible(false);
        addChild(m_pBossClose[b], kBossDepth);
        m_pBossInfo[b] = engine::Sprite::create(common::Format("LevelName/info%d.png", b + 1));
        m_pBossInfo[b]->setPosition(400.0f, 360.0f);
        m_pBossInfo[b]->setVisible(false);
        addChild(m_pBossInfo[b], kBossDepth);
    }
    for (int p = 0; p < 3; ++p) {
        engine::Armature* part = engine::Armature::create(kBoss2Parts[p].armature);
        // The parts are siblings of the body, not children, so its scale has to be applied to
        // their offsets by hand. The first lands at x 400 + 20 * 1.3 = 426 and y 46 + 66 * 1.3 =
        // 131.8.
        part->setPosition(kBossShows[1].x + kBoss2Parts[p].dx * kBossShows[1].scale,
                          kBossY + kBoss2Parts[p].dy * kBossShows[1].scale);
        part->setScale(kBossShows[1].scale);
        part->setVisible(false);
        part->play(0, 0, 0, engine::Loop::Forever);
        addChild(part, kBossDepth - 1);
        m_pBoss2Parts[p] = part;
    }
    engine::MenuItemImage* left = engine::MenuItemImage::create(
        "tu/fangxiang1.png", "tu/fangxiang12.png", [this](engine::Node*) { Left(); });
    left->setPosition(150.0f, 240.0f);
    engine::MenuItemImage* right = engine::MenuItemImage::create(
        "tu/fangxiang2.png", "tu/fangxiang22.png", [this](engine::Node*) { Right(); });
    right->setPosition(650.0f, 240.0f);
    engine::Menu* arrows = engine::Menu::create({left, right});
    arrows->setVisible(false);
    addChild(arrows, kArrowDepth);
    m_pArrows = arrows;
    m_pLeftArrow = left;
    m_pRightArrow = right;

    engine::Node* holder = getChildByTag(kBossTag);
    if (holder == nullptr) {
        holder = engine::Node::create();
        addChild(holder, kBossDepth + 1, kBossTag);
    }
    engine::MenuItemImage* fight = engine::MenuItemImage::create(
        "tu/tiaozhan21.png", "tu/tiaozhan22.png", [this](engine::Node*) { BossEnter(); });
    fight->setPosition(655.0f, 128.0f);
    engine::Menu* fightMenu = engine::Menu::create({fight});
    fightMenu->setVisible(false);
    // The child tags 1 for the fight menu and 2 for the mark are what HideAll and ShowBoss look
    // up, so they must change together.
    holder->addChild(fightMenu, 0, 1);
    engine::Sprite* mark = engine::Sprite::create("tu/weikaiqi.png");
    mark->setPosition(655.0f, 128.0f);
    mark->setVisible(false);
    holder->addChild(mark, 0, 2);
}

// ---- placing --------------------------------------------------------------------------------

void ccbLayer::SetPosition(int chapter, float x) {
    // Card and frame are separate children of the layer at different depths, so both get the same
    // place, scale and tint to look like one piece.
    const CardPlace place = PlaceFor(x);
    for (engine::Sprite* s : {m_pCards[chapter], m_pFrames[chapter]}) {
        if (s == nullptr)
            continue;
        if (!place.visible) {
            s->setVisible(false);
            continue;
        }
        s->setPosition(x, place.y);
        s->setScale(place.scale);
        const auto v = static_cast<uint8_t>(place.grey);
        s->setColor({v, v, v});
    }
    if (m_pCards[chapter] != nullptr) {
        // The stars, slash, total and badge are tinted one by one along with their card. The loop
        // runs over tag numbers, so all four tags must lie between kStarsTag and kBadgeTag. A
        // locked card has none of these children, hence the null test.
        for (int tag = kStarsTag; tag <= kBadgeTag; ++tag) {
            if (engine::Node* child = m_pCards[chapter]->getChildByTag(tag)) {
                const auto v = static_cast<uint8_t>(place.grey);
                child->setColor({v, v, v});
            }
        }
    }
}

// Puts card i at (i - m_iChapter) card spacings from m_fOffset, so the selected chapter sits at
// the offset itself and its neighbours one spacing to each side. Moving the offset moves the whole
// row.
void ccbLayer::PlaceCards() {
    if (engine::Node* backdrops = getChildByTag(kBackdropTag))
        backdrops->setOpacity(static_cast<uint8_t>(BackdropOpacity(m_fOffset)));
    for (int i = 0; i < kChapterCount; ++i)
        SetPosition(i, static_cast<float>(i - m_iChapter) * kCardSpacing + m_fOffset);
}

// Despite the name, true shows the cards and false hides them. After showing, the row is placed
// again so that cards too far out are hidden once more.
void ccbLayer::SetSpriteDisable(bool show) {
    for (int i = 0; i < kChapterCount; ++i) {
        Show(m_pCards[i], show);
        Show(m_pFrames[i], show);
    }
    if (show)
        PlaceCards();
}

void ccbLayer::ShowBackdrop(int chapter) {
    engine::Node* backdrops = getChildByTag(kBackdropTag);
    if (backdrops == nullptr)
        return;
    // Shows one backdrop and hides the others. A number that matches none, such as the last
    // chapter or the -1 from ShowBoss, hides them all.
    for (int c = 0; c < kChapterCount - 1; ++c)
        Show(backdrops->getChildByTag(kBackdropBaseTag + c), c == chapter);
}

void ccbLayer::HideNames() {
    for (engine::Sprite* s : m_pNames) Show(s, false);
}

// Brings the name, sign and backdrop into line with m_fOffset. It runs on each tick and from the
// touch handlers, so it must give the same result when repeated.
void ccbLayer::ObjectShow() {
    if (m_bBossMode)
        return;
    if (std::fabs(m_fOffset - kRestX) < kLandDistance) {
        // Close to rest the offset is set to the exact value. The slide moves in fixed steps and
        // would otherwise stop slightly off and not count as landed.
        m_fOffset = kRestX;
        // With a finger still down, during the opening or on a locked chapter, the sign stays as
        // it is and the star total is not renewed.
        if (m_iTouchId == 0 && ChapterOpen(m_iChapter) && m_iOpenTick > kOpenTicks - 1) {
            SetPosition(m_iChapter, kRestX);
            if (m_iChapter < kChapterCount - 1) {
                if (CMainMenu::GetStatus() == CMainMenu::kStatusWorldMap && !m_bStageOpen)
                    Show(m_pSign, true);
                // All six levels count here. HideLevel compares this stored value, which therefore
                // belongs to the chapter that landed last.
                m_iChapterStars = ChapterStars(m_iChapter, 6);
            }
        }
        ShowBackdrop(m_iChapter);
    }
    if (std::fabs(m_fOffset - kRestX) < kNameDistance) {
        Show(m_pMovingName, false);
        Show(m_pMovingDots, false);
        HideNames();
        Show(m_pNames[m_iChapter], true);
    } else {
        HideNames();
        Show(m_pMovingName, true);
        Show(m_pMovingDots, true);
    }
}

// ---- ticks ----------------------------------------------------------------------------------

void ccbLayer::FixLocation(float) {
    if (m_bBossMode)
        return;
    // The idle shine over the centred card.
    if (AtRest() && CMainMenu::GetStatus() == CMainMenu::kStatusWorldMap &&
        m_iOpenTick >= kOpenTicks && !m_bShopGoing && ChapterOpen(m_iChapter)) {
        // One counter serves both ends of the shine: at kEffectEndTick the old sprite is removed,
        // and past m_iEffectWait a new one starts and the count begins again. It stands still
        // while the row moves or another screen is up.
        ++m_iEffectTick;
        if (m_iEffectTick == kEffectEndTick)
            removeChildByTag(kEffectTag);
        if (m_iEffectTick > m_iEffectWait) {
            m_iEffectTick = 0;
            m_iEffectWait = 200 + engine::Random::shared().nextBelow(200);
            Effect();
        }
    }
    // The opening: input waits 100 ticks.
    if (m_iOpenTick < kOpenTicks) {
        // The last opening tick reveals the map: sign, tutorial hand and cards. AllBackWithBottom
        // sets the counter back to this value to have the step run again on return from the shop.
        if (m_iOpenTick == kOpenTicks - 1) {
            if (m_iChapter < kChapterCount - 1 && ChapterOpen(m_iChapter) && !m_bStageOpen)
                Show(m_pSign, true);
            if (InTutorial() && !m_bFingerShown) {
                m_bFingerShown = true;
                GuideFingerCreate(kScreenCentre.x, kScreenCentre.y);
            }
            if (!m_bStageOpen && CMainMenu::GetStatus() != CMainMenu::kStatusStageSelect)
                SetSpriteDisable(true);
        }
        // After the last opening tick the counter equals kOpenTicks, so the same call goes on to
        // the drag code below instead of returning.
        ++m_iOpenTick;
        if (m_iOpenTick < kOpenTicks)
            return;
    }
    // A released drag turns by one card or slides back.
    if (m_iTouchId == 0) {
        const int d = DragDirection(m_ptTouchStart.x, m_ptTouch.x);
        // Uses up the drag: start and end are now equal, so the next tick reads direction 0 and
        // one drag turns by one card at most.
        m_ptTouchStart = m_ptTouch;
        // Turning raises the chapter by one and the offset by one spacing, which cancel out in
        // PlaceCards: no card jumps, and the slide below then brings the new one to rest. At
        // either end of the row the chapter stays and the card slides back.
        if (d == -1 && m_iChapter < kChapterCount - 1 && m_fOffset < kRestX) {
            m_fOffset += kCardSpacing;
            ++m_iChapter;
        } else if (d == 1 && m_iChapter > 0 && m_fOffset > kRestX) {
            m_fOffset -= kCardSpacing;
            --m_iChapter;
        }
        // Slides one step per tick until ObjectShow lands it. kSnapStep has to stay below twice
        // kLandDistance, or the offset could step over the landing zone and swing back and forth.
        if (!AtRest()) {
            if (m_fOffset < kRestX || d == 1)
                m_fOffset += kSnapStep;
            else if (m_fOffset > kRestX || d == -1)
                m_fOffset -= kSnapStep;
        }
    }
    if (!m_bStageOpen && CMainMenu::GetStatus() != CMainMenu::kStatusStageSelect && !m_bShopGoing)
        PlaceCards();
    ObjectShow();
}

void ccbLayer::Effect(engine::Node*) {
    // A timeline can start the shine as well as the tick, so an old one is removed first and a
    // single sprite carries the tag.
    removeChildByTag(kEffectTag);
    engine::Sprite* shine = engine::Sprite::create("tu/xiaoguo/1.png");
    shine->setPosition(m_fOffset - 4.0f, kScreenCentre.y);
    addChild(shine, 2, kEffectTag);
    common::RunNewAnimation(shine, "tu/xiaoguo/", 9, engine::Rect(0, 0, 329, 273), false, false,
                            0.05f);
}

// Also resets the counter, so after a touch or turn the full wait passes before the next shine.
void ccbLayer::RemoveEffect() {
    removeChildByTag(kEffectTag);
    m_iEffectTick = 0;
}

// ---- touches --------------------------------------------------------------------------------

engine::Point ccbLayer::ToDesign(engine::Point window) const {
    // Touches arrive in window pixels, but all distances and positions here are in design units.
    // In a window twice the design width, x 600 becomes 300. GuideFingerCreate does the reverse.
    const engine::Size win = engine::Director::getInstance().getWinSize();
    return {window.x * GameApp::kDesignWidth / win.width,
            window.y * GameApp::kDesignHeight / win.height};
}

void ccbLayer::onTouchesBegan(const engine::TouchList& touches) {
    if (touches.empty())
        return;
    const engine::Touch& touch = *touches.front();
    const engine::Point p = ToDesign(touch.getLocation());
    if (m_bBossMode) {
        if (m_bModeChanging || m_bLeaving)
            return;
        // Boss mode has no dragging: a touch inside the circle round the screen centre starts the
        // fight at once, others are dropped. Comparing squares saves the root.
        const float dx = p.x - kScreenCentre.x;
        const float dy = p.y - kScreenCentre.y;
        if (dx * dx + dy * dy <= kBossTouchRadius * kBossTouchRadius)
            BossEnter();
        return;
    }
    engine::Scene* scene = CMainMenu::m_pScene;
    const bool overlay = scene != nullptr && scene->getChildByTag(kOverlayTag) != nullptr;
    // A drag starts only from rest and with one finger; a second finger is ignored until the first
    // is lifted. An m_iTouchId of 0 means no finger, so the code counts on touch ids other than 0.
    if (overlay || !AtRest() || m_iTouchId != 0 || m_iOpenTick < kOpenTicks ||
        CMainMenu::GetStatus() == CMainMenu::kStatusLoading || IsShareShowing())
        return;
    m_ptTouchStart = p;
    m_ptTouch = p;
    m_iTouchId = touch.getID();
}

void ccbLayer::onTouchesMoved(const engine::TouchList& touches) {
    for (const engine::Touch* t : touches) {
        const engine::Touch& touch = *t;
        if (touch.getID() != m_iTouchId || m_iTouchId == 0)
            continue;
        const engine::Point p = ToDesign(touch.getLocation());
        // In the tutorial only the last point is kept and the row stays put. FixLocation may still
        // read a direction on release, but with the offset at rest it does not turn.
        if (InTutorial()) {
            m_ptTouch = p;
            return;
        }
        RemoveEffect();
        Show(m_pSign, false);
        // Adds the movement since the last event, not since the start, so m_ptTouch has to be
        // updated after this line.
        m_fOffset = m_fOffset + (p.x - m_ptTouch.x);
        m_ptTouch = p;
        PlaceCards();
        HideNames();
        for (engine::Sprite* s : m_pBossNames) Show(s, false);
        ObjectShow();
    }
}

void ccbLayer::onTouchesEnded(const engine::TouchList& touches) {
    for (const engine::Touch* t : touches) {
        const engine::Touch& touch = *t;
        if (touch.getID() != m_iTouchId || m_iTouchId == 0)
            continue;
        // Cleared before the calls below, because ObjectShow brings the sign back only with no
        // finger down, and FixLocation takes 0 as the release.
        m_iTouchId = 0;
        const engine::Point p = ToDesign(touch.getLocation());
        // A tap must end near its start and near the screen centre. Anything else counts as a
        // drag, which FixLocation finishes from m_ptTouchStart and m_ptTouch.
        const bool still = std::fabs(p.x - m_ptTouchStart.x) < kTapSlop &&
                           std::fabs(p.y - m_ptTouchStart.y) < kTapSlop;
        const bool centred = std::fabs(p.x - kScreenCentre.x) < kTapHalfWidth &&
                             std::fabs(p.y - kScreenCentre.y) < kTapHalfHeight;
        if (still && centred) {
            OpenCentred();
        } else {
            ObjectShow();
        }
        return;
    }
}

void ccbLayer::onTouchesCancelled(const engine::TouchList& touches) {
    for (const engine::Touch* t : touches) {
        const engine::Touch& touch = *t;
        // Only the id is dropped. The points remain, so FixLocation treats a cancelled drag like a
        // released one and the row does not stop halfway.
        if (touch.getID() == m_iTouchId)
            m_iTouchId = 0;
    }
}

void ccbLayer::OpenCentred() {
    // Taps and the focus key both come here, so the conditions are tested again in full; on
    // refusal the name and sign are just refreshed.
    if (m_iOpenTick <= kOpenTicks - 1 || CMainMenu::GetStatus() != CMainMenu::kStatusWorldMap ||
        !ChapterOpen(m_iChapter) || m_bLeaving || m_bBossMode || !AtRest()) {
        ObjectShow();
        return;
    }
    if (m_iChapter < kChapterCount - 1) {
        if (InTutorial())
            GuideFingerCreate(138.0f, 295.0f);
        // While this is set, neither the tick nor ObjectShow brings the sign back over the stage
        // list. Back clears it and turns touches on again.
        m_bStageOpen = true;
        CMainMenu::SetStatus(CMainMenu::kStatusStageSelect);
        if (auto* stages = dynamic_cast<CStageSelectView*>(CMainMenu::GetMenuLevel()))
            stages->Appear();
        Show(m_pSign, false);
        Play("dizuoshou");
        RemoveEffect();
        setTouchEnabled(false);
    } else if (GameApp::s_HeroType == kSpecialHero) {
        // The last chapter has no stage list: its single level starts directly, with difficulty 0.
        StartLevel(kSpecialLevel, 0);
    }
}

// Turns by key: direction 1 goes to the next chapter, -1 to the previous one. A step past either
// end is dropped.
void ccbLayer::Turn(int direction) {
    if (m_bBossMode || m_iOpenTick < kOpenTicks || !AtRest() || m_iTouchId != 0 ||
        CMainMenu::GetStatus() != CMainMenu::kStatusWorldMap || m_bLeaving || IsShareShowing())
        return;
    const int next = m_iChapter + direction;
    if (next < 0 || next >= kChapterCount)
        return;
    // The same state a long drag leaves behind: FixLocation turns and snaps it.
    RemoveEffect();
    Show(m_pSign, false);
    // The faked drag is one unit longer than kTurnDistance because DragDirection tests strictly.
    // For direction 1 the last point lies left of the start, which reads as -1, and the offset is
    // below rest, so FixLocation goes to the next chapter.
    m_ptTouchStart = {kRestX, kScreenCentre.y};
    m_ptTouch = {kRestX - direction * (kTurnDistance + 1.0f), kScreenCentre.y};
    m_fOffset = kRestX - direction * (kTurnDistance + 1.0f);
}

// Returns true for the three keys even when the move itself is refused, for example at the end of
// the row. False means the map is not ready or does not use the key.
bool ccbLayer::takeFocusKey(engine::FocusKey key) {
    if (CMainMenu::GetStatus() != CMainMenu::kStatusWorldMap || m_bLeaving || IsShareShowing() ||
        m_iOpenTick < kOpenTicks)
        return false;
    switch (key) {
        case engine::FocusKey::Left:
            m_bBossMode ? Left() : Turn(-1);
            return true;
        case engine::FocusKey::Right:
            m_bBossMode ? Right() : Turn(1);
            return true;
        case engine::FocusKey::Press:
            if (m_bBossMode)
                BossEnter();
            else
                OpenCentred();
            return true;
        default:
            return false;
    }
}

// ---- buttons --------------------------------------------------------------------------------

bool ccbLayer::InTutorial() const {
    return GameApp::s_FirstLogin == kGuideMarker;
}

void ccbLayer::StartLevel(int level, int difficulty) {
    // The first start wins: a double tap, or a tap together with a key, cannot change the scene
    // twice.
    if (m_bLeaving)
        return;
    m_bLeaving = true;
    CMainMenu::SetStatus(CMainMenu::kStatusWorldMap);
    GameApp::ChangeScene(CMainMenu::StartGame(level, difficulty));
}

// Goes back one step at a time: from the stage list to the map, from boss mode to the cards, and
// from the plain map to the scene made by CFirstLogin. The order of the tests decides which step
// is taken.
void ccbLayer::OnReturn() {
    if (m_bLeaving || InTutorial())
        return;
    if (IsShareShowing()) {
        ShareDisappear();
        return;
    }
    if (CMainMenu::GetStatus() == CMainMenu::kStatusStageSelect) {
        if (auto* stages = dynamic_cast<CStageSelectView*>(CMainMenu::GetMenuLevel()))
            stages->Return();
        return;
    }
    if (CMainMenu::GetStatus() != CMainMenu::kStatusWorldMap)
        return;
    if (m_bBossMode) {
        ChangeShowModeStart();
        return;
    }
    m_bLeaving = true;
    GameApp::ChangeScene(CFirstLogin::CreateScene(false, 0));
}

void ccbLayer::OnShop() {
    if (m_bLeaving || m_bBossMode || m_iOpenTick < kOpenTicks || InTutorial() || m_bShopGoing)
        return;
    // Until the shop screen exists there is nowhere to go: the map stays as it is.
    if (dynamic_cast<CShopView*>(CMainMenu::GetMenuShop()) == nullptr) {
        engine::Log::warnOnce("worldmap.noshop", "world map: the shop screen is not built yet");
        return;
    }
    // Stays set until AllBackWithBottom. Meanwhile it blocks a second press, the idle shine and
    // the placing of cards in FixLocation.
    m_bShopGoing = true;
    CMainMenu::m_bShop = true;
    if (CMainMenu::GetStatus() == CMainMenu::kStatusStageSelect) {
        if (auto* stages = dynamic_cast<CStageSelectView*>(CMainMenu::GetMenuLevel()))
            stages->ShopReturn();
        Show(m_pSign, false);
        m_iOpenTick = kShopOpenTick;
        AllMove();
        // The timeline started above needs time to clear the screen, so the shop appears after a
        // delay: 0.6 s from the stage list, 0.5 s from the map.
        scheduleOnce(
            "GoToShop", [this](float) { GoToShop(); }, kShopDelayFromStages);
    } else {
        RemoveEffect();
        setTouchEnabled(false);
        SetSpriteDisable(false);
        Show(m_pSign, false);
        AllMoveWithBottom();
        scheduleOnce(
            "GoToShop", [this](float) { GoToShop(); }, kShopDelayFromMap);
    }
}

void ccbLayer::GoToShop() {
    // Asks for the shop again when the delay has passed, instead of keeping a pointer across it.
    if (auto* shop = dynamic_cast<CShopView*>(CMainMenu::CreateMenuShop()))
        shop->Appear();
}

void ccbLayer::ChangeShowModeStart() {
    if (CMainMenu::GetStatus() != CMainMenu::kStatusWorldMap || InTutorial() || m_bModeChanging ||
        m_bLeaving || m_iOpenTick < kOpenTicks || IsShareShowing())
        return;
    m_bModeChanging = true;
    setTouchEnabled(true);
    // Forgets a finger that is still down, so its drag cannot move the card row once boss mode is
    // on.
    m_iTouchId = 0;
    // The timeline is picked by the mode being left, so this comes before the flip; HideAll reads
    // the flag as the new mode, so it comes after.
    Play(m_bBossMode ? "dizuoshou copy copy" : "dizuoshou copy");
    m_bBossMode = !m_bBossMode;
    HideAll();
    // A file without the mode timelines would leave the change running for ever.
    if (!m_pAnimationManager || !m_pAnimationManager->isPlaying())
        ChangeShowMode(this);
}

void ccbLayer::ChangeShowMode(engine::Node*) {
    m_bModeChanging = false;
}

void ccbLayer::HideAll() {
    // m_bBossMode already holds the new mode here. Entering boss mode clears the card view and
    // shows the boss last looked at, since m_iBoss is kept between visits.
    if (m_bBossMode) {
        SetSpriteDisable(false);
        HideNames();
        Show(m_pMovingName, false);
        Show(m_pMovingDots, false);
        Show(m_pSign, false);
        RemoveEffect();
        Show(m_pArrows, true);
        ShowBoss(m_iBoss, true);
    } else {
        for (int b = 0; b < kBossCount; ++b) ShowBoss(b, false);
        Show(m_pArrows, false);
        if (engine::Node* holder = getChildByTag(kBossTag)) {
            Show(holder->getChildByTag(1), false);
            Show(holder->getChildByTag(2), false);
        }
        setTouchEnabled(true);
        // Showing the cards also places them, which sets the backdrop opacity from the offset
        // again after ShowBoss had forced it to 255.
        SetSpriteDisable(true);
        ShowBackdrop(m_iChapter);
        ObjectShow();
    }
}

void ccbLayer::ShowBoss(int boss, bool show) {
    if (boss < 0 || boss >= kBossCount)
        return;
    Show(m_pBosses[boss], show);
    Show(m_pBossNames[boss], show);
    Show(m_pBossInfo[boss], show);
    // The three weapon parts are separate armatures, so they have to be switched along with the
    // body.
    if (boss == 1) {
        for (engine::Armature* part : m_pBoss2Parts) Show(part, show);
        Show(m_pBossClose[boss], show);
    }
    // What follows is shared by all bosses and set for the one being shown. Hiding stops here, so
    // HideAll has to put the arrows and the fight menu away itself.
    if (!show)
        return;
    Show(m_pMovingName, false);
    Show(m_pMovingDots, false);
    if (engine::Node* holder = getChildByTag(kBossTag)) {
        Show(holder->getChildByTag(1), true);
        Show(holder->getChildByTag(2), false);
    }
    // Bosses borrow the chapter backdrops by number; one with no backdrop of its own number passes
    // -1 and gets none.
    ShowBackdrop(boss < kChapterCount - 1 ? boss : -1);
    // FixLocation returns early in boss mode, so an opacity left over from a half-finished slide
    // would otherwise stay.
    if (engine::Node* backdrops = getChildByTag(kBackdropTag))
        backdrops->setOpacity(255);
    // An arrow disappears at its end of the list, in step with the limits in Left and Right, which
    // still apply to the keys.
    if (m_pLeftArrow != nullptr)
        m_pLeftArrow->setVisible(boss > 0);
    if (m_pRightArrow != nullptr)
        m_pRightArrow->setVisible(boss < kBossCount - 1);
}

void ccbLayer::Left() {
    if (!m_bBossMode || m_iBoss <= 0)
        return;
    // The old boss is hidden while m_iBoss still names it; changing the index first would leave it
    // on the screen.
    ShowBoss(m_iBoss, false);
    --m_iBoss;
    ShowBoss(m_iBoss, true);
}

void ccbLayer::Right() {
    if (!m_bBossMode || m_iBoss >= kBossCount - 1)
        return;
    ShowBoss(m_iBoss, false);
    ++m_iBoss;
    ShowBoss(m_iBoss, true);
}

void ccbLayer::BossEnter() {
    // Locked while the mode timeline runs. Touches, the fight button and the focus key all come
    // through this check.
    if (!m_bBossMode || m_bModeChanging)
        return;
    StartLevel(kBossLevelBase + m_iBoss, CMainMenu::GetDifficult());
}

void ccbLayer::HideLevel() {
    if (m_bLeaving || m_bBossMode || CMainMenu::GetStatus() != CMainMenu::kStatusWorldMap)
        return;
    // The total is the one ObjectShow stored at the last landing. With enough stars the chapter's
    // hidden level starts; otherwise the hint below appears.
    if (m_iChapterStars >= kHiddenLevelStars) {
        StartLevel(kHiddenLevelBase + m_iChapter, CMainMenu::GetDifficult());
        return;
    }
    // Repeated presses replace the hint instead of stacking several under one tag.
    removeChildByTag(kHintTag);
    engine::Sprite* hint = engine::Sprite::create("tu/xing.png");
    hint->setPosition(kScreenCentre);
    addChild(hint, 10, kHintTag);
    // Fades for 2 s and then removes itself, so nothing else has to clear it.
    hint->runAction(engine::Sequence::create(
        {engine::FadeOut::create(kHintSeconds),
         engine::CallFuncN::create([](engine::Node* node) { node->removeFromParent(); })}));
}

// ---- timeline helpers -----------------------------------------------------------------------

void ccbLayer::PlayTimeline(const char* name) {
    Play(name);
}

void ccbLayer::Play(const char* timeline) {
    // Without a player the call does nothing, and the result of play is not passed on.
    // ChangeShowModeStart, which depends on a callback, therefore checks isPlaying itself.
    if (m_pAnimationManager)
        m_pAnimationManager->play(timeline);
}

void ccbLayer::SetSelectedStage(int stage) {
    if (stage < 0 || stage >= kChapterCount)
        return;
    // Jumps without a slide: with the offset at rest the tick has nothing to move, and its
    // ObjectShow then fits the name and backdrop. Numbers out of range leave the map as it is.
    m_iChapter = stage;
    m_fOffset = kRestX;
    PlaceCards();
}

void ccbLayer::BottomBarBack() {
    GameApp::AudioPlayBgm(kMusic, true);
    Back();
}

void ccbLayer::BottomBarMoveAndStepBack() {
    // Puts the map in the same waiting state as OpenCentred does, but without opening the stage
    // list or changing the status. Back undoes it.
    m_bStageOpen = true;
    Show(m_pSign, false);
    RemoveEffect();
    setTouchEnabled(false);
    BottomMove();
}

void ccbLayer::AllMove() {
    Play("zhuanchang");
}

void ccbLayer::AllMoveWithBottom() {
    Play("zhuanchang dizuo");
}

void ccbLayer::AllBack() {
    Play("zhuanchang hui");
}

void ccbLayer::AllBackWithBottom() {
    GameApp::AudioPlayBgm(kMusic, true);
    // These flags are cleared before the next tick, because its reveal step shows the sign and
    // cards only when m_bStageOpen is false.
    m_bShopGoing = false;
    m_bStageOpen = false;
    m_bLeaving = false;
    // One tick short of open, so FixLocation runs the reveal step once more and the map returns
    // without the full opening wait.
    m_iOpenTick = kOpenTicks - 1;
    Play("Default Timeline");
}

void ccbLayer::BottomMove() {
    Play("dizuoshou");
}

void ccbLayer::BottomBack() {
    Play("dizuoshou hui");
}

void ccbLayer::ButtonMove() {
    Play("daditushou");
}

void ccbLayer::ButtonBack() {
    Play("daditushou hui");
}

void ccbLayer::Back() {
    // Cleared before ObjectShow below, which would otherwise keep the sign hidden.
    m_bStageOpen = false;
    // If the opening has not reached its last tick the cards remain hidden, and FixLocation shows
    // them when it does.
    SetSpriteDisable(m_iOpenTick >= kOpenTicks - 1);
    setTouchEnabled(true);
    ObjectShow();
}

void ccbLayer::SetTouch(engine::Node*) {
    setTouchEnabled(true);
}

void ccbLayer::SetDistouch(engine::Node*) {
    setTouchEnabled(false);
}

// ---- tutorial pointer -----------------------------------------------------------------------

void ccbLayer::GuideFingerCreate(float x, float y) {
    // Clearing first keeps one hand on the screen, so each tutorial step can simply ask for the
    // next position.
    GuideFingerClear();
    engine::Scene* scene = CMainMenu::m_pScene;
    if (scene == nullptr)
        return;
    const engine::Size win = engine::Director::getInstance().getWinSize();
    engine::Sprite* hand = Looping("guide/shop/shou", 2, 94, 125, 0.3f);
    // The anchor near the picture's upper right corner puts that part of the hand on the target
    // point.
    hand->setAnchorPoint({0.9f, 0.95f});
    // The hand belongs to the scene, not to this layer, so design units are turned into window
    // units here, the reverse of ToDesign.
    hand->setPosition(x * win.width / GameApp::kDesignWidth,
                      y * win.height / GameApp::kDesignHeight);
    hand->setScale(win.width / GameApp::kDesignWidth);
    scene->addChild(hand, 50, kFingerTag);
}

void ccbLayer::GuideFingerClear() {
    if (CMainMenu::m_pScene != nullptr)
        CMainMenu::m_pScene->removeChildByTag(kFingerTag);
}

// ---- share panel ----------------------------------------------------------------------------

bool ccbLayer::IsShareShowing() const {
    // The panel node itself is the state: no flag is kept, and removing the node by its tag is
    // what closes the panel.
    return CMainMenu::m_pScene != nullptr &&
           CMainMenu::m_pScene->getChildByTag(kSharePanelTag) != nullptr;
}

void ccbLayer::ShareShow() {
    engine::Scene* scene = CMainMenu::m_pScene;
    if (InTutorial() || scene == nullptr || IsShareShowing() || m_bLeaving ||
        CMainMenu::GetStatus() != CMainMenu::kStatusWorldMap || m_bBossMode)
        return;
    // Used here as a lock: while the panel is up, it stops the shop, the mode change and any level
    // start. ShareDisappear has to release it.
    m_bLeaving = true;
    m_bSharePending = false;
    engine::ColorLayer* dim = engine::ColorLayer::create(
        engine::Color4B{20, 20, 20, 230}, GameApp::kDesignWidth, GameApp::kDesignHeight);
    GameApp::ScaleToWindow(dim);
    scene->addChild(dim, 19, kShareDimTag);
    engine::Layer* panel = engine::Layer::create();
    GameApp::ScaleToWindow(panel);
    scene->addChild(panel, 20, kSharePanelTag);
    engine::Sprite* back = engine::Sprite::create("share/di.png");
    back->setPosition(kScreenCentre);
    panel->addChild(back);
    engine::Menu* menu = engine::Menu::create();
    menu->setFocusModal(true);
    back->addChild(menu, 2);
    // Reduces to m_Share < kShareTarget. Once the target is reached the panel has just its close
    // button; before that, picture m_Share + 1 shows the coming step, so "share/1.png" at no
    // shares.
    if (GameApp::m_Share + 1 < kShareTarget + 1) {
        engine::Sprite* step =
            engine::Sprite::create(common::Format("share/%d.png", GameApp::m_Share + 1));
        step->setPosition(215.0f, 262.0f - 80.0f);
        back->addChild(step, 1);
        // The order must match kMethods in ShareChannel, as the index i is handed on as the
        // channel.
        const char* pictures[3][2] = {{"share/teng1.png", "share/teng2.png"},
                                      {"share/wei1.png", "share/wei2.png"},
                                      {"share/xing1.png", "share/xing2.png"}};
        const float xs[3] = {93.0f, 245.0f, 400.0f};
        for (int i = 0; i < 3; ++i) {
            engine::MenuItemImage* item = engine::MenuItemImage::create(
                pictures[i][0], pictures[i][1], [this, i](engine::Node*) { ShareChannel(i); });
            item->setPosition(xs[i] - 20.0f, 50.0f);
            menu->addChild(item);
        }
    }
    engine::MenuItemImage* close = engine::MenuItemImage::create(
        "sell/guan.png", "sell/guan.png", [this](engine::Node*) { ShareDisappear(); });
    close->setPosition(430.0f, 300.0f);
    menu->addChild(close);
}

void ccbLayer::ShareChannel(int channel) {
    static constexpr const char* kMethods[3] = {"OnSendTencent", "OnSendWX", "OnSendSina"};
    if (!IsShareShowing() || m_bSharePending || channel < 0 || channel > 2)
        return;
    // Set before the host is called, since ShareOK ignores an answer when none is pending. It also
    // blocks a second channel until the first has answered.
    m_bSharePending = true;
    engine::HostBridge& host = engine::HostBridge::shared();
    // "(I)V" is the JNI signature of a method that takes an int and returns nothing; the int is
    // the number of the share being made.
    host.callStatic(engine::kHostClass, kMethods[channel], "(I)V", GameApp::m_Share + 1);
    // The desktop has no share channel: it confirms at once, on the next tick, as a host that
    // shared would.
    if (dynamic_cast<engine::DesktopHostBridge*>(&host) != nullptr) {
        scheduleOnce(
            "ShareConfirm", [](float) { engine::HostEvents::dispatch(engine::HostEvent::ShareOK); },
            0.0f);
    }
}

void ccbLayer::ShareOK() {
    // One request counts once: a repeated answer, or one that arrives after the panel was closed,
    // finds the flag cleared and adds nothing.
    if (!m_bSharePending)
        return;
    m_bSharePending = false;
    if (GameApp::m_Share < kShareTarget) {
        GameApp::m_Share += 1;
        GameApp::SaveShare();
    }
    // Comes after the count is raised, because ShareDisappear reads it to decide whether to hide
    // the bar item.
    ShareDisappear();
}

void ccbLayer::ShareCancle() {
    // Leaves the panel open, so the player can choose a channel again.
    m_bSharePending = false;
}

void ccbLayer::ShareDisappear() {
    if (CMainMenu::m_pScene != nullptr) {
        CMainMenu::m_pScene->removeChildByTag(kSharePanelTag);
        CMainMenu::m_pScene->removeChildByTag(kShareDimTag);
    }
    // Clearing both flags drops an answer still on its way and gives the map its input back.
    m_bSharePending = false;
    m_bLeaving = false;
    // With the target reached, the bar's item with tag 3 is hidden. Earlier closes leave it
    // visible.
    if (GameApp::m_Share >= kShareTarget) {
        if (auto* bar = LevelScreens::FindByTag(this, kBarMenuTag)) {
            for (const auto& item : bar->getChildren()) {
                if (item->getTag() == 3)
                    item->setVisible(false);
            }
        }
    }
}
