/*
 * Turns script text into typed commands, driven by the table that Verbs() returns. ParseScript
 * cuts the text into lines and hands each one that holds a command to a LineParser, which finds
 * the verb's row, checks the number of words and converts each word to the type its ArgKind calls
 * for. A bad line ends in a LineError, which ParseScript catches and records, so one pass reports
 * every bad line. The same rows produce the help text, and the remaining functions split or escape
 * text.
 */
#include "app/runner/Script.h"

#include "app/runner/AdsWatch.h"
#include "app/runner/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>

namespace pet::runner {

namespace {

struct Token {
    std::string_view text;
    size_t end;  // offset just past the token in the line
};

// Carriage return counts as space, so a script with CRLF line ends parses like one with LF alone.
// ParseScript cuts at newlines before it trims, so they need no mention here.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// The views point into the caller's text, which must outlive them. For "tap 5 7" the ends are 3, 5
// and 7.
std::vector<Token> Tokenize(std::string_view line) {
    std::vector<Token> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsSpace(line[i])) ++i;
        size_t start = i;
        while (i < line.size() && !IsSpace(line[i])) ++i;
        // Trailing spaces leave an empty piece at the end of the line, which is not a token.
        if (i > start) out.push_back({line.substr(start, i - start), i});
    }
    return out;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

// The word must be a decimal integer from end to end: "12x" stops at the x and a number too big
// for long long sets `ec`, and both give nullopt. A leading minus is read, a leading plus is not.
std::optional<long long> ParseInteger(std::string_view s) {
    long long v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
    return v;
}

std::optional<double> ParseNumber(std::string_view s) {
    std::optional<double> v = ReadDouble(s, true);
    // NaN has to go here: the callers' range tests, such as `*v < 0`, are false for it and would
    // let it through.
    if (!v || !std::isfinite(*v)) return std::nullopt;
    return v;
}

// A name without a space comes back whole, since find then gives npos.
std::string_view FirstWord(std::string_view name) { return name.substr(0, name.find(' ')); }

// The second words of the verbs that start with `group` ("get", "active", ... for "expect").
std::vector<std::string_view> Checks(std::string_view group) {
    std::vector<std::string_view> out;
    // The size test skips a row named just `group`, where substr would start beyond the end and
    // throw.
    for (const VerbRow& v : Verbs())
        if (v.name.size() > group.size() && FirstWord(v.name) == group) out.push_back(v.name.substr(group.size() + 1));
    return out;
}

// "'get', 'active' or 'digest'" (quoted) or "get, active or digest".
std::string Listed(const std::vector<std::string_view>& words, bool quoted) {
    std::string out;
    for (size_t i = 0; i < words.size(); ++i) {
        if (i) out += i + 1 == words.size() ? " or " : ", ";
        out += quoted ? "'" + std::string(words[i]) + "'" : std::string(words[i]);
    }
    return out;
}

std::string Placeholders(const VerbRow& row) {
    std::string out;
    for (const ArgRow& a : row.args) {
        if (!out.empty()) out += ' ';
        out += a.optional ? "[" + std::string(a.placeholder) + "]" : std::string(a.placeholder);
    }
    return out;
}

// Thrown inside the parser only, to end the line with its message.
struct LineError {
    std::string message;
};

// Parses one line into the Command it was given, and serves for a single Parse call. `next_` is
// the index of the first token not used yet; Find sets it and Parse moves it on.
class LineParser {
public:
    LineParser(std::string_view line, Command& cmd) : line_(line), tokens_(Tokenize(line)), cmd_(cmd) {}

