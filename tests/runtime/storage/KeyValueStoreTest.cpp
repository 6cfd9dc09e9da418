#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <fstream>
#include <functional>
#include <random>
#include <regex>
#include <sstream>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

#include "runtime/core/Log.h"
#include "runtime/storage/KeyValueStore.h"
#include "runtime/storage/PlayerPrefs.h"

namespace {

namespace fs = std::filesystem;

void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::string Garbage(size_t size, unsigned seed) {
    std::mt19937 generator(seed);
    std::string bytes(size, '\0');
    for (char& byte : bytes) byte = static_cast<char>(generator() & 0xff);
    return bytes;
}

void MakeDatabase(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// Backups of the store file, without their -wal/-shm/-journal siblings, oldest name first.
std::vector<fs::path> Backups(const fs::path& file) {
    std::vector<fs::path> backups;
    const std::string prefix = file.filename().string() + ".broken-";
    for (const auto& entry : fs::directory_iterator(file.parent_path())) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) == 0 && name.find("-wal") == std::string::npos &&
            name.find("-shm") == std::string::npos && name.find("-journal") == std::string::npos) {
            backups.push_back(entry.path());
        }
    }
    std::sort(backups.begin(), backups.end());
    return backups;
}

class KeyValueStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "sb-kvstore-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        _dir = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(_dir, ignored);
    }
    fs::path File() const { return _dir / "prefs.sqlite3"; }

    fs::path _dir;
};

TEST_F(KeyValueStoreTest, SetGetOverwriteDeleteAndHas) {
    rt::Log::Capture log;
    rt::KeyValueStore store;
    ASSERT_TRUE(store.Open(_dir / "nested" / "folders" / "prefs.sqlite3"));

    EXPECT_FALSE(store.Has("best"));
    EXPECT_EQ(store.Get("best"), std::nullopt);
    EXPECT_EQ(store.GetString("best", "none"), "none");

    store.Set("best", "120");
    EXPECT_TRUE(store.Has("best"));
    EXPECT_EQ(store.Get("best"), "120");
    store.Set("best", "95");
    EXPECT_EQ(store.GetString("best", "none"), "95");

    store.Set("other", "kept");
    store.Delete("best");
    store.Delete("never set");
    EXPECT_FALSE(store.Has("best"));
    EXPECT_EQ(store.GetString("best"), "");
    EXPECT_EQ(store.Get("other"), "kept");
    EXPECT_EQ(log.Count(rt::LogLevel::Error), 0u);
}

TEST_F(KeyValueStoreTest, OddKeysAndValuesSurviveReopening) {
    const std::vector<std::pair<std::string, std::string>> entries = {
        {"it's", "say \"hi\" and 'bye'"},
        {"'); DROP TABLE entries; --", "?1 ?2 %s \\"},
        {"最高分", "甜蜜弹跳 🍭"},
        {"", "value of the empty key"},
        {"empty value", ""},
        {"lines", "one\ntwo\r\nthree\ttab"},
        {"long", std::string(200000, 'x')},
    };
    rt::Log::Capture log;
    {
        rt::KeyValueStore store;
        ASSERT_TRUE(store.Open(File()));
        for (const auto& [key, value] : entries) store.Set(key, value);
        store.Set("view", std::string_view{});
    }
    rt::KeyValueStore reopened;
    ASSERT_TRUE(reopened.Open(File()));
    for (const auto& [key, value] : entries) {
        EXPECT_EQ(reopened.Get(key), value) << "key " << key;
    }
    EXPECT_EQ(reopened.Get("view"), "");
    EXPECT_EQ(log.Count(rt::LogLevel::Error), 0u);
    EXPECT_TRUE(Backups(File()).empty());
}

TEST_F(KeyValueStoreTest, FlushPutsEveryWriteIntoTheDatabaseFile) {
    rt::KeyValueStore store;
    ASSERT_TRUE(store.Open(File()));
    store.Set("sound", "off");
    store.Set("language", "zh-Hans");
    store.Flush();

    // The copy leaves the write-ahead log behind: only the main file counts after a flush.
    const fs::path copy = _dir / "copy.sqlite3";
    fs::copy_file(File(), copy);
    rt::KeyValueStore copied;
    ASSERT_TRUE(copied.Open(copy));
    EXPECT_EQ(copied.Get("sound"), "off");
    EXPECT_EQ(copied.Get("language"), "zh-Hans");
}

