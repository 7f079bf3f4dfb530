/*
 * Walks the consent service through its steps on a clock moved by Pump: request an info update,
 * load a form, show it, take the answer. Callbacks are delivered from Pump, and the resulting
 * status decides whether ads may be requested. With the default settings an update takes 0.5 s, a
 * form load another 0.5 s and the automatic answer 2 s more, and the times in the tests add up
 * from these. The fixture's log collects callback names in order of delivery, so one comparison
 * covers order and errors together.
 */
#include "engine/sdk/consent/ConsentService.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine::consent {
namespace {

class ConsentServiceTest : public ::testing::Test {
protected:
    // Builds a callback that logs its name, followed by the error's number if there is one:
    // "updated" on success, "updated 3" for an error with code 3. The name is captured by value
    // because the callback runs in a later Pump, after the argument is gone.
    FormDoneHandler Record(std::string name) {
        return [this, name](std::optional<FormError> error) {
            std::string entry = name;
            if (error) entry += ' ' + std::to_string(static_cast<int>(error->code));
            log.push_back(entry);
        };
    }

    // Runs one whole update from the given time. The first Pump sets the start, the second lands
    // exactly on the due time, so Update(1.0) leaves the clock at 1.5 with the default delay.
    void Update(double at) {
        service.Pump(at);
        service.RequestInfoUpdate({}, Record("updated"));
        service.Pump(at + service.settings().updateDelay);
    }

    ConsentService service;
    std::vector<std::string> log;
};

TEST_F(ConsentServiceTest, RequiredConsentShowsTheFormAndTheAnswerAllowsAds) {
    service.RequestInfoUpdate({.tagForUnderAgeOfConsent = false}, Record("updated"));
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(service.Status(), ConsentStatus::Unknown);
    service.Pump(0.5);
    EXPECT_EQ(log, (std::vector<std::string>{"updated"}));
    EXPECT_EQ(service.Status(), ConsentStatus::Required);
    EXPECT_TRUE(service.IsFormAvailable());
    EXPECT_FALSE(service.CanRequestAds());

    service.LoadAndShowFormIfRequired(Record("form done"));
    // The load began at 0.5 and is due at 1.0, so a hundredth of a second earlier no form may be
    // up.
    service.Pump(0.99);
    EXPECT_FALSE(service.IsFormShowing());
    service.Pump(1.0);
    EXPECT_TRUE(service.IsFormShowing()) << "loaded after 0.5 s, then shown";
    EXPECT_EQ(service.formsShown(), 1);
    service.Pump(2.99);
    EXPECT_EQ(log.size(), 1u);
    // Shown at 1.0 and answered by itself 2 s later. The caller hears back when the form is
    // answered, not when it appears.
    service.Pump(3.0);
    EXPECT_EQ(log, (std::vector<std::string>{"updated", "form done"}));
    EXPECT_FALSE(service.IsFormShowing());
    EXPECT_EQ(service.Status(), ConsentStatus::Obtained);
    EXPECT_TRUE(service.CanRequestAds());
}

TEST_F(ConsentServiceTest, NoFormNeededStillCompletesTheFormStep) {
    service.settings().consentRequired = false;
    Update(0.0);
    EXPECT_EQ(service.Status(), ConsentStatus::NotRequired);
    EXPECT_FALSE(service.IsFormAvailable());
    EXPECT_TRUE(service.CanRequestAds());

    // With nothing to show, the callback still comes, but from Pump, so a caller can wait for it
    // in either case.
    service.LoadAndShowFormIfRequired(Record("form done"));
    EXPECT_EQ(log.size(), 1u);
    service.Pump(0.5);
    EXPECT_EQ(log.back(), "form done");
    EXPECT_EQ(service.formsShown(), 0);
}

TEST_F(ConsentServiceTest, FailuresReachTheCallerWithTheirError) {
    struct Case {
        const char* name;
        bool updateFails;
        bool formLoadFails;
        bool update;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"update fails", true, false, true, {"updated 3", "form done"}},
        {"form load fails", false, true, true, {"updated", "form done 3"}},
    };
    for (const auto& c : cases) {
        // Each case gets its own service so that no status carries over; the log belongs to the
        // fixture and is cleared instead.
        ConsentService s;
        s.settings().updateFails = c.updateFails;
        s.settings().formLoadFails = c.formLoadFails;
        log.clear();
        s.RequestInfoUpdate({}, Record("updated"));
        s.Pump(1.0);
        // After a failed update the status is still Unknown: nothing is required, no form.
        s.LoadAndShowFormIfRequired(Record("form done"));
        s.Pump(2.0);
        EXPECT_EQ(log, c.expected) << c.name;
        EXPECT_EQ(s.formsShown(), 0) << c.name;
    }
    ConsentService fresh;
    EXPECT_EQ(fresh.Status(), ConsentStatus::Unknown);
}

