// The main menu's achievement board: 59 rows with progress, a claim button on every complete row
// not yet claimed, two views (all rows, claimable rows) and a list the finger drags.

#include <algorithm>

#include "classes/AchieveAdd.h"
#include "classes/GameApp.h"
#include "classes/LevelScreens.h"
#include "classes/ccbLoginMenu.h"
#include "classes/common.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/DigitLabel.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/MenuItemToggle.h"
#include "engine/ui/ProgressBar.h"

namespace {

// Horizontal position OpenBoard hands to AddBackdrop.
constexpr float kBoardBackdropX = -1400.0f;
// Distance between the centres of neighbouring rows. PlaceBoardRows spaces the rows by it and
// ShowBoardView derives the scroll limit from it, so both follow a change here.
constexpr float kRowStep = 103.0f;
// Taken off the total height of the list to get the furthest scroll offset.
constexpr float kRowsWindow = 256.0f;
// The window of the frame the rows scroll in (menu points), and where the rows' origin sits on
// the screen: row 0 at the start offset comes out under the frame's heading.
constexpr engine::Rect kClip{80.0f, 10.0f, 640.0f, 440.0f};
constexpr engine::Point kRowsOrigin{346.0f, 214.0f};
// Reach of a row above and below its centre, used only to decide whether the row still touches the
// window.
constexpr float kRowHalfHeight = 50.0f;

constexpr engine::Point kRowIconAt{55.0f, 50.0f};
constexpr engine::Point kRowCaptionAt{125.0f, 62.0f};
constexpr engine::Point kRowMedalAt{403.0f, 60.0f};
constexpr engine::Point kRowRewardAt{420.0f, 41.0f};
constexpr engine::Point kRowProgressAt{275.0f, 28.0f};
constexpr engine::Point kRowBarAt{121.0f, 28.0f};
constexpr engine::Point kRowStatusAt{500.0f, 58.0f};
constexpr float kRowScale = 0.9f;
constexpr float kRewardScale = 0.75f;
// Advance of one small digit; BuildBoardRow also uses it to place the slash and the needed amount
// behind the current one.
constexpr int kSmallDigitWidth = 12;

constexpr engine::Point kToggleAt{560.0f, 26.0f};
// The hints stand in the strip between the frame's ring and the rows' left edge.
constexpr engine::Point kHintUpAt{27.0f, 350.0f};
constexpr engine::Point kHintDownAt{27.0f, 130.0f};
constexpr float kHintScale = 0.8f;
constexpr engine::Rect kHintFrame{0.0f, 0.0f, 40.0f, 104.0f};
constexpr float kFirstViewDelay = 1.5f;
constexpr float kRepackDelay = 0.6f;

// Tags within a single row, so the same three values serve every row. Both the claimed and the not
// yet complete picture carry kStatusTag, while kClaimTag lets OnClaim find the button's menu.
constexpr int kStatusTag = 1;
constexpr int kClaimTag = 2;
constexpr int kBarTag = 3;
constexpr int kViewAll = 0;
constexpr int kViewClaimable = 1;

// Counts decimal digits, stopping at 6. Anything below 10, negatives included, counts as one
// digit; 347 goes to 34 and then 3, which gives 3.
int Digits(int value) {
    int digits = 1;
    for (int v = value; v >= 10 && digits < 6; v /= 10) ++digits;
    return digits;
}

engine::DigitLabel* Number(int value, const char* atlas, int width, int height) {
    engine::DigitLabel* label =
        engine::DigitLabel::create(std::to_string(value), atlas, width, height, '0');
    label->setAnchorPoint(engine::Point(0.0f, 0.0f));
    return label;
}

}  // namespace

// Keeps an unfinished bar visibly short of full: below 100 the percentage is scaled by 96/100 in
// whole numbers, so 50 gives 48 and 99 gives 95. Only a complete achievement reaches 100.
int ccbLoginMenu::BoardBarPercent(int index) {
    const int percent = AchieveAdd::Percent(index);
    return percent >= 100 ? 100 : percent * 96 / 100;
}