TEST_F(KeyValueStoreTest, UnusableFileIsMovedAsideAndReplaced) {
    struct BrokenCase {
        const char* name;
        std::function<void(const fs::path&)> make;
        const char* reason;
    };
    const std::vector<BrokenCase> cases = {
        {"garbage bytes", [](const fs::path& file) { WriteBytes(file, Garbage(3000, 7)); },
         "file is not a database"},
        {"another program's database",
         [](const fs::path& file) { MakeDatabase(file, "CREATE TABLE scores (name TEXT, points INTEGER)"); },
         "unexpected schema: scores"},
        {"wrong columns",
         [](const fs::path& file) {
             MakeDatabase(file, "CREATE TABLE entries (key TEXT PRIMARY KEY, value INTEGER)");
         },
         "unexpected columns"},
        {"damaged pages",
         [](const fs::path& file) {
             {
                 rt::KeyValueStore store;
                 ASSERT_TRUE(store.Open(file));
                 for (int i = 0; i < 300; ++i) store.Set("key " + std::to_string(i), std::string(500, 'v'));
             }
             std::string bytes = ReadBytes(file);
             ASSERT_GT(bytes.size(), 3 * 4096u);
             // Keep the header page, wreck the tree pages after it.
             const std::string garbage = Garbage(bytes.size() - 4096, 11);
             std::copy(garbage.begin(), garbage.end(), bytes.begin() + 4096);
             WriteBytes(file, bytes);
         },
         "malformed"},
    };
    for (size_t index = 0; index < cases.size(); ++index) {
        const BrokenCase& broken = cases[index];
        SCOPED_TRACE(broken.name);
        const fs::path file = _dir / std::to_string(index) / "prefs.sqlite3";
        fs::create_directories(file.parent_path());
        broken.make(file);
        const std::string original = ReadBytes(file);

        rt::Log::Capture log;
        rt::KeyValueStore store;
        ASSERT_TRUE(store.Open(file));

        const std::vector<fs::path> backups = Backups(file);
        ASSERT_EQ(backups.size(), 1u);
        EXPECT_TRUE(std::regex_match(backups[0].filename().string(),
                                     std::regex(R"(prefs\.sqlite3\.broken-\d{8}-\d{6})")))
            << backups[0];
        EXPECT_EQ(ReadBytes(backups[0]), original);
        EXPECT_TRUE(log.Contains(rt::LogLevel::Error, file.string())) << "no error naming the file";
        EXPECT_TRUE(log.Contains(rt::LogLevel::Error, broken.reason)) << "no error with the reason";

        EXPECT_FALSE(store.Has("key 1"));
        store.Set("fresh", "yes");
        store.Close();
        ASSERT_TRUE(store.Open(file));
        EXPECT_EQ(store.Get("fresh"), "yes");
        EXPECT_EQ(Backups(file).size(), 1u);
    }
}

TEST_F(KeyValueStoreTest, AnIntactStoreOpenedReadOnlyIsReadAndNeverWritten) {
    {
        rt::KeyValueStore store;
        ASSERT_TRUE(store.Open(File()));
        store.Set("level", "7");
    }
    const std::string original = ReadBytes(File());
    rt::Log::Capture log;
    rt::KeyValueStore store;
    ASSERT_TRUE(store.OpenReadOnly(File()));
    EXPECT_TRUE(store.IsReadOnly());
    EXPECT_TRUE(log.Contains(rt::LogLevel::Error, File().string() + " is read-only"));
    EXPECT_EQ(store.Get("level"), "7");
    store.Set("level", "8");
    store.Set("new", "x");
    store.Delete("level");
    store.Flush();
    EXPECT_EQ(store.Get("level"), "7");
    EXPECT_FALSE(store.Has("new"));
    EXPECT_EQ(log.Count(rt::LogLevel::Error), 1u) << "dropped writes are not each logged";
    store.Close();
    EXPECT_FALSE(store.IsReadOnly());
    EXPECT_EQ(ReadBytes(File()), original);
    EXPECT_TRUE(Backups(File()).empty());

    // Without write permission (which root always has) the plain open falls back to reading only.
    if (geteuid() != 0) {
        fs::permissions(File(), fs::perms::owner_read);
        ASSERT_TRUE(store.Open(File()));
        EXPECT_TRUE(store.IsReadOnly());
        EXPECT_EQ(store.Get("level"), "7");
        EXPECT_TRUE(Backups(File()).empty());
    }
}

