#pragma once
// The game program: sets up the services from the options, starts the application and runs the
// frame loop in a window or headless. main() only parses the command line and calls run().

#include "app/qorvaden/Options.h"

namespace qorvaden {

// Exit status (docs/automation.md lists them for scripts).
enum ExitStatus : int {
    kExitOk = 0,
    kExitFailed = 1,       // an expectation did not hold, or the program could not start
    kExitMalformed = 2,    // the command line or a script line is malformed
    kExitResources = 3,    // --strict-resources saw a missing or broken resource
    kExitWriteFailed = 4,  // a dump, screenshot or recording could not be written
    kExitScriptCut = 5,    // the game quit (or its window closed) before the script's end
    kExitNotSaved = 6,     // progress could not be saved at some moment of the run
};

int run(const Options& options);

}  // namespace qorvaden
