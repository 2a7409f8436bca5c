// The main menu's leaderboard (four tabs, five rows and the player's own standing) and the
// player's name, which both name fields edit and the word filter checks.

#include <json/json.h>

#include <algorithm>
#include <memory>

#include "classes/GameApp.h"
#include "classes/LevelScreens.h"
#include "classes/PayService.h"
#include "classes/ccbLoginMenu.h"
#include "classes/common.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/core/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/DigitLabel.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/MenuItemToggle.h"
#include "engine/ui/TextField.h"

namespace {

// The panels sit centred on the screen (as the more panel does).
constexpr engine::Point kPanelInList{-11.0f, -11.0f};
// Picture names by tab number; the same number goes to ShowRank and RequestRanking, so the order
// here must match the handlers in BuildRankPanel.
constexpr const char* kTabNames[4] = {"gaofu", "chengjiu", "jiangshi", "xingxing"};
constexpr engine::Point kTabAt[4] = {
    {162.0f, 356.0f}, {286.0f, 356.0f}, {410.0f, 356.0f}, {534.0f, 356.0f}};
constexpr engine::Point kTabRowAt{54.0f, 43.0f};
constexpr engine::Point kListAt{115.0f, 1.0f};
constexpr engine::Point kOwnFrameAt{150.0f, 40.0f};
constexpr engine::Point kOwnNameAt{107.0f, 4.0f};
constexpr float kOwnNameSize = 27.0f;
// Row k stands at 272 - 56 * k inside the frame, so row 2 is at 160.
constexpr float kRowTop = 272.0f;
constexpr float kRowStep = 56.0f;
constexpr engine::Point kRowAt{12.0f, 0.0f};
constexpr engine::Point kRowMedalAt{12.0f, 27.0f};
constexpr engine::Point kRowNameAt{97.0f, 15.0f};
constexpr engine::Size kRowNameBox{170.0f, 32.0f};
constexpr engine::Point kRowScoreAt{290.0f, 16.0f};
constexpr engine::Point kOwnScoreAt{300.0f, 5.0f};
// These share the frame with the rows, which are tagged from 1 upwards, so they have to stay above
// the highest row tag.
constexpr int kOwnRankTag = 20;
constexpr int kOwnScoreTag = 21;
constexpr int kDigitWidth = 26;
constexpr int kDigitHeight = 30;
constexpr const char* kDigits = "tu7/paihangbang/paiming.png";

constexpr engine::Point kWarningAt{470.0f, 295.0f};
constexpr int kWarningDepth = 50;
constexpr int kWarningTag = 146;
constexpr float kWarningFade = 4.0f;
// Longest accepted name, measured by CharacterCount and not in bytes.
constexpr int kNameLimit = 6;
// The box of the own-standing name that opens the keyboard (menu points).
constexpr engine::Rect kNameBox{297.0f, 61.0f, 166.0f, 25.0f};

struct DigitPlace {
    engine::Point at;
    float scale;
};

// Longer ranks start further left and shrink, to stay within the space before the name: two
// full-size digits take 52 points, five at half scale take 65. Values outside 1 to 99999 fall back
// to the one-digit place.
DigitPlace RowRankPlace(int rank) {
    if (rank >= 1 && rank <= 9)
        return {{32.0f, 15.0f}, 1.0f};
    if (rank >= 10 && rank <= 99)
        return {{18.0f, 15.0f}, 1.0f};
    if (rank >= 100 && rank <= 999)
        return {{14.0f, 16.0f}, 0.8f};
    if (rank >= 1000 && rank <= 9999)
        return {{12.0f, 19.0f}, 0.7f};
    if (rank >= 10000 && rank <= 99999)
        return {{16.0f, 21.0f}, 0.5f};
    return {{32.0f, 15.0f}, 1.0f};
}

// Same idea for the player's own rank, with places of its own. The first case also takes 0, which
// ShowRank draws when the player has no rank.
DigitPlace OwnRankPlace(int rank) {
    if (rank <= 9)
        return {{40.0f, 5.0f}, 1.0f};
    if (rank <= 99)
        return {{26.0f, 5.0f}, 1.0f};
    if (rank <= 999)
        return {{22.0f, 5.0f}, 0.8f};
    if (rank <= 9999)
        return {{20.0f, 8.0f}, 0.7f};
    if (rank <= 99999)
        return {{24.0f, 10.0f}, 0.5f};
    return {{40.0f, 5.0f}, 1.0f};
}

// Makes a number in the leaderboard's digit pictures. The anchor is the lower left corner, so a
// longer number grows to the right of its place.
engine::DigitLabel* Digits(int value, DigitPlace place) {
    engine::DigitLabel* label =
        engine::DigitLabel::create(std::to_string(value), kDigits, kDigitWidth, kDigitHeight, '0');
    label->setAnchorPoint(engine::Point(0.0f, 0.0f));
    label->setPosition(place.at);
    label->setScale(place.scale);
    return label;
}

}  // namespace

