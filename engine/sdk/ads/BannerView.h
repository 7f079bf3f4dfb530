#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/sdk/ads/AdRequest.h"
#include "engine/sdk/ads/AdSize.h"
#include "engine/sdk/ads/AdTypes.h"
#include "engine/sdk/ads/Event.h"

namespace engine::ads {

namespace detail {
struct NetworkCore;
struct BannerInit {
    std::weak_ptr<NetworkCore> core;
    std::string unitId;
    AdSize size;
    AdPosition position;
};
}  // namespace detail

// A banner slot at a fixed place on the screen. It shows itself when a load fills unless it
// was hidden; Show and Hide only change whether a loaded banner is on screen. Events arrive
// during Network::Pump. Dropping the last reference destroys the view.
class BannerView : public std::enable_shared_from_this<BannerView> {
public:
    explicit BannerView(detail::BannerInit init);  // made by Network::CreateBanner
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    const std::string& unitId() const { return unitId_; }
    const AdSize& size() const { return size_; }  // resolved: never FullWidth
    AdPosition position() const { return position_; }
    const AdRequest& request() const { return request_; }  // the latest load's

    // A newer load replaces a pending one; a failed load leaves the view empty.
    void Load(const AdRequest& request);
    void Show();
    void Hide();
    // Takes the banner off screen and stops all events; later calls are ignored.
    void Destroy();

    bool IsLoaded() const { return loaded_ && !destroyed_; }
    bool IsShowing() const { return IsLoaded() && !hidden_; }
    bool IsDestroyed() const { return destroyed_; }

    Event<> loaded;
    Event<const AdError&> failedToLoad;
    Event<> impression;  // the first time each loaded ad is on screen
    Event<const AdValue&> paid;
    Event<> clicked;
    Event<> opened;  // a click opened the ad's page over the game
    Event<> closed;  // that page was closed

private:
    friend class Network;

    std::shared_ptr<detail::NetworkCore> LiveCore(const char* action) const;
    void Post(detail::NetworkCore& core, double delay, std::function<void(BannerView&)> fn);
    void Arrive(std::uint64_t token, const std::optional<AdError>& error);
    void CountImpression();
    void Click();

    std::weak_ptr<detail::NetworkCore> core_;
    std::string unitId_;
    AdSize size_;
    AdPosition position_;
    AdRequest request_;
    std::uint64_t loadToken_ = 0;  // only the latest load may arrive
    bool loaded_ = false;
    bool hidden_ = false;
    bool impressed_ = false;
    bool destroyed_ = false;
};

}  // namespace engine::ads