    // Adds to `args` and `given` in step, so index i means the same argument in both and in the
    // row. For "move 10 20" against X Y [FRAMES], `args` gets the two numbers and then the row's
    // fallback, and `given` gets true, true, false.
    void Parse() {
        const VerbRow& row = Find();
        cmd_.verb = row.verb;
        // Comes before the loop, so that a required argument that is missing is reported here and
        // does not silently take its fallback.
        CheckCount(row);
        prefix_ = std::string(row.name) + ": ";
        for (const ArgRow& a : row.args) {
            if (a.kind == ArgKind::Rest) {
                // The rest of the line, so a string may hold spaces.
                std::string_view rest = Trim(line_.substr(tokens_[next_ - 1].end));
                cmd_.args.emplace_back(std::string(rest));
                cmd_.given.push_back(!rest.empty());
                next_ = tokens_.size();
            } else if (next_ < tokens_.size()) {
                cmd_.args.push_back(Value(a, std::string(tokens_[next_++].text)));
                cmd_.given.push_back(true);
            } else {
                cmd_.args.push_back(Fallback(a));
                cmd_.given.push_back(false);
            }
        }
    }

private:
    // The row of the line's verb; `next_` is left at its first argument.
    const VerbRow& Find() {
        // There is a first token: ParseScript skips lines that Trim leaves empty, and Trim and
        // Tokenize share IsSpace.
        std::string_view word = tokens_[0].text;
        bool group = false;
        for (const VerbRow& v : Verbs()) {
            if (v.name == word) {
                next_ = 1;
                return v;
            }
            // Remembers that the word opens a two-word name, so that a bare "expect" is answered
            // with the list of its checks and not with "unknown command".
            group = group || FirstWord(v.name) == word;
        }
        if (!group) throw LineError{"unknown command '" + std::string(word) + "'"};
        std::vector<std::string_view> checks = Checks(word);
        std::string w(word);
        if (tokens_.size() < 2) throw LineError{w + ": expected " + Listed(checks, true)};
        std::string_view check = tokens_[1].text;
        // A name equal to the word alone would have returned in the first loop, so each match here
        // has a space and substr starts within the name.
        for (const VerbRow& v : Verbs())
            if (FirstWord(v.name) == word && v.name.substr(word.size() + 1) == check) {
                next_ = 2;
                return v;
            }
        throw LineError{w + ": unknown check '" + std::string(check) + "' (" + Listed(checks, false) + ")"};
    }

    // Holds the words after the verb against the required and the total arguments. With X Y
    // [FRAMES] `min` is 2 and `max` is 3, so "move 10" gives "move: expected 2 to 3 arguments,
    // found 1".
    void CheckCount(const VerbRow& row) const {
        size_t min = 0;
        bool rest = false;
        for (const ArgRow& a : row.args) {
            min += !a.optional;
            rest = rest || a.kind == ArgKind::Rest;
        }
        size_t max = row.args.size();
        // Find returns only with `next_` at 1 or 2 and at least that many tokens, so this cannot
        // wrap below zero.
        size_t found = tokens_.size() - next_;
        std::string verb(row.name);
        // The rest of the line may span many words, so only too few of them is an error.
        if (rest) {
            if (found < min) throw LineError{verb + ": expected " + Placeholders(row)};
            return;
        }
        if (found >= min && found <= max) return;
        std::string want = min == max ? std::to_string(min) : std::to_string(min) + " to " + std::to_string(max);
        throw LineError{verb + ": expected " + want + " argument" + (max == 1 && min == max ? "" : "s") + ", found " +
                        std::to_string(found)};
    }

    // The row's own message wins over the one the kind offers. Needs `prefix_`, which Parse sets
    // after CheckCount, and never returns, so callers may read `*v` right after their test.
    [[noreturn]] void Bad(const ArgRow& a, const std::string& own) const {
        throw LineError{prefix_ + (a.bad ? std::string(a.bad) : own)};
    }

    // Must pick the same variant alternative as Value does for the kind: Command::Int, Number and
    // Text use std::get, which throws on any other.
    static ArgValue Fallback(const ArgRow& a) {
        switch (a.kind) {
            case ArgKind::Seconds:
            case ArgKind::Timeout:
            case ArgKind::Pixel:
            case ArgKind::Tolerance:
            case ArgKind::Number:
                return a.fallback;
            case ArgKind::Frames:
            case ArgKind::Int32:
            case ArgKind::Flag:
            case ArgKind::Finger:
            case ArgKind::Visibility:
                return static_cast<int>(a.fallback);
            default:
                return std::string();
        }
    }