// Builds the hidden panel. m_pRankFrame has to be set before the closing ShowRank call, which
// returns without drawing when it is null.
void ccbLoginMenu::BuildRankPanel() {
    engine::Sprite* rank = engine::Sprite::create("tu7/help.png");
    rank->setPosition(kPanelInList);
    rank->setVisible(false);
    List()->addChild(rank, 0, kRankTag);
    engine::Sprite* list = engine::Sprite::create("tu7/paihangbang/di.png");
    list->setAnchorPoint(engine::Point(0.0f, 0.0f));
    list->setPosition(kListAt);
    // Behind the rows, over the panel's picture.
    rank->addChild(list, 0);
    engine::Sprite* own = engine::Sprite::create("tu7/paihangbang/zhongkuang.png");
    own->setAnchorPoint(engine::Point(0.0f, 0.0f));
    own->setPosition(kOwnFrameAt);
    rank->addChild(own);
    m_pRankFrame = own;
    engine::TextField* name = engine::TextField::create("Your Name", "Thonburi", kOwnNameSize);
    name->setString(m_strName);
    name->setAnchorPoint(engine::Point(0.0f, 0.0f));
    name->setPosition(kOwnNameAt);
    // Makes this menu the receiver of typed text, handled in onTextFieldInsertText.
    name->setDelegate(this);
    own->addChild(name, 1, kRankNameTag);
    m_pRankName = name;

    engine::Menu* tabs = engine::Menu::create();
    tabs->setPosition(kTabRowAt);
    using H = void (ccbLoginMenu::*)(engine::Node*);
    // A menu handler receives only the node, not a tab number, so each tab has a small method that
    // supplies its own.
    const H handlers[4] = {&ccbLoginMenu::OnRank1, &ccbLoginMenu::OnRank2, &ccbLoginMenu::OnRank3,
                           &ccbLoginMenu::OnRank4};
    for (int i = 0; i < 4; ++i) {
        const std::string base = std::string("tu7/paihangbang/") + kTabNames[i];
        // Index 0 is the plain picture and index 1 the one for the selected tab, as SelectRankTab
        // expects.
        auto* toggle = engine::MenuItemToggle::createWithItems(
            {engine::MenuItemImage::create(base + ".png", base + ".png"),
             engine::MenuItemImage::create(base + "2.png", base + "2.png")},
            engine::bindHandler(this, handlers[i]));
        toggle->setPosition(kTabAt[i]);
        tabs->addChild(toggle);
        m_pRankTabs[i] = toggle;
    }
    rank->addChild(tabs, 1);
    ShowRank();
}

// Sets all four toggles and not just the chosen one, so exactly one shows its selected picture,
// even if the pressed toggle has changed its own index.
void ccbLoginMenu::SelectRankTab(int tab) {
    for (int i = 0; i < 4; ++i) {
        if (m_pRankTabs[i] != nullptr)
            m_pRankTabs[i]->setSelectedIndex(i == tab ? 1 : 0);
    }
}