TEST_F(KeyValueStoreTest, AReadOnlyOpenMovesNothingItCannotUse) {
    rt::Log::Capture log;
    rt::KeyValueStore store;
    EXPECT_FALSE(store.OpenReadOnly(File()));
    EXPECT_TRUE(log.Contains(rt::LogLevel::Error, "no such file"));
    WriteBytes(File(), Garbage(3000, 5));
    EXPECT_FALSE(store.OpenReadOnly(File()));
    EXPECT_FALSE(store.IsOpen());
    EXPECT_TRUE(log.Contains(rt::LogLevel::Error, "file is not a database"));
    EXPECT_EQ(ReadBytes(File()), Garbage(3000, 5));
    EXPECT_TRUE(Backups(File()).empty());
}

std::string LocalStamp(std::time_t moment) {
    std::tm local{};
    localtime_r(&moment, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    return stamp;
}

TEST_F(KeyValueStoreTest, SecondBreakageKeepsTheFirstBackupAndMovesSiblings) {
    const std::string firstBytes = Garbage(2000, 1);
    const std::string secondBytes = Garbage(5000, 2);
    const std::string secondLog = Garbage(700, 3);
    const fs::path log = fs::path(File()) += "-wal";
    rt::Log::Capture capture;
    rt::KeyValueStore store;

    WriteBytes(File(), firstBytes);
    ASSERT_TRUE(store.Open(File()));
    store.Close();
    const std::vector<fs::path> firstBackups = Backups(File());
    ASSERT_EQ(firstBackups.size(), 1u);

    // Take this and the next seconds' names, and their first counter through a lone log file, so
    // the second backup has to count past both whenever it happens.
    const std::time_t now = std::time(nullptr);
    for (std::time_t moment = now; moment <= now + 2; ++moment) {
        const fs::path taken = fs::path(File()) += ".broken-" + LocalStamp(moment);
        if (!fs::exists(taken)) WriteBytes(taken, "taken");
        WriteBytes(fs::path(taken) += "-2-wal", "taken");
    }
    WriteBytes(File(), secondBytes);
    WriteBytes(log, secondLog);
    ASSERT_TRUE(store.Open(File()));

    EXPECT_EQ(ReadBytes(firstBackups[0]), firstBytes);
    std::vector<fs::path> secondBackups;
    for (const fs::path& backup : Backups(File())) {
        if (backup == firstBackups[0]) continue;
        const std::string bytes = ReadBytes(backup);
        if (bytes == secondBytes) {
            secondBackups.push_back(backup);
        } else {
            EXPECT_EQ(bytes, "taken") << backup;
        }
    }
    ASSERT_EQ(secondBackups.size(), 1u);
    EXPECT_TRUE(secondBackups[0].string().ends_with("-3")) << secondBackups[0];
    EXPECT_EQ(ReadBytes(fs::path(secondBackups[0]) += "-wal"), secondLog);
    EXPECT_NE(ReadBytes(log), secondLog);
    EXPECT_EQ(capture.Count(rt::LogLevel::Error), 2u);

    store.Set("after", "works");
    EXPECT_EQ(store.Get("after"), "works");
}

TEST_F(KeyValueStoreTest, LockedDatabaseLogsTheKeyAndRecovers) {
    rt::KeyValueStore store;
    ASSERT_TRUE(store.Open(File()));
    store.Set("before", "1");

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        rt::Log::Capture log;
        store.Set("blocked key", "2");
        store.Delete("before");
        EXPECT_TRUE(log.Contains(rt::LogLevel::Error, "\"blocked key\"")) << "no error naming the key";
        EXPECT_TRUE(log.Contains(rt::LogLevel::Error, "\"before\"")) << "no error naming the key";
        EXPECT_TRUE(log.Contains(rt::LogLevel::Error, "locked"));
    }
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    rt::Log::Capture log;
    EXPECT_EQ(store.Get("before"), "1");
    EXPECT_FALSE(store.Has("blocked key"));
    store.Set("blocked key", "3");
    EXPECT_EQ(store.Get("blocked key"), "3");
    EXPECT_EQ(log.Count(rt::LogLevel::Error), 0u);
}