TEST_F(ConsentServiceTest, LoadFormRefusesBeforeAnUpdateOrWithoutAForm) {
    std::vector<std::string> errors;
    auto onLoaded = [&](std::shared_ptr<ConsentForm> form, std::optional<FormError> error) {
        EXPECT_FALSE(form);
        errors.push_back(error ? std::to_string(static_cast<int>(error->code)) : "form");
    };
    // The first refusal is for want of an update, the second because the finished update found no
    // form was needed. Both report code 2 through the callback.
    service.LoadForm(onLoaded);
    service.Pump(1.0);
    service.settings().consentRequired = false;
    Update(1.0);
    service.LoadForm(onLoaded);
    service.Pump(5.0);
    EXPECT_EQ(errors, (std::vector<std::string>{"2", "2"}));
}

TEST_F(ConsentServiceTest, AFormIsShownOnceAndCanBeAnsweredEarly) {
    Update(0.0);
    std::shared_ptr<ConsentForm> form;
    service.LoadForm([&](std::shared_ptr<ConsentForm> f, std::optional<FormError>) { form = f; });
    service.Pump(1.0);
    ASSERT_TRUE(form);
    log.clear();

    form->Show(Record("first"));
    // The refusal of the second Show is queued before the dismissal's answer, which is why "again
    // 2" is logged ahead of "first".
    form->Show(Record("again"));
    service.DismissForm();
    EXPECT_TRUE(log.empty());
    service.Pump(1.0);
    EXPECT_EQ(log, (std::vector<std::string>{"again 2", "first"}));
    EXPECT_EQ(service.Status(), ConsentStatus::Obtained);
    // Left alone, the form would have answered itself at 3.0. Pumping well past that shows that no
    // second answer follows.
    service.Pump(10.0);
    EXPECT_EQ(log.size(), 2u) << "the automatic answer was cancelled";
}

TEST_F(ConsentServiceTest, TheAnswerSurvivesUpdatesUntilReset) {
    service.RequestInfoUpdate({.tagForUnderAgeOfConsent = true}, nullptr);
    service.Pump(0.5);
    service.LoadAndShowFormIfRequired(nullptr);
    service.Pump(1.0);
    service.Pump(3.0);
    ASSERT_EQ(service.Status(), ConsentStatus::Obtained);

    // This update runs from 3.0 to 3.5 with consent still required, and must not turn Obtained
    // back into Required.
    Update(3.0);
    EXPECT_EQ(service.Status(), ConsentStatus::Obtained);
    service.Reset();
    EXPECT_EQ(service.Status(), ConsentStatus::Unknown);
    EXPECT_FALSE(service.CanRequestAds());

    // Reset clears the status but not the record of updates. The second entry comes from Update,
    // which leaves the age tag at its default of false.
    ASSERT_EQ(service.updates().size(), 2u);
    EXPECT_TRUE(service.updates()[0].tagForUnderAgeOfConsent);
    EXPECT_FALSE(service.updates()[1].tagForUnderAgeOfConsent);
}

// A form that waits for the player takes either answer; both obtain consent status.
TEST_F(ConsentServiceTest, AWaitingFormTakesEitherAnswer) {
    for (bool consent : {true, false}) {
        SCOPED_TRACE(consent ? "consents" : "declines");
        ConsentService s;
        s.settings().answersByItself = false;
        s.RequestInfoUpdate({}, nullptr);
        s.Pump(1.0);
        bool done = false;
        s.LoadAndShowFormIfRequired([&](std::optional<FormError> error) {
            EXPECT_FALSE(error);
            done = true;
        });
        s.Pump(2.0);
        // Far beyond the 2 s after which a form would otherwise answer itself.
        s.Pump(100.0);
        EXPECT_TRUE(s.IsFormShowing()) << "no answer by itself";
        EXPECT_FALSE(done);
        EXPECT_TRUE(s.AnswerForm(consent));
        s.Pump(100.0);
        EXPECT_TRUE(done);
        EXPECT_EQ(s.consentGiven(), consent);
        EXPECT_EQ(s.Status(), ConsentStatus::Obtained);
        EXPECT_FALSE(s.AnswerForm(true)) << "no form is up any more";
    }
}

}  // namespace
}  // namespace engine::consent