void ccbLoginMenu::OnRankTab(int tab) {
    if (m_bBusy || !m_bRankOpen)
        return;
    SelectRankTab(tab);
    // Comes before the request because it records the tab that an answer is checked against and
    // empties the entries. In the reverse order, an answer arriving at once could be dropped or
    // wiped.
    ShowRank(tab);
    PayService::RequestRanking(m_strName, tab);
}

void ccbLoginMenu::OnRank1(engine::Node*) {
    OnRankTab(0);
}
void ccbLoginMenu::OnRank2(engine::Node*) {
    OnRankTab(1);
}
void ccbLoginMenu::OnRank3(engine::Node*) {
    OnRankTab(2);
}
void ccbLoginMenu::OnRank4(engine::Node*) {
    OnRankTab(3);
}

// Opens on the first tab in the same order as OnRankTab: select, clear, then request.
void ccbLoginMenu::OpenRank() {
    m_bRankOpen = true;
    SelectRankTab(0);
    ShowRank(0);
    // The host keeps the best scores of every name that played here; it hears this profile's
    // scores first, so the answer counts them.
    PayService::SubmitScores(m_strName);
    PayService::RequestRanking(m_strName, 0);
}

// Starts a tab afresh: all entries are emptied and drawn, so the previous tab's names don't stand
// under the new heading while the answer is awaited. A negative tab changes nothing.
void ccbLoginMenu::ShowRank(int tab) {
    if (tab < 0)
        return;
    m_iRankTab = tab;
    GameApp::AudioPlayEffect(kPressSound);
    for (int i = 0; i < kRankEntries; ++i) {
        m_aRankOrder[i] = 0;
        m_aRankName[i].clear();
        m_aRankScore[i] = 0;
    }
    ShowRank();
}

// Takes the answer to a ranking request. One for a tab the player has since left is dropped, as it
// would fill the wrong list. Text that can't be used leaves the entries as they are.
void ccbLoginMenu::ShowRank(int tab, const char* text) {
    if (tab != m_iRankTab || tab < 0 || text == nullptr)
        return;
    Json::Value root;
    Json::CharReaderBuilder builder;
    std::string errors;
    const std::string_view source(text);
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    // The object test is needed as well as the parse: valid JSON can be an array or a number, and
    // JsonCpp does not allow looking up a member by name in those.
    if (!reader->parse(source.data(), source.data() + source.size(), &root, &errors) ||
        !root.isObject()) {
        engine::Log::warning("leaderboard: the ranking text is not JSON; nothing is shown");
        return;
    }
    const Json::Value& list = root["gameChartsSingleVos"];
    if (!list.isArray())
        return;
    // The position in the list decides the slot, so a skipped element leaves its slot alone and
    // does not shift those after it. This keeps the player's own standing at kOwnEntry.
    for (Json::ArrayIndex i = 0; i < static_cast<Json::ArrayIndex>(kRankEntries); ++i) {
        if (i >= list.size())
            break;
        const Json::Value& element = list[i];
        if (!element.isObject())
            continue;
        const Json::Value& order = element["order"];
        // JsonCpp counts null as convertible to an integer, so a missing order has to be ruled out
        // separately or it would be stored as 0.
        if (order.isNull() || !order.isConvertibleTo(Json::intValue))
            continue;
        const Json::Value& name = element["playerNameString"];
        const Json::Value& score = element["score"];
        m_aRankOrder[i] = std::max(order.asInt(), 0);
        m_aRankName[i] = name.isString() ? name.asString() : std::string();
        // A missing score is null and becomes 0; so does text or a negative number.
        m_aRankScore[i] = score.isConvertibleTo(Json::intValue) ? std::max(score.asInt(), 0) : 0;
    }
    ShowRank();
}

