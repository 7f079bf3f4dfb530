#pragma once
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "app/runner/Session.h"

namespace engine {
class Runtime;
}

namespace pet::runner {

// Seeded random play across the whole game, as script lines chosen from what the launch shows
// at the moment: taps and drags anywhere on the screen, drags that start on an object, clicks
// on the active controls (the map's choices among them, which reload the scene), the joystick,
// trips to the background, the ads on screen closed or rewarded and the network's mode changed,
// and waits. One call gives one unit: an action and the frames after it, which the shrinker
// keeps or drops whole.
class MonkeyPlayer {
public:
    MonkeyPlayer(std::uint64_t seed, int screenWidth, int screenHeight);
    std::vector<std::string> Next(engine::Runtime& rt);

private:
    int Roll(int below) { return std::uniform_int_distribution<int>(0, below - 1)(random_); }
    std::string Point();
    std::string Near(double x, double y, double radius);
    void Drag(std::vector<std::string>& unit, double x, double y, double radius);

    std::mt19937_64 random_;
    int width_, height_;
};

class Executor;
class Transcript;

// Plays `events` lines of the monkey on the launch, each written to the descriptor first (when
// there is one). Stops early at a broken rule, or when the game quits. 0, or 5 when a line
// could not run (a fault of the monkey's, not the game's).
int PlayMonkey(engine::Runtime& rt, Executor& executor, MonkeyPlayer& monkey, long long events, int eventLog,
               Transcript& out);

// --monkey N: plays N events of MonkeyPlayer in a child process under the checks of --check,
// and checks the store file's integrity at the end. On a failure it looks for the shortest
// list of those events that still fails the same way (each try in a child process of its
// own), prints it as a script with the command line that replays it, and returns 1.
int RunMonkey(const Options& options, Streams io, const SceneSetup& scenes);

}  // namespace pet::runner
