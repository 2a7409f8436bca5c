#pragma once
// Automation scripts: text, one command per line, '#' starts a comment.
//
//   frames N                 run N fixed steps
//   down ID X Y / move ID X Y / up ID X Y
//                            a touch of finger ID at design point (X, Y) of the 800 x 480 screen
//   tap X Y                  down now, up on the next frame (finger 1)
//   key back | key pause     the back key; the pause control
//   key up|down|left|right|enter
//                            the keyboard focus of the screen's menus: move it, press the item
//   type WORD                the open keyboard's line is cleared, takes WORD, then Enter (nothing
//                            when no keyboard is open)
//   hold C / release C / press C
//                            hold a control's virtual finger (press: for one frame); controls:
//                            left right jump fire grenade heal skill switch pause back
//   level N [D]              start the level loading screen of level N, difficulty D (0)
//   dump PATH                write the state as JSON
//   screenshot PATH          write a PNG of the frame
//   profile set KEY VALUE    write a value to the store and flush it
//   expect FIELD OP VALUE    check a field of the state (OP: == != < <= > >=)
//   wait FIELD OP VALUE N    run steps until the check holds (tried every 10 steps), failing
//                            after N steps
//   spawn KIND X Y           place a standing monster of kind 0..17 at map point (X, Y)
//   bot on | bot off         the autoplayer takes the controls, or gives them back

#include <optional>
#include <string>
#include <vector>

#include "engine/ui/MenuFocus.h"

namespace qorvaden {

struct ScriptCommand {
    enum class Kind {
        Frames,
        Down,
        Move,
        Up,
        Tap,
        Key,
        Type,
        Hold,
        Release,
        Press,
        Level,
        Dump,
        Screenshot,
        ProfileSet,
        Expect,
        Spawn,
        Bot,
        Wait
    };
    Kind kind = Kind::Frames;
    int line = 0;
    int count = 0;  // frames; finger id; level; monster kind; bot on (1) or off (0); wait's most
    int extra = 0;  // difficulty
    float x = 0.0f;
    float y = 0.0f;
    std::string text;   // key or control name, path, profile key, field
    std::string op;     // expect and wait operator
    std::string value;  // profile value, expected value
};

struct ParsedScript {
    std::vector<ScriptCommand> commands;
    int errorLine = 0;  // 0: no error
    std::string error;
};

// The focus keys by their script names: "up", "down", "left", "right", "enter".
std::optional<engine::FocusKey> focusKeyFromName(const std::string& name);
const char* focusKeyName(engine::FocusKey key);

// A UTF-8 byte-order mark at the start of the text is skipped.
ParsedScript parseScript(const std::string& text);
// The script line that replays a command (what --record writes).
std::string formatCommand(const ScriptCommand& command);
// Script text quoted in a message: at most `limit` bytes, cut on a character boundary and ended
// with "..." when longer, so a runaway line cannot flood the output.
std::string excerpt(const std::string& text, std::size_t limit = 40);

}  // namespace qorvaden
