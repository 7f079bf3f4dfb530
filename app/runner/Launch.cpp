#include "app/runner/Launch.h"

#include <filesystem>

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

bool DeleteStoreFiles(const std::string& path, std::ostream& err) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        err << "pawhouse: --fresh-store: " << path << " is a folder, not a store file\n";
        return false;
    }
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        std::filesystem::remove(path + suffix, ec);
        if (ec) {
            err << "pawhouse: --fresh-store: cannot delete " << path << suffix << ": " << ec.message() << '\n';
            return false;
        }
    }
    return true;
}

void PrepareLaunch(engine::Runtime& rt, const Options& options) {
    rt.Get<engine::AdsService>().network.settings().fill = options.ads;
    rt.Get<SceneLoadLog>();
}

}  // namespace pet::runner
