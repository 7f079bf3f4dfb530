#include "ads/GoogleMobileAdsConsentController.h"

#include "tests/support/FlowFixture.h"

using namespace flowtest;
using pet::GoogleMobileAdsConsentController;

namespace {

// One pass before the first frame: update (under-age tag false), then the form step, whose end
// is logged whether or not a form was shown; an error ends the flow with an error line.
TEST_F(FlowTest, TheConsentFlowUpdatesThenRunsTheFormStepOnce) {
    struct Case {
        const char* name;
        bool required, updateFails, formLoadFails;
        int formsShown;
        bool formStepEnds;
        const char* error;  // part of the error line, or null
    };
    const Case cases[] = {
        {"no form needed", false, false, false, 0, true, nullptr},
        {"form shown and answered", true, false, false, 1, true, nullptr},
        {"the update fails", true, true, false, 0, false, "3 (network): The consent information could not be updated."},
        {"the form fails to load", true, false, true, 0, true, "3 (network): The consent form failed to load."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Launch();
        log.Clear();
        auto& consent = engine::ConsentSdk();
        consent.settings().consentRequired = c.required;
        consent.settings().updateFails = c.updateFails;
        consent.settings().formLoadFails = c.formLoadFails;
        rt->Build([] {
            engine::GameObject::Create("GoogleMobileAdsConsentController")
                ->AddComponent<GoogleMobileAdsConsentController>();
        });
        EXPECT_TRUE(consent.updates().empty()) << "not before the first frame";
        Run(5);
        ASSERT_EQ(consent.updates().size(), 1u);
        EXPECT_FALSE(consent.updates()[0].tagForUnderAgeOfConsent);
        EXPECT_EQ(consent.formsShown(), c.formsShown);
        EXPECT_EQ(log.Count("Consent form Required"), c.formStepEnds ? 1 : 0);
        if (c.error) {
            EXPECT_TRUE(HasError(c.error));
        } else {
            EXPECT_FALSE(HasError(""));
        }
    }
}

}  // namespace
