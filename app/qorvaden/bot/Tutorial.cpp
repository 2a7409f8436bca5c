#include "app/qorvaden/bot/Tutorial.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "classes/CFrontground.h"
#include "classes/CGameControler.h"
#include "classes/GameApp.h"
#include "classes/MapObject.h"
#include "engine/scene/Sprite.h"

namespace qorvaden::bot {
namespace {

// The guide's overlay is the level's child of this tag (the state dump reads the same).
constexpr int kOverlayTag = 196;
// Its picture, "guide/tN.png", shows the control by N: walk, jump, fire, the weapon dial, the
// grenade, the skill, pause.
constexpr char kOverlayPrefix[] = "guide/t";
constexpr std::array<Control, 8> kOverlayControl = {
    Control::Count,  Control::Right,   Control::Jump,  Control::Fire,
    Control::Switch, Control::Grenade, Control::Skill, Control::Pause};
// A player takes a moment to read an overlay before pressing, and to look at the pause menu
// before resuming.
constexpr int kReadFrames = 20;
constexpr int kMenuFrames = 60;
// The drops after the boss end with the hero piece, and the end marker the tutorial writes.
constexpr int kHeroPieceDropped = 20;
constexpr int kMarkerHeroSelect = 2;

// Crates: what the screen shows around the hero, and how near a swing reaches one.
constexpr int kCrateKind = 1;
constexpr float kSightX = 420.0f;
constexpr float kSightY = 300.0f;
constexpr float kCrateWidth = 68.0f;
constexpr float kStrikeReach = 50.0f;
constexpr float kSamePlace = 1.0f;
constexpr float kItemReach = 4.0f;
constexpr int kGiveUpFrames = 300;
// Longer than a knock-back or the slowest weapon's interval.
constexpr int kUnansweredFrames = 60;
constexpr int kRepress = 8;  // steps of one press and release of fire on the way

constexpr Control kAllControls[] = {Control::Left,  Control::Right,   Control::Jump,
                                    Control::Fire,  Control::Grenade, Control::Heal,
                                    Control::Skill, Control::Switch,  Control::Pause};

// Every finger up but one, which is down or up as given.
void only(const Tutorial::Finger& finger, Control control, bool down) {
    for (Control c : kAllControls) finger(c, c == control && down);
}

}  // namespace

std::optional<Control> Tutorial::askedControl(const CGameControler& level) {
    if (!level.m_bGuideStop)
        return std::nullopt;
    const auto* overlay = dynamic_cast<const engine::Sprite*>(level.getChildByTag(kOverlayTag));
    if (overlay == nullptr || overlay->getTexture() == nullptr)
        return std::nullopt;
    const std::string& path = overlay->getTexture()->path();
    const std::size_t at = path.rfind(kOverlayPrefix);
    if (at == std::string::npos)
        return std::nullopt;
    const std::size_t digit = at + sizeof kOverlayPrefix - 1;
    if (digit >= path.size() || path[digit] < '1' || path[digit] > '7')
        return std::nullopt;
    return kOverlayControl[static_cast<std::size_t>(path[digit] - '0')];
}

bool Tutorial::step(const CGameControler& level, const Finger& finger) {
    if (level.m_iLevelType != CGameControler::kLevelTypeTutorial)
        return false;
    m_pieceTaken = level.m_iGuideState >= kHeroPieceDropped;
    // The pause lesson: the menu shows; a look at it, then the same control resumes.
    if (level.m_bPause) {
        ++m_pauseFrames;
        only(finger, Control::Pause, m_pauseFrames >= kMenuFrames && m_pauseFrames % 2 == 0);
        return true;
    }
    m_pauseFrames = 0;
    const std::optional<Control> asked = askedControl(level);
    if (!asked) {
        m_askFrames = 0;
        return false;
    }
    // Every other finger up; the asked one goes down after a look, and (should the press not
    // take, say while the hero reels from a hit) up and down again until the overlay goes.
    ++m_askFrames;
    only(finger, *asked, m_askFrames > kReadFrames && m_askFrames % 2 == 1);
    return true;
}

void Tutorial::remember(const CGameControler& level) {
    const MapObject* objects =
        level.m_pFrontground != nullptr ? level.m_pFrontground->GetMapObjects() : nullptr;
    const int count = objects != nullptr ? level.m_pFrontground->GetObjectNum() : 0;
    auto samePlace = [](const Seen& a, float x, float y) {
        return a.item == nullptr && std::fabs(a.x - x) < kSamePlace &&
               std::fabs(a.y - y) < kSamePlace;
    };
    auto crateAt = [&](const Seen& at) {
        for (int i = 0; i < count; ++i) {
            const MapObject& o = objects[i];
            if (o.m_iId == kCrateKind && o.m_pNode != nullptr && samePlace(at, o.m_fX, o.m_fY))
                return true;
        }
        return false;
    };
    // An item is known by its record; its place is read again, since a new item may take the
    // record's memory after an old one was taken.
    auto itemLies = [&](Seen& at) {
        for (const auto& item : level.m_vItem) {
            if (item.get() == at.item) {
                at.x = item->m_fX;
                at.y = item->m_fY;
                return true;
            }
        }
        return false;
    };
    auto onScreen = [&](float x, float y) {
        return std::fabs(x - level.m_fHeroX) < kSightX && std::fabs(y - level.m_fHeroY) < kSightY;
    };
    // A crate no longer where it stood was broken; an item gone was taken.
    std::erase_if(m_seen,
                  [&](Seen& at) { return at.item != nullptr ? !itemLies(at) : !crateAt(at); });
    for (int i = 0; i < count; ++i) {
        const MapObject& o = objects[i];
        if (o.m_iId != kCrateKind || o.m_pNode == nullptr ||
            !onScreen(o.m_fX + o.m_fWidth * 0.5f, o.m_fY))
            continue;
        if (std::none_of(m_seen.begin(), m_seen.end(),
                         [&](const Seen& s) { return samePlace(s, o.m_fX, o.m_fY); }))
            m_seen.push_back({o.m_fX, o.m_fY, nullptr});
    }
    for (const auto& item : level.m_vItem) {
        if (!onScreen(item->m_fX, item->m_fY))
            continue;
        if (std::none_of(m_seen.begin(), m_seen.end(),
                         [&](const Seen& s) { return s.item == item.get(); }))
            m_seen.push_back({item->m_fX, item->m_fY, item.get()});
    }
}

std::optional<Tutorial::Errand> Tutorial::errand(const CGameControler& level, bool threatened,
                                                 bool firing) {
    if (level.m_iLevelType != CGameControler::kLevelTypeTutorial)
        return std::nullopt;
    remember(level);
    if (level.m_iAttackSerial != m_lastSerial)
        m_unanswered = 0;
    else if (firing || m_unanswered > kUnansweredFrames)
        ++m_unanswered;
    m_lastSerial = level.m_iAttackSerial;
    // On the way fire is pressed again and again (a finger left down since before a hold may
    // no longer count as a press), to see when the weapon answers again.
    if (m_unanswered > kUnansweredFrames)
        return Errand{1, ++m_heldBack % kRepress < kRepress / 2};
    m_heldBack = 0;
    if (threatened)
        return std::nullopt;
    // The middle of what is sought: a crate's, or the item's own place.
    auto middle = [](const Seen& s) { return s.item != nullptr ? s.x : s.x + kCrateWidth * 0.5f; };
    const Seen* target = nullptr;
    float best = 1e9f;
    for (const Seen& s : m_seen) {
        if (middle(s) > static_cast<float>(level.m_iMapWidth))
            continue;  // beyond the walkable end: the guide opens it later
        const float d = std::fabs(middle(s) - level.m_fHeroX);
        if (d < best) {
            best = d;
            target = &s;
        }
    }
    if (target == nullptr)
        return std::nullopt;
    const float dx = middle(*target) - level.m_fHeroX;
    const int toward = dx >= 0.0f ? 1 : -1;
    // Standing at one that will not be taken or broken (out of reach above, say) for long, the
    // bot forgets it.
    const bool at =
        std::fabs(dx) <= (target->item != nullptr ? kItemReach : kStrikeReach + kCrateWidth * 0.5f);
    const bool same = target->item != nullptr
                          ? target->item == m_lastTarget.item
                          : m_lastTarget.item == nullptr && target->x == m_lastTarget.x &&
                                target->y == m_lastTarget.y;
    m_atTarget = at && same ? m_atTarget + 1 : 0;
    m_lastTarget = *target;
    if (m_atTarget > kGiveUpFrames) {
        m_seen.erase(m_seen.begin() + (target - m_seen.data()));
        m_atTarget = 0;
        return std::nullopt;
    }
    Errand e;
    if (target->item != nullptr) {
        // The hero takes an item by reaching it.
        if (!at)
            e.dir = toward;
        return e;
    }
    const bool facing = dx * level.m_fFace >= 0.0f;
    if (!at || !facing)
        e.dir = toward;
    else
        e.strike = true;
    return e;
}

bool Tutorial::finished() const {
    return m_pieceTaken && GameApp::s_FirstLogin == kMarkerHeroSelect;
}

}  // namespace qorvaden::bot
