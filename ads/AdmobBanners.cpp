// The banners of AdmobAdManager: six placements, each with its view and its two flags.
#include "ads/AdUnits.h"
#include "ads/AdmobAdManager.h"
#include "engine/sdk/SdkServices.h"

namespace pet {

using engine::ads::AdError;
using engine::ads::AdPosition;
using engine::ads::AdRequest;
using engine::ads::AdSize;
using engine::ads::BannerView;

namespace {
// Placement stores a function rather than a size, so these run when a banner is created and not
// during static initialisation.
AdSize FullWidthAdaptive() { return AdSize::AnchoredAdaptive(AdSize::FullWidth); }
AdSize CustomWidthAdaptive() { return AdSize::AnchoredAdaptive(500); }
}  // namespace

using M = AdmobAdManager;
// Each entry ties one view to its own two flags through member pointers, so ShowPlacement and
// HidePlacement serve all placements with the same code. The three pointers must belong together.
// A new entry must also join the list in ChangeBannerBools, or its flags stay false after a load,
// and one of the hide methods.
const M::Placement M::kTopLeft{&M::bannerViewTopLeft, &M::bannerViewTopLeftLoaded, &M::bannerViewTopLeftShowing,
                               &AdSize::Banner, AdPosition::TopLeft};
const M::Placement M::kTopRight{&M::bannerViewTopRight, &M::bannerViewTopRightLoaded, &M::bannerViewTopRightShowing,
                                &AdSize::Banner, AdPosition::TopRight};
const M::Placement M::kBottomLeft{&M::bannerViewRectangleBottomLeft, &M::bannerViewRectangleBottomLeftLoaded,
                                  &M::bannerViewRectangleBottomLeftShowing, &AdSize::MediumRectangle,
                                  AdPosition::BottomLeft};
const M::Placement M::kFullAdaptiveTop{&M::bannerViewFullAdaptiveTop, &M::bannerViewFullAdaptiveTopLoaded,
                                       &M::bannerViewFullAdaptiveTopShowing, &FullWidthAdaptive, AdPosition::Top};
const M::Placement M::kCustomWidthTop{&M::bannerViewCustomWidthAdaptiveTop, &M::bannerViewCustomWidthAdaptiveTopLoaded,
                                      &M::bannerViewCustomWidthAdaptiveTopShowing, &CustomWidthAdaptive,
                                      AdPosition::Top};
const M::Placement M::kSmartTop{&M::bannerViewSmartTop, &M::bannerViewSmartTopLoaded, &M::bannerViewSmartTopShowing,
                                &AdSize::Smart, AdPosition::Top};

void AdmobAdManager::ShowAdMobBannerTopLeft() { ShowPlacement(kTopLeft); }
void AdmobAdManager::ShowAdMobBannerTopRight() { ShowPlacement(kTopRight); }
void AdmobAdManager::ShowAdMobRectangleBannerBottomLeft() { ShowPlacement(kBottomLeft); }
void AdmobAdManager::ShowAdmobAdpativeBannerTop() { ShowPlacement(kFullAdaptiveTop); }
void AdmobAdManager::ShowAdmobAdpativeBannerTopCustomWidth() { ShowPlacement(kCustomWidthTop); }
void AdmobAdManager::ShowAdmobSmartBannerTop() { ShowPlacement(kSmartTop); }

// Three placements share the top edge and each keeps its own view, so showing one does not hide
// another. This hides whichever of them exist.
void AdmobAdManager::HideAdmobTopBanner() {
    HidePlacement(kFullAdaptiveTop);
    HidePlacement(kCustomWidthTop);
    HidePlacement(kSmartTop);
}
void AdmobAdManager::HideAdmobTopLeftBanner() { HidePlacement(kTopLeft); }
void AdmobAdManager::HideAdmobTopRightBanner() { HidePlacement(kTopRight); }
void AdmobAdManager::HideAdmobBottomLeftBanner() { HidePlacement(kBottomLeft); }

void AdmobAdManager::HideAllAdmobBanners() {
    HideAdmobTopBanner();
    HidePlacement(kBottomLeft);
    HidePlacement(kTopLeft);
    HidePlacement(kTopRight);
}

void AdmobAdManager::ShowPlacement(const Placement& p) {
    auto& view = this->*p.view;
    // Loaded is false before the first show, while a load is pending and after a failed load. In
    // all three cases the old view is replaced by a new banner, and the flags change only when its
    // load event arrives. Once loaded, the same view is shown again without a request.
    if (!(this->*p.loaded)) {
        view = ShowAdmobBanner(view, p.size(), p.position);
    } else if (view) {
        view->Show();
        this->*p.showing = true;
    }
}

// Keeps the view and its Loaded flag: the next show brings the same banner back without a load.
void AdmobAdManager::HidePlacement(const Placement& p) {
    HideAdMobBanner(this->*p.view);
    this->*p.showing = false;
}

void AdmobAdManager::HideAdMobBanner(const std::shared_ptr<BannerView>& view) {
    // A placement that has not been shown yet has a null view, so the hide methods can be called
    // at any time.
    if (view) view->Hide();
}

// Picks the unit for the next banner, with one index shared by all placements. With the
// identifiers "a", "" and "c", four calls return "a", the test unit, "c" and "a" again, while
// bannerInc goes 1, 2, 0, 1.
std::string AdmobAdManager::NextBannerUnit() {
    if (ShowTestAds) return AdTestUnit::Banner;  // the rotation stays where it is
    const int count = static_cast<int>(admobBannerIds.size());
    std::string unit = AdTestUnit::Banner;
    if (bannerInc >= 0 && bannerInc < count && !admobBannerIds[static_cast<size_t>(bannerInc)].empty())
        unit = admobBannerIds[static_cast<size_t>(bannerInc)];
    ++bannerInc;
    // An empty list gives a count of 0, so the index returns to 0 each time and the result stays
    // the test unit.
    if (bannerInc >= count) bannerInc = 0;
    return unit;
}

std::shared_ptr<BannerView> AdmobAdManager::CreateBanner(const std::shared_ptr<BannerView>& view, AdSize size,
                                                         AdPosition position, const AdRequest& request) {
    // The old banner is destroyed before its successor exists. The caller must store the returned
    // view in its place, because the events are matched against the stored pointer.
    if (view) view->Destroy();
    auto created = engine::AdNetwork().CreateBanner(NextBannerUnit(), size, position);
    created->Load(request);
    ListenToAdEvents(created);
    // Not shown here: a banner shows itself once its load fills.
    return created;
}

std::shared_ptr<BannerView> AdmobAdManager::ShowAdmobBanner(const std::shared_ptr<BannerView>& view, AdSize size,
                                                            AdPosition position) {
    return CreateBanner(view, size, position, CreateAdRequest());
}

std::shared_ptr<BannerView> AdmobAdManager::ShowAdmobBannerCollapsible(const std::shared_ptr<BannerView>& view,
                                                                       AdSize size, AdPosition position) {
    AdRequest request = CreateAdRequest();
    // Positions other than Top and Bottom add no extra, so the request is that of an ordinary
    // banner. The returned view belongs to the caller and is not stored in a placement, so its
    // events change no flags here.
    if (position == AdPosition::Top) request.SetExtra("collapsible", "top");
    if (position == AdPosition::Bottom) request.SetExtra("collapsible", "bottom");
    return CreateBanner(view, size, position, request);
}

void AdmobAdManager::ListenToAdEvents(const std::shared_ptr<BannerView>& view) {
    // Weak on both sides: the view's events must not keep the view or the manager alive.
    engine::Ref<AdmobAdManager> self(this);
    std::weak_ptr<BannerView> weak = view;
    view->loaded.Add([self, weak] {
        // The lock keeps the view alive for the length of the call. If the view or the manager has
        // gone, the event is dropped.
        if (auto v = weak.lock(); v && self) self->ChangeBannerBools(v.get(), true);
    });
    view->failedToLoad.Add([self, weak](const AdError&) {
        if (auto v = weak.lock(); v && self) self->ChangeBannerBools(v.get(), false);
    });
}

void AdmobAdManager::ChangeBannerBools(const BannerView* view, bool state) {
    for (const Placement* p : {&kTopLeft, &kTopRight, &kBottomLeft, &kFullAdaptiveTop, &kCustomWidthTop, &kSmartTop}) {
        // Matching by address ignores late events of a replaced banner: after a second show the
        // placement holds the new view, so an answer for the first finds no match. A failed load
        // clears both flags, which makes the next show create a fresh banner.
        if ((this->*p->view).get() == view) {
            this->*p->loaded = state;
            this->*p->showing = state;
            return;
        }
    }
}

}  // namespace pet