TEST_F(KeyValueStoreTest, StoreLockedElsewhereIsNotMovedAside) {
    {
        rt::KeyValueStore store;
        ASSERT_TRUE(store.Open(File()));
        store.Set("kept", "yes");
    }
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(
        sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE", nullptr, nullptr, nullptr),
        SQLITE_OK);
    rt::Log::Capture log;
    rt::KeyValueStore store;
    EXPECT_FALSE(store.Open(File()));
    EXPECT_TRUE(log.Contains(rt::LogLevel::Error, "locked"));
    EXPECT_TRUE(Backups(File()).empty());
    sqlite3_close(other);

    ASSERT_TRUE(store.Open(File()));
    EXPECT_EQ(store.Get("kept"), "yes");
}

TEST_F(KeyValueStoreTest, MovedStoreKeepsTheConnection) {
    rt::KeyValueStore first;
    ASSERT_TRUE(first.Open(File()));
    rt::KeyValueStore second(std::move(first));
    second.Set("moved", "1");
    rt::KeyValueStore third;
    third = std::move(second);
    EXPECT_EQ(third.Get("moved"), "1");

    rt::Log::Capture log;
    first.Set("lost", "x");  // a moved-from store is closed
    EXPECT_TRUE(log.Contains(rt::LogLevel::Error, "cannot save key \"lost\""));
    EXPECT_FALSE(first.Has("moved"));
}

TEST_F(KeyValueStoreTest, OpenFailsWhenNoStoreCanBeMade) {
    WriteBytes(_dir / "plain file", "not a folder");
    rt::Log::Capture log;
    rt::KeyValueStore store;
    EXPECT_FALSE(store.Open(_dir / "plain file" / "prefs.sqlite3"));
    EXPECT_FALSE(store.IsOpen());
    EXPECT_TRUE(log.Contains(rt::LogLevel::Error, "plain file"));
    EXPECT_EQ(ReadBytes(_dir / "plain file"), "not a folder");
}

// Crash safety: a child writes an endless stream of numbered values and reports each one after Set
// returns; killed at a random moment, the store must hold, for every key, the last reported value,
// or for the one key being written, possibly the next.
constexpr int kKeys = 4;
constexpr int kRounds = 50;
constexpr std::int64_t kRoundStride = 1'000'000'000;

std::string KeyName(std::int64_t sequence) { return "key " + std::to_string(sequence % kKeys); }

// Lengths vary so rows move between pages and often spill into overflow pages.
std::string ValueFor(std::int64_t sequence) {
    return std::to_string(sequence) + ":" +
           std::string(static_cast<size_t>(sequence * 7919 % 30000), static_cast<char>('a' + sequence % 26));
}

[[noreturn]] void WriteUntilKilled(const fs::path& file, std::int64_t first, int reportFd) {
    rt::Log::SetEcho(false);
    rt::KeyValueStore store;
    if (!store.Open(file)) _exit(2);
    for (std::int64_t sequence = first;; ++sequence) {
        store.Set(KeyName(sequence), ValueFor(sequence));
        if (write(reportFd, &sequence, sizeof sequence) != sizeof sequence) _exit(3);
    }
}

bool ReadSequence(int fd, std::int64_t& sequence) {
    char* bytes = reinterpret_cast<char*>(&sequence);
    size_t got = 0;
    while (got < sizeof sequence) {
        const ssize_t count = read(fd, bytes + got, sizeof sequence - got);
        if (count <= 0) return false;
        got += static_cast<size_t>(count);
    }
    return true;
}

