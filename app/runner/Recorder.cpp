/*
 * Turns a running session into script lines, written as things happen. After Begin, a frame goes
 * through FrameStarts, which stores its length, and then Sample, which writes pointer changes and
 * closes the frame with its `step`. Events and commands must arrive before that Sample, or their
 * lines land in the next frame. `last_` and `paused_` hold what the lines so far have established,
 * so only changes are written.
 */
#include "app/runner/Recorder.h"

#include <charconv>

#include "app/runner/AdsWatch.h"
#include "app/runner/NumberText.h"
#include "engine/base/Screen.h"
#include "engine/platform/Application.h"

namespace pet::runner {

namespace {

// Compares exactly and by index, so the slightest move or a changed finger order counts as a
// change.
bool SameFingers(const std::vector<engine::PointerSample::Finger>& a, const std::vector<engine::PointerSample::Finger>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].id != b[i].id || a[i].position.x != b[i].position.x || a[i].position.y != b[i].position.y) return false;
    return true;
}

// Engine pixels (bottom-left) to script pixels (top-left); exact in double, so the runner's
// conversion back gives the same float.
std::string Point(engine::Vector2 p) {
    // With a screen height of 720, y 180.5 is written as 539.5.
    const double y = static_cast<double>(engine::Screen::height()) - static_cast<double>(p.y);
    return ExactNumber(p.x) + " " + ExactNumber(y);
}

}  // namespace

std::string ExactNumber(double v) {
    std::string text = ShortestFixedText(v);
    return text.empty() ? std::string("0") : text;
}

void Recorder::Begin(const Options& o, int width, int height, const std::vector<std::pair<std::string, int>>& progress,
                     const std::map<std::string, bool, std::less<>>& settings) {
    std::string launch = "--screen " + std::to_string(width) + "x" + std::to_string(height) + " --seed " +
                         std::to_string(o.seed) + " --ads " + std::string(AdModeName(o.ads));
    if (!o.startScene.empty()) launch += " --start-scene " + o.startScene;
    out_ << "# A recorded session of the window; replay it with\n"
         << "#   pawhouse --headless " << launch << " --script THIS_FILE\n"
         << "#! args " << launch << "\n";
    for (const auto& [key, value] : progress) out_ << "store " << key << ' ' << value << '\n';
    for (const auto& [key, on] : settings) out_ << "setting " << key << ' ' << (on ? 1 : 0) << '\n';
    // Starts from the present state, so only a later change writes a line.
    paused_ = engine::Application::isPaused();
}

// The window, script commands and TrackApplication all report here; the comparison lets one trip
// reported twice give one line.
void Recorder::ApplicationEvent(bool background) {
    if (background == paused_) return;
    out_ << (background ? "background\n" : "foreground\n");
    paused_ = background;
}

void Recorder::AdClosed() { out_ << "ad-close\n"; }

void Recorder::ScriptCommand(const Command& c) {
    // Away and Back go through ApplicationEvent rather than copying their source, so `paused_`
    // stays in step and TrackApplication does not write the trip again.
    switch (Row(c.verb).repeat) {
        case Repeat::Away:
        case Repeat::Back:
            ApplicationEvent(Row(c.verb).repeat == Repeat::Away);
            return;
        case Repeat::Line:
            out_ << c.source << '\n';
            return;
        case Repeat::No:
            return;
    }
}

void Recorder::TrackApplication() {
    // A trip the window did not announce (a script's `background`) is written all the same.
    ApplicationEvent(engine::Application::isPaused());
}

void Recorder::Sample(engine::PointerSample& out) {
    TrackApplication();
    inner_.Sample(out);
    if (out.mouseHeld != last_.mouseHeld || out.mousePosition.x != last_.mousePosition.x ||
        out.mousePosition.y != last_.mousePosition.y)
        out_ << "mouse " << Point(out.mousePosition) << ' ' << (out.mouseHeld ? 1 : 0) << '\n';
    // The line lists all the fingers now down, so a bare `fingers` means the last one lifted.
    if (!SameFingers(out.fingers, last_.fingers)) {
        out_ << "fingers";
        for (const auto& f : out.fingers) out_ << ' ' << f.id << ' ' << Point(f.position);
        out_ << '\n';
    }
    last_ = out;
    // Written last and even when nothing changed, since the lines above it must take effect before
    // the replay runs this frame.
    out_ << "step " << ExactNumber(dt_) << '\n';
    ++frames_;
}

void Recorder::End(const std::string& digest) {
    // Catches a trip made after the last frame, ahead of the digest.
    TrackApplication();
    out_ << "expect digest " << digest << '\n';
    out_.flush();
}

}  // namespace pet::runner