// Builds the board once, hidden, for OpenBoard to show later. Without a frame there is no view
// toggle and there are no scroll hints, but the clip and rows are still made, which is why the
// other methods test those pointers before using them.
void ccbLoginMenu::BuildBoard() {
    engine::Node* frame = BoardFrame();
    if (frame != nullptr) {
        engine::Menu* menu = engine::Menu::create();
        menu->setPosition(0.0f, 0.0f);
        m_pViewToggle = engine::MenuItemToggle::createWithItems(
            {engine::MenuItemImage::create("tu7/xianshikelingqu.png", "tu7/xianshikelingqu.png"),
             engine::MenuItemImage::create("tu7/xianshiquanbu.png", "tu7/xianshiquanbu.png")},
            engine::bindHandler(this, &ccbLoginMenu::OnBoardView));
        m_pViewToggle->setPosition(kToggleAt);
        menu->addChild(m_pViewToggle);
        frame->addChild(menu, 2);
        const engine::Point at[2] = {kHintUpAt, kHintDownAt};
        for (int i = 0; i < 2; ++i) {
            engine::Sprite* hint = engine::Sprite::create("Animation/towardtips/1.png");
            hint->setPosition(at[i]);
            // Both hints use the same animation; the second is flipped to point the other way.
            // They stay hidden until PlaceBoardRows finds something to scroll to.
            hint->setFlipY(i == 1);
            hint->setScale(kHintScale);
            common::RunNewAnimation(hint, "Animation/towardtips/", 4, kHintFrame, true, false,
                                    0.1f);
            hint->setVisible(false);
            frame->addChild(hint, 2);
            m_pHints[i] = hint;
        }
    }
    // The rows scroll over the board's dark ground and under the frame's ring and heading.
    common::CSizeLayer* clip = common::CSizeLayer::createWithSize(kClip.size);
    clip->setPosition(kClip.origin);
    clip->setVisible(false);
    // The clip goes one step above the frame's old depth and the frame is then lifted one step
    // above the clip. Without the lift the rows would be drawn over the ring and heading.
    const int frameDepth = frame != nullptr ? frame->getZOrder() : 0;
    addChild(clip, frameDepth + 1, kBoardClipTag);
    if (frame != nullptr)
        frame->setZOrder(frameDepth + 2);
    m_pBoardClip = clip;
    engine::Sprite* fill = engine::Sprite::create("tu7/di.png");
    // Children of the clip are placed relative to its corner, so the origin is subtracted: (400,
    // 240) becomes (320, 230) and the picture stays at its intended menu point. The rows' node
    // below is converted in the same way.
    fill->setPosition(engine::Point(400.0f, 240.0f) - kClip.origin);
    clip->addChild(fill, -1, kBoardFillTag);
    m_pBoardRows = engine::Node::create();
    m_pBoardRows->setPosition(kRowsOrigin - kClip.origin);
    clip->addChild(m_pBoardRows);
    for (int i = 0; i < AchieveAdd::kCount; ++i) BuildBoardRow(i);
}

