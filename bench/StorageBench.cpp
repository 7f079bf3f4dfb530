// Progress store costs, each against a baseline measured in the same run:
// - whole frames of the "Pet" scene with the progress file on the temp folder's disk: frames
//   in which the game writes (an item picked up and fed to the cat) against frames in which it
//   does not, alternating, p50 and p99 over 10,000 of each (target: p99 with writes at most
//   1.2 times p99 without);
// - what a busy frame pays for its writes through SqliteProgressStore (the writes and the
//   hand-over of the batch to the store's thread) against the same transaction run straight
//   through SQLite with the same settings on a second file, on the temp folder's disk and on a
//   memory file system (ratio well below 1: the transaction is off the frame);
// - reads through the store against a plain std::unordered_map lookup.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/base/Screen.h"
#include "engine/core/Runtime.h"
#include "engine/storage/Prefs.h"
#include "engine/platform/ProgressFrames.h"
#include "engine/storage/SqliteProgressStore.h"
#include "scenes/Scenes.h"

namespace {

using Clock = std::chrono::steady_clock;

class BenchFolder {
public:
    explicit BenchFolder(std::string parent) {
        std::string pattern = parent + "/paw-storage-bench-XXXXXX";
        if (mkdtemp(pattern.data())) root_ = pattern;
    }
    ~BenchFolder() {
        std::error_code ec;
        if (!root_.empty()) std::filesystem::remove_all(root_, ec);
    }
    bool ok() const { return !root_.empty(); }
    std::string Path(const char* name) const { return root_ + "/" + name; }

private:
    std::string root_;
};

std::string Parent(int64_t where) {
    if (where == 1) return "/dev/shm";
    const char* tmp = std::getenv("TMPDIR");
    return tmp && *tmp ? tmp : "/tmp";
}

// What the store does per write, minus the store: same open flags, pragmas and statement.
class DirectSqlite {
public:
    explicit DirectSqlite(const std::string& path) {
        sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
        sqlite3_exec(db_,
                     "PRAGMA locking_mode=EXCLUSIVE;"
                     "CREATE TABLE progress(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID;"
                     "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;",
                     nullptr, nullptr, nullptr);
        sqlite3_prepare_v3(db_,
                           "INSERT INTO progress(key, value) VALUES(?1, ?2) "
                           "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                           -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr);
        sqlite3_prepare_v3(db_, "BEGIN", -1, SQLITE_PREPARE_PERSISTENT, &begin_, nullptr);
        sqlite3_prepare_v3(db_, "COMMIT", -1, SQLITE_PREPARE_PERSISTENT, &commit_, nullptr);
    }
    ~DirectSqlite() {
        for (sqlite3_stmt* s : {upsert_, begin_, commit_}) sqlite3_finalize(s);
        sqlite3_close_v2(db_);
    }
    bool ok() const { return upsert_ && begin_ && commit_; }
    // The two keys the frame leaves changed, in one transaction.
    void Frame(int cash) {
        Step(begin_);
        Upsert("IsDraggingItem", 0);
        Upsert("TotalCash", cash);
        Step(commit_);
    }

private:
    static void Step(sqlite3_stmt* s) {
        if (sqlite3_step(s) != SQLITE_DONE) std::abort();
        sqlite3_reset(s);
    }
    void Upsert(std::string_view key, int value) {
        sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(upsert_, 2, value);
        Step(upsert_);
    }
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
};

// A frame in which an item is picked up and dropped on the cat, which pays for the meal.
void BusyFrame(engine::ProgressStore& store, int cash) {
    store.SetInt("IsDraggingItem", 1);
    store.SetInt("IsDraggingItem", 0);
    store.SetInt("TotalCash", cash);
    store.Commit();
}

void BM_FrameWritesStoreVsSqlite(benchmark::State& state) {
    BenchFolder folder(Parent(state.range(0)));
    auto store = folder.ok() ? engine::SqliteProgressStore::Open(folder.Path("store.db")).store : nullptr;
    DirectSqlite direct(folder.Path("direct.db"));
    if (!store || !direct.ok()) {
        state.SkipWithError("cannot create the benchmark files");
        return;
    }
    Clock::duration storeTime{}, directTime{};
    int cash = 50;
    for (auto _ : state) {
        ++cash;
        // Alternate who goes first so neither always runs right after the other's sync.
        bool storeFirst = cash % 2 == 0;
        auto t0 = Clock::now();
        if (storeFirst)
            BusyFrame(*store, cash);
        else
            direct.Frame(cash);
        auto t1 = Clock::now();
        if (storeFirst)
            direct.Frame(cash);
        else
            BusyFrame(*store, cash);
        auto t2 = Clock::now();
        storeTime += storeFirst ? t1 - t0 : t2 - t1;
        directTime += storeFirst ? t2 - t1 : t1 - t0;
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["store_us"] = std::chrono::duration<double, std::micro>(storeTime).count() / frames;
    state.counters["sqlite_us"] = std::chrono::duration<double, std::micro>(directTime).count() / frames;
    state.counters["ratio"] = std::chrono::duration<double>(storeTime) / std::chrono::duration<double>(directTime);
}
// memfs:0 writes to the temp folder's disk, memfs:1 to /dev/shm.
BENCHMARK(BM_FrameWritesStoreVsSqlite)->ArgName("memfs")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

double Percentile(std::vector<double> samples, double p) {
    std::sort(samples.begin(), samples.end());
    return samples[static_cast<std::size_t>(p * static_cast<double>(samples.size() - 1))];
}

void BM_PetFramesWithWritesVsWithout(benchmark::State& state) {
    BenchFolder folder(Parent(0));
    auto store = folder.ok() ? engine::SqliteProgressStore::Open(folder.Path("progress.db")).store : nullptr;
    if (!store) {
        state.SkipWithError("cannot create the benchmark file");
        return;
    }
    engine::Prefs::SetStore(store.get());
    constexpr int kFrames = 10000;
    std::vector<double> with, without;
    with.reserve(kFrames);
    without.reserve(kFrames);
    {
        engine::Runtime rt;
        engine::Screen::SetSize(1280, 720);
        rt.Get<engine::ProgressFrames>();
        pet::RegisterScenes(rt);
        rt.LoadSceneNow("Pet");
        // Past the scene's first frames (Starts, the first layout).
        for (int i = 0; i < 100; ++i) rt.Frame(1.0 / 60);
        int cash = engine::Prefs::GetInt("TotalCash");
        for (auto _ : state) {
            for (int i = 0; i < 2 * kFrames; ++i) {
                const bool writes = i % 2 == 0;
                auto t0 = Clock::now();
                if (writes) {
                    engine::Prefs::SetInt("IsDraggingItem", 1);
                    engine::Prefs::SetInt("IsDraggingItem", 0);
                    engine::Prefs::SetInt("TotalCash", ++cash);
                }
                rt.Frame(1.0 / 60);
                const double us = std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
                (writes ? with : without).push_back(us);
            }
        }
    }
    engine::Prefs::SetStore(nullptr);
    const double p99With = Percentile(with, 0.99), p99Without = Percentile(without, 0.99);
    state.counters["p50_with_us"] = Percentile(with, 0.5);
    state.counters["p50_without_us"] = Percentile(without, 0.5);
    state.counters["p99_with_us"] = p99With;
    state.counters["p99_without_us"] = p99Without;
    state.counters["p99_ratio"] = p99With / p99Without;
}
BENCHMARK(BM_PetFramesWithWritesVsWithout)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ReadsStoreVsUnorderedMap(benchmark::State& state) {
    BenchFolder folder(Parent(1));
    auto store = folder.ok() ? engine::SqliteProgressStore::Open(folder.Path("store.db")).store : nullptr;
    if (!store) {
        state.SkipWithError("cannot create the benchmark file");
        return;
    }
    const std::vector<std::string> keys = {"TotalCash", "Checker", "MissnNo", "MapMiss", "IsDraggingItem",
                                           "FridgeDoor", "Oven", "Tap", "Juicer", "Dustbin", "Null", "PoolWater",
                                           "Cloud", "Absent", "AlsoAbsent", "totalcash"};
    std::unordered_map<std::string, int> map;
    for (std::size_t i = 0; i < 13; ++i) {
        store->SetInt(keys[i], static_cast<int>(i) + 1);
        map[keys[i]] = static_cast<int>(i) + 1;
    }
    engine::Prefs::SetStore(store.get());
    const engine::ProgressStore& viaInterface = *store;
    constexpr int kRounds = 64;  // lookups per timed stretch, so the clock's own cost stays small
    Clock::duration storeTime{}, prefsTime{}, mapTime{};
    for (auto _ : state) {
        long sum = 0;
        auto t0 = Clock::now();
        for (int r = 0; r < kRounds; ++r)
            for (const std::string& key : keys) sum += viaInterface.GetInt(key);
        auto t1 = Clock::now();
        for (int r = 0; r < kRounds; ++r)
            for (const std::string& key : keys) sum += engine::Prefs::GetInt(key);
        auto t2 = Clock::now();
        for (int r = 0; r < kRounds; ++r)
            for (const std::string& key : keys) {
                auto it = map.find(key);
                sum += it == map.end() ? 0 : it->second;
            }
        auto t3 = Clock::now();
        benchmark::DoNotOptimize(sum);
        storeTime += t1 - t0;
        prefsTime += t2 - t1;
        mapTime += t3 - t2;
    }
    engine::Prefs::SetStore(nullptr);
    const double reads = static_cast<double>(state.iterations()) * kRounds * static_cast<double>(keys.size());
    auto ns = [&](Clock::duration d) { return std::chrono::duration<double, std::nano>(d).count() / reads; };
    state.counters["store_ns"] = ns(storeTime);
    state.counters["prefs_ns"] = ns(prefsTime);
    state.counters["map_ns"] = ns(mapTime);
    state.counters["ratio"] = ns(storeTime) / ns(mapTime);
    state.counters["prefs_ratio"] = ns(prefsTime) / ns(mapTime);
}
BENCHMARK(BM_ReadsStoreVsUnorderedMap);

}  // namespace
