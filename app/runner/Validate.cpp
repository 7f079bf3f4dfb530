#include "app/runner/Validate.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "app/runner/NumberText.h"

namespace pet::runner {

namespace {

std::string Joined(const std::vector<std::string>& names) {
    std::string out;
    for (auto& n : names) out += (out.empty() ? "" : ", ") + n;
    return out;
}

std::string Number(double v) {
    std::string text = ShortestText(v);
    return text.empty() ? std::string("?") : text;
}

std::string CheckCall(const Command& c) {
    auto [cls, operation] = CallTarget(c);
    const engine::ClassInfo* info = engine::FindClass(cls);
    if (!info) return "call: unknown component class '" + cls + "'";
    const engine::Operation* op = info->Find(operation);
    if (!op) {
        std::vector<std::string> ops;
        for (auto& o : info->operations) ops.push_back(o.name);
        return "call: " + cls + " has no operation '" + operation + "'" +
               (ops.empty() ? std::string(" (it has none)") : " (it has " + Joined(ops) + ")");
    }
    engine::OpArg arg;
    std::string why;
    if (!ResolveArgument(*op, c, arg, why)) return "call " + c.Text(0) + ": " + why;
    return {};
}

}  // namespace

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
            if (!given || ec != std::errc() || p != a.data() + a.size()) {
                error = given ? "takes a whole number, not '" + a + "'" : "needs a whole-number argument";
                return false;
            }
            out = v;
            return true;
        }
        case engine::OpArgKind::Float: {
            std::optional<float> read = given ? ReadFloat(a) : std::nullopt;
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
    auto maxFrames = static_cast<long long>(kMaxSeconds) * ctx.fps;
    bool launchLines = true;  // `store` and `setting` lines come first
    for (const Command& c : script.commands) {
        const bool launchLine = c.verb == Verb::Store || c.verb == Verb::Setting;
        if (launchLine && !launchLines)
            fail(c, name(c) + ": the launch's starting values come before every other line");
        launchLines = launchLines && launchLine;
        const std::vector<ArgRow>& args = Row(c.verb).args;
        for (size_t i = 0; i < args.size(); ++i)
            if (args[i].kind == ArgKind::Frames && c.Int(i) > maxFrames)
                fail(c, "'" + std::to_string(c.Int(i)) + "' frames is more than a day at " + std::to_string(ctx.fps) +
                            " fps");
        switch (c.verb) {
            case Verb::UntilScene:
                if (std::find(ctx.scenes.begin(), ctx.scenes.end(), c.Text(0)) == ctx.scenes.end())
                    fail(c, "until-scene: unknown scene '" + c.Text(0) + "' (scenes: " + Joined(ctx.scenes) + ")");
                break;
            case Verb::Call:
                if (std::string why = CheckCall(c); !why.empty()) fail(c, why);
                break;
            case Verb::Find:
                if (!engine::FindClass(c.Text(0))) fail(c, "find: unknown component class '" + c.Text(0) + "'");
                break;
            case Verb::Click:
            case Verb::TapObject:
            case Verb::WalkTo:
                released(c);
                break;
            case Verb::Tap:
                released(c);
                onScreen(c);
                break;
            case Verb::Down:
                released(c);
                onScreen(c);
                heldSince = c.line;
                break;
            case Verb::DownObject:
                released(c);
                heldSince = c.line;
                break;
            case Verb::Move:
                held(c);
                onScreen(c);
                break;
            case Verb::MoveObject:
                held(c);
                break;
            case Verb::Up:
                if (!heldSince) fail(c, "up: the pointer is not held");
                heldSince = 0;
                break;
            case Verb::Mouse:
                heldSince = c.Int(2) ? (heldSince ? heldSince : c.line) : 0;
                break;
            case Verb::Fingers: {
                std::vector<ListedFinger> fingers;
                std::string why;
                if (!ParseFingers(c.Text(0), fingers, why)) {
                    fail(c, why);
                    break;
                }
                for (int id = 0; id <= kMaxFinger; ++id) {
                    const bool down = std::any_of(fingers.begin(), fingers.end(), [&](const ListedFinger& f) { return f.id == id; });
                    fingerSince[id] = down ? (fingerSince[id] ? fingerSince[id] : c.line) : 0;
                }
                break;
            }
            case Verb::ExpectNear:
                if (c.Number(4) <= 0) fail(c, "expect near: TOLERANCE must be more than 0");
                break;
            case Verb::TouchDown: {
                onScreen(c);
                int& since = fingerSince[c.Int(2)];
                if (since)
                    fail(c, "touch-down: finger " + std::to_string(c.Int(2)) + " is already down (at line " +
                                std::to_string(since) + "); add 'touch-up " + std::to_string(c.Int(2)) + "' first");
                since = c.line;
                break;
            }
            case Verb::TouchMove:
            case Verb::TouchUp: {
                if (c.verb == Verb::TouchMove) onScreen(c);
                const int finger = c.Int(c.verb == Verb::TouchMove ? 3 : 0);
                if (!fingerSince[finger])
                    fail(c, name(c) + ": finger " + std::to_string(finger) + " is not down; start with 'touch-down'");
                if (c.verb == Verb::TouchUp) fingerSince[finger] = 0;
                break;
            }
            default:
                break;
        }
    }
    return errors;
}

}  // namespace pet::runner