// Draws the stored entries. Each row is removed by tag and built again, so repeated calls do not
// stack nodes.
void ccbLoginMenu::ShowRank() {
    if (m_pRankFrame == nullptr)
        return;
    for (int k = 0; k < kRankRows; ++k) {
        m_pRankFrame->removeChildByTag(k + 1);
        engine::Sprite* row = engine::Sprite::create("tu7/paihangbang/xiaokuang.png");
        row->setAnchorPoint(engine::Point(0.0f, 0.0f));
        row->setPosition(kRowAt.x, kRowTop - kRowStep * k);
        m_pRankFrame->addChild(row, 0, k + 1);
        const int rank = m_aRankOrder[k];
        // Rank 0 marks an empty entry: the row keeps its background but gets no number, name or
        // score.
        if (rank <= 0)
            continue;
        // The first three ranks have pictures named after the rank; from 4 on digits are used.
        if (rank <= 3) {
            engine::Sprite* medal =
                engine::Sprite::create(common::Format("tu7/paihangbang/%d.png", rank));
            medal->setPosition(kRowMedalAt);
            row->addChild(medal, 1);
        } else {
            row->addChild(Digits(rank, RowRankPlace(rank)));
        }
        if (!m_aRankName[k].empty()) {
            engine::TextLabel* name = engine::TextLabel::create(
                m_aRankName[k], "Arial", 27.0f, kRowNameBox, engine::TextHAlignment::Left,
                engine::TextVAlignment::Center);
            name->setAnchorPoint(engine::Point(0.0f, 0.0f));
            name->setPosition(kRowNameAt);
            row->addChild(name);
        }
        row->addChild(Digits(m_aRankScore[k], {kRowScoreAt, 1.0f}));
    }
    m_pRankFrame->removeChildByTag(kOwnRankTag);
    m_pRankFrame->removeChildByTag(kOwnScoreTag);
    // Drawn even when there is no rank, so the player then sees 0 for both numbers.
    const int own = std::max(m_aRankOrder[kOwnEntry], 0);
    m_pRankFrame->addChild(Digits(own, OwnRankPlace(own)), 1, kOwnRankTag);
    m_pRankFrame->addChild(Digits(m_aRankScore[kOwnEntry], {kOwnScoreAt, 1.0f}), 1, kOwnScoreTag);
}

// Converts the touch to menu points before testing the box. At scale 1.5 a touch at (570, 105)
// becomes (380, 70), which lies inside it. A zero scale is replaced by 1 to avoid dividing by
// zero.
void ccbLoginMenu::RankTouch(engine::Point location) {
    const float sx = getScaleX() != 0.0f ? getScaleX() : 1.0f;
    const float sy = getScaleY() != 0.0f ? getScaleY() : 1.0f;
    const engine::Point at{location.x / sx, location.y / sy};
    if (!kNameBox.containsPoint(at) || m_bBusy)
        return;
    // The keyboard edits the name where the player touched it.
    if (m_pRankName != nullptr)
        m_pRankName->attachWithIME();
}

// The length is tested first, so the word filter is asked only about names of 1 to 6 characters.
bool ccbLoginMenu::AcceptName(const std::string& text) {
    const int length = common::CharacterCount(text);
    return length >= 1 && length <= kNameLimit && common::CanInput(text.c_str());
}

// Treats the text as the whole new name, not as an addition to the old one. Whether it is accepted
// or refused, both fields end up showing m_strName, so a refused entry is replaced by the last
// good name.
bool ccbLoginMenu::onTextFieldInsertText(engine::TextField*, const std::string& text) {
    if (m_pName != nullptr)
        m_pName->setString(text);
    if (AcceptName(text)) {
        m_strName = text;
        GameApp::SaveName(text);
        // Empties the list and redraws it for the current tab; no new ranking is requested here.
        ShowRank(m_iRankTab);
    } else {
        // A second refusal replaces the earlier warning and starts its fade again, so warnings do
        // not pile up.
        removeChildByTag(kWarningTag);
        engine::Sprite* warning = engine::Sprite::create("tu7/kuai.png");
        warning->setPosition(kWarningAt);
        addChild(warning, kWarningDepth, kWarningTag);
        warning->runAction(engine::Sequence::create(
            {engine::FadeOut::create(kWarningFade), engine::RemoveSelf::create()}));
    }
    if (m_pName != nullptr)
        m_pName->setString(m_strName);
    if (m_pRankName != nullptr)
        m_pRankName->setString(m_strName);
    return true;
}
