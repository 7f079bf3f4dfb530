#pragma once
#include <memory>
#include <string>

namespace engine {

// A sound: a name and a length. A cheap value handle: copies refer to the same clip, and a
// default-constructed clip is "none" (tests false).
class AudioClip {
public:
    AudioClip() = default;
    // A negative or non-finite length is an error line and becomes 0.
    AudioClip(std::string name, float lengthSeconds);

    explicit operator bool() const { return data_ != nullptr; }
    const std::string& name() const;   // "" for none
    float length() const;              // seconds; 0 for none

    // Same clip (not merely the same name); two "none" clips are equal.
    friend bool operator==(const AudioClip& a, const AudioClip& b) { return a.data_ == b.data_; }

private:
    struct Data {
        std::string name;
        float length;
    };
    std::shared_ptr<const Data> data_;
};

}  // namespace engine
