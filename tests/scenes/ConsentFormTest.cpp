#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "app/runner/Executor.h"
#include "app/runner/Launch.h"
#include "app/runner/Script.h"
#include "app/runner/Transcript.h"
#include "engine/core/Runtime.h"
#include "engine/sdk/SdkServices.h"
#include "scenes/Scenes.h"

namespace pet::runner {
namespace {

// A player's launch (the form waits for an answer) from a fresh start, played by a script.
struct PlayerLaunch {
    std::ostringstream log, err;
    Transcript transcript{log};
    std::unique_ptr<Launch> launch;

    explicit PlayerLaunch(bool answersItself = false) {
        LaunchRequest request;
        request.scenes = RegisterScenes;
        request.demo = true;  // progress in memory
        request.consentAnswersItself = answersItself;
        launch = Launch::Open(request, err);
        if (launch) launch->Start();
    }
    engine::consent::ConsentService& consent() { return launch->runtime().Get<engine::ConsentSdkService>().consent; }
    int Play(const std::string& text) {
        Executor executor(launch->runtime(), transcript, 60);
        return executor.Run(ParseScript(text));
    }
};

// The consent form is the SDK's own screen: a scene change does not take it away, whichever
// scene comes, until the player answers it.
TEST(ConsentForm, StaysOverEverySceneUntilThePlayerAnswersIt) {
    PlayerLaunch p;
    ASSERT_TRUE(p.launch) << p.err.str();
    // Accepted on the privacy screen before the form comes up; the game goes on to the splash
    // and the pet scene while it is up.
    ASSERT_EQ(p.Play("frames 2\nclick Accept\nwait 1.5\n"), 0) << p.log.str();
    EXPECT_TRUE(p.consent().IsFormShowing()) << "the form is up over the loading panel";
    ASSERT_EQ(p.Play("until-scene Splash 10\nframes 2\n"), 0) << p.log.str();
    EXPECT_TRUE(p.consent().IsFormShowing()) << "over the splash";
    ASSERT_EQ(p.Play("until-scene Pet 30\nwait 5\n"), 0) << p.log.str();
    EXPECT_EQ(p.launch->runtime().activeScene().name, "Pet");
    EXPECT_TRUE(p.consent().IsFormShowing()) << "over the pet scene";
    EXPECT_EQ(p.consent().formsShown(), 1);
    EXPECT_FALSE(p.consent().consentGiven().has_value());

    ASSERT_TRUE(p.consent().AnswerForm(false));
    ASSERT_EQ(p.Play("frames 2\n"), 0);
    EXPECT_FALSE(p.consent().IsFormShowing());
    EXPECT_EQ(p.consent().consentGiven(), false);
    EXPECT_EQ(p.consent().Status(), engine::consent::ConsentStatus::Obtained);
}

// Headless runs and scripted windows have no player to answer it: it answers itself (consent).
TEST(ConsentForm, AnswersItselfInARunWithoutAPlayer) {
    PlayerLaunch p(true);
    ASSERT_TRUE(p.launch) << p.err.str();
    ASSERT_EQ(p.Play("frames 2\nclick Accept\nwait 1.5\n"), 0) << p.log.str();
    EXPECT_TRUE(p.consent().IsFormShowing());
    ASSERT_EQ(p.Play("wait 2\n"), 0) << p.log.str();
    EXPECT_FALSE(p.consent().IsFormShowing());
    EXPECT_EQ(p.consent().consentGiven(), true);
}

}  // namespace
}  // namespace pet::runner
