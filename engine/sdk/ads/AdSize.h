#pragma once

namespace engine::ads {

// A banner's size in density-independent pixels.
class AdSize {
public:
    // As wide as the screen; becomes a number when a banner of this size is created.
    static constexpr int FullWidth = -1;

    enum class Kind { Fixed, Smart, AnchoredAdaptive };

    static AdSize Banner();           // 320x50, the standard banner
    static AdSize LargeBanner();      // 320x100
    static AdSize MediumRectangle();  // 300x250
    static AdSize Leaderboard();      // 728x90
    static AdSize Smart();            // full width, 50 high
    // A banner anchored to a screen edge; width may be FullWidth. Its height follows the width.
    static AdSize AnchoredAdaptive(int width);

    AdSize(int width, int height);  // a fixed custom size

    int width() const { return width_; }    // FullWidth until resolved
    int height() const { return height_; }  // 0 for a full-width adaptive size until resolved
    Kind kind() const { return kind_; }
    bool IsFullWidth() const { return width_ == FullWidth; }

    // This size on a screen screenWidth wide.
    AdSize ResolvedFor(int screenWidth) const;

    bool operator==(const AdSize&) const = default;

private:
    AdSize(Kind kind, int width, int height) : kind_(kind), width_(width), height_(height) {}

    Kind kind_;
    int width_;
    int height_;
};

}  // namespace engine::ads
