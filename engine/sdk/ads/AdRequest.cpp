/*
 * Fills in the keywords and extras of one ad load; both setters return the request itself, so
 * calls can be chained.
 */
#include "engine/sdk/ads/AdRequest.h"

#include <algorithm>

namespace engine::ads {

AdRequest& AdRequest::AddKeyword(std::string keyword) {
    if (std::find(keywords_.begin(), keywords_.end(), keyword) == keywords_.end()) {
        keywords_.push_back(std::move(keyword));
    }
    return *this;
}

AdRequest& AdRequest::SetExtra(std::string key, std::string value) {
    // Setting a key again replaces its earlier value.
    extras_[std::move(key)] = std::move(value);
    return *this;
}

std::optional<std::string> AdRequest::Extra(const std::string& key) const {
    auto it = extras_.find(key);
    if (it == extras_.end()) return std::nullopt;
    return it->second;
}

}  // namespace engine::ads