// Builds row i with all its parts as children, so moving or hiding the row carries them along. The
// picture files count from 1, hence i + 1, while tags and arrays count from 0.
void ccbLoginMenu::BuildBoardRow(int i) {
    engine::Sprite* row = engine::Sprite::create("tu7/achiveboard.png");
    // The x stays for good, but this y is only a starting value: PlaceBoardRows overwrites it
    // whenever the row is in the shown list.
    row->setPosition(54.0f, 156.0f - kRowStep * i);
    m_pBoardRows->addChild(row, 0, kBoardRowTag + i);
    m_pRows[i] = row;

    engine::Sprite* icon = engine::Sprite::create(common::Format("tu7/tubiao/%d.png", i + 1));
    icon->setScale(kRowScale);
    icon->setPosition(kRowIconAt);
    row->addChild(icon);
    engine::Sprite* caption = engine::Sprite::create(common::Format("tu7/zi/%d.png", i + 1));
    caption->setScale(kRowScale);
    caption->setAnchorPoint(engine::Point(0.0f, 0.0f));
    caption->setPosition(kRowCaptionAt);
    row->addChild(caption);
    engine::Sprite* medal = engine::Sprite::create("tu7/xunzhang.png");
    medal->setPosition(kRowMedalAt);
    row->addChild(medal);
    engine::DigitLabel* reward = Number(AchieveAdd::GetMedal(i), "tu7/suzi.png", 20, 29);
    // Two digits of the reward stay clear of the status on the row's right.
    reward->setScale(kRewardScale);
    reward->setPosition(kRowRewardAt);
    row->addChild(reward);

    const int now = AchieveAdd::GetNumNow(i);
    engine::DigitLabel* progress = Number(now, "tu7/suzi2.png", kSmallDigitWidth, 16);
    progress->setPosition(kRowProgressAt);
    row->addChild(progress);
    // The slash follows the last digit of the current amount and the needed amount follows the
    // slash. For 37 the slash stands at 275 + 2 * 12 = 299 and the needed amount at 311.
    const float slashX = kRowProgressAt.x + kSmallDigitWidth * Digits(now);
    engine::Sprite* slash = engine::Sprite::create("tu7/xie.png");
    slash->setAnchorPoint(engine::Point(0.0f, 0.0f));
    slash->setPosition(slashX, kRowProgressAt.y);
    row->addChild(slash);
    engine::DigitLabel* need =
        Number(AchieveAdd::GetNumNeed(i), "tu7/suzi2.png", kSmallDigitWidth, 16);
    need->setPosition(slashX + kSmallDigitWidth, kRowProgressAt.y);
    row->addChild(need);

    engine::Sprite* ground = engine::Sprite::create("tu7/jindi2.png");
    ground->setAnchorPoint(engine::Point(0.0f, 0.0f));
    ground->setPosition(kRowBarAt - engine::Point(1.0f, 1.0f));
    row->addChild(ground);
    engine::ProgressBar* bar = engine::ProgressBar::create("tu7/jindu1.png");
    // The midpoint on the left edge and a change rate along x only make the bar fill from left to
    // right.
    bar->setMidpoint(engine::Point(0.0f, 0.5f));
    bar->setBarChangeRate(engine::Point(1.0f, 0.0f));
    bar->setAnchorPoint(engine::Point(0.0f, 0.0f));
    bar->setPosition(kRowBarAt);
    m_aBoardPercent[i] = BoardBarPercent(i);
    bar->setPercentage(static_cast<float>(m_aBoardPercent[i]));
    row->addChild(bar, 0, kBarTag);

    // A row gets exactly one of three states. The claimed flag is tested first, so a row already
    // claimed never receives a button, whatever Claimable would answer.
    if (GameApp::s_Achieve[i] != 0) {
        engine::Sprite* done = engine::Sprite::create("tu7/yilingqu.png");
        done->setPosition(kRowStatusAt);
        row->addChild(done, 1, kStatusTag);
    } else if (AchieveAdd::Claimable(i)) {
        engine::Menu* menu = engine::Menu::create();
        menu->setPosition(0.0f, 0.0f);
        // The handler captures i by value, so each button keeps the index of its own achievement
        // after this call ends.
        engine::MenuItemImage* claim = engine::MenuItemImage::create(
            "tu7/weilingqu.png", "tu7/weilingqu2.png", [this, i](engine::Node*) { OnClaim(i); });
        claim->setPosition(kRowStatusAt);
        menu->addChild(claim);
        row->addChild(menu, 1, kClaimTag);
    } else {
        engine::Sprite* open = engine::Sprite::create("tu7/weidacheng.png");
        open->setPosition(kRowStatusAt);
        row->addChild(open, 1, kStatusTag);
    }
}

// Shows the frame and the empty clip at once but holds the rows back until the first view is due.
// A nonzero m_iOpenBoard selects the claimable view; the choice is made now and captured, so later
// changes to that field don't affect this opening.
void ccbLoginMenu::OpenBoard() {
    OpenPanel(kPanelBoard);
    m_bBoardOpen = true;
    GameApp::AudioPlayBgm(kBoardMusic, true);
    GameApp::AudioPlayEffect(kPressSound);
    if (engine::Node* board = BoardFrame())
        board->setVisible(true);
    if (m_pViewToggle != nullptr)
        m_pViewToggle->setVisible(true);
    if (m_pBoardClip != nullptr) {
        m_pBoardClip->setVisible(true);
        m_pBoardRows->setVisible(false);
    }
    AddBackdrop(kBoardBackdropX);
    const int first = m_iOpenBoard != 0 ? kViewClaimable : kViewAll;
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(kFirstViewDelay), engine::CallFunc::create([this, first] {
             // The board may have been closed during the delay, so the flag is tested again before
             // any rows are shown.
             if (m_bBoardOpen)
                 ShowBoardView(first);
         })}));
}

