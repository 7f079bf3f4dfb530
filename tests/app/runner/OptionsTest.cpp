/*
 * Tests how command-line arguments and environment variables become the runner's options.
 * ParseOptions returns the options together with an error text that is empty on success, so the
 * tests look at the error before they trust the values. ReadEnvironment fills in an existing
 * Options through a lookup function, which lets a test supply variables from a map without
 * touching the real environment.
 */
#include <gtest/gtest.h>

#include <map>

#include "app/runner/Options.h"

namespace pet::runner {
namespace {

TEST(RunnerOptions, DefaultsMatchTheDocumentedOnes) {
    ParsedOptions p = ParseOptions({"--headless"});
    // Asserted, not just expected: the option values below mean little if parsing was refused.
    ASSERT_EQ(p.error, "");
    EXPECT_TRUE(p.options.headless);
    EXPECT_EQ(p.options.fps, 60);
    EXPECT_EQ(p.options.screenWidth, 1280);
    EXPECT_EQ(p.options.screenHeight, 720);
    EXPECT_EQ(p.options.seed, 1u);
    EXPECT_EQ(p.options.ads, engine::ads::FillMode::Fill);
    EXPECT_EQ(p.options.scriptPath, "");
    EXPECT_EQ(p.options.storePath, "");
    EXPECT_FALSE(p.options.freshStore);
    EXPECT_EQ(p.options.startScene, "");
}

TEST(RunnerOptions, ReadsEveryOption) {
    ParsedOptions p = ParseOptions({"--script", "-", "--store", "/tmp/x.db", "--fresh-store", "--fps", "30",
                                    "--screen", "800x600", "--seed", "42", "--ads", "fail", "--start-scene", "Pet"});
    ASSERT_EQ(p.error, "");
    EXPECT_EQ(p.options.scriptPath, "-");
    EXPECT_EQ(p.options.storePath, "/tmp/x.db");
    EXPECT_TRUE(p.options.freshStore);
    EXPECT_EQ(p.options.fps, 30);
    EXPECT_EQ(p.options.screenWidth, 800);
    EXPECT_EQ(p.options.screenHeight, 600);
    EXPECT_EQ(p.options.seed, 42u);
    EXPECT_EQ(p.options.ads, engine::ads::FillMode::FailToShow);
    EXPECT_EQ(p.options.startScene, "Pet");
    // The modes not covered above; "fail" and "showfail" are two spellings of the same mode.
    EXPECT_EQ(ParseOptions({"--ads", "nofill"}).options.ads, engine::ads::FillMode::NoFill);
    EXPECT_EQ(ParseOptions({"--ads", "error"}).options.ads, engine::ads::FillMode::LoadError);
    EXPECT_EQ(ParseOptions({"--ads", "showfail"}).options.ads, engine::ads::FillMode::FailToShow);
    EXPECT_TRUE(ParseOptions({"--help"}).options.help);
}

TEST(RunnerOptions, RefusesBadArguments) {
    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    // The rows cover a missing value, an empty value, a value out of range or of the wrong form,
    // an unknown option, and options that conflict or need another one. A size with a zero side is
    // refused with the same text as one that lacks a side.
    const Case cases[] = {
        {{"--fps"}, "--fps needs a value"},
        {{"--fps", "0"}, "--fps takes a whole number from 1 to 1000, not '0'"},
        {{"--fps", "sixty"}, "--fps takes a whole number from 1 to 1000, not 'sixty'"},
        {{"--screen", "1280"}, "--screen takes WIDTHxHEIGHT in pixels (e.g. 1280x720), not '1280'"},
        {{"--screen", "0x720"}, "--screen takes WIDTHxHEIGHT in pixels (e.g. 1280x720), not '0x720'"},
        {{"--seed", "-3"}, "--seed takes a whole number, not '-3'"},
        {{"--ads", "maybe"}, "--ads takes fill, nofill, error or showfail, not 'maybe'"},
        {{"--script", ""}, "--script needs a file name, or - for standard input"},
        {{"--window"}, "unknown option '--window'"},
        {{"--start-scene"}, "--start-scene needs a value"},
        {{"--start-scene", ""}, "--start-scene needs a scene name or build index"},
        {{"--fresh-store"}, "--fresh-store needs --store FILE; it never deletes the default store"},
        {{"--record"}, "--record needs a value"},
        {{"--record", ""}, "--record needs a file name"},
        {{"--record", "r.paw", "--headless"}, "--record records a session in the window; a headless run is a script already"},
        {{"--monkey", "5", "--record", "r.paw"}, "--record records a session in the window; a headless run is a script already"},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseOptions(c.args).error, c.error) << c.args[0];
}

TEST(RunnerOptions, TheWindowReadsItsPictureFromTheEnvironment) {
    // The lookup captures this map by reference, so each change to it below is seen by the next
    // ReadEnvironment call.
    std::map<std::string, std::string> env;
    auto lookup = [&](const char* name) -> const char* {
        auto it = env.find(name);
        // Returns null for an unset name, as getenv does. The pointer belongs to the map's string
        // and holds only until that entry is changed.
        return it == env.end() ? nullptr : it->second.c_str();
    };
    Options o;
    // With nothing set there is no error, and the defaults stay: no picture path and a delay of 3
    // seconds.
    EXPECT_EQ(ReadEnvironment(o, lookup), "");
    EXPECT_EQ(o.screenshotPath, "");
    EXPECT_EQ(o.screenshotAfter, 3);
    env = {{"PAWHOUSE_SCREENSHOT", "/tmp/w.bmp"}, {"PAWHOUSE_SCREENSHOT_AFTER", "0.5"}};
    EXPECT_EQ(ReadEnvironment(o, lookup), "");
    EXPECT_EQ(o.screenshotPath, "/tmp/w.bmp");
    EXPECT_EQ(o.screenshotAfter, 0.5);
    // A word, a negative number, and a number with text after it: the whole value has to be a
    // number of seconds, and not below 0.
    for (const char* bad : {"soon", "-1", "2s"}) {
        env["PAWHOUSE_SCREENSHOT_AFTER"] = bad;
        EXPECT_EQ(ReadEnvironment(o, lookup), std::string("PAWHOUSE_SCREENSHOT_AFTER takes seconds, not '") + bad + "'");
    }
    // The newlines on both sides require the variable to stand on a line of its own in the help
    // text.
    EXPECT_NE(Usage().find("\n  PAWHOUSE_SCREENSHOT_AFTER=S\n"), std::string::npos);
}

}  // namespace
}  // namespace pet::runner
