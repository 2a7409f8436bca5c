/*
 * Parses the command line into an Options value in one pass from left to right, and holds the help
 * text. The first argument that cannot be understood ends the parse with a message in
 * ParseResult::error; the options read up to then are still in the result, so the error has to be
 * checked before they are used. Rules that involve several options are tested after the loop,
 * which makes the order of the arguments irrelevant to them.
 */
#include "app/qorvaden/Options.h"

#include <charconv>

#include "engine/core/Clock.h"

namespace qorvaden {
namespace {

// Accepts the text only when the whole of it is a number: "12" passes, while "12x", "" and " 12"
// fail, as does a value too large for T. An unsigned T also refuses a minus sign. After "12x" the
// output already holds 12, so callers must heed the result.
template <typename T>
bool parseNumber(const std::string& text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

// The defaults named in this text (600 frames, 1280x768) are written out by hand and must follow
// the initialisers in Options.
std::string usage() {
    return "usage: qorvaden [options]\n"
           "  --headless            no window and no sound device; runs --frames steps\n"
           "  --frames N            steps to run headless (default 600)\n"
           "  --level N             go straight to level N (-2 the tutorial, 0..29, 30, 49..60)\n"
           "  --difficulty D        with --level: 0 normal, 1 hard\n"
           "  --bot                 the autoplayer plays (headless: until the level ends or\n"
           "                        --frames steps have run)\n"
           "  --report FILE         with the bot: append its JSON line when the run ends\n"
           "  --kit                 with --level: start with the kit of a player who got that\n"
           "                        far (weapons, upgrades, supplies; see docs/automation.md)\n"
           "  --fullscreen          fill the screen\n"
           "  --window WxH          window size (default 1280x768)\n"
           "  --profile PATH        the profile store file, or :memory: to keep nothing\n"
           "  --resources DIR       the generated resource tree\n"
           "  --script FILE         play an automation script (see docs/automation.md)\n"
           "  --record FILE         write this session's inputs as a script (headless: the "
           "script's)\n"
           "  --strict-resources    a missing resource is an error (exit status 3)\n"
           "  --seed N              seed of the random source\n"
           "  --clock YYYY-MM-DDTHH:MM  start the local clock at this time\n"
           "  --help                this text\n";
}

ParseResult parseOptions(const std::vector<std::string>& args) {
    ParseResult result;
    Options& o = result.options;
    // Returns a copy of result, so that a branch can set the message and leave the function in one
    // statement.
    auto fail = [&](std::string message) {
        result.error = std::move(message);
        return result;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Takes the next argument and moves i past it, so the loop does not read it as an option.
        // It is taken as it stands: in "--report --bot" the file is named "--bot". At the end of
        // the list it returns false and leaves out alone.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size())
                return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (arg == "--help" || arg == "-h") {
            // Parsing goes on after --help, so a later mistake is still reported as an error.
            o.help = true;
        } else if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--bot") {
            o.bot = true;
        } else if (arg == "--kit") {
            o.kit = true;
        } else if (arg == "--report") {
            if (!value(o.reportPath))
                return fail("--report needs a file");
        } else if (arg == "--fullscreen") {
            o.fullscreen = true;
        } else if (arg == "--strict-resources") {
            o.strictResources = true;
        } else if (arg == "--profile") {
            if (!value(o.profilePath))
                return fail("--profile needs a path");
        } else if (arg == "--script") {
            if (!value(o.scriptPath))
                return fail("--script needs a file");
        } else if (arg == "--record") {
            if (!value(o.recordPath))
                return fail("--record needs a file");
        } else if (arg == "--resources") {
            if (!value(o.resourceDir))
                return fail("--resources needs a folder");
        } else if (arg == "--seed") {
            // parseNumber needs a plain number to fill, while the option is an optional; the local
            // value is copied over once it is known to be good. --level does the same.
            uint64_t seed = 0;
            if (!value(v) || !parseNumber(v, seed))
                return fail("--seed needs a number");
            o.seed = seed;
        } else if (arg == "--frames") {
            // Zero is allowed and runs no steps in a headless run without a script.
            if (!value(v) || !parseNumber(v, o.frames) || o.frames < 0)
                return fail("--frames needs a number");
        } else if (arg == "--level") {
            int level = 0;
            // Negative numbers are let through because -2 is the tutorial.
            if (!value(v) || !parseNumber(v, level))
                return fail("--level needs a number");
            o.level = level;
        } else if (arg == "--difficulty") {
            if (!value(v) || !parseNumber(v, o.difficulty) || o.difficulty < 0)
                return fail("--difficulty needs a number");
        } else if (arg == "--window") {
            // A missing value and a value without an x both end up as npos and share one message.
            // For "1280x768" x is 4, giving "1280" and "768". The npos test has to come first,
            // since the substr calls rely on a real position. Sizes under 160 by 96 are refused.
            auto x = value(v) ? v.find('x') : std::string::npos;
            if (x == std::string::npos || !parseNumber(v.substr(0, x), o.windowWidth) ||
                !parseNumber(v.substr(x + 1), o.windowHeight) || o.windowWidth < 160 ||
                o.windowHeight < 96) {
                return fail("--window needs WIDTHxHEIGHT");
            }
        } else if (arg == "--clock") {
            if (!value(v))
                return fail("--clock needs YYYY-MM-DDTHH:MM");
            o.clockMilliseconds = engine::FixedClock::parseLocal(v);
            if (!o.clockMilliseconds)
                return fail("--clock needs YYYY-MM-DDTHH:MM, not " + v);
        } else {
            return fail("unknown option " + arg);
        }
    }
    if (o.kit && !o.level) {
        return fail("--kit needs --level");
    }
    // A headless run creates no DesktopInput, so the script is the source of the inputs that can
    // be recorded there.
    if (o.headless && !o.recordPath.empty() && o.scriptPath.empty()) {
        return fail("--record needs a window, or --script to record headless");
    }
    return result;
}

}  // namespace qorvaden
