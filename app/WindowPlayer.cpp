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
#include "engine/storage/SettingsFile.h"
#include "scenes/Scenes.h"
#endif

namespace pet {

#ifdef PAW_HAS_WINDOW

namespace {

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
    const bool recordingOn = !options.recordPath.empty();
    runner::Streams io{std::cin, std::cout, std::cerr};
    runner::Script script;
    std::string label;
    if (scripted && !runner::LoadScript(options, io, script, label)) return 2;

    runner::Options read = options;
    if (std::string error = runner::ReadEnvironment(read, [](const char* name) { return std::getenv(name); });
        !error.empty()) {
        std::cerr << "pawhouse: " << error << '\n';
        return 2;
    }
    engine::PlayerLoopSettings loop;
    loop.screenshotPath = read.screenshotPath;
    loop.screenshotAfter = read.screenshotAfter;

    std::ofstream recording;
    if (recordingOn) {
        recording.open(options.recordPath, std::ios::out | std::ios::trunc);
        if (!recording) {
            std::cerr << "pawhouse: cannot write the recording " << runner::Printable(options.recordPath) << ": "
                      << std::strerror(errno) << '\n';
            return 2;
        }
    }

    // Declared before the launch: the launch holds the window's input and sound.
    std::unique_ptr<engine::PlayerWindow> window;
    engine::SystemUrlOpener browser;
    runner::LaunchRequest request;
    request.options = options;
    request.scenes = RegisterScenes;
    request.script = scripted ? &script : nullptr;
    request.scriptLabel = label;
    // A player answers the consent form; a script or a recording (whose replay has no form to
    // answer) has it answer itself, as headless.
    request.consentAnswersItself = scripted || recordingOn;
    // A store in use by another launch, or one that cannot be used: the player is asked whether
    // to play on unsaved; a script is refused, as headless.
    bool asked = false;
    if (!scripted) {
        request.playUnsaved = [&asked](const std::string& why) {
            asked = true;
            return PlayWithoutSaving(why);
        };
    }
    std::unique_ptr<runner::Launch> launch;
    {
        // A launch that is refused (a store path that cannot be used, an unknown start scene, a
        // bad script) is refused before the window opens; the player, who may not see the
        // terminal, is told in a message box as well, unless a box asked already. A script's run
        // is someone's at a terminal, often unattended: a box would wait there for a press.
        std::ostringstream refusal;
        launch = runner::Launch::Open(request, refusal);
        if (!launch) {
            std::cerr << refusal.str();
            if (!scripted && !asked)
                SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Paw House", refusal.str().c_str(), nullptr);
            return 2;
        }
    }
    engine::Runtime& rt = launch->runtime();

    engine::PlayerWindowSettings windowSettings;
    windowSettings.width = options.screenWidth;
    windowSettings.height = options.screenHeight;
    std::string error;
    window = engine::PlayerWindow::Open(windowSettings, error);
    if (!window) {
        std::cerr << "pawhouse: " << error << '\n';
        return 1;
    }
    engine::Log::Info("OpenGL " + window->glVersion());
    // The notice stays on screen while the launch plays unsaved (the store may also stop saving
    // on its own; the window tells that too).
    window->SetProgressUnsaved(launch->unsaved());
    engine::Application::SetUrlOpener(&browser);
    window->Attach(rt);
    if (scripted) rt.SetInputBackend(&rt.scriptedInput());
    // A recording stands between the game and whichever pointer plays it.
    runner::Recorder recorder(scripted ? static_cast<engine::InputBackend&>(rt.scriptedInput()) : window->input(),
                              recording);
    if (recordingOn) {
        rt.SetInputBackend(&recorder);
        window->Record({[&](double dt) { recorder.FrameStarts(dt); },
                        [&](bool background) { recorder.ApplicationEvent(background); },
                        [&] { recorder.AdClosed(); }});
        recorder.Begin(options, engine::Screen::width(), engine::Screen::height(), launch->store().Values(),
                       rt.Get<engine::SettingsFile>().values());
    }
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
        // The player's frames: the window's own loop, real time.
        launch->Start();
        return endRecording(window->Run(rt, loop));
    }
    // The script's frames: one of 1/fps s per step, drawn and shown.
    runner::Transcript transcript(std::cout);
    runner::LogToTranscript logSink(transcript);
    runner::ExecutorHooks hooks;
    hooks.frame = [&](double dt) {
        if (!window->Step(rt, dt)) engine::Application::Quit();  // the window was closed
    };
    if (recordingOn) hooks.command = [&](const runner::Command& c) { recorder.ScriptCommand(c); };
    hooks.screenshot = [&](const std::string& path, std::string& error) { return window->Screenshot(rt, path, error); };
    launch->Start();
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
