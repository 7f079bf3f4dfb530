#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/sdk/ads/Network.h"

namespace pet::runner {

struct Options {
    bool headless = false;
    bool help = false;
    std::string scriptPath;   // empty: the built-in demo; "-": standard input
    std::string storePath;    // empty: the user's data folder
    std::string recordPath;   // the window writes its session here as a replayable script
    bool freshStore = false;  // delete the store file first (tests)
    std::string startScene;   // a scene name or build index; empty: the first scene
    int fps = 60;
    int screenWidth = 1280;
    int screenHeight = 720;
    uint64_t seed = 1;
    engine::ads::FillMode ads = engine::ads::FillMode::Fill;
    bool check = false;     // hold the game to the monkey's rules while the script plays
    long long monkey = 0;   // events of random play instead of a script
    // The window's check of a display, from the environment (ReadEnvironment): a picture of
    // the window after `screenshotAfter` seconds, then quit.
    std::string screenshotPath;
    double screenshotAfter = 3;
};

struct ParsedOptions {
    Options options;
    std::string error;  // empty when the arguments are sound
};

// args excludes the program name.
ParsedOptions ParseOptions(const std::vector<std::string>& args);

// The options that come from the environment (PAWHOUSE_SCREENSHOT, PAWHOUSE_SCREENSHOT_AFTER),
// read through `lookup` (std::getenv) into `options`; the error's text, empty when they fit.
// Only the window reads them.
std::string ReadEnvironment(Options& options, const std::function<const char*(const char*)>& lookup);

// --help: the options' and the verbs' rows.
std::string Usage();

}  // namespace pet::runner