// Switches to the other view, going by m_iBoardView and not by the toggle's own index;
// ShowBoardView then sets the toggle to match.
void ccbLoginMenu::OnBoardView(engine::Node*) {
    if (m_bBusy || !m_bBoardOpen)
        return;
    GameApp::AudioPlayEffect(kPressSound);
    ShowBoardView(m_iBoardView == kViewAll ? kViewClaimable : kViewAll);
}

// Rebuilds the list for a view and returns to its top. m_vBoardShown maps a place in the list to
// an achievement index, so in the claimable view place 0 may be achievement 7. All rows are hidden
// first, and PlaceBoardRows then reveals those that are both listed and inside the window.
void ccbLoginMenu::ShowBoardView(int view) {
    m_iBoardView = view;
    if (m_pViewToggle != nullptr)
        m_pViewToggle->setSelectedIndex(view == kViewAll ? 0 : 1);
    engine::Node* frame = BoardFrame();
    // Removed on each call, so that an earlier empty-list picture neither stays over a filled list
    // nor piles up.
    if (frame != nullptr)
        frame->removeChildByTag(kEmptyListTag);
    m_vBoardShown.clear();
    for (int i = 0; i < AchieveAdd::kCount; ++i) {
        if (view == kViewAll || AchieveAdd::Claimable(i))
            m_vBoardShown.push_back(i);
    }
    for (engine::Sprite* row : m_pRows) {
        if (row != nullptr)
            row->setVisible(false);
    }
    if (m_pBoardRows != nullptr)
        m_pBoardRows->setVisible(true);
    // Offset at which the end of the list is reached: 59 rows give 59 * 103 - 256 = 5821. A short
    // list can go negative, as 2 rows give -50, so users of this limit raise it to at least
    // kBoardTop.
    m_fBoardLimit = static_cast<float>(m_vBoardShown.size()) * kRowStep - kRowsWindow;
    m_fBoardOffset = kBoardTop;
    if (m_vBoardShown.empty() && frame != nullptr) {
        engine::Sprite* empty = engine::Sprite::create("tu7/wu.png");
        empty->setPosition(330.0f, 240.0f);
        frame->addChild(empty, 1, kEmptyListTag);
    }
    PlaceBoardRows();
}

void ccbLoginMenu::ScrollBoard(float dy) {
    // The list moves two points for each point of drag. The inner max matters for short lists,
    // because std::clamp requires its lower bound not to exceed its upper one.
    m_fBoardOffset =
        std::clamp(m_fBoardOffset + 2.0f * dy, kBoardTop, std::max(kBoardTop, m_fBoardLimit));
    PlaceBoardRows();
}

// Gives each listed row its height from the current offset and hides those outside the window. It
// must run after any change to m_fBoardOffset or m_vBoardShown.
void ccbLoginMenu::PlaceBoardRows() {
    const float originY = kRowsOrigin.y;
    for (size_t k = 0; k < m_vBoardShown.size(); ++k) {
        engine::Sprite* row = m_pRows[m_vBoardShown[k]];
        if (row == nullptr)
            continue;
        const float y = m_fBoardOffset - kRowStep * static_cast<float>(k);
        row->setPositionY(y);
        // Rows outside the window are hidden, so their buttons take no touch there.
        const float screenY = originY + y;
        // With an offset of 156, place 3 has its centre at 214 + 156 - 309 = 61 and shows. Place 4
        // is at -42, its top edge at 8 is below the window's lower edge of 10, and it is hidden.
        row->setVisible(screenY + kRowHalfHeight > kClip.minY() &&
                        screenY - kRowHalfHeight < kClip.maxY());
    }
    // One hint shows once the list has left its top, the other while rows remain below. If
    // everything fits, the limit is not above the offset and both stay hidden.
    if (m_pHints[0] != nullptr)
        m_pHints[0]->setVisible(m_fBoardOffset > kBoardTop);
    if (m_pHints[1] != nullptr)
        m_pHints[1]->setVisible(m_fBoardOffset < m_fBoardLimit);
}

