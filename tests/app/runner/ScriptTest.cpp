/*
 * Takes script text through ParseScript and checks both halves of the result: the commands, read
 * back through Number, Int, Text and Has, and the errors, with their line numbers and wording.
 * Single good lines go through One, while bad ones are matched against a table of full messages. A
 * separate test walks the verb table to keep it in step with the Verb enum and the help text.
 * Commands are parsed here but not run, and the tests share no state.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "app/runner/Script.h"

#include <set>

namespace pet::runner {
namespace {

// Uses EXPECT and not ASSERT because a function that returns a value cannot use gtest's fatal
// checks. When parsing fails the caller gets a default Command, so its own checks go on and fail
// as well.
Command One(const std::string& line) {
    Script s = ParseScript(line);
    EXPECT_TRUE(s.errors.empty()) << line << ": " << (s.errors.empty() ? "" : s.errors[0].message);
    EXPECT_EQ(s.commands.size(), 1u) << line;
    return s.commands.empty() ? Command{} : s.commands[0];
}

TEST(ScriptParse, SkipsBlankAndCommentLinesAndKeepsLineNumbers) {
    Script s = ParseScript("# boot\n\n   \n  wait 2\n\t# indented comment\nquit\n");
    ASSERT_TRUE(s.errors.empty());
    ASSERT_EQ(s.commands.size(), 2u);
    EXPECT_EQ(s.commands[0].line, 4);
    EXPECT_EQ(s.commands[0].verb, Verb::Wait);
    EXPECT_EQ(s.commands[1].line, 6);
    EXPECT_EQ(s.commands[1].verb, Verb::Quit);
}

TEST(ScriptParse, ReadsEachCommandsArguments) {
    Command c = One("wait 1.5");
    EXPECT_DOUBLE_EQ(c.Number(0), 1.5);
    EXPECT_EQ(One("frames 3").Int(0), 3);

    c = One("until-scene Pet");
    EXPECT_EQ(c.Text(0), "Pet");
    // Has tells whether the script wrote the argument; Number gives the default when it did not.
    EXPECT_FALSE(c.Has(1));
    EXPECT_DOUBLE_EQ(c.Number(1), kDefaultSceneTimeout);
    EXPECT_DOUBLE_EQ(One("until-scene Pet 14").Number(1), 14);

    c = One("tap 10 20.5");
    EXPECT_EQ(c.verb, Verb::Tap);
    EXPECT_DOUBLE_EQ(c.Number(0), 10);
    EXPECT_DOUBLE_EQ(c.Number(1), 20.5);
    c = One("move 5 6");
    EXPECT_EQ(c.Int(2), 1);
    EXPECT_EQ(One("move 5 6 12").Int(2), 12);

    c = One("touch-move 5 6");
    // Both trailing arguments were left out: FRAMES reads as 1 and FINGER as 0. They are read by
    // position, so a script that names a finger has to give the frames too.
    EXPECT_EQ(c.Int(2), 1);
    EXPECT_EQ(c.Int(3), 0);
    c = One("touch-move 5 6 4 2");
    EXPECT_EQ(c.Int(2), 4);
    EXPECT_EQ(c.Int(3), 2);
    EXPECT_EQ(One("touch-up 9").Int(0), 9);
    // Both words belong to the verb, so argument 0 is Ball and -1.5 is argument 1. The tolerance
    // is argument 4, left out here and read as 0.01.
    c = One("expect near Ball -1.5 0.25 3");
    EXPECT_EQ(c.verb, Verb::ExpectNear);
    EXPECT_DOUBLE_EQ(c.Number(1), -1.5);
    EXPECT_DOUBLE_EQ(c.Number(4), 0.01);

    c = One("set TotalCash -7");
    EXPECT_EQ(c.Text(0), "TotalCash");
    EXPECT_EQ(c.Int(1), -7);
    c = One("expect active AdPan 1");
    EXPECT_EQ(c.verb, Verb::ExpectActive);
    EXPECT_EQ(c.Text(0), "AdPan");
    EXPECT_EQ(c.Int(1), 1);
    c = One("expect get Checker 1");
    EXPECT_EQ(c.verb, Verb::ExpectGet);
    EXPECT_EQ(c.Int(1), 1);
}

TEST(ScriptParse, CallTakesTheRestOfTheLineAsItsArgument) {
    // The target is one argument, split at its dot by CallTarget. Whatever follows is a second,
    // optional argument.
    Command c = One("call GameManager.WatchAd");
    EXPECT_EQ(CallTarget(c), std::make_pair(std::string("GameManager"), std::string("WatchAd")));
    EXPECT_FALSE(c.Has(1));

    // Blanks between the target and its argument and at the end of the line are dropped, but the
    // one inside "Port Mid" stays.
    c = One("call PortMission.Mission_Play   Port Mid  ");
    EXPECT_TRUE(c.Has(1));
    EXPECT_EQ(c.Text(1), "Port Mid");
}

TEST(ScriptParse, ExpectTextComparesTheRestOfTheLine) {
    Command c = One("expect text Coin 1 2  3");
    EXPECT_EQ(c.Text(0), "Coin");
    // The two spaces before the 3 survive: the text is cut out of the line whole, not joined again
    // from words.
    EXPECT_EQ(c.Text(1), "1 2  3");
    // With no string the expected text is empty, which is how a script checks for an empty label.
    EXPECT_EQ(One("expect text Coin").Text(1), "");
}

TEST(ScriptParse, NamesWhatIsWrongWithABadLine) {
    // A line that must fail to parse and its whole message, without the line number.
    struct Case {
        const char* line;
        const char* message;
    };
    // The rows cover counts, ranges and spelling. A number must use up its word, so "2s" is
    // refused, not read as 2. A day is 86400 seconds, so 100000 is too long, and 3000000000 is
    // above the 32-bit limit of 2147483647. A name is one word, which makes "click Ad Pan" two
    // arguments. The two digest rows fail for different reasons, one for capitals and one for
    // length.
    const Case cases[] = {
        {"wiat 2", "unknown command 'wiat'"},
        {"wait", "wait: expected 1 argument, found 0"},
        {"wait -1", "wait: S must be a number of seconds, 0 or more"},
        {"wait 2s", "wait: S must be a number of seconds, 0 or more"},
        {"wait 100000", "'100000' seconds is more than a day"},
        {"frames 1.5", "frames: N must be a whole number of frames, 0 or more"},
        {"until-scene", "until-scene: expected 1 to 2 arguments, found 0"},
        {"until-scene Pet 0", "until-scene: TIMEOUT must be more than 0"},
        {"call GameManager", "call: 'GameManager' is not CLASS.OPERATION"},
        {"call .WatchAd", "call: '.WatchAd' is not CLASS.OPERATION"},
        {"call A.B.C", "call: 'A.B.C' is not CLASS.OPERATION"},
        {"call", "call: expected CLASS.OPERATION [ARG]"},
        {"click", "click: expected 1 argument, found 0"},
        {"click Ad Pan", "click: expected 1 argument, found 2"},
        {"tap 10", "tap: expected 2 arguments, found 1"},
        {"tap x 10", "tap: X and Y must be pixel numbers, 0 or more"},
        {"down -1 5", "down: X and Y must be pixel numbers, 0 or more"},
        {"move 1 2 0", "move: FRAMES must be a whole number, 1 or more"},
        {"up now", "up: expected 0 arguments, found 1"},
        {"expect near Ball 1 2", "expect near: expected 4 to 5 arguments, found 3"},
        {"expect near Ball 1 two 3", "expect near: Y must be a number, not 'two'"},
        {"touch-down 1 2 10", "touch-down: FINGER must be a finger's number, 0 to 9, not '10'"},
        {"touch-up -1", "touch-up: FINGER must be a finger's number, 0 to 9, not '-1'"},
        {"touch-move 1 2 0", "touch-move: FRAMES must be a whole number, 1 or more"},
        {"touch-move 1 2 3 4 5", "touch-move: expected 2 to 4 arguments, found 5"},
        {"set TotalCash 3000000000", "set: VALUE must be a 32-bit integer, not '3000000000'"},
        {"set TotalCash", "set: expected 2 arguments, found 1"},
        {"expect fill Fill x", "expect fill: V must be a number, not 'x'"},
        {"expect pos Cat 1 2 3 -1", "expect pos: TOL must be a number, 0 or more"},
        {"expect pos Cat 1 2 3", "expect pos: expected 5 arguments, found 4"},
        {"drag-ui Piece", "drag-ui: expected 2 to 3 arguments, found 1"},
        {"drag-ui Piece Slot 0", "drag-ui: FRAMES must be a whole number, 1 or more"},
        {"expect", "expect: expected 'get', 'active', 'text', 'fill', 'pos', 'parent', 'material', 'screen', 'digest', 'near' or "
         "'ads-log'"},
        {"expect seen AdPan",
         "expect: unknown check 'seen' (get, active, text, fill, pos, parent, material, screen, digest, near or "
         "ads-log)"},
        {"ads", "ads: expected 1 argument, found 0"},
        {"ads maybe", "ads: MODE must be fill, nofill, error or showfail, not 'maybe'"},
        {"ad-close now", "ad-close: expected 0 arguments, found 1"},
        {"expect digest 2444C43692B0C3BD", "expect digest: HEX must be 16 lowercase hexadecimal digits"},
        {"expect digest 2444c436", "expect digest: HEX must be 16 lowercase hexadecimal digits"},
        {"digest now", "digest: expected 0 arguments, found 1"},
        {"expect active AdPan yes", "expect active: the state must be 0 or 1"},
        {"expect get TotalCash", "expect get: expected 2 arguments, found 1"},
        {"expect text", "expect text: expected NAME [STRING]"},
    };
    for (const Case& c : cases) {
        Script s = ParseScript(std::string("wait 1\n") + c.line);
        // One bad line gives exactly one error, without follow-up complaints. The check is fatal
        // because errors[0] is read next.
        ASSERT_EQ(s.errors.size(), 1u) << c.line;
        EXPECT_EQ(s.errors[0].line, 2) << c.line;
        EXPECT_EQ(s.errors[0].message, c.message) << c.line;
    }
}

TEST(ScriptVerbs, EveryVerbHasOneWellFormedRowListedInTheHelp) {
    std::set<Verb> seen;
    std::set<std::string_view> names;
    // The newline in front lets the first row be found by the same "\n  " search as the others.
    std::string help = "\n" + VerbHelp();
    for (const VerbRow& v : Verbs()) {
        EXPECT_TRUE(seen.insert(v.verb).second) << v.name << ": a second row for its verb";
        EXPECT_TRUE(names.insert(v.name).second) << v.name << ": a second row of that name";
        // Looking the verb up must lead back to this row, so the table and Row agree.
        EXPECT_EQ(Row(v.verb).name, v.name);
        size_t at = help.find("\n  " + Usage(v));
        ASSERT_NE(at, std::string::npos) << Usage(v);
        // The 3 skips the newline and the two spaces, so this is the character just after the
        // usage. It must be a space or a line end; otherwise the usage found is only the beginning
        // of a longer one.
        char after = help[at + 3 + Usage(v).size()];
        EXPECT_TRUE(after == ' ' || after == '\n') << Usage(v);
        EXPECT_FALSE(v.help.empty()) << v.name;
        EXPECT_NE(v.run, nullptr) << v.name << ": runs nothing";
        // A rule about a finger or the mouse's HELD reads that argument of the row.
        auto has = [&](ArgKind kind) {
            return std::any_of(v.args.begin(), v.args.end(), [&](const ArgRow& a) { return a.kind == kind; });
        };
        const bool fingerRule = v.pointer == PointerRule::FingerDown || v.pointer == PointerRule::FingerHeld ||
                                v.pointer == PointerRule::FingerUp;
        // Written as "not A, or B": rows without a finger rule pass, and those with one need a
        // FINGER argument.
        EXPECT_TRUE(!fingerRule || has(ArgKind::Finger)) << v.name << ": a finger rule without a FINGER";
        EXPECT_TRUE(v.pointer != PointerRule::Mouse || has(ArgKind::Flag)) << v.name << ": no HELD flag";
        // Points are checked against the screen when they come first as X Y.
        EXPECT_TRUE(!has(ArgKind::Pixel) || (v.args[0].kind == ArgKind::Pixel && v.args[1].kind == ArgKind::Pixel))
            << v.name;
        // Set once an optional argument has been met. Arguments are matched by position, so a
        // required one after it could not be told from the optional one.
        bool optional = false;
        for (size_t i = 0; i < v.args.size(); ++i) {
            // A Rest argument takes all the text that is left, so nothing could be read after it.
            EXPECT_TRUE(v.args[i].kind != ArgKind::Rest || i + 1 == v.args.size()) << v.name << ": rest not last";
            EXPECT_TRUE(v.args[i].optional || !optional) << v.name << ": required after optional";
            optional = optional || v.args[i].optional;
        }
    }
    // The enum counts from 0, so with Quit last its value plus one is the number of verbs. Quit
    // must stay the last enumerator for this to notice a verb without a row.
    EXPECT_EQ(seen.size(), static_cast<size_t>(Verb::Quit) + 1) << "a verb without a row";
}

TEST(ScriptParse, ReportsEveryBadLine) {
    Script s = ParseScript("wait 1\nbogus\nwait\nquit\nclick\n");
    ASSERT_EQ(s.errors.size(), 3u);
    EXPECT_EQ(Describe(s.errors[0]), "line 2: unknown command 'bogus'");
    EXPECT_EQ(s.errors[1].line, 3);
    EXPECT_EQ(s.errors[2].line, 5);
}

TEST(ScriptParse, AcceptsWindowsLineEndings) {
    // A carriage return left on the line would make the text "50\r", since the last argument runs
    // to the end of the line.
    Script s = ParseScript("wait 1\r\nexpect text Coin 50\r\n");
    ASSERT_TRUE(s.errors.empty());
    EXPECT_EQ(s.commands[1].Text(1), "50");
}

}  // namespace
}  // namespace pet::runner
