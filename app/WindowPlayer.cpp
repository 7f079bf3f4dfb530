#include "app/WindowPlayer.h"

#include <iostream>

#ifdef PAW_HAS_WINDOW
#include <SDL.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "app/runner/Executor.h"
#include "app/runner/Launch.h"
#include "app/runner/Probe.h"
#include "app/runner/Recorder.h"
#include "app/runner/Script.h"
#include "app/runner/Session.h"
#include "app/runner/Transcript.h"
#include "engine/base/Log.h"
#include "engine/base/Screen.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/platform/SystemUrlOpener.h"
#include "engine/player/window/PlayerWindow.h"
#include "engine/sdk/SdkServices.h"
#include "engine/storage/MemoryProgressStore.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/ProgressStore.h"
#include "engine/storage/SettingsFile.h"
#include "scenes/Scenes.h"
#endif

namespace pet {

#ifdef PAW_HAS_WINDOW

namespace {

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

// Tells the player that the progress store cannot be used and asks whether to play anyway,
// keeping nothing; true to play on.
bool PlayWithoutSaving(const std::string& why) {
    const std::string text = "Your progress cannot be saved: " + why.substr(0, why.find(';')) +
                             ".\n\nIf you play on, nothing you do in this game will be kept.";
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "Quit"},
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Play without saving"},
    };
    SDL_MessageBoxData box{};
    box.flags = SDL_MESSAGEBOX_WARNING;
    box.title = "Paw House";
    box.message = text.c_str();
    box.numbuttons = 2;
    box.buttons = buttons;
    int chosen = 0;
    if (SDL_ShowMessageBox(&box, &chosen) == 0) return chosen == 1;
    // No box to ask with: nothing is played unsaved without the player's word.
    std::cerr << "pawhouse: cannot ask whether to play without saving: " << SDL_GetError() << '\n';
    return false;
}

}  // namespace

bool WindowPlayerAvailable() { return engine::DisplayAvailable(); }

