#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/storage/MemoryProgressStore.h"
#include "engine/storage/SqliteProgressStore.h"
#include "tests/engine/storage/StorageTestSupport.h"

namespace engine {
namespace {

using storagetest::TempFolder;

// Every backend must give back what was last written, and the file backend must still do so
// after a reopen. Each test writes in one phase and reads in the next; "reopened" closes the
// store between the two.
enum class Backend { Memory, File, FileReopened };

class ProgressStoreContract : public ::testing::TestWithParam<Backend> {
protected:
    void Run(const std::function<void(ProgressStore&)>& write, const std::function<void(const ProgressStore&)>& read) {
        LogCapture log;
        if (GetParam() == Backend::Memory) {
            MemoryProgressStore store;
            write(store);
            read(store);
        } else {
            const std::string path = folder_.Path("progress.db");
            auto opened = SqliteProgressStore::Open(path);
            ASSERT_TRUE(opened.store) << opened.problem;
            write(*opened.store);
            if (GetParam() == Backend::FileReopened) {
                opened.store.reset();
                opened = SqliteProgressStore::Open(path);
                ASSERT_TRUE(opened.store) << opened.problem;
            }
            read(*opened.store);
        }
        EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
    }

    TempFolder folder_;
};

TEST_P(ProgressStoreContract, AbsentKeysReadZero) {
    Run([](ProgressStore& s) { s.SetInt("TotalCash", 50); },
        [](const ProgressStore& s) {
            EXPECT_EQ(s.GetInt("Checker"), 0);
            EXPECT_EQ(s.GetInt(""), 0);
            EXPECT_EQ(s.GetInt("TotalCash"), 50);
        });
}

TEST_P(ProgressStoreContract, LastWriteWinsAcrossTheWholeRange) {
    // {key, values written in order}; the last one must be read back.
    const std::vector<std::pair<std::string, std::vector<int>>> cases = {
        {"Max", {INT_MAX}},
        {"Min", {INT_MIN}},
        {"MinusOne", {-1}},
        {"BackToZero", {1, 0}},  // 0 over a stored value must reach the disk too
        {"ZeroOnAbsent", {0}},
        {"Repeated", {7, 7, 7}},
        {"Flipped", {1, 0, 1, 0, 1}},
        {"Swings", {INT_MIN, INT_MAX, 50}},
    };
    Run(
        [&](ProgressStore& s) {
            for (auto& [key, values] : cases)
                for (int v : values) s.SetInt(key, v);
        },
        [&](const ProgressStore& s) {
            for (auto& [key, values] : cases) EXPECT_EQ(s.GetInt(key), values.back()) << key;
        });
}

TEST_P(ProgressStoreContract, KeysMatchExactly) {
    const std::string buffer = "TotalCashTotalCash";
    const std::vector<std::pair<std::string_view, int>> keys = {
        {"TotalCash", 1},   {"totalcash", 2}, {"TOTALCASH", 3}, {"TotalCash ", 4},
        {" TotalCash", 5},  {"Total", 6},     {"", 7},          {"Caf\xc3\xa9", 8},
        {"Cafe\xcc\x81", 9},  // same text in another Unicode form is another key
        {"quote'\"; DROP TABLE progress; --", 10},
    };
    const std::string longKey(2000, 'k');
    Run(
        [&](ProgressStore& s) {
            for (auto& [key, v] : keys) s.SetInt(key, v);
            s.SetInt(longKey, 11);
            // A view that is not followed by a terminator in memory: "Total" out of the buffer.
            s.SetInt(std::string_view(buffer).substr(9, 5), 12);
        },
        [&](const ProgressStore& s) {
            for (auto& [key, v] : keys) {
                if (key != "Total") {
                    EXPECT_EQ(s.GetInt(key), v) << "key [" << key << "]";
                }
            }
            EXPECT_EQ(s.GetInt("Total"), 12);
            EXPECT_EQ(s.GetInt(std::string_view(buffer).substr(0, 9)), 1);
            EXPECT_EQ(s.GetInt(longKey), 11);
            EXPECT_EQ(s.GetInt(std::string(1999, 'k')), 0);
        });
}

TEST_P(ProgressStoreContract, ManyKeysStayApart) {
    // Far more keys than the game has, so lookups cannot get by on a short list.
    constexpr int kCount = 40;
    auto key = [](int i) { return "Item" + std::to_string(i); };
    Run(
        [&](ProgressStore& s) {
            for (int i = 0; i < kCount; ++i) s.SetInt(key(i), i * 7 - 1000);
            for (int i = 0; i < kCount; i += 3) s.SetInt(key(i), -i);
        },
        [&](const ProgressStore& s) {
            for (int i = 0; i < kCount; ++i) EXPECT_EQ(s.GetInt(key(i)), i % 3 == 0 ? -i : i * 7 - 1000) << key(i);
            EXPECT_EQ(s.GetInt(key(kCount)), 0);
            EXPECT_EQ(s.GetInt("item1"), 0);
        });
}

INSTANTIATE_TEST_SUITE_P(Backends, ProgressStoreContract,
                         ::testing::Values(Backend::Memory, Backend::File, Backend::FileReopened),
                         [](const auto& info) {
                             switch (info.param) {
                                 case Backend::Memory: return "Memory";
                                 case Backend::File: return "File";
                                 default: return "FileReopened";
                             }
                         });

}  // namespace
}  // namespace engine
