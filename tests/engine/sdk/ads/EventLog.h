/*
 * Subscribes a log to the events of a full-screen ad or a banner view, with one overload of Listen
 * for each.
 */
#pragma once
// Records ad events as short strings so that tests can assert their order.
#include <string>
#include <vector>

#include "engine/sdk/ads/BannerView.h"
#include "engine/sdk/ads/FullScreenAd.h"

namespace engine::ads::adtest {

using EventLog = std::vector<std::string>;

// Gives the number of the error code and not its text, so that a failed load without fill reads
// "failedToLoad 3".
inline std::string Code(const AdError& e) { return std::to_string(static_cast<int>(e.code)); }

// The handlers keep a reference to the log, so it must outlive the last event the ad can raise.
inline void Listen(FullScreenAd& ad, EventLog& log) {
    ad.opened.Add([&log] { log.push_back("opened"); });
    ad.closed.Add([&log] { log.push_back("closed"); });
    ad.failedToOpen.Add([&log](const AdError& e) { log.push_back("failedToOpen " + Code(e)); });
    ad.impression.Add([&log] { log.push_back("impression"); });
    ad.clicked.Add([&log] { log.push_back("clicked"); });
    ad.paid.Add([&log](const AdValue& v) { log.push_back("paid " + std::to_string(v.valueMicros) + " " + v.currencyCode); });
}

// Unlike the full-screen overload, this one leaves the amount out of the paid entry, so banner
// tests expect plain "paid".
inline void Listen(BannerView& view, EventLog& log) {
    view.loaded.Add([&log] { log.push_back("loaded"); });
    view.failedToLoad.Add([&log](const AdError& e) { log.push_back("failedToLoad " + Code(e)); });
    view.impression.Add([&log] { log.push_back("impression"); });
    view.paid.Add([&log](const AdValue&) { log.push_back("paid"); });
    view.clicked.Add([&log] { log.push_back("clicked"); });
    view.opened.Add([&log] { log.push_back("opened"); });
    view.closed.Add([&log] { log.push_back("closed"); });
}

}  // namespace engine::ads::adtest
