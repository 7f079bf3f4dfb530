#include "app/runner/Script.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

namespace pet::runner {

namespace {

// A day of play is far beyond any test; a bigger number is a typo.
constexpr double kMaxSeconds = 86400;

struct Token {
    std::string_view text;
    size_t end;  // offset just past the token in the line
};

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::vector<Token> Tokenize(std::string_view line) {
    std::vector<Token> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsSpace(line[i])) ++i;
        size_t start = i;
        while (i < line.size() && !IsSpace(line[i])) ++i;
        if (i > start) out.push_back({line.substr(start, i - start), i});
    }
    return out;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

std::optional<long long> ParseInteger(std::string_view s) {
    long long v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
    return v;
}

std::optional<double> ParseNumber(std::string_view s) {
    double v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::fixed);
    if (ec != std::errc() || p != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Thrown inside the parser only, to end the line with its message.
struct LineError {
    std::string message;
};

class LineParser {
public:
    LineParser(std::string_view line, Command& cmd) : line_(line), tokens_(Tokenize(line)), cmd_(cmd) {}

    void Parse() {
        std::string_view verb = tokens_[0].text;
        next_ = 1;
        if (verb == "wait") {
            Set(Verb::Wait, 1, 1);
            cmd_.seconds = Seconds(Arg(), "wait: S must be a number of seconds, 0 or more");
        } else if (verb == "frames") {
            Set(Verb::Frames, 1, 1);
            cmd_.count = Count(Arg(), 0, "frames: N must be a whole number of frames, 0 or more");
        } else if (verb == "until-scene") {
            Set(Verb::UntilScene, 1, 2);
            cmd_.name = Arg();
            cmd_.seconds = kDefaultSceneTimeout;
            if (More()) {
                cmd_.seconds = Seconds(Arg(), "until-scene: TIMEOUT must be a number of seconds");
                if (cmd_.seconds <= 0) throw LineError{"until-scene: TIMEOUT must be more than 0"};
            }
        } else if (verb == "call") {
            ParseCall();
        } else if (verb == "click" || verb == "tap-object" || verb == "down-object" || verb == "get" ||
                   verb == "active" || verb == "text") {
            Set(verb == "click"         ? Verb::Click
                : verb == "tap-object"  ? Verb::TapObject
                : verb == "down-object" ? Verb::DownObject
                : verb == "get"         ? Verb::Get
                : verb == "active"      ? Verb::Active
                                        : Verb::Text,
                1, 1);
            cmd_.name = Arg();
        } else if (verb == "tap" || verb == "down") {
            Set(verb == "tap" ? Verb::Tap : Verb::Down, 2, 2);
            Point(verb);
        } else if (verb == "move") {
            Set(Verb::Move, 2, 3);
            Point(verb);
            cmd_.count = 1;
            if (More()) cmd_.count = Count(Arg(), 1, "move: FRAMES must be a whole number, 1 or more");
        } else if (verb == "move-object") {
            Set(Verb::MoveObject, 1, 2);
            cmd_.name = Arg();
            cmd_.count = 1;
            if (More()) cmd_.count = Count(Arg(), 1, "move-object: FRAMES must be a whole number, 1 or more");
        } else if (verb == "digest") {
            Set(Verb::Digest, 0, 0);
        } else if (verb == "tagged") {
            Set(Verb::Tagged, 1, 1);
            cmd_.name = Arg();
        } else if (verb == "up" || verb == "background" || verb == "foreground" || verb == "quit") {
            Set(verb == "up"           ? Verb::Up
                : verb == "background" ? Verb::Background
                : verb == "foreground" ? Verb::Foreground
                                       : Verb::Quit,
                0, 0);
        } else if (verb == "set") {
            Set(Verb::Set, 2, 2);
            cmd_.name = Arg();
            cmd_.value = Int32(Arg(), "set: VALUE must be a 32-bit integer");
        } else if (verb == "expect") {
            ParseExpect();
        } else {
            throw LineError{"unknown command '" + std::string(verb) + "'"};
        }
    }

private:
    void ParseCall() {
        cmd_.verb = Verb::Call;
        if (tokens_.size() < 2) throw LineError{"call: expected CLASS.OPERATION [ARG]"};
        std::string_view target = tokens_[1].text;
        size_t dot = target.find('.');
        if (dot == std::string_view::npos || dot == 0 || dot + 1 == target.size() ||
            target.find('.', dot + 1) != std::string_view::npos)
            throw LineError{"call: '" + std::string(target) + "' is not CLASS.OPERATION"};
        cmd_.name = std::string(target.substr(0, dot));
        cmd_.operation = std::string(target.substr(dot + 1));
        // The argument is the rest of the line, so a string may hold spaces.
        std::string_view rest = Trim(line_.substr(tokens_[1].end));
        cmd_.hasArgument = !rest.empty();
        cmd_.argument = std::string(rest);
    }

    void ParseExpect() {
        if (tokens_.size() < 2) throw LineError{"expect: expected 'get', 'active', 'text' or 'digest'"};
        std::string_view what = tokens_[1].text;
        next_ = 2;
        if (what == "get") {
            Set(Verb::ExpectGet, 2, 2);
            cmd_.name = Arg();
            cmd_.value = Int32(Arg(), "expect get: VALUE must be a 32-bit integer");
        } else if (what == "active") {
            Set(Verb::ExpectActive, 2, 2);
            cmd_.name = Arg();
            std::string v = Arg();
            if (v != "0" && v != "1") throw LineError{"expect active: the state must be 0 or 1"};
            cmd_.value = v == "1";
        } else if (what == "text") {
            cmd_.verb = Verb::ExpectText;
            if (tokens_.size() < 3) throw LineError{"expect text: expected NAME [STRING]"};
            cmd_.name = std::string(tokens_[2].text);
            cmd_.expected = std::string(Trim(line_.substr(tokens_[2].end)));
        } else if (what == "digest") {
            Set(Verb::ExpectDigest, 1, 1);
            cmd_.expected = Arg();
            if (cmd_.expected.size() != 16 ||
                cmd_.expected.find_first_not_of("0123456789abcdef") != std::string::npos)
                throw LineError{"expect digest: HEX must be 16 lowercase hexadecimal digits"};
        } else {
            throw LineError{"expect: unknown check '" + std::string(what) + "' (get, active, text or digest)"};
        }
    }

    // Checks the count of arguments after the verb (and the check word of `expect`).
    void Set(Verb verb, size_t min, size_t max) {
        cmd_.verb = verb;
        size_t args = tokens_.size() - next_;
        if (args >= min && args <= max) return;
        std::string words;
        for (size_t i = 0; i < next_; ++i) words += (i ? " " : "") + std::string(tokens_[i].text);
        std::string want = min == max ? std::to_string(min) : std::to_string(min) + " to " + std::to_string(max);
        throw LineError{words + ": expected " + want + " argument" + (max == 1 && min == max ? "" : "s") +
                        ", found " + std::to_string(args)};
    }

    bool More() const { return next_ < tokens_.size(); }
    std::string Arg() { return std::string(tokens_[next_++].text); }

    void Point(std::string_view verb) {
        std::string msg = std::string(verb) + ": X and Y must be pixel numbers, 0 or more";
        auto x = ParseNumber(Arg());
        auto y = ParseNumber(Arg());
        if (!x || !y || *x < 0 || *y < 0) throw LineError{msg};
        cmd_.x = *x;
        cmd_.y = *y;
    }

    static double Seconds(const std::string& s, const std::string& msg) {
        auto v = ParseNumber(s);
        if (!v || *v < 0) throw LineError{msg};
        if (*v > kMaxSeconds) throw LineError{"'" + s + "' seconds is more than a day"};
        return *v;
    }

    static int Count(const std::string& s, int min, const std::string& msg) {
        auto v = ParseInteger(s);
        if (!v || *v < min) throw LineError{msg};
        if (*v > std::numeric_limits<int>::max()) throw LineError{"'" + s + "' is too large"};
        return static_cast<int>(*v);
    }

    static int Int32(const std::string& s, const std::string& msg) {
        auto v = ParseInteger(s);
        if (!v || *v < std::numeric_limits<int>::min() || *v > std::numeric_limits<int>::max())
            throw LineError{msg + ", not '" + s + "'"};
        return static_cast<int>(*v);
    }

    std::string_view line_;
    std::vector<Token> tokens_;
    Command& cmd_;
    size_t next_ = 1;
};

}  // namespace

Script ParseScript(std::string_view text) {
    Script script;
    int number = 0;
    while (!text.empty()) {
        size_t nl = text.find('\n');
        std::string_view raw = text.substr(0, nl);
        text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
        ++number;
        std::string_view line = Trim(raw);
        if (line.empty() || line.front() == '#') continue;
        Command cmd;
        cmd.line = number;
        cmd.source = std::string(line);
        try {
            LineParser(line, cmd).Parse();
            script.commands.push_back(std::move(cmd));
        } catch (const LineError& e) {
            script.errors.push_back({number, e.message});
        }
    }
    return script;
}

std::string Describe(const ScriptError& error) {
    return "line " + std::to_string(error.line) + ": " + error.message;
}

}  // namespace pet::runner