    ArgValue Value(const ArgRow& a, const std::string& s) const {
        std::string p = a.placeholder;
        switch (a.kind) {
            case ArgKind::Name:
            case ArgKind::Rest:
                return s;
            case ArgKind::Target: {
                // Wants one dot with text on both sides: "A.B" passes, while ".B", "A." and
                // "A.B.C" are refused.
                size_t dot = s.find('.');
                if (dot == std::string::npos || dot == 0 || dot + 1 == s.size() ||
                    s.find('.', dot + 1) != std::string::npos)
                    Bad(a, "'" + s + "' is not " + p);
                return s;
            }
            case ArgKind::Hex16:
                if (s.size() != 16 || s.find_first_not_of("0123456789abcdef") != std::string::npos)
                    Bad(a, p + " must be 16 lowercase hexadecimal digits");
                return s;
            case ArgKind::Seconds:
            case ArgKind::Timeout: {
                bool timeout = a.kind == ArgKind::Timeout;
                auto v = ParseNumber(s);
                if (!v || *v < 0) Bad(a, p + " must be a number of seconds" + (timeout ? "" : ", 0 or more"));
                // The limit itself is allowed: 86400 passes and 86401 does not. This message has
                // no verb in front and takes no notice of `a.bad`.
                if (*v > kMaxSeconds) throw LineError{"'" + s + "' seconds is more than a day"};
                // Zero passes the first test, which Seconds shares, and is refused here for a
                // timeout only.
                if (timeout && *v <= 0) Bad(a, p + " must be more than 0");
                return *v;
            }
            case ArgKind::Pixel: {
                auto v = ParseNumber(s);
                if (!v || *v < 0) Bad(a, "X and Y must be pixel numbers, 0 or more");
                return *v;
            }
            case ArgKind::Frames: {
                auto v = ParseInteger(s);
                if (!v || *v < a.min) Bad(a, p + " must be a whole number, " + std::to_string(a.min) + " or more");
                // 3000000000 fits long long but not int and ends here; a number beyond long long
                // has already failed in ParseInteger and got the message above.
                if (*v > std::numeric_limits<int>::max()) throw LineError{"'" + s + "' is too large"};
                return static_cast<int>(*v);
            }
            case ArgKind::Int32: {
                auto v = ParseInteger(s);
                // Reading into long long first lets the range be tested before the cast narrows
                // the value.
                if (!v || *v < std::numeric_limits<int>::min() || *v > std::numeric_limits<int>::max())
                    Bad(a, p + " must be a 32-bit integer, not '" + s + "'");
                return static_cast<int>(*v);
            }
            case ArgKind::Flag:
                if (s != "0" && s != "1") Bad(a, "the state must be 0 or 1");
                return s == "1" ? 1 : 0;
            case ArgKind::Tolerance: {
                auto v = ParseNumber(s);
                if (!v || *v < 0) Bad(a, p + " must be a number, 0 or more");
                return *v;
            }
            case ArgKind::Number: {
                auto v = ParseNumber(s);
                if (!v) Bad(a, p + " must be a number, not '" + s + "'");
                return *v;
            }
            case ArgKind::Finger: {
                auto v = ParseInteger(s);
                if (!v || *v < 0 || *v > kMaxFinger)
                    Bad(a, p + " must be a finger's number, 0 to " + std::to_string(kMaxFinger) + ", not '" + s + "'");
                return static_cast<int>(*v);
            }
            case ArgKind::Visibility:
                if (s != "visible" && s != "hidden") Bad(a, "the state must be visible or hidden, not '" + s + "'");
                return s == "visible" ? 1 : 0;
            case ArgKind::AdMode:
                if (!ParseAdMode(s)) Bad(a, p + " must be " + kAdModes + ", not '" + s + "'");
                return s;
        }
        // Each case above returns or throws, so only an ArgKind without a case gets here. A new
        // kind needs one in this switch, and in Fallback if it is not a string.
        Bad(a, "has an argument kind the parser does not know");
    }

