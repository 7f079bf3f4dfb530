#include "app/runner/Session.h"

#include <iostream>
#include <memory>
#include <optional>

#include "app/runner/Executor.h"
#include "app/runner/Launch.h"
#include "app/runner/Script.h"
#include "app/runner/ScriptSource.h"
#include "app/runner/Transcript.h"
#include "app/runner/Validate.h"
#include "engine/base/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/sdk/SdkServices.h"
#include "engine/storage/MemoryProgressStore.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/ProgressStore.h"

namespace pet::runner {

namespace {

bool ReadScript(const Options& o, Streams io, std::string& text, std::string& label) {
    if (o.scriptPath.empty()) {
        label = "demo";
        text = kDemoScript;
        return true;
    }
    bool stdinScript = o.scriptPath == "-";
    label = stdinScript ? "<stdin>" : Printable(o.scriptPath);
    ScriptText read = stdinScript ? ReadScriptStream(io.in) : ReadScriptFile(o.scriptPath);
    if (!read.ok) {
        io.err << "pawhouse: cannot read script " << label << ": " << read.error << '\n';
        return false;
    }
    text = std::move(read.text);
    return true;
}

bool ReportErrors(const std::vector<ScriptError>& errors, const std::string& label, std::ostream& err) {
    for (const ScriptError& e : errors) err << "pawhouse: " << label << ": " << Describe(e) << '\n';
    return !errors.empty();
}

}  // namespace

bool LoadScript(const Options& options, Streams io, Script& script, std::string& label) {
    std::string text;
    if (!ReadScript(options, io, text, label)) return false;
    script = ParseScript(text);
    return !ReportErrors(script.errors, label, io.err);
}

bool CheckScript(const Options& options, Streams io, engine::Runtime& rt, const Script& script,
                 const std::string& label) {
    ScriptContext context;
    for (int i = 0; i < rt.sceneCount(); ++i) context.scenes.push_back(rt.SceneName(i));
    context.screenWidth = options.screenWidth;
    context.screenHeight = options.screenHeight;
    context.fps = options.fps;
    return !ReportErrors(Validate(script, context), label, io.err);
}

int RunHeadless(const Options& options, Streams io, const SceneSetup& scenes) {
    Script script;
    std::string label;
    if (!LoadScript(options, io, script, label)) return 2;

    Transcript transcript(io.out);
    LogToTranscript logSink(transcript);
    // Declared before the launch so that it closes after every object of the launch is gone.
    std::unique_ptr<engine::ProgressStore> store;
    std::optional<PrefsRoute> route;

    engine::RuntimeSettings settings;
    settings.seed = options.seed;
    engine::Runtime rt(settings);
    engine::Screen::SetSize(options.screenWidth, options.screenHeight);
    PrepareLaunch(rt, options);
    if (scenes) scenes(rt);
    if (rt.sceneCount() == 0) {
        io.err << "pawhouse: there are no scenes to play\n";
        return 2;
    }

    const int first = FindStartScene(rt, options, io.err);
    if (first < 0) return 2;
    if (!CheckScript(options, io, rt, script, label)) return 2;

    if (!CheckStorePath(options, io.err)) return 2;
    if (options.freshStore && !DeleteStoreFiles(options.storePath, io.err)) return 2;
    if (options.scriptPath.empty() && options.storePath.empty()) {
        // The demo plays a first run; it must neither depend on nor overwrite a player's progress.
        io.err << "pawhouse: the demo keeps its progress in memory (--store FILE to use a file)\n";
        store = std::make_unique<engine::MemoryProgressStore>();
    } else {
        store = engine::OpenProgressStore(options.storePath);
    }
    route.emplace(store.get());
    OpenSettings(rt, options.storePath, options.scriptPath.empty() && options.storePath.empty());

    LoadStartScene(rt, first);
    Executor executor(rt, transcript, options.fps);
    return executor.Run(script);
}

int RunCommandLine(const std::vector<std::string>& args, Streams io, const SceneSetup& scenes) {
    ParsedOptions parsed = ParseOptions(args);
    if (!parsed.error.empty()) {
        io.err << "pawhouse: " << parsed.error << "\n(pawhouse --help lists the options)\n";
        return 2;
    }
    if (parsed.options.help) {
        io.out << Usage();
        return 0;
    }
    return RunHeadless(parsed.options, io, scenes);
}

}  // namespace pet::runner
