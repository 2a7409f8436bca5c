#pragma once
// The bot in the tutorial: the guide teaches one control at a time and holds the level under an
// overlay that shows the control it waits for; the bot reads that picture and presses the
// control, as a player does when told to. When the pause lesson opens the pause menu it resumes
// with the same control after a look at the menu. Between the holds the ordinary bot plays (the
// walkable end of the map moves on as each lesson is passed). The talks run out on their own,
// so the bot waits them out while it plays.

#include <functional>
#include <optional>
#include <vector>

#include "app/qorvaden/VirtualControls.h"

class CGameControler;

namespace qorvaden::bot {

class Tutorial {
public:
    // Sets one of the bot's fingers (held or lifted).
    using Finger = std::function<void(Control, bool)>;

    // The control the guide's overlay asks for, when one holds the level.
    static std::optional<Control> askedControl(const CGameControler& level);

    // Takes this step when the guide asks for something (an overlay, the pause lesson's menu):
    // true then, and the ordinary play is skipped.
    bool step(const CGameControler& level, const Finger& finger);

    // Where the tutorial sends the bot when nothing threatens: to the crates and items it has
    // seen within the walkable stretch (the guide waits for the gun one crate hides, the boss's
    // reward is a rain of them and the last one drops the hero piece; the tutorial's items lie
    // until taken); strike when the hero stands at a crate, facing it.
    struct Errand {
        int dir = 0;
        bool strike = false;
    };
    // While the guide gathers a crowd for the skill lesson the weapon is held back: when fire
    // held (`firing`, the bot's finger on the last step) brings no attack for a while, the way
    // on is forward, through them.
    std::optional<Errand> errand(const CGameControler& level, bool threatened, bool firing);

    // The tutorial's last lesson was passed: the hero piece was picked up and its end came.
    // Call when the level has closed.
    bool finished() const;

private:
    struct Seen {
        float x, y;
        const void* item;  // the item, or null for a crate
    };
    void remember(const CGameControler& level);

    std::vector<Seen> m_seen;          // crates and items seen on screen and not seen gone
    Seen m_lastTarget{0, 0, nullptr};  // what the last errand sought
    int m_atTarget = 0;                // steps the hero has stood at it
    int m_lastSerial = 0;              // the hero's attack count on the last step
    int m_unanswered = 0;              // steps fire was held without an attack
    int m_heldBack = 0;                // steps walked on since then
    int m_askFrames = 0;               // steps the current overlay has shown
    int m_pauseFrames = 0;             // steps the pause lesson's menu has shown
    bool m_pieceTaken = false;         // the last tutorial step seen was after the hero piece
};

}  // namespace qorvaden::bot