    // `line_` and the tokens view the caller's text and `cmd_` refers to the caller's command, so
    // both must outlive the parser.
    std::string_view line_;
    std::vector<Token> tokens_;
    Command& cmd_;
    size_t next_ = 1;
    std::string prefix_;
};

}  // namespace

std::string_view VerbName(Verb verb) { return Row(verb).name; }

std::string Usage(const VerbRow& row) {
    std::string args = Placeholders(row);
    return std::string(row.name) + (args.empty() ? "" : " " + args);
}

std::string VerbHelp() {
    constexpr size_t kColumn = 26;
    std::string out;
    for (const VerbRow& v : Verbs()) {
        std::string usage = Usage(v);
        // A usage too long for its column stands on a line of its own.
        if (usage.size() >= kColumn) out += "  " + usage + "\n";
        for (size_t i = 0; i < v.help.size(); ++i) {
            // Only the first help line carries the usage. One of 25 characters is padded to 26 and
            // keeps one space before the help; one of 26 would touch it, hence the separate line.
            std::string head = i || usage.size() >= kColumn ? std::string() : usage;
            head.resize(kColumn, ' ');
            out += "  " + head + std::string(v.help[i]) + "\n";
        }
    }
    return out;
}

// Splits at the first dot. Without a dot the whole text is the class and the operation is empty.
std::pair<std::string, std::string> CallTarget(const Command& call) {
    const std::string& t = call.Text(0);
    size_t dot = t.find('.');
    return {t.substr(0, dot), dot == std::string::npos ? std::string() : t.substr(dot + 1)};
}

// A bad line adds an error and no command, so `commands` may be incomplete; look at `errors`
// before running it.
Script ParseScript(std::string_view text) {
    Script script;
    int number = 0;
    while (!text.empty()) {
        size_t nl = text.find('\n');
        std::string_view raw = text.substr(0, nl);
        text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
        // Counted before blank and comment lines are skipped, so the numbers match the lines of
        // the source text.
        ++number;
        std::string_view line = Trim(raw);
        // A # opens a comment only as the line's first character; further on it belongs to an
        // argument.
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

// Messages quote words from the script, so they may carry its control characters.
std::string Describe(const ScriptError& error) {
    return "line " + std::to_string(error.line) + ": " + Printable(error.message);
}

// On failure `out` still holds the fingers read before the bad one, so use it only after true.
// Empty text succeeds with an empty list, as 0 words divide by 3.
bool ParseFingers(std::string_view text, std::vector<ListedFinger>& out, std::string& error) {
    std::vector<Token> words = Tokenize(text);
    out.clear();
    if (words.size() % 3 != 0) {
        error = "fingers: expected ID X Y for each finger, found " + std::to_string(words.size()) + " words";
        return false;
    }
    for (size_t i = 0; i < words.size(); i += 3) {
        auto id = ParseInteger(words[i].text);
        // Unlike a Pixel argument, these coordinates may be negative.
        auto x = ParseNumber(words[i + 1].text), y = ParseNumber(words[i + 2].text);
        if (!id || *id < 0 || *id > kMaxFinger) {
            error = "fingers: '" + std::string(words[i].text) + "' is not a finger (0 to " + std::to_string(kMaxFinger) + ")";
            return false;
        }
        if (!x || !y) {
            error = "fingers: finger " + std::to_string(*id) + " needs X and Y numbers";
            return false;
        }
        if (std::any_of(out.begin(), out.end(), [&](const ListedFinger& f) { return f.id == *id; })) {
            error = "fingers: finger " + std::to_string(*id) + " is listed twice";
            return false;
        }
        out.push_back({static_cast<int>(*id), *x, *y});
    }
    return true;
}

std::string Printable(std::string_view text) {
    static const char* hex = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        // Where char is signed, bytes from 0x80 up would be negative, hence below 0x20, and UTF-8
        // text would be escaped. The cast also keeps the hex index in range: byte 0x1b gives
        // digits 1 and b.
        auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7f) {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += ch;
        }
    }
    return out;
}

}  // namespace pet::runner
