/*
 * Samples keyframe curves and builds clips out of them. The six named builders wrap their keys in
 * an absolute or relative curve and hand it to Add, which checks the key times and stretches the
 * clip's length. Sample relies on the ascending order checked there, and ClipTime turns running
 * time into the time to sample at.
 */
#include "engine/animation/AnimationClip.h"

#include <cmath>

#include "engine/base/Log.h"

namespace engine {

Vector3 ClipCurve::Sample(float time) const {
    if (keys.empty()) return {};
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // Clips have a handful of keys; a scan beats a search.
    size_t i = 1;
    while (keys[i].time < time) ++i;
    const Keyframe& a = keys[i - 1];
    const Keyframe& b = keys[i];
    float span = b.time - a.time;
    float f = span > 0 ? (time - a.time) / span : 1.0f;
    // Keys at 1 and 3 sampled at 1.5 give f = 0.25. Where two inner keys share a time, that exact
    // time gives the first one's value and anything later starts from the second, which makes a
    // jump.
    return Vector3::LerpUnclamped(a.value, b.value, f);
}

AnimationClip& AnimationClip::Add(ClipCurve curve) {
    // No keys counts as unordered, so back() below has a key to read.
    bool ordered = !curve.keys.empty();
    for (size_t i = 1; ordered && i < curve.keys.size(); ++i) ordered = curve.keys[i - 1].time <= curve.keys[i].time;
    bool finite = true;
    for (auto& k : curve.keys) finite = finite && std::isfinite(k.time) && k.time >= 0;
    if (!ordered || !finite) {
        Log::Error("AnimationClip: the curve on '" + curve.path + "' needs keys at ascending times from 0 on");
        return *this;
    }
    if (curve.keys.back().time > length_) length_ = curve.keys.back().time;
    curves_.push_back(std::move(curve));
    return *this;
}

namespace {
ClipCurve Curve(std::string path, ClipProperty p, bool relative, std::vector<Keyframe> keys) {
    ClipCurve c;
    c.path = std::move(path);
    c.property = p;
    c.relative = relative;
    c.keys = std::move(keys);
    return c;
}
}  // namespace

AnimationClip& AnimationClip::Position(std::string path, std::vector<Keyframe> keys) {
    return Add(Curve(std::move(path), ClipProperty::Position, false, std::move(keys)));
}
AnimationClip& AnimationClip::Rotation(std::string path, std::vector<Keyframe> keys) {
    return Add(Curve(std::move(path), ClipProperty::Rotation, false, std::move(keys)));
}
AnimationClip& AnimationClip::Scale(std::string path, std::vector<Keyframe> keys) {
    return Add(Curve(std::move(path), ClipProperty::Scale, false, std::move(keys)));
}
AnimationClip& AnimationClip::Move(std::string path, std::vector<Keyframe> keys) {
    return Add(Curve(std::move(path), ClipProperty::Position, true, std::move(keys)));
}
AnimationClip& AnimationClip::Turn(std::string path, std::vector<Keyframe> keys) {
    return Add(Curve(std::move(path), ClipProperty::Rotation, true, std::move(keys)));
}
AnimationClip& AnimationClip::Stretch(std::string path, std::vector<Keyframe> keys) {
    return Add(Curve(std::move(path), ClipProperty::Scale, true, std::move(keys)));
}

float AnimationClip::ClipTime(float elapsed) const {
    if (length_ <= 0) return 0;
    if (!loop) return elapsed < length_ ? elapsed : length_;
    // With a length of 2, 5 gives 1, and -0.5 is lifted to 1.5. Exactly 2 gives 0, the loop's
    // start.
    float t = std::fmod(elapsed, length_);
    return t < 0 ? t + length_ : t;
}

}  // namespace engine