TEST_F(KeyValueStoreTest, SigkillDuringWritesKeepsLastCommittedValues) {
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 generator(seed);
    std::uniform_int_distribution<int> killDelayMicroseconds(0, 8000);

    std::array<std::optional<std::string>, kKeys> committed;
    int roundsWithWriteInFlight = 0;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int report[2];
        ASSERT_EQ(pipe(report), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(report[0]);
            WriteUntilKilled(File(), (round + 1) * kRoundStride, report[1]);
        }
        close(report[1]);

        std::int64_t last = 0;
        const bool started = ReadSequence(report[0], last);
        if (started) committed[static_cast<size_t>(last % kKeys)] = ValueFor(last);
        if (started) std::this_thread::sleep_for(std::chrono::microseconds(killDelayMicroseconds(generator)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        for (std::int64_t sequence = 0; started && ReadSequence(report[0], sequence);) {
            committed[static_cast<size_t>(sequence % kKeys)] = ValueFor(sequence);
            last = sequence;
        }
        close(report[0]);
        ASSERT_TRUE(started) << "the writer stopped before its first write, status " << status;
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;

        rt::Log::Capture log;
        rt::KeyValueStore store;
        ASSERT_TRUE(store.Open(File()));
        const std::int64_t inFlight = last + 1;
        for (std::int64_t key = 0; key < kKeys; ++key) {
            const std::optional<std::string> value = store.Get(KeyName(key));
            const auto& expected = committed[static_cast<size_t>(key)];
            if (key == inFlight % kKeys && value == ValueFor(inFlight)) {
                ++roundsWithWriteInFlight;
                committed[static_cast<size_t>(key)] = value;
            } else {
                EXPECT_EQ(value, expected) << KeyName(key) << " after the last report " << last;
            }
        }
        EXPECT_EQ(log.Count(rt::LogLevel::Error), 0u) << "the store did not open cleanly";
        EXPECT_TRUE(Backups(File()).empty());
    }
    RecordProperty("rounds_with_write_in_flight", roundsWithWriteInFlight);
}

}  // namespace

// The browser writes the store's file back to its storage from this listener, so the change must
// already be in the file when it runs.
TEST_F(KeyValueStoreTest, PlayerPrefsTellsItsListenerAfterEachChangeIsWritten) {
    ASSERT_TRUE(rt::PlayerPrefs::Open(File()));
    std::vector<std::string> seen;
    rt::PlayerPrefs::SetChangeListener([&] {
        rt::KeyValueStore reader;
        seen.push_back(reader.OpenReadOnly(File()) ? reader.GetString("level", "none") : "unreadable");
    });
    rt::PlayerPrefs::SetString("level", "3");
    rt::PlayerPrefs::Save();
    rt::PlayerPrefs::DeleteKey("level");
    rt::PlayerPrefs::SetChangeListener({});
    rt::PlayerPrefs::SetString("level", "4");
    rt::PlayerPrefs::Close();
    EXPECT_EQ(seen, (std::vector<std::string>{"3", "3", "none"}));
}

namespace {

constexpr uid_t kNobody = 65534;

// Runs `check` as an unprivileged user (root passes every permission check), in a child when this
// process is root; the child's failures come back as its exit status.
void AsUnprivilegedUser(const std::function<void()>& check) {
    if (geteuid() != 0) {
        check();
        return;
    }
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        rt::Log::SetEcho(false);
        if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(3);
        check();
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the unprivileged check failed, status " << status;
}

}  // namespace

