#pragma once
#include <string_view>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

// Keeps every audio event, in order, for tests and the headless runner.
class RecordingAudio final : public AudioBackend {
public:
    void Submit(const AudioEvent& event) override { events_.push_back(event); }
    const std::vector<AudioEvent>& events() const { return events_; }
    // Events of one kind, optionally only those of one clip.
    std::vector<AudioEvent> Of(AudioEventKind kind, std::string_view clip = {}) const;
    int Count(AudioEventKind kind, std::string_view clip = {}) const;
    void Clear() { events_.clear(); }

private:
    std::vector<AudioEvent> events_;
};

}  // namespace engine
