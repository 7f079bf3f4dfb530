#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/sdk/ads/Network.h"

namespace pet::runner {

struct Options {
    bool headless = false;
    bool help = false;
    std::string scriptPath;   // empty: the built-in demo; "-": standard input
    std::string storePath;    // empty: the user's data folder
    bool freshStore = false;  // delete the store file first (tests)
    std::string startScene;   // a scene name or build index; empty: the first scene
    int fps = 60;
    int screenWidth = 1280;
    int screenHeight = 720;
    uint64_t seed = 1;
    engine::ads::FillMode ads = engine::ads::FillMode::Fill;
    bool check = false;     // hold the game to the monkey's rules while the script plays
    long long monkey = 0;   // events of random play instead of a script
};

struct ParsedOptions {
    Options options;
    std::string error;  // empty when the arguments are sound
};

// args excludes the program name.
ParsedOptions ParseOptions(const std::vector<std::string>& args);

std::string Usage();

}  // namespace pet::runner
