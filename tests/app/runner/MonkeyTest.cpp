/*
 * Runs the game's command line in-process against a small shop scene and tests the rules that
 * watch a run, scripted or random. The scene's buttons call operations on a till that change the
 * stored balance or the time scale, and a checked run that breaks a rule is expected to end with
 * status 3 and a message. A random run either ends with status 0 or prints a shortened script
 * between two marker lines, which the last test cuts out and replays. The cash rule is also tested
 * alone, from a table of balances before and after a write.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/runner/Checks.h"
#include "app/runner/Session.h"
#include "engine/core/GameObject.h"
#include "engine/core/Operations.h"
#include "engine/core/Runtime.h"
#include "engine/storage/Prefs.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace pet::runner {

// A till the test scenes' buttons drive: one pays a meal, one pays an amount the game never
// pays, one freezes the game's time.
class Till : public engine::Component {
public:
    void Meal() { engine::Prefs::SetInt("TotalCash", engine::Prefs::GetInt("TotalCash") + 5); }
    // Adds 7, an amount the cash rule refuses: the table below lists 40 to 47 as broken, while
    // Meal's 40 to 45 holds.
    void Odd() { engine::Prefs::SetInt("TotalCash", engine::Prefs::GetInt("TotalCash") + 7); }
    void Freeze() { engine::Time::SetTimeScale(0); }
    // The buttons bind by these strings, so a name given to ShopWith has to match one of them or
    // be empty.
    static void Operations(engine::OperationTable<Till>& ops) {
        ops.Add("Meal", &Till::Meal);
        ops.Add("Odd", &Till::Odd);
        ops.Add("Freeze", &Till::Freeze);
    }
};

namespace {

// One scene: a till and a row of buttons, each calling one of `operations` ("" does nothing).
SceneSetup ShopWith(std::vector<std::pair<std::string, std::string>> buttons) {
    // The list is captured by value here and again in the scene builder, because both lambdas run
    // after ShopWith has returned and its parameter is gone.
    return [buttons](engine::Runtime& rt) {
        engine::RegisterComponent<Till>();
        rt.RegisterScene("Shop", [buttons] {
            auto* till = engine::GameObject::Create("Till")->AddComponent<Till>();
            auto* canvas = engine::GameObject::Create("Canvas");
            canvas->AddComponent<engine::Canvas>();
            float x = 100;
            for (auto& [name, operation] : buttons) {
                auto* go = engine::GameObject::Create(name, canvas->transform());
                auto* rect = go->AddComponent<engine::RectTransform>();
                // Both anchors sit in the bottom-left corner, so the position is counted in pixels
                // from there.
                rect->anchorMin = rect->anchorMax = {0, 0};
                rect->anchoredPosition = {x, 100};
                rect->sizeDelta = {80, 40};
                // Buttons are 80 wide and 120 apart, so centres fall at 100, 220, 340 and so on,
                // with a gap of 40 that keeps a click on one from landing on its neighbour.
                x += 120;
                go->AddComponent<engine::Image>();
                auto* button = go->AddComponent<engine::Button>();
                if (!operation.empty()) button->onClick.AddCall(till, operation);
            }
        });
    };
}

struct Outcome {
    int status;
    std::string out, err;
};

class MonkeyTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name and the process id keep tests that run at the same time in separate
        // folders.
        dir_ = std::filesystem::temp_directory_path() /
               ("pawhouse-monkey-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                std::to_string(getpid()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::string Path(const char* name) const { return (dir_ / name).string(); }

    Outcome Launch(std::vector<std::string> args, const SceneSetup& scenes, const std::string& script = "") {
        std::istringstream in(script);
        std::ostringstream out, err;
        int status = RunCommandLine(args, {in, out, err}, scenes);
        return {status, out.str(), err.str()};
    }
    Outcome Checked(const std::string& script, const SceneSetup& scenes) {
        // The "-" makes the runner read the script from the input stream that Launch fills. The
        // fresh store matters because the cases of a test share check.db, and each must start with
        // a balance of 0.
        return Launch({"--headless", "--check", "--script", "-", "--store", Path("check.db"), "--fresh-store"}, scenes,
                      script);
    }

    std::filesystem::path dir_;
};

TEST(Checks, ACashWriteMustBeAnAmountTheGamePaysOrCharges) {
    struct Case {
        int before, after;
        bool firstRun;
        bool holds;
    };
    const Case cases[] = {
        {40, 45, false, true},           // a meal
        {40, 90, false, true},           // the hotel
        {40, 140, false, true},          // an ad for coins
        {40, 30, false, true},           // the drain's quarter
        {39, 26, false, true},           // its third
        {13, 7, false, true},            // its half
        {13, 0, false, true},            // and all
        {40, 40, false, true},           // written back unchanged
        {40, 28, false, true},           // a price of 12
        {7, 50, true, true},             // a first run's intro
        {7, 50, false, false},           // ...but only then
        {40, 47, false, false},          // no such payment
        {40, 100, false, false},         // a payment that set the balance instead of adding
        {40, 25, false, false},          // no such cut or price
        {5, -7, false, false},           // below 0
        {0, 0, false, true},
        {2147483640, 2147483647, false, true},  // a payment saturates at the top
    };
    for (const Case& c : cases) {
        // A new object for each row, so a failure recorded for one row cannot show up in the next.
        Checks checks;
        // With 12 as the only price, 40 to 28 is a purchase and holds, while 40 to 25 is a drop of
        // 15 that matches neither a price nor a cut.
        checks.prices = [] { return std::vector<int>{12}; };
        checks.CashWritten(c.before, c.after, c.firstRun);
        EXPECT_EQ(!checks.failed(), c.holds) << c.before << " -> " << c.after << ": " << checks.failure();
        if (checks.failed()) {
            EXPECT_EQ(checks.rule(), "cash");
        }
    }
}

TEST_F(MonkeyTest, CheckedScriptsStopAtTheFirstBrokenRuleAndNameIt) {
    const SceneSetup shop = ShopWith({{"Meal", "Meal"}, {"Odd", "Odd"}, {"Freeze", "Freeze"}});
    struct Case {
        const char* script;
        int status;
        const char* message;  // on standard error
    };
    const Case cases[] = {
        {"set TotalCash 40\nclick Meal\nframes 5\nexpect get TotalCash 45\n", 0, ""},
        {"set TotalCash 40\nclick Meal\nclick Odd\nexpect get TotalCash 45\n", 3, "\"TotalCash\" went from 45 to 52"},
        {"click Freeze\nframes 5\n", 3, "the time scale is 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // The second script shows why the message matters: the meal takes 40 to 45 and passes,
        // then the odd click takes 45 to 52 and stops the run before the expect line is reached.
        Outcome r = Checked(c.script, shop);
        EXPECT_EQ(r.status, c.status) << r.out << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
    // Without --check the same script plays on.
    Outcome r = Launch({"--headless", "--script", "-", "--store", Path("plain.db"), "--fresh-store"}, shop,
                   "click Odd\nframes 2\nexpect get TotalCash 7\n");
    EXPECT_EQ(r.status, 0) << r.out;
}

TEST_F(MonkeyTest, ASoundGameHoldsEveryCheckAndTheStoreIsSound) {
    Outcome r = Launch({"--headless", "--monkey", "400", "--seed", "5", "--store", Path("monkey.db")},
                   ShopWith({{"Meal", "Meal"}, {"Idle", ""}}));
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("monkey: seed 5: "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("every check held, the store is sound"), std::string::npos) << r.out;
}

TEST_F(MonkeyTest, AFailureIsShrunkToAShortScriptThatFailsTheSameWayWhenReplayed) {
    const SceneSetup shop = ShopWith({{"Meal", "Meal"}, {"Idle", ""}, {"Odd", "Odd"}, {"Other", ""}});
    Outcome r = Launch({"--headless", "--monkey", "3000", "--seed", "7", "--store", Path("monkey.db")}, shop);
    // A monkey run that finds a failure exits with 1, unlike a checked script, which exits with 3.
    ASSERT_EQ(r.status, 1) << r.out << r.err;
    EXPECT_NE(r.out.find("which is no amount the game pays or charges"), std::string::npos) << r.out;
    const std::size_t begin = r.out.find("--- script ---\n"), end = r.out.find("--- end ---\n");
    ASSERT_NE(begin, std::string::npos) << r.out;
    ASSERT_NE(end, std::string::npos) << r.out;
    // The opening marker with its newline is 15 characters long, so the cut starts right after it
    // and ends where the closing marker begins.
    const std::string script = r.out.substr(begin + 15, end - begin - 15);
    // The one click that pays the odd amount: the run stopped right after it, and nothing
    // before it is needed.
    std::vector<std::string> events;
    std::istringstream lines(script);
    // Lines starting with '#' are dropped, the "#! args" header among them, which leaves just the
    // commands to compare.
    for (std::string line; std::getline(lines, line);)
        if (!line.empty() && line[0] != '#') events.push_back(line);
    EXPECT_EQ(events, std::vector<std::string>{"click Odd"}) << script;
    EXPECT_NE(script.find("#! args --check --fps 60 --screen 1280x720 --seed 7 --ads fill"), std::string::npos) << script;

    // The replay passes the whole script, header included, and starts from a fresh store, so the
    // single click takes the balance from 0 to 7 and breaks the cash rule again.
    Outcome replay = Checked(script, shop);
    EXPECT_EQ(replay.status, 3) << replay.out << replay.err;
}

}  // namespace
}  // namespace pet::runner
