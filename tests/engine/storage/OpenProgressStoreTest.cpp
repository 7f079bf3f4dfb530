/*
 * Checks what opening a progress store does with files it cannot take as they stand, and which
 * path it uses by default. Most tests build a file with raw SQL or bytes, open it through
 * OpenProgressStore while capturing the log, then compare the error line, the files on disk and
 * the values read. A bad file is moved aside for an empty store, a bad row is left in place and
 * reads as 0, and an unreachable or busy file gives a store in memory. Stores are closed by
 * leaving scope before their file is opened again, because an open store holds its file.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/storage/ProgressStore.h"
#include "engine/storage/SqliteProgressStore.h"
#include "tests/engine/storage/StorageTestSupport.h"

namespace engine {
namespace {

using storagetest::CountErrors;
using storagetest::FileExists;
using storagetest::ReadBytes;
using storagetest::RunSql;
using storagetest::SameBytes;
using storagetest::TempFolder;
using storagetest::WriteBytes;

// Marks a file as one of ours ("PawH"), as the store does when it creates one.
const std::string kOurHeader = "PRAGMA application_id=" + std::to_string(0x50617748) + "; PRAGMA user_version=1;";

// Fills a new store with Key0 = 1, Key1 = 2 and so on, so 3 keys end at Key2 = 3. The store that
// creates the table is a temporary, gone by the end of its statement, so the SQL runs on a file
// nobody holds. A failed assertion returns from this function alone; the caller carries on.
void MakeStore(const std::string& path, int keys) {
    ASSERT_TRUE(SqliteProgressStore::Open(path).store);
    // One transaction rather than a synced write per key.
    RunSql(path, "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < " +
                     std::to_string(keys) + ") INSERT INTO progress SELECT 'Key' || i, i + 1 FROM n;");
}

// A store file with one row changed behind the store's back.
std::function<void(const std::string&)> StoreWithRow(const std::string& sql) {
    // Captures the SQL by value, since the function runs long after the argument string is gone.
    return [sql](const std::string& path) {
        MakeStore(path, 3);
        RunSql(path, sql);
    };
}

struct BadFile {
    const char* name;
    std::function<void(const std::string&)> make;
    const char* problem;  // part of the error line that says what is wrong
};

// Each entry gets the path of a file that does not exist yet and must leave a file there that the
// store refuses.
const BadFile kBadFiles[] = {
    {"garbage", [](const std::string& p) { WriteBytes(p, std::string(3000, '\x5a') + "not a database"); },
     "not a database"},
    {"another program's database", [](const std::string& p) { RunSql(p, "CREATE TABLE prefs(k, v); INSERT INTO prefs VALUES('a', 1);"); },
     "not a progress store"},
    {"our id but no table",
     [](const std::string& p) {
         // With the right id and version the file passes as ours, so it is the tables that get it
         // refused.
         RunSql(p, kOurHeader + "CREATE TABLE other(x);");
     },
     "unexpected schema"},
    {"newer format", StoreWithRow("PRAGMA user_version=2;"), "unknown format version 2"},
    // Made by hand to look like ours: each would take the game's writes and give back others.
    {"a trigger that zeroes every write",
     StoreWithRow("CREATE TRIGGER zero AFTER UPDATE ON progress BEGIN UPDATE progress SET value = 0 WHERE key = NEW.key; END;"),
     "unexpected schema: trigger \"zero\" beside the table \"progress\""},
    {"a view on the table", StoreWithRow("CREATE VIEW rich AS SELECT key FROM progress WHERE value > 100;"),
     "unexpected schema: view \"rich\""},
    {"values declared REAL",
     [](const std::string& p) {
         // A REAL column turns a written 50 into 50.0, so the row would no longer hold an integer.
         RunSql(p, kOurHeader + "CREATE TABLE progress(key TEXT PRIMARY KEY NOT NULL, value REAL NOT NULL) WITHOUT ROWID;");
     },
     "unexpected schema: no table \"progress\" as the store makes it"},
    {"values declared TEXT",
     [](const std::string& p) {
         // A TEXT column would likewise store 50 as the text '50'.
         RunSql(p, kOurHeader + "CREATE TABLE progress(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) WITHOUT ROWID;");
     },
     "unexpected schema: no table \"progress\" as the store makes it"},
    {"a key that is not the primary key",
     [](const std::string& p) { RunSql(p, kOurHeader + "CREATE TABLE progress(key TEXT NOT NULL, value INTEGER NOT NULL);"); },
     "unexpected schema"},
    {"schema format bytes changed",
     [](const std::string& p) {
         MakeStore(p, 3);
         std::string bytes = ReadBytes(p);
         // SQLite keeps the schema format as a big-endian number at byte 44. The explicit length
         // is needed because the string begins with zero bytes, which would otherwise end it at
         // once.
         bytes.replace(44, 4, std::string("\0\0\0\x09", 4));
         WriteBytes(p, bytes);
     },
     "its header gives schema format 9"},
    {"damaged page",
     [](const std::string& p) {
         MakeStore(p, 400);  // several pages of keys
         std::string bytes = ReadBytes(p);
         // The loop below overwrites the third 4096-byte page, so the file must reach at least
         // that far.
         ASSERT_GE(bytes.size(), 3u * 4096);
         // Page one, with the header and schema, stays whole, so the file still opens as a store
         // and the damage shows up only when its pages are checked. Starting 8 bytes in also
         // spares the start of the page's own header; 584 bytes change, from offset 8200 up.
         for (std::size_t i = 2 * 4096 + 8; i < 3 * 4096; i += 7) bytes[i] = '\x7f';
         WriteBytes(p, bytes);
     },
     "failed the integrity check"},
    {"truncated", [](const std::string& p) {
         MakeStore(p, 400);
         std::string bytes = ReadBytes(p);
         // The half that remains still begins with a valid header, so the file looks like a store
         // whose later pages are missing.
         WriteBytes(p, bytes.substr(0, bytes.size() / 2));
     },
     ""},
};

// Every row as SQL literals, one per line, but the key that the tests write.
std::string RowsBesides(const std::string& path, const char* written) {
    sqlite3* db = nullptr;
    std::string rows;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        // quote() keeps the storage type visible: text is quoted, a blob appears as X'..' and a
        // real keeps its decimal point. A row whose type was silently converted would therefore
        // compare as different. The ordering makes two readings comparable as plain strings.
        sqlite3_prepare_v2(db, "SELECT quote(key) || ' ' || quote(value) FROM progress WHERE key IS NOT ?1 ORDER BY 1",
                           -1, &stmt, nullptr);
        // SQLITE_STATIC means SQLite does not copy the text, so it must stay alive until the
        // statement is finalized.
        sqlite3_bind_text(stmt, 1, written, -1, SQLITE_STATIC);
        while (sqlite3_step(stmt) == SQLITE_ROW) rows += reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)) + std::string("\n");
        sqlite3_finalize(stmt);
    }
    // Needed after a failed open too, since SQLite can hand back a handle that still has to be
    // released.
    sqlite3_close(db);
    return rows;
}

class OpenProgressStoreTest : public ::testing::Test {
protected:
    TempFolder folder_;
    // Must be declared after folder_, which its initializer uses.
    std::string path_ = folder_.Path("progress.db");
};

TEST_F(OpenProgressStoreTest, ABadFileIsKeptAsideAndAnEmptyStoreStartsInItsPlace) {
    for (const BadFile& bad : kBadFiles) {
        SCOPED_TRACE(bad.name);
        TempFolder folder;
        const std::string path = folder.Path("progress.db");
        bad.make(path);
        // Taken before the open, so the kept copy can be compared with the file exactly as it was
        // made.
        const std::string bytes = ReadBytes(path);
        {
            LogCapture log;
            auto store = OpenProgressStore(path);
            // The closing quote pins the end of the name, so a number such as 10 cannot pass for
            // 1.
            EXPECT_EQ(CountErrors(log, {path, bad.problem, path + ".corrupt-1\"", "started an empty store"}), 1)
                << ::testing::PrintToString(log.Texts());
            EXPECT_EQ(log.lines().size(), 1u);
            EXPECT_TRUE(SameBytes(ReadBytes(path + ".corrupt-1"), bytes));
            // Files built by MakeStore held Key1 = 2; reading 0 shows that nothing was carried
            // into the new store.
            EXPECT_EQ(store->GetInt("Key1"), 0);
            // There is no Commit here: the value has to reach the file when the store is destroyed
            // at the end of the block.
            store->SetInt("TotalCash", 50);
        }
        LogCapture log;
        // Opened directly, without the fallback, so a replacement file that is itself faulty fails
        // here instead of being moved aside in turn.
        auto reopened = SqliteProgressStore::Open(path);
        ASSERT_TRUE(reopened.store) << reopened.problem;
        EXPECT_EQ(reopened.store->GetInt("TotalCash"), 50);
        EXPECT_TRUE(log.lines().empty());
    }
}

// Rows the game could not have written (the store holds Key0 = 1, Key1 = 2, Key2 = 3).
TEST_F(OpenProgressStoreTest, ABadRowReadsAsAbsentStaysInTheFileAndTheGoodRowsAreKept) {
    struct Case {
        const char* name;
        const char* sql;
        const char* badKey;  // reads 0; null when the bad row has no text key
        const char* problem;
    };
    // The two integers lie one step outside the int32 limits, 2147483647 and -2147483648. SQLite
    // keeps 1.5 and 'lots' as they are in an INTEGER column because neither converts to an
    // integer. A blob never equals a text key, so the last case adds a fourth row and all three
    // text keys keep their values.
    const Case cases[] = {
        {"value above int32", "UPDATE progress SET value=2147483648 WHERE key='Key1';", "Key1",
         "\"Key1\" holds 2147483648, outside the 32-bit range"},
        {"value below int32", "UPDATE progress SET value=-2147483649 WHERE key='Key1';", "Key1", "\"Key1\" holds -2147483649"},
        {"real value", "UPDATE progress SET value=1.5 WHERE key='Key2';", "Key2", "\"Key2\" holds a real value"},
        {"text value", "UPDATE progress SET value='lots' WHERE key='Key0';", "Key0", "\"Key0\" holds a text value"},
        {"blob key", "INSERT INTO progress VALUES(X'4B657931', 9);", nullptr, "a key stored as blob (x'4B657931')"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::string path = folder.Path("progress.db");
        StoreWithRow(c.sql)(path);
        // TotalCash is left out because the test writes it below; all other rows, the bad one
        // included, must come through unchanged.
        const std::string before = RowsBesides(path, "TotalCash");
        {
            LogCapture log;
            auto store = OpenProgressStore(path);
            EXPECT_EQ(CountErrors(log, {path, c.problem, "reads as 0"}), 1) << ::testing::PrintToString(log.Texts());
            EXPECT_EQ(log.lines().size(), 1u);
            for (int k = 0; k < 3; ++k) {
                const std::string key = "Key" + std::to_string(k);
                // The null test comes first because a string must not be compared with a null
                // pointer. With Key2 bad, the expected values are 1, 2 and 0.
                EXPECT_EQ(store->GetInt(key), c.badKey && key == c.badKey ? 0 : k + 1) << key;
            }
            store->SetInt("TotalCash", 50);
            // A bad row must not stop the good ones from being saved.
            EXPECT_TRUE(store->Commit());
        }
        EXPECT_FALSE(FileExists(path + ".corrupt-1"));
        EXPECT_EQ(RowsBesides(path, "TotalCash"), before);
        EXPECT_EQ(SqliteProgressStore::Open(path).store->GetInt("TotalCash"), 50);
    }
}

// Version 2 gets the file refused, which forces the move. The log has to move under the matching
// name, because SQLite finds it by adding "-wal" to the name of the main file.
TEST_F(OpenProgressStoreTest, AWriteAheadLogMovesWithItsFileUntouched) {
    // All of this file's content is still in its log: keeping the main file alone would lose it.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
    const std::string sql = "PRAGMA journal_mode=WAL; PRAGMA application_id=" + std::to_string(0x50617748) +
                            "; PRAGMA user_version=2;"
                            "CREATE TABLE progress(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID;"
                            "INSERT INTO progress VALUES('TotalCash', 5000);";
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    // Normally the last connection to close copies the log into the main file and deletes it; this
    // setting leaves the log on disk.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_close(db);
    const std::string main = ReadBytes(path_), wal = ReadBytes(path_ + "-wal"), shm = ReadBytes(path_ + "-shm");
    ASSERT_FALSE(wal.empty());

    LogCapture log;
    auto store = OpenProgressStore(path_);
    EXPECT_EQ(CountErrors(log, {"unknown format version 2", ".corrupt-1\""}), 1) << ::testing::PrintToString(log.Texts());
    const std::string aside = path_ + ".corrupt-1";
    EXPECT_TRUE(SameBytes(ReadBytes(aside), main));
    EXPECT_TRUE(SameBytes(ReadBytes(aside + "-wal"), wal));
    EXPECT_TRUE(SameBytes(ReadBytes(aside + "-shm"), shm));
    // Reading 5000 here would mean the old log had been picked up by the new file.
    EXPECT_EQ(store->GetInt("TotalCash"), 0);
    store.reset();

    // Comes after the byte comparisons, since opening the moved file lets SQLite recover the log
    // and change what is on disk. Reading 5000 proves that the file and its log still belong
    // together.
    ASSERT_EQ(sqlite3_open(aside.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT value FROM progress WHERE key='TotalCash'", -1, &stmt, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int64(stmt, 0), 5000);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

// Number 1 is taken by a file and number 2 by a log alone, so the bad file must go to 3. Under
// number 2 it would be paired with a log that is not its own.
TEST_F(OpenProgressStoreTest, KeptFilesNeverReplaceEarlierOnes) {
    WriteBytes(path_ + ".corrupt-1", "first");
    WriteBytes(path_ + ".corrupt-2-wal", "a log of the second");
    WriteBytes(path_, "third bad file, not a database, long enough to be read as one: " + std::string(600, '#'));
    const std::string third = ReadBytes(path_);

    LogCapture log;
    auto store = OpenProgressStore(path_);
    EXPECT_EQ(CountErrors(log, {path_ + ".corrupt-3\""}), 1) << ::testing::PrintToString(log.Texts());
    EXPECT_EQ(ReadBytes(path_ + ".corrupt-1"), "first");
    EXPECT_EQ(ReadBytes(path_ + ".corrupt-2-wal"), "a log of the second");
    EXPECT_FALSE(FileExists(path_ + ".corrupt-2"));
    EXPECT_TRUE(SameBytes(ReadBytes(path_ + ".corrupt-3"), third));
}

TEST_F(OpenProgressStoreTest, WithNoUsableFileTheStoreLivesInMemoryAndNothingIsMoved) {
    struct Case {
        const char* name;
        // A case that needs a store kept open during the check puts it in holder; the others leave
        // it null.
        std::function<std::string(const TempFolder&, std::unique_ptr<ProgressStore>* holder)> setUp;  // returns path
        const char* problem;
    };
    const Case cases[] = {
        {"folder cannot be created",
         [](const TempFolder& f, auto*) {
             // A folder cannot be made beneath a regular file, so creating the path fails.
             WriteBytes(f.Path("file"), "a file where a folder should be");
             return f.Path("file/pawhouse/progress.db");
         },
         "cannot create the folder"},
        {"in use by another store",
         [](const TempFolder& f, auto* holder) {
             *holder = OpenProgressStore(f.Path("progress.db"));
             (*holder)->SetInt("TotalCash", 50);
             return f.Path("progress.db");
         },
         "in use"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        // Declared after the folder, so it is destroyed, and its file closed, before the folder
        // goes.
        std::unique_ptr<ProgressStore> holder;
        const std::string path = c.setUp(folder, &holder);
        // Starts after setUp, so lines logged while preparing the case are not counted.
        LogCapture log;
        auto store = OpenProgressStore(path);
        EXPECT_EQ(CountErrors(log, {path, c.problem, "will not be saved"}), 1) << ::testing::PrintToString(log.Texts());
        // A file in use is not a bad one; moving it would take it away from the store that holds
        // it.
        EXPECT_FALSE(FileExists(path + ".corrupt-1"));
        EXPECT_EQ(store->GetInt("TotalCash"), 0);
        store->SetInt("TotalCash", 7);
        EXPECT_EQ(store->GetInt("TotalCash"), 7);
        if (holder) {
            // The holder must still be able to save after the second open. Once it is closed the
            // file gives 60, neither the earlier 50 nor the 7 written to the store in memory.
            holder->SetInt("TotalCash", 60);
            holder.reset();
            EXPECT_EQ(OpenProgressStore(path)->GetInt("TotalCash"), 60);
        }
    }
}

// Saves both variables before each test and puts them back afterwards, since the environment is
// shared by the whole process and would leak into later tests.
class ProgressStorePathTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"XDG_DATA_HOME", "HOME"})
            if (const char* value = std::getenv(name)) saved_.emplace_back(name, value);
            else saved_.emplace_back(name, std::nullopt);
    }
    void TearDown() override {
        for (auto& [name, value] : saved_) Set(name, value);
    }
    // Keeps unset apart from set but empty: nullopt removes the variable, while an empty string is
    // stored as its value.
    static void Set(const std::string& name, const std::optional<std::string>& value) {
        if (value)
            setenv(name.c_str(), value->c_str(), 1);
        else
            unsetenv(name.c_str());
    }

    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(ProgressStorePathTest, DefaultPathFollowsTheDataHome) {
    struct Case {
        std::optional<std::string> xdg, home;
        std::string expected;
    };
    // XDG_DATA_HOME counts only when it is an absolute path; unset, empty or relative, it gives
    // way to .local/share under HOME. With neither variable set the path is empty.
    const Case cases[] = {
        {"/data", "/home/cat", "/data/pawhouse/progress.db"},
        {std::nullopt, "/home/cat", "/home/cat/.local/share/pawhouse/progress.db"},
        {"", "/home/cat", "/home/cat/.local/share/pawhouse/progress.db"},
        {"relative/data", "/home/cat", "/home/cat/.local/share/pawhouse/progress.db"},
        {"/data", std::nullopt, "/data/pawhouse/progress.db"},
        {std::nullopt, std::nullopt, ""},
    };
    // Both variables are set or removed for each case, so nothing remains from the one before.
    for (const Case& c : cases) {
        Set("XDG_DATA_HOME", c.xdg);
        Set("HOME", c.home);
        EXPECT_EQ(DefaultProgressStorePath(), c.expected) << "XDG_DATA_HOME=" << c.xdg.value_or("(unset)")
                                                          << " HOME=" << c.home.value_or("(unset)");
    }
}

TEST_F(ProgressStorePathTest, AnEmptyPathOpensTheDefaultFileCreatingItsFolders) {
    TempFolder folder;
    Set("XDG_DATA_HOME", folder.Path("not/yet/there"));
    LogCapture log;
    // The temporary store is destroyed at the end of this statement, which must save the value and
    // free the file for the second open below.
    OpenProgressStore("")->SetInt("Cloud", 1);
    EXPECT_TRUE(FileExists(folder.Path("not/yet/there/pawhouse/progress.db")));
    EXPECT_EQ(OpenProgressStore("")->GetInt("Cloud"), 1);

    // With no data home and no home there is no default path, so the store falls back to memory
    // and still has to take writes and return them.
    Set("XDG_DATA_HOME", std::nullopt);
    Set("HOME", std::nullopt);
    auto store = OpenProgressStore("");
    EXPECT_EQ(CountErrors(log, {"no home folder", "will not be saved"}), 1) << ::testing::PrintToString(log.Texts());
    store->SetInt("Cloud", 1);
    EXPECT_EQ(store->GetInt("Cloud"), 1);
}

}  // namespace
}  // namespace engine
