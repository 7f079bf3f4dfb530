/*
 * Runs the program without a window, from the command line to the exit status. RunCommandLine
 * parses the options, and RunHeadless loads a script or hands over to the monkey. Play opens a
 * Launch, drives it with an Executor, closes it, and then settles the status from the run, the
 * saved progress and the checks. Status 2 means the run could not be set up or its store could not
 * be checked, 3 a failed check, and 4 a failed check of the store.
 */
#include "app/runner/Session.h"

#include <iostream>
#include <memory>
#include <optional>

#include "app/runner/Checks.h"
#include "app/runner/Executor.h"
#include "app/runner/Monkey.h"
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

// `label` is set before the read, so that the error can name the source; `text` changes only on
// success. The path goes through Printable because it is echoed to the terminal.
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

// Returns true when there were errors, so LoadScript and CheckScript negate it.
bool ReportErrors(const std::vector<ScriptError>& errors, const std::string& label, std::ostream& err) {
    for (const ScriptError& e : errors) err << "pawhouse: " << label << ": " << Describe(e) << '\n';
    return !errors.empty();
}

// Declared ahead because RunHeadless and the public Play both call it before its definition.
int Play(const Options& options, Streams io, const SceneSetup& scenes, const PlayPlan& plan, const std::string& label);

}  // namespace

bool LoadScript(const Options& options, Streams io, Script& script, std::string& label) {
    std::string text;
    if (!ReadScript(options, io, text, label)) return false;
    script = ParseScript(text);
    return !ReportErrors(script.errors, label, io.err);
}

// Finds the errors that need the launch's scenes, screen size or frame rate, which ParseScript
// does not have.
bool CheckScript(const Options& options, std::ostream& err, engine::Runtime& rt, const Script& script,
                 const std::string& label) {
    ScriptContext context;
    for (int i = 0; i < rt.sceneCount(); ++i) context.scenes.push_back(rt.SceneName(i));
    context.screenWidth = options.screenWidth;
    context.screenHeight = options.screenHeight;
    context.fps = options.fps;
    return !ReportErrors(Validate(script, context), label, err);
}

int RunHeadless(const Options& options, Streams io, const SceneSetup& scenes) {
    if (!options.recordPath.empty()) {
        io.err << "pawhouse: --record needs the window, and there is none here\n";
        return 2;
    }
    if (options.monkey > 0) return RunMonkey(options, io, scenes);
    Script script;
    std::string label;
    if (!LoadScript(options, io, script, label)) return 2;
    PlayPlan plan;
    plan.script = &script;
    std::string failure;
    plan.failure = &failure;
    const int status = Play(options, io, scenes, plan, label);
    if (status == 3 || status == 4)
        io.err << "pawhouse: check failed: " << failure.substr(failure.find('\n') + 1) << '\n';
    return status;
}

int Play(const Options& options, Streams io, const SceneSetup& scenes, const PlayPlan& plan) {
    return Play(options, io, scenes, plan, "<monkey>");
}

namespace {

int Play(const Options& options, Streams io, const SceneSetup& scenes, const PlayPlan& plan, const std::string& label) {
    // A monkey run is checked even without the option. `checks` stands outside the block below
    // because the launch and the executor's stop test refer to it, and it is read after both are
    // gone.
    const bool check = options.check || plan.monkey;
    Checks checks;
    checks.prices = [] { return StorePrices(); };
    int status = 0;
    bool saved = true;
    {
        // Declared before the launch, so it is destroyed after it and can still take what the
        // launch logs on its way out.
        Transcript transcript(io.out);
        LogToTranscript logSink(transcript);
        LaunchRequest request;
        request.options = options;
        request.scenes = scenes;
        request.script = plan.script;
        request.scriptLabel = label;
        // Only a run with neither a script nor a store of its own counts as the demo.
        request.demo = options.scriptPath.empty() && options.storePath.empty() && !plan.monkey;
        if (check) request.checks = &checks;
        std::unique_ptr<Launch> launch = Launch::Open(request, io.err);
        if (!launch) return 2;
        launch->Start();
        {
            // Headless, the frames are the executor's: 1/fps s each on a simulated clock.
            Executor executor(launch->runtime(), transcript, options.fps);
            // Ends the script soon after a rule breaks, instead of playing on to its last line.
            if (check) executor.StopWhen([&checks] { return checks.failed(); });
            if (plan.script) {
                status = executor.Run(*plan.script);
            } else {
                status = PlayMonkey(launch->runtime(), executor, *plan.monkey, plan.events, plan.eventLog, transcript);
                if (checks.failed()) status = 3;
            }
        }
        // Closed while the transcript is up, so that a write the store could not save is logged.
        saved = launch->Close();
    }
    // An earlier failure keeps its own status; unsaved progress decides only a run that otherwise
    // went well.
    if (!saved && status == 0) {
        io.err << "pawhouse: some progress could not be saved (the log above says which)\n";
        return kExitUnsaved;
    }
    // The file is examined after Close, once this run has finished writing to it, and only if the
    // run succeeded.
    if (status == 0 && check && !options.storePath.empty()) {
        bool inUse = false;
        // A store in use cannot be judged, so that is status 2 and not a failed check.
        if (std::string problem = engine::ProgressStoreIntegrityProblem(options.storePath, &inUse); inUse) {
            io.err << "pawhouse: --check: \"" << options.storePath << "\" is " << problem << "; it was not checked\n";
            return 2;
        } else if (!problem.empty()) {
            checks.Fail("store", "the store file fails its integrity check: " + problem);
        }
    }
    if (checks.failed()) {
        if (plan.failure) *plan.failure = checks.rule() + "\n" + checks.failure();
        // Only 0 and 3 are replaced; another status from the run stands. A store that fails its
        // integrity check after a run with status 0 thus ends with 4.
        if (status == 0 || status == 3) status = checks.rule() == "store" ? 4 : 3;
    }
    return status;
}

}  // namespace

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
