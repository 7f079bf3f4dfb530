/*
 * Walks a parsed script once, without running it, and gathers the errors that depend on earlier
 * lines or on the launch. Validate keeps the line where the mouse and each finger went down, and a
 * verb's row tells it which pointer rule and extra check apply. Errors do not stop the walk; the
 * state moves on after a failed line too. ResolveArgument turns a call's text into the type its
 * operation takes, for the check and again for the run.
 */
#include "app/runner/Validate.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>

#include "app/runner/NumberText.h"

namespace pet::runner {

namespace {

std::string Number(double v) {
    std::string text = ShortestText(v);
    return text.empty() ? std::string("?") : text;
}

// The place of the row's first argument of that kind (its finger, the mouse's HELD flag).
size_t ArgumentOf(const VerbRow& row, ArgKind kind) {
    for (size_t i = 0; i < row.args.size(); ++i)
        if (row.args[i].kind == kind) return i;
    // Thrown and not reported as a script error, because a row whose pointer rule lacks its
    // argument is a mistake in the verb table, whatever the script says.
    throw std::logic_error(std::string(row.name) + ": its pointer rule needs an argument it does not have");
}
size_t FingerArgument(const VerbRow& row) { return ArgumentOf(row, ArgKind::Finger); }
size_t FlagArgument(const VerbRow& row) { return ArgumentOf(row, ArgKind::Flag); }

}  // namespace

// On failure the reason goes to error without the operation's name, which the caller puts in
// front; out is left as it was.
bool ResolveArgument(const engine::Operation& op, const Command& call, engine::OpArg& out, std::string& error) {
    const std::string& a = call.Text(1);
    bool given = call.Has(1);
    switch (op.kind) {
        case engine::OpArgKind::None:
            if (given) {
                error = "takes no argument, found '" + a + "'";
                return false;
            }
            out = std::monostate{};
            return true;
        case engine::OpArgKind::Int: {
            int v = 0;
            auto [p, ec] = std::from_chars(a.data(), a.data() + a.size(), v);
            // The end pointer must reach the end of the text: '12x' stops after 12 and is refused,
            // as is a number too big for int.
            if (!given || ec != std::errc() || p != a.data() + a.size()) {
                error = given ? "takes a whole number, not '" + a + "'" : "needs a whole-number argument";
                return false;
            }
            out = v;
            return true;
        }
        case engine::OpArgKind::Float: {
            std::optional<float> read = given ? ReadFloat(a) : std::nullopt;
            // The 0 only fills v when nothing was read; the test below refuses that case, along
            // with infinity and NaN.
            float v = read.value_or(0.0f);
            if (!read || !std::isfinite(v)) {
                error = given ? "takes a number, not '" + a + "'" : "needs a number argument";
                return false;
            }
            out = v;
            return true;
        }
        case engine::OpArgKind::String:
            if (!given) {
                error = "needs a string argument";
                return false;
            }
            out = a;
            return true;
    }
    error = "has an argument kind the runner does not know";
    return false;
}

std::vector<ScriptError> Validate(const Script& script, const ScriptContext& ctx) {
    std::vector<ScriptError> errors;
    int heldSince = 0;  // line of the `down` that holds the pointer, 0 when released
    int fingerSince[kMaxFinger + 1] = {};  // per finger: line of its `touch-down`, 0 when up
    auto fail = [&](const Command& c, std::string message) { errors.push_back({c.line, std::move(message)}); };
    auto onScreen = [&](const Command& c) {
        double x = c.Number(0), y = c.Number(1);
        if (x > ctx.screenWidth || y > ctx.screenHeight)
            fail(c, "point " + Number(x) + " " + Number(y) + " is outside the " + std::to_string(ctx.screenWidth) +
                        "x" + std::to_string(ctx.screenHeight) + " screen");
    };
    auto name = [](const Command& c) { return std::string(VerbName(c.verb)); };
    auto released = [&](const Command& c) {
        if (heldSince)
            fail(c, name(c) + ": the pointer is still held (down at line " + std::to_string(heldSince) + "); add 'up' first");
    };
    auto held = [&](const Command& c) {
        if (!heldSince) fail(c, name(c) + ": the pointer is not held; start with 'down'");
    };
    // Widened before multiplying, so a high fps does not overflow int. At 60 fps a day is 86400 *
    // 60 = 5184000 frames.
    auto maxFrames = static_cast<long long>(kMaxSeconds) * ctx.fps;
    bool launchLines = true;  // `store` and `setting` lines come first
    for (const Command& c : script.commands) {
        const bool launchLine = c.verb == Verb::Store || c.verb == Verb::Setting;
        if (launchLine && !launchLines)
            fail(c, name(c) + ": the launch's starting values come before every other line");
        // Turns false at the first other line and cannot turn true again, so a later 'store' is
        // reported.
        launchLines = launchLines && launchLine;
        const VerbRow& row = Row(c.verb);
        const std::vector<ArgRow>& args = row.args;
        for (size_t i = 0; i < args.size(); ++i)
            if (args[i].kind == ArgKind::Frames && c.Int(i) > maxFrames)
                fail(c, "'" + std::to_string(c.Int(i)) + "' frames is more than a day at " + std::to_string(ctx.fps) +
                            " fps");
        // An empty text from the row's check means that it passed.
        if (row.check)
            if (std::string why = row.check(c, ctx); !why.empty()) fail(c, why);
        // The mouse's state is checked first, then the point, then the fingers.
        const PointerRule rule = row.pointer;
        if (rule == PointerRule::Released || rule == PointerRule::Press) released(c);
        if (rule == PointerRule::Held) held(c);
        if (rule == PointerRule::Release && !heldSince) fail(c, name(c) + ": the pointer is not held");
        // The mouse verb's X and Y are of kind Number, so its point may lie off the screen.
        if (!args.empty() && args[0].kind == ArgKind::Pixel) onScreen(c);
        switch (rule) {
            case PointerRule::Press:
                // Set even when a press was just reported, so later messages point at the newest
                // press.
                heldSince = c.line;
                break;
            case PointerRule::Release:
                heldSince = 0;
                break;
            case PointerRule::Mouse:
                heldSince = c.Int(FlagArgument(row)) ? (heldSince ? heldSince : c.line) : 0;
                break;
            case PointerRule::Fingers: {
                std::vector<ListedFinger> fingers;
                std::string why;
                if (!ParseFingers(c.Text(0), fingers, why)) {
                    fail(c, why);
                    break;
                }
                for (int id = 0; id <= kMaxFinger; ++id) {
                    const bool down = std::any_of(fingers.begin(), fingers.end(), [&](const ListedFinger& f) { return f.id == id; });
                    // The list replaces the whole set: a finger missing from it is up, one already
                    // down keeps its first line, a new one gets this line.
                    fingerSince[id] = down ? (fingerSince[id] ? fingerSince[id] : c.line) : 0;
                }
                break;
            }
            case PointerRule::FingerDown: {
                const int finger = c.Int(FingerArgument(row));
                int& since = fingerSince[finger];
                if (since)
                    fail(c, name(c) + ": finger " + std::to_string(finger) + " is already down (at line " +
                                std::to_string(since) + "); add 'touch-up " + std::to_string(finger) + "' first");
                since = c.line;
                break;
            }
            case PointerRule::FingerHeld:
            case PointerRule::FingerUp: {
                const int finger = c.Int(FingerArgument(row));
                if (!fingerSince[finger])
                    fail(c, name(c) + ": finger " + std::to_string(finger) + " is not down; start with 'touch-down'");
                // Shared with the move rule, which leaves the finger down.
                if (rule == PointerRule::FingerUp) fingerSince[finger] = 0;
                break;
            }
            default:
                break;
        }
    }
    return errors;
}

}  // namespace pet::runner
