#include "app/runner/Launch.h"

#include "engine/base/Log.h"
#include "engine/sdk/SdkServices.h"
#include "engine/storage/Prefs.h"

namespace pet::runner {

namespace {
class SceneLoadLog final : public engine::Subsystem {
public:
    void SceneLoaded(int) override {
        engine::Log::Info("scene loaded: " + engine::Runtime::current().activeScene().name);
    }
};
}  // namespace

PrefsRoute::PrefsRoute(engine::ProgressStore* store) { engine::Prefs::SetStore(store); }
PrefsRoute::~PrefsRoute() { engine::Prefs::SetStore(nullptr); }

bool CheckStorePath(const Options& options, std::ostream& err) {
    if (options.storePath.empty()) return true;
    std::string problem = engine::ProgressStorePathProblem(options.storePath);
    if (problem.empty()) return true;
    err << "pawhouse: --store: " << problem << '\n';
    return false;
}

bool DeleteStoreFiles(const std::string& path, std::ostream& err) {
    std::string error;
    if (engine::DeleteProgressStoreFiles(path, &error)) return true;
    err << "pawhouse: --fresh-store: " << error << '\n';
    return false;
}

void PrepareLaunch(engine::Runtime& rt, const Options& options) {
    rt.Get<engine::AdsService>().network.settings().fill = options.ads;
    rt.Get<SceneLoadLog>();
}

}  // namespace pet::runner
