#pragma once
#include "app/runner/Options.h"

namespace pet {

// Whether this build has the windowed player and SDL can open a display here.
bool WindowPlayerAvailable();

// Plays the game in a window until it is closed; returns the exit status. It uses the options
// the runner parses (--store, --fresh-store, --start-scene, --screen as the window size,
// --seed, --ads); --script and --fps belong to headless runs. For checking a display it reads
// the environment's options (runner::ReadEnvironment: PAWHOUSE_SCREENSHOT=FILE.bmp and
// PAWHOUSE_SCREENSHOT_AFTER); with SDL_VIDEODRIVER=offscreen that works without any display.
int RunWindowPlayer(const runner::Options& options);

}  // namespace pet
