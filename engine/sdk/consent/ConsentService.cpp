/*
 * Simulates a consent flow: an information update sets the status, a form can then be loaded and
 * shown, and its answer settles the status. The service and its forms share one ConsentCore, which
 * holds the settings, the queue and the form on screen. Results are queued and reach their
 * handlers from Pump, so state set by an update or an answer is not visible straight after the
 * call that asked for it.
 */
#include "engine/sdk/consent/ConsentService.h"

#include "engine/base/Log.h"
#include "engine/sdk/CallbackQueue.h"

namespace engine::consent {

namespace detail {

struct ConsentCore {
    explicit ConsentCore(ConsentSettings s) : settings(std::move(s)) {}

    ConsentSettings settings;
    sdk::CallbackQueue queue;
    ConsentStatus status = ConsentStatus::Unknown;
    bool formAvailable = false;
    std::shared_ptr<ConsentForm> showing;  // the form on screen, kept alive until answered
    // Empty until a form is answered, and again after Reset.
    std::optional<bool> consentGiven;
    std::vector<RequestParameters> updates;
    int formsShown = 0;
};

}  // namespace detail

std::string FormError::ToString() const {
    // Codes other than the two tested below read as internal.
    const char* name = "internal";
    if (code == FormErrorCode::InvalidOperation) name = "invalid operation";
    if (code == FormErrorCode::Network) name = "network";
    return std::to_string(static_cast<int>(code)) + " (" + name + "): " + message;
}

void ConsentForm::Show(FormDoneHandler onDismissed) {
    auto core = core_.lock();
    if (!core) {
        Log::Warning("consent: form shown after its service is gone; ignored");
        return;
    }
    std::optional<FormError> error;
    // A refused show leaves shown_ as it was, so a form turned away because another was on screen
    // can be shown later.
    if (shown_) {
        error = FormError{FormErrorCode::InvalidOperation, "This consent form has already been shown."};
    } else if (core->showing) {
        error = FormError{FormErrorCode::InvalidOperation, "Another consent form is showing."};
    }
    if (error) {
        core->queue.Post(0, [onDismissed = std::move(onDismissed), e = *error] {
            if (onDismissed) onDismissed(e);
        });
        return;
    }
    shown_ = true;
    showing_ = true;
    core->showing = shared_from_this();
    ++core->formsShown;
    onDismissed_ = std::move(onDismissed);
    // The automatic answer counts as consent given; a refusal has to come through AnswerForm.
    if (core->settings.answersByItself) ScheduleClose(core->settings.formShowDuration, true);
}

void ConsentForm::ScheduleClose(double delay, bool consented) {
    auto core = core_.lock();
    if (!core) return;
    // Whichever answer comes first (the automatic one or DismissForm) ends the show.
    core->queue.Post(delay, [self = shared_from_this(), core = core.get(), consented] {
        if (!self->showing_) return;
        self->showing_ = false;
        // The slot is cleared before the handler runs, so the handler can show another form.
        core->showing.reset();
        core->consentGiven = consented;
        // Obtained means the form was answered, whichever way: a refusal also ends here and lets
        // CanRequestAds return true. The answer itself is in consentGiven. After a Reset during
        // the show, the status stays Unknown.
        if (core->status == ConsentStatus::Required) core->status = ConsentStatus::Obtained;
        auto onDismissed = std::move(self->onDismissed_);
        self->onDismissed_ = nullptr;
        if (onDismissed) onDismissed(std::nullopt);
    });
}

ConsentService::ConsentService(ConsentSettings settings)
    : core_(std::make_shared<detail::ConsentCore>(std::move(settings))) {}

ConsentService::~ConsentService() = default;

ConsentSettings& ConsentService::settings() { return core_->settings; }
const ConsentSettings& ConsentService::settings() const { return core_->settings; }

void ConsentService::Pump(double realTime) { core_->queue.Pump(realTime); }
double ConsentService::now() const { return core_->queue.now(); }

void ConsentService::RequestInfoUpdate(const RequestParameters& parameters, FormDoneHandler onUpdated) {
    auto& core = *core_;
    core.updates.push_back(parameters);
    // Both settings are read at the call, so changing them while the update is pending doesn't
    // affect its result.
    bool fails = core.settings.updateFails;
    bool required = core.settings.consentRequired;
    core.queue.Post(core.settings.updateDelay, [&core, fails, required, onUpdated = std::move(onUpdated)] {
        std::optional<FormError> error;
        // A failed update leaves the status and the form's availability as they were.
        if (fails) {
            error = FormError{FormErrorCode::Network, "The consent information could not be updated."};
        } else {
            core.formAvailable = required;
            // An answer already obtained survives later updates. If consent is still required the
            // form becomes available again, but LoadAndShowFormIfRequired won't show it.
            if (core.status != ConsentStatus::Obtained) {
                core.status = required ? ConsentStatus::Required : ConsentStatus::NotRequired;
            }
        }
        if (onUpdated) onUpdated(error);
    });
}

ConsentStatus ConsentService::Status() const { return core_->status; }
bool ConsentService::IsFormAvailable() const { return core_->formAvailable; }

// Unknown counts as no, so this is false until an update has been delivered.
bool ConsentService::CanRequestAds() const {
    return core_->status == ConsentStatus::NotRequired || core_->status == ConsentStatus::Obtained;
}

void ConsentService::LoadForm(FormLoadHandler onLoaded) {
    auto& core = *core_;
    std::optional<FormError> error;
    // Judged at the call, not at delivery. Calling this right after the first RequestInfoUpdate,
    // with no Pump between, still finds Unknown and fails.
    if (core.status == ConsentStatus::Unknown) {
        error = FormError{FormErrorCode::InvalidOperation, "Request a consent information update first."};
    } else if (!core.formAvailable) {
        error = FormError{FormErrorCode::InvalidOperation, "No consent form is available."};
    } else if (core.settings.formLoadFails) {
        error = FormError{FormErrorCode::Network, "The consent form failed to load."};
    }
    // Weak for the same reason as in ScheduleClose: the core's queue stores this callback and must
    // not own the core.
    core.queue.Post(core.settings.formLoadDelay, [weak = std::weak_ptr(core_), error, onLoaded = std::move(onLoaded)] {
        if (!onLoaded) return;
        if (error) {
            onLoaded(nullptr, error);
            return;
        }
        onLoaded(std::make_shared<ConsentForm>(weak), std::nullopt);
    });
}

void ConsentService::LoadAndShowFormIfRequired(FormDoneHandler onDone) {
    // Any other status, Unknown included, is answered without an error at the next Pump and no
    // form appears.
    if (core_->status != ConsentStatus::Required) {
        core_->queue.Post(0, [onDone = std::move(onDone)] {
            if (onDone) onDone(std::nullopt);
        });
        return;
    }
    LoadForm([onDone = std::move(onDone)](std::shared_ptr<ConsentForm> form, std::optional<FormError> error) {
        if (error) {
            if (onDone) onDone(error);
            return;
        }
        // Show takes over the duty to call onDone, with an error if another form is on screen. The
        // core keeps the form alive once this local pointer is gone.
        form->Show(onDone);
    });
}

// Leaves the form on screen, the update list and formsShown alone. An update already queued still
// applies when it arrives and sets the status again.
void ConsentService::Reset() {
    core_->status = ConsentStatus::Unknown;
    core_->formAvailable = false;
    core_->consentGiven.reset();
}

bool ConsentService::IsFormShowing() const { return core_->showing != nullptr; }
const std::vector<RequestParameters>& ConsentService::updates() const { return core_->updates; }
int ConsentService::formsShown() const { return core_->formsShown; }

std::optional<bool> ConsentService::consentGiven() const { return core_->consentGiven; }

bool ConsentService::AnswerForm(bool consent) {
    auto form = core_->showing;
    if (!form) return false;
    // True means the answer was queued, not applied: the form counts as showing until the next
    // Pump. If two answers are given before it, the one delivered first decides and the other is
    // ignored.
    form->ScheduleClose(0, consent);
    return true;
}

}  // namespace engine::consent
