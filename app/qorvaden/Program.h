#pragma once
// The game program: sets up the services from the options, starts the application and runs the
// frame loop in a window or headless. main() only parses the command line and calls run().

#include "app/qorvaden/Options.h"

namespace qorvaden {

// Exit status: 0 normal end, 1 a failure while running, 3 a missing resource under
// --strict-resources.
int run(const Options& options);

}  // namespace qorvaden
