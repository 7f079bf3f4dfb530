#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine::ads {

// What the game tells the network about one load: targeting keywords and string extras
// (for banners, "collapsible" = "top" or "bottom").
class AdRequest {
public:
    AdRequest& AddKeyword(std::string keyword);  // a repeated keyword is kept once
    AdRequest& SetExtra(std::string key, std::string value);

    const std::vector<std::string>& keywords() const { return keywords_; }
    const std::map<std::string, std::string>& extras() const { return extras_; }
    std::optional<std::string> Extra(const std::string& key) const;

    bool operator==(const AdRequest&) const = default;

private:
    std::vector<std::string> keywords_;  // in the order added
    std::map<std::string, std::string> extras_;
};

}  // namespace engine::ads
