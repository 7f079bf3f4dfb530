/*
 * Checks which web addresses may be opened, how they reach an opener, and how pause, focus and
 * quit requests behave during one launch. The two address lists feed both the validator and the
 * openers, so a new entry is tried at several levels. Application::OpenURL passes valid addresses
 * to the installed opener, or to a recording one when none is installed, and logs an error for a
 * refused one. SystemUrlOpener does its own check before it starts a program. A Runtime stands for
 * one launch, and the tests that use Application create one first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/platform/SystemUrlOpener.h"

using namespace engine;

namespace {

// Each entry must be refused and must cause exactly one log line, as the tests compare counts. The
// entry with a zero byte passes its length, 20 + 2 = 22, because a plain literal would end at the
// zero and leave a valid address. The literal before "fdp.exe" is split because a hex escape
// swallows the hex digits after it. The long entry is plain ASCII and fails by its 9020 bytes
// alone.
const std::vector<std::string> kRefused = {
    "",
    "javascript:alert(1)",
    "JavaScript://%0aalert(1)",
    "file:///etc/passwd",
    "ftp://example.com",
    "mailto:cat@example.com",
    "http:/example.com",
    "http://",
    " https://example.com",
    "https://example.com/a b",
    "https://example.com/\n--new-window",
    "https://example.com/\x01",
    "https://example.com/\x7f",
    std::string("https://example.com/\0x", 22),
    "https://example.com/" + std::string(9000, 'a'),
    // no host
    "http:///etc/passwd",
    "https://?q=1",
    "http://user@/x",
    "http://:8080/",
    "http://[]/",
    // C1 controls and bidirectional controls, in UTF-8
    "https://example.com/\xc2\x85next",
    "https://example.com/\xc2\x9f",
    "https://example.com/\xe2\x80\xae" "fdp.exe",  // RIGHT-TO-LEFT OVERRIDE
    "https://example.com/\xe2\x81\xa6x",           // LEFT-TO-RIGHT ISOLATE
    "https://example.com/\xd8\x9c",                 // ARABIC LETTER MARK
    "https://example.com/\xe2\x80\x8f",            // RIGHT-TO-LEFT MARK
    // invalid UTF-8: stray continuation, cut short, overlong, surrogate, beyond U+10FFFF, bad lead
    "https://example.com/\x80",
    "https://example.com/\xc3",
    "https://example.com/\xe2\x82",
    "https://example.com/\xc0\xaf",
    "https://example.com/\xe0\x80\xaf",
    "https://example.com/\xed\xa0\x80",
    "https://example.com/\xf4\x90\x80\x80",
    "https://example.com/\xff",
};

// The second entry is also used by position in the OpenURL test, so keep its place. Quotes,
// semicolons and $( ) pass the check, so an opener can't count on their absence.
const std::vector<std::string> kAccepted = {
    "http://example.com",
    "https://example.com/privacy-policy?lang=en#top",
    "HTTPS://Example.com/",
    "https://example.com/$(touch;x)'\"",
    "https://user:pw@example.com:8443/a",
    "http://[::1]:8080/",
    "https://example.com/caf\xc3\xa9/\xe2\x82\xac/\xf0\x9f\x90\x88",  // é, €, a cat
    "https://example.com/\xe2\x80\x8d",  // ZERO WIDTH JOINER is no bidirectional control
};

TEST(UrlValidation, OnlyPlainHttpAddressesPass) {
    for (const auto& url : kAccepted) EXPECT_TRUE(IsOpenableUrl(url)) << url;
    for (const auto& url : kRefused) {
        std::string reason;
        // The reason is optional, as the call above shows. When asked for, it must be filled for a
        // refusal.
        EXPECT_FALSE(IsOpenableUrl(url, &reason)) << url;
        EXPECT_FALSE(reason.empty()) << url;
    }
}

TEST(UrlValidation, TheReasonNamesWhatIsWrongAndWhere) {
    const std::pair<std::string, std::string> cases[] = {
        {"http:///etc/passwd", "the address has no host"},
        {"http://user@:80/", "the address has no host"},
        {"https://example.com/\xc2\x85", "control character at byte 20"},
        {"https://example.com/\xe2\x80\xae" "fdp.exe", "bidirectional control character at byte 20"},
        {"https://example.com/ok\xc0\xaf", "invalid UTF-8 at byte 22"},
        {"https://example.com/\xe2\x82", "invalid UTF-8 at byte 20"},
    };
    for (const auto& [url, expected] : cases) {
        std::string reason;
        EXPECT_FALSE(IsOpenableUrl(url, &reason));
        EXPECT_EQ(reason, expected) << url;
    }
}

// GoogleTest builds a new fixture for each test, so each starts with a fresh Runtime and no
// addresses recorded by an earlier one.
struct App : ::testing::Test {
    Runtime rt;
};

TEST_F(App, OpenUrlHandsOnlyValidAddressesToTheOpener) {
    LogCapture log;
    for (const auto& url : kRefused) EXPECT_FALSE(Application::OpenURL(url));
    EXPECT_TRUE(Application::recordingUrlOpener().opened().empty());
    EXPECT_EQ(log.lines().size(), kRefused.size());
    for (auto& line : log.lines()) {
        EXPECT_EQ(line.level, LogLevel::Error);
        // rfind with position 0 matches at the very start or not at all, which makes it a prefix
        // test.
        EXPECT_EQ(line.text.rfind("OpenURL refused \"", 0), 0u) << line.text;
        EXPECT_EQ(line.text.find('\n'), std::string::npos) << "control characters are escaped";
        // The cast matters where char is signed: a byte such as 0xe2 would be negative there and
        // slip under 0x80.
        for (char c : line.text) EXPECT_LT(static_cast<unsigned char>(c), 0x80) << "bytes beyond ASCII are escaped";
    }
    EXPECT_TRUE(log.Contains(LogLevel::Error, "OpenURL refused \"https://example.com/\\x0a--new-window\": "
                                              "control character at byte 20"));

    EXPECT_TRUE(Application::OpenURL(kAccepted[1]));
    EXPECT_EQ(Application::recordingUrlOpener().opened(), std::vector<std::string>{kAccepted[1]});
}

class CountingOpener final : public UrlOpener {
public:
    std::vector<std::string> seen;
    bool Open(std::string_view url) override {
        // Stores a copy, since the view need not outlive the call.
        seen.emplace_back(url);
        return true;
    }
};

TEST_F(App, AnInstalledOpenerReplacesTheStandInForThisLaunch) {
    CountingOpener opener;
    Application::SetUrlOpener(&opener);
    Application::OpenURL("https://example.com");
    Application::OpenURL("file:///etc/passwd");
    // The file address was turned away before the installed opener saw it, so an opener behind
    // OpenURL receives checked addresses.
    EXPECT_EQ(opener.seen, std::vector<std::string>{"https://example.com"});
    EXPECT_TRUE(Application::recordingUrlOpener().opened().empty());
    // Passing null brings the recording opener back. It also drops the pointer to the local
    // opener, which is destroyed before the fixture's Runtime.
    Application::SetUrlOpener(nullptr);
    Application::OpenURL("https://example.com/2");
    EXPECT_EQ(Application::recordingUrlOpener().opened().size(), 1u);
}

// The real opener runs a harmless program in place of the browser.
TEST(SystemOpener, SpawnsOnlyForValidAddresses) {
    SystemUrlOpener opener;
    // "true" is the standard command that does nothing and succeeds, so a spawn can be counted
    // without a browser.
    opener.program = "true";
    LogCapture log;
    for (const auto& url : kRefused) EXPECT_FALSE(opener.Open(url));
    // Open is called directly here, without Application in front, so the refusals come from the
    // opener itself and no process is started.
    EXPECT_EQ(opener.spawnCount(), 0);
    EXPECT_EQ(log.lines().size(), kRefused.size());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "OpenURL refused an address: only http:// and https:// addresses are opened"));

    EXPECT_TRUE(opener.Open("https://example.com"));
    EXPECT_EQ(opener.spawnCount(), 1);
}

TEST(SystemOpener, AMissingProgramIsAnErrorLine) {
    SystemUrlOpener opener;
    opener.program = "/nonexistent/paw-house-opener";
    LogCapture log;
    EXPECT_FALSE(opener.Open("https://example.com"));
    // A failed start isn't counted as a spawn. The text after the colon is left unchecked.
    EXPECT_EQ(opener.spawnCount(), 0);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].text.rfind("OpenURL couldn't start /nonexistent/paw-house-opener: ", 0), 0u);
}

// Link between the running test and its listener. It must point to a live vector before any pause
// or focus change, because AppListener follows it unchecked.
std::vector<std::string>* g_events = nullptr;

class AppListener : public Component {
public:
    void OnApplicationPause(bool paused) override { g_events->push_back(paused ? "pause" : "unpause"); }
    void OnApplicationFocus(bool focused) override { g_events->push_back(focused ? "focus" : "blur"); }
};

TEST_F(App, BackgroundAndForegroundReachComponentsOnceEach) {
    std::vector<std::string> events;
    g_events = &events;
    GameObject::Create("listener")->AddComponent<AppListener>();

    Application::EnterBackground();
    Application::Pause(true);  // already paused: nothing more
    EXPECT_TRUE(Application::isPaused());
    EXPECT_FALSE(Application::isFocused());
    Application::EnterForeground();
    // Coming back mirrors going away: focus is lost before the pause and regained after it. The
    // repeated Pause(true) adds no second "pause".
    EXPECT_EQ(events, (std::vector<std::string>{"blur", "pause", "unpause", "focus"}));
    EXPECT_FALSE(Application::isPaused());
    // The vector is local, so the pointer is cleared before it goes. The listener still exists,
    // and no pause or focus change may follow in this test.
    g_events = nullptr;
}

TEST(AppLaunch, QuitRequestLastsForItsLaunchOnly) {
    {
        Runtime rt;
        EXPECT_FALSE(Application::quitRequested());
        // The inner block ends the first launch before the second Runtime is built. Two launches
        // in one test are also why the App fixture isn't used here.
        Application::Quit();
        EXPECT_TRUE(Application::quitRequested());
    }
    Runtime rt;
    EXPECT_FALSE(Application::quitRequested());
}

}  // namespace