TEST_F(KeyValueStoreTest, AStoreThatCannotBeWrittenIsReadAndOneThatCannotBeReadIsLeftAlone) {
    {
        rt::KeyValueStore store;
        ASSERT_TRUE(store.Open(File()));
        store.Set("level", "7");
    }
    const std::string original = ReadBytes(File());
    struct Case {
        const char* name;
        fs::perms folder, file;
        bool opens;
        rt::SaveProblem problem;
    };
    const fs::perms everyone = fs::perms::owner_all | fs::perms::group_all | fs::perms::others_all;
    const fs::perms readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    const Case cases[] = {
        {"a read-only file", everyone, readOnly, true, rt::SaveProblem::ReadOnly},
        // Reading a log-mode store takes an index file beside it, which this folder cannot hold.
        {"a read-only folder",
         readOnly | fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec, readOnly, true,
         rt::SaveProblem::ReadOnly},
        {"a file this user may not read", everyone, fs::perms::owner_read | fs::perms::owner_write, false,
         rt::SaveProblem::NoPermission},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        fs::permissions(_dir, everyone);
        fs::permissions(File(), each.file);
        fs::permissions(_dir, each.folder);
        AsUnprivilegedUser([&] {
            rt::Log::Capture log;
            rt::KeyValueStore store;
            EXPECT_EQ(store.Open(File()), each.opens);
            EXPECT_EQ(store.saveProblem(), each.problem);
            if (each.opens) {
                EXPECT_TRUE(store.IsReadOnly());
                EXPECT_EQ(store.Get("level"), "7");
                store.Set("level", "8");
                EXPECT_EQ(store.Get("level"), "7");
            } else {
                EXPECT_TRUE(log.Contains(rt::LogLevel::Error, "it is left as it is"));
            }
        });
        fs::permissions(_dir, everyone);
        EXPECT_EQ(ReadBytes(File()), original);
        EXPECT_TRUE(Backups(File()).empty());
    }
}

namespace {

// The system's file layer with writes that can be made to fail as on a full disk.
struct FullDisk {
    static inline bool full = false;
    static inline sqlite3_vfs vfs{};
    static inline sqlite3_io_methods methods{};

    // Ours first, the system's file right after it.
    struct File {
        sqlite3_file base;
        sqlite3_file* inner;
    };
    static sqlite3_file* Inner(sqlite3_file* file) { return reinterpret_cast<File*>(file)->inner; }

    template <class Method>
    struct Forwarding;
    template <class R, class... A>
    struct Forwarding<R (*)(sqlite3_file*, A...)> {
        template <R (*sqlite3_io_methods::*method)(sqlite3_file*, A...)>
        static R Call(sqlite3_file* file, A... arguments) {
            sqlite3_file* inner = Inner(file);
            return (inner->pMethods->*method)(inner, arguments...);
        }
    };
    // The system's own method of the same name, called on the inner file.
    template <auto method>
    static constexpr auto Forward =
        &Forwarding<std::remove_reference_t<decltype(std::declval<sqlite3_io_methods&>().*method)>>::
            template Call<method>;

    static int Write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
        return full ? SQLITE_FULL : Forward<&sqlite3_io_methods::xWrite>(file, data, amount, offset);
    }
    static int Truncate(sqlite3_file* file, sqlite3_int64 size) {
        return full ? SQLITE_FULL : Forward<&sqlite3_io_methods::xTruncate>(file, size);
    }
    // A full disk cannot grow the log's index file either.
    static int ShmMap(sqlite3_file* file, int page, int size, int extend, void volatile** memory) {
        if (full && extend) return SQLITE_IOERR_SHMSIZE;
        return Forward<&sqlite3_io_methods::xShmMap>(file, page, size, extend, memory);
    }

    static int Open(sqlite3_vfs* self, const char* name, sqlite3_file* file, int flags, int* outFlags) {
        sqlite3_vfs* system = static_cast<sqlite3_vfs*>(self->pAppData);
        auto* wrapped = reinterpret_cast<File*>(file);
        wrapped->inner = reinterpret_cast<sqlite3_file*>(wrapped + 1);
        const int code = system->xOpen(system, name, wrapped->inner, flags, outFlags);
        if (code != SQLITE_OK || wrapped->inner->pMethods == nullptr) {
            file->pMethods = nullptr;
            return code;
        }
        methods = {};
        methods.iVersion = 2;
        methods.xClose = Forward<&sqlite3_io_methods::xClose>;
        methods.xRead = Forward<&sqlite3_io_methods::xRead>;
        methods.xWrite = &Write;
        methods.xTruncate = &Truncate;
        methods.xSync = Forward<&sqlite3_io_methods::xSync>;
        methods.xFileSize = Forward<&sqlite3_io_methods::xFileSize>;
        methods.xLock = Forward<&sqlite3_io_methods::xLock>;
        methods.xUnlock = Forward<&sqlite3_io_methods::xUnlock>;
        methods.xCheckReservedLock = Forward<&sqlite3_io_methods::xCheckReservedLock>;
        methods.xFileControl = Forward<&sqlite3_io_methods::xFileControl>;
        methods.xSectorSize = Forward<&sqlite3_io_methods::xSectorSize>;
        methods.xDeviceCharacteristics = Forward<&sqlite3_io_methods::xDeviceCharacteristics>;
        methods.xShmMap = &ShmMap;
        methods.xShmLock = Forward<&sqlite3_io_methods::xShmLock>;
        methods.xShmBarrier = Forward<&sqlite3_io_methods::xShmBarrier>;
        methods.xShmUnmap = Forward<&sqlite3_io_methods::xShmUnmap>;
        file->pMethods = &methods;
        return SQLITE_OK;
    }