int RunWindowPlayer(const runner::Options& options) {
    // A script plays in the window as headless: the runner's commands, its fixed frame step,
    // its transcript on standard output; the pointer is the script's, not the mouse.
    const bool scripted = !options.scriptPath.empty();
    runner::Streams io{std::cin, std::cout, std::cerr};
    runner::Script script;
    std::string label;
    if (scripted && !runner::LoadScript(options, io, script, label)) return 2;
    {
        // A store path that cannot be used is refused before the window opens; the player, who
        // may not see the terminal, is told in a message box as well.
        std::ostringstream refusal;
        if (!runner::CheckStorePath(options, refusal) ||
            (options.freshStore && !runner::DeleteStoreFiles(options.storePath, refusal))) {
            std::cerr << refusal.str();
            SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Paw House", refusal.str().c_str(), nullptr);
            return 2;
        }
    }

    std::ofstream recording;
    if (!options.recordPath.empty()) {
        recording.open(options.recordPath, std::ios::out | std::ios::trunc);
        if (!recording) {
            std::cerr << "pawhouse: cannot write the recording " << runner::Printable(options.recordPath) << ": "
                      << std::strerror(errno) << '\n';
            return 2;
        }
    }

    engine::PlayerLoopSettings loop;
    loop.screenshotPath = Env("PAWHOUSE_SCREENSHOT");
    if (std::string after = Env("PAWHOUSE_SCREENSHOT_AFTER"); !after.empty()) {
        char* end = nullptr;
        double seconds = std::strtod(after.c_str(), &end);
        if (end == after.c_str() || *end != '\0' || !(seconds >= 0)) {
            std::cerr << "pawhouse: PAWHOUSE_SCREENSHOT_AFTER takes seconds, not '" << after << "'\n";
            return 2;
        }
        loop.screenshotAfter = seconds;
    } else {
        loop.screenshotAfter = 3;
    }

    engine::PlayerWindowSettings windowSettings;
    windowSettings.width = options.screenWidth;
    windowSettings.height = options.screenHeight;
    std::string error;
    // Declared before the launch: the launch holds the window's input and sound, and the
    // progress file must close after every object of the launch is gone.
    std::unique_ptr<engine::PlayerWindow> window = engine::PlayerWindow::Open(windowSettings, error);
    if (!window) {
        std::cerr << "pawhouse: " << error << '\n';
        return 1;
    }
    engine::Log::Info("OpenGL " + window->glVersion());
    // A script bringing its own starting progress leaves the player's alone, as headless.
    const bool ownStart = scripted && runner::HasLaunchValues(script) && options.storePath.empty();
    std::unique_ptr<engine::ProgressStore> store;
    if (ownStart) {
        store = std::make_unique<engine::MemoryProgressStore>();
    } else {
        engine::OpenedStore opened = engine::OpenStoreForLaunch(options.storePath);
        if (opened.outcome != engine::StoreOutcome::OnFile) {
            // A script is refused as headless; the player is asked whether to play on unsaved.
            const std::string refusal = runner::StoreRefusal(options.storePath, opened);
            if (scripted || !PlayWithoutSaving(refusal)) {
                std::cerr << "pawhouse: --store: " << refusal << '\n';
                return 2;
            }
            window->SetProgressUnsaved(true);
        }
        store = std::move(opened.store);
    }
    runner::PrefsRoute route(store.get());
    engine::SystemUrlOpener browser;

    engine::RuntimeSettings settings;
    settings.seed = options.seed;
    engine::Runtime rt(settings);
    engine::Application::SetUrlOpener(&browser);
    runner::PrepareLaunch(rt, options);
    runner::OpenSettings(rt, options.storePath, ownStart);
    window->Attach(rt);
    if (scripted) rt.SetInputBackend(&rt.scriptedInput());
    // A recording stands between the game and whichever pointer plays it.
    runner::Recorder recorder(scripted ? static_cast<engine::InputBackend&>(rt.scriptedInput()) : window->input(),
                              recording);
    const bool recordingOn = !options.recordPath.empty();
    if (recordingOn) {
        rt.SetInputBackend(&recorder);
        // A replay has no form to answer: the consent form answers itself, as headless.
        rt.Get<engine::ConsentSdkService>().consent.settings().answersByItself = true;
        window->Record({[&](double dt) { recorder.FrameStarts(dt); },
                        [&](bool background) { recorder.ApplicationEvent(background); },
                        [&] { recorder.AdClosed(); }});
    }
    RegisterScenes(rt);
    if (rt.sceneCount() == 0) {
        std::cerr << "pawhouse: there are no scenes to play\n";
        return 2;
    }
    const int first = runner::FindStartScene(rt, options, std::cerr);
    if (first < 0) return 2;
    auto beginRecording = [&] {
        if (!recordingOn) return;
        recorder.Begin(options, engine::Screen::width(), engine::Screen::height(), engine::Prefs::store()->Values(),
                       rt.Get<engine::SettingsFile>().values());
    };
    // The session's final state closes the recording, so that replaying it checks itself.
    auto endRecording = [&](int status) {
        if (!recordingOn) return status;
        recorder.End(runner::StateDigest(rt));
        if (!recording) {
            std::cerr << "pawhouse: the recording " << runner::Printable(options.recordPath) << " could not be written\n";
            return status == 0 ? 1 : status;
        }
        std::cerr << "pawhouse: recorded " << recorder.frames() << " frames to " << runner::Printable(options.recordPath)
                  << '\n';
        return status;
    };
    if (!scripted) {
        beginRecording();
        runner::LoadStartScene(rt, first);
        return endRecording(window->Run(rt, loop));
    }
    if (!runner::CheckScript(options, io, rt, script, label)) return 2;
    runner::Transcript transcript(std::cout);
    runner::LogToTranscript logSink(transcript);
    // As headless, so that a script sees the same frames: the consent form answers itself.
    rt.Get<engine::ConsentSdkService>().consent.settings().answersByItself = true;
    runner::ApplyLaunchValues(rt, script);
    beginRecording();
    runner::ExecutorHooks hooks;
    hooks.frame = [&](double dt) {
        if (!window->Step(rt, dt)) engine::Application::Quit();  // the window was closed
    };
    if (recordingOn) hooks.command = [&](const runner::Command& c) { recorder.ScriptCommand(c); };
    hooks.screenshot = [&](const std::string& path, std::string& error) { return window->Screenshot(rt, path, error); };
    runner::LoadStartScene(rt, first);
    runner::Executor executor(rt, transcript, options.fps, std::move(hooks));
    return endRecording(executor.Run(script));
}

#else

bool WindowPlayerAvailable() { return false; }

int RunWindowPlayer(const runner::Options&) {
    std::cerr << "pawhouse: this build has no windowed player (configured with PAW_WINDOW=OFF)\n";
    return 2;
}

#endif

}  // namespace pet
