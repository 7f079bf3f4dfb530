#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine::consent {

enum class ConsentStatus {
    Unknown,      // no successful info update yet
    NotRequired,  // the user is where no consent form is needed
    Required,     // a form must be shown before ads may be requested
    Obtained,     // the user answered the form
};

// Numbers are stable: they appear in log lines.
enum class FormErrorCode { Internal = 1, InvalidOperation = 2, Network = 3 };

struct FormError {
    FormErrorCode code = FormErrorCode::Internal;
    std::string message;

    // For logs: "3 (network): <message>".
    std::string ToString() const;
};

struct RequestParameters {
    bool tagForUnderAgeOfConsent = false;
};

struct ConsentSettings {
    bool consentRequired = true;  // the user is where consent must be asked for
    bool updateFails = false;     // info updates fail with a network error
    bool formLoadFails = false;   // form loads fail with a network error
    double updateDelay = 0.5;
    double formLoadDelay = 0.5;
    bool answersByItself = true;    // a shown form is answered (with consent) formShowDuration later
    double formShowDuration = 2.0;
};

using FormDoneHandler = std::function<void(std::optional<FormError> error)>;

namespace detail {
struct ConsentCore;
}

// A loaded consent form; it can be shown once. Its answer arrives during ConsentService::Pump.
class ConsentForm : public std::enable_shared_from_this<ConsentForm> {
public:
    explicit ConsentForm(std::weak_ptr<detail::ConsentCore> core) : core_(std::move(core)) {}
    ConsentForm(const ConsentForm&) = delete;
    ConsentForm& operator=(const ConsentForm&) = delete;

    // onDismissed runs once: with no error after the player answered, with an error if the
    // form was already shown or another form is on screen.
    void Show(FormDoneHandler onDismissed);
    bool IsShowing() const { return showing_; }

private:
    friend class ConsentService;
    void ScheduleClose(double delay, bool consented);

    std::weak_ptr<detail::ConsentCore> core_;
    FormDoneHandler onDismissed_;
    bool shown_ = false;
    bool showing_ = false;
};

using FormLoadHandler = std::function<void(std::shared_ptr<ConsentForm> form, std::optional<FormError> error)>;

// The in-process consent SDK with simulated answers. One per launch, pumped once per frame like
// the ad network; every callback runs inside Pump, in order, on the caller's thread. The
// player's answer lives as long as this object (Reset forgets it).
class ConsentService {
public:
    explicit ConsentService(ConsentSettings settings = {});
    ~ConsentService();
    ConsentService(const ConsentService&) = delete;
    ConsentService& operator=(const ConsentService&) = delete;

    // Changes apply to later calls; an outcome is fixed when its call is made.
    ConsentSettings& settings();
    const ConsentSettings& settings() const;

    // realTime: unscaled seconds since launch. Must not be called from a callback.
    void Pump(double realTime);
    double now() const;

    // --- The SDK ---

    // Brings Status and IsFormAvailable up to date before onUpdated runs.
    void RequestInfoUpdate(const RequestParameters& parameters, FormDoneHandler onUpdated);
    ConsentStatus Status() const;
    bool IsFormAvailable() const;
    bool CanRequestAds() const;  // NotRequired or Obtained

    // Fails with InvalidOperation before a successful update or when no form is available.
    void LoadForm(FormLoadHandler onLoaded);
    // onDone runs when this step is over: at once (next Pump) when no form is required,
    // otherwise after the form was loaded and answered, or with the error that stopped it.
    void LoadAndShowFormIfRequired(FormDoneHandler onDone);
    // Forgets the player's answer, as clearing the app's data does.
    void Reset();

    // --- Inspection and the player's side ---

    bool IsFormShowing() const;
    const std::vector<RequestParameters>& updates() const;  // every info update asked for
    int formsShown() const;                                  // forms that reached the screen
    // The player's latest answer on a form; none before the first (or after Reset).
    std::optional<bool> consentGiven() const;
    // The player answers the form on screen now (effect at the next Pump); false when none is up.
    bool AnswerForm(bool consent);
    void DismissForm() { AnswerForm(true); }

private:
    std::shared_ptr<detail::ConsentCore> core_;
};

}  // namespace engine::consent