    // The default file layer until Uninstall.
    static void Install() {
        sqlite3_vfs* system = sqlite3_vfs_find(nullptr);
        vfs = *system;
        vfs.zName = "sb-full-disk";
        vfs.szOsFile = static_cast<int>(sizeof(File)) + system->szOsFile;
        vfs.pAppData = system;
        vfs.xOpen = &Open;
        sqlite3_vfs_register(&vfs, 1);
    }
    static void Uninstall() {
        sqlite3_vfs_unregister(&vfs);
        full = false;
    }
};

}  // namespace

TEST_F(KeyValueStoreTest, AFullDiskKeepsWhatWasCommittedAndSaysWhy) {
    FullDisk::Install();
    {
        rt::KeyValueStore store;
        ASSERT_TRUE(store.Open(File()));
        store.Set("level", "3");
        store.Flush();
        EXPECT_EQ(store.saveProblem(), rt::SaveProblem::None);

        rt::Log::Capture log;
        FullDisk::full = true;
        EXPECT_FALSE(store.Transact([&] {
            store.Set("level", "4");
            store.Set("stars", "3");
        }));
        EXPECT_EQ(store.saveProblem(), rt::SaveProblem::DiskFull);
        EXPECT_TRUE(log.Contains(rt::LogLevel::Error, "full"));
        FullDisk::full = false;
        EXPECT_EQ(store.Get("level"), "3");
        EXPECT_FALSE(store.Has("stars"));
    }
    // Full at the start: the saved progress is read, nothing is written.
    FullDisk::full = true;
    rt::Log::Capture log;
    rt::KeyValueStore store;
    const bool opened = store.Open(File());
    FullDisk::Uninstall();
    ASSERT_TRUE(opened);
    EXPECT_TRUE(store.IsReadOnly());
    EXPECT_EQ(store.saveProblem(), rt::SaveProblem::DiskFull);
    EXPECT_EQ(store.Get("level"), "3");
    EXPECT_TRUE(Backups(File()).empty());
}

TEST_F(KeyValueStoreTest, ATransactionCommitsAllOfItsWritesOrNone) {
    rt::KeyValueStore store;
    ASSERT_TRUE(store.Open(File()));
    store.Set("kept", "0");
    EXPECT_TRUE(store.Transact([&] {
        store.Set("a", "1");
        store.Transact([&] { store.Set("b", store.GetString("a") + "2"); });
        store.Flush();
    }));
    EXPECT_EQ(store.Get("b"), "12");
    // Another connection cannot write between its read and its write.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
    sqlite3_busy_timeout(other, 0);
    EXPECT_TRUE(store.Transact([&] {
        EXPECT_NE(
            sqlite3_exec(other, "UPDATE entries SET value = 'x' WHERE key = 'a'", nullptr, nullptr, nullptr),
            SQLITE_OK);
        store.Set("a", "3");
    }));
    EXPECT_EQ(store.Get("a"), "3");
    // A transaction that cannot start keeps none of its writes.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    rt::Log::Capture log;
    EXPECT_FALSE(store.Transact([&] { store.Set("kept", "1"); }));
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(store.Get("kept"), "0");
    EXPECT_TRUE(log.Contains(rt::LogLevel::Error, "cannot start a transaction"));
}