// Claims one reward and updates its row in place. Nothing on the row changes unless Claim
// succeeds, and a row already flagged in s_Achieve is turned away before Claim is called.
void ccbLoginMenu::OnClaim(int index) {
    if (m_bBusy || !m_bBoardOpen || index < 0 || index >= AchieveAdd::kCount)
        return;
    RemoveTitle();
    if (GameApp::s_Achieve[index] != 0)
        return;
    if (!AchieveAdd::Claim(index))
        return;
    GameApp::AudioPlayEffect("MS3/getAchieve.mp3");
    engine::Sprite* row = m_pRows[index];
    if (row == nullptr)
        return;
    // Hidden and not removed, since this method can be running inside the callback of that very
    // button.
    if (engine::Node* claim = row->getChildByTag(kClaimTag))
        claim->setVisible(false);
    engine::Sprite* done = engine::Sprite::create("tu7/yilingqu.png");
    done->setPosition(kRowStatusAt);
    row->addChild(done, 1, kStatusTag);
    // In the claimable view the claimed row leaves after a moment and the rows below move up,
    // so the next rewards come into the window (and within reach of the keyboard's focus).
    if (m_iBoardView == kViewClaimable) {
        runAction(engine::Sequence::create(
            {engine::DelayTime::create(kRepackDelay), engine::CallFunc::create([this] {
                 // The player may close the board or switch views during the delay; repacking then
                 // would disturb what is on screen.
                 if (m_bBoardOpen && m_iBoardView == kViewClaimable)
                     RepackBoard();
             })}));
    }
}

// ShowBoardView jumps back to the top, so the offset is saved first and restored afterwards. It is
// clamped again because the list may be shorter: going from 10 rows to 9 lowers the limit from 774
// to 671.
void ccbLoginMenu::RepackBoard() {
    const float offset = m_fBoardOffset;
    ShowBoardView(m_iBoardView);
    m_fBoardOffset = std::clamp(offset, kBoardTop, std::max(kBoardTop, m_fBoardLimit));
    PlaceBoardRows();
}

// Only hides nodes. The rows, the list and the offset are kept, and m_bBoardOpen is not changed
// here.
void ccbLoginMenu::CloseBoard() {
    if (m_pBoardClip != nullptr)
        m_pBoardClip->setVisible(false);
    if (m_pHints[1] != nullptr)
        m_pHints[1]->setVisible(false);
    if (m_pHints[0] != nullptr)
        m_pHints[0]->setVisible(false);
}

// Serves both panels: it starts a drag when the board is open and passes the touch to RankTouch
// when the leaderboard is.
void ccbLoginMenu::onTouchesBegan(const engine::TouchList& touches) {
    if (!touches.empty())
        m_fDragY = touches.front()->getLocation().y;
    m_bDrag = m_bBoardOpen && !touches.empty();
    if (m_bRankOpen && !touches.empty())
        RankTouch(touches.front()->getLocation());
}

void ccbLoginMenu::onTouchesMoved(const engine::TouchList& touches) {
    if (!m_bDrag || !m_bBoardOpen || touches.empty())
        return;
    const float y = touches.front()->getLocation().y;
    const float scale = getScaleY() != 0.0f ? getScaleY() : 1.0f;
    // Touches come in screen units, so the step is divided by the menu's scale: 30 units at scale
    // 1.5 are 20 menu points, which ScrollBoard doubles to 40. m_fDragY then moves on, so each
    // event adds only its own step.
    ScrollBoard((y - m_fDragY) / scale);
    m_fDragY = y;
}

void ccbLoginMenu::onTouchesEnded(const engine::TouchList&) {
    m_bDrag = false;
}
