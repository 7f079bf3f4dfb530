/*
 * Asks the consent SDK to refresh its consent information and, if that succeeds, has it load the
 * form and show it where one is required; errors are only logged.
 */
#include "ads/GoogleMobileAdsConsentController.h"

#include "engine/base/Log.h"
#include "engine/sdk/SdkServices.h"

namespace pet {

using engine::consent::FormError;

void GoogleMobileAdsConsentController::FuncStart() {
    engine::consent::RequestParameters request;
    request.tagForUnderAgeOfConsent = false;
    // The callback tests this reference before using it, so an answer that finds it empty does
    // nothing.
    engine::Ref<GoogleMobileAdsConsentController> self(this);
    engine::ConsentSdk().RequestInfoUpdate(request, [self](std::optional<FormError> error) {
        if (self) self->OnConsentInfoUpdated(error);
    });
}

void GoogleMobileAdsConsentController::OnConsentInfoUpdated(std::optional<FormError> error) {
    if (error) {
        engine::Log::Error(error->ToString());
        return;
    }
    // The form step answers whether or not a form had to be shown.
    engine::ConsentSdk().LoadAndShowFormIfRequired([](std::optional<FormError> formError) {
        engine::Log::Info("Consent form Required");
        if (formError) engine::Log::Error(formError->ToString());
    });
}

}  // namespace pet
