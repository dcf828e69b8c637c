/*
 * Checks the download and installation of update packages, from the naming rules to the finished
 * swap. The first tests call the static checks and the server setting without a network. The rest
 * run a loopback HTTP server on its own thread: a test offers a version file and a zip, starts an
 * update, steps the director until the downloader is idle, and then looks at the result, the
 * console lines and the files on disk. Handlers and tests share the offered data under one mutex.
 * The later tests cut an update short at chosen points and check which set of files is still
 * installed.
 */
#include "core/PackageDownloader.h"

#include "core/LaunchFixture.h"
#include "engine/HttpClient.h"
#include "engine/KeyValueStore.h"
#include "ui/updateUI.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

using Result = PackageDownloader::Result;

// entryProblem answers nothing for a name that may be unpacked and a reason otherwise. The
// accepted names are relative, use forward slashes, have no empty or dot parts and end in a data
// suffix, in either case, or in a slash for a folder.
TEST(PackageDownloader, EntryNamesMustStayInsideAndBeData) {
    const char* fine[] = {"uix/menu.json", "a.png", "images/b/c.JPG", "sounds/", "data/x.txt", "maps/m.tmx"};
    for (const char* n : fine) EXPECT_EQ(PackageDownloader::entryProblem(n), std::nullopt) << n;
    const char* refused[] = {"",           "../x.png",  "a/../../x.png", "/etc/x.png", "a//b.png", "./a.png",
                             "a/./b.png",  "C:/x.png",  "a\\b.png",      "..",         "run.sh",   "lib/x.so",
                             "noextension", "a/b.png\n", "../"};
    for (const char* n : refused) EXPECT_NE(PackageDownloader::entryProblem(n), std::nullopt) << n;
    // Here the length alone is at fault: 304 characters with a suffix that is otherwise accepted.
    EXPECT_NE(PackageDownloader::entryProblem(std::string(300, 'a') + ".png"), std::nullopt);
}

TEST(PackageDownloader, VersionsCompareByWholeNumberParts) {
    const struct {
        const char* a;
        const char* b;
        // 1, 0 or -1 as in a three-way comparison; empty when either text is not a version.
        std::optional<int> order;
    } cases[] = {{"2", "1", 1},      {"2.10", "2.9", 1}, {"1.0", "1", 0},  {"1", "1.0.1", -1},
                 {"0", "0", 0},      {"1.a", "1", {}},   {"", "1", {}},    {"1..2", "1", {}},
                 {"-1", "0", {}},    {"1 ", "1", {}}};
    // Parts compare as numbers, so 2.10 is newer than 2.9 because 10 > 9. A missing part counts as
    // 0, which makes 1.0 equal to 1 and 1 older than 1.0.1.
    for (const auto& c : cases) EXPECT_EQ(PackageDownloader::compareVersions(c.a, c.b), c.order) << c.a << " " << c.b;
    // The published SHA-256 test value for "abc", written in lower-case digits.
    EXPECT_EQ(PackageDownloader::sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(PackageDownloader, OnlyASafeServerIsTakenAndWithoutOneNothingIsAsked) {
    PackageDownloader d(fs::temp_directory_path().string());
    EXPECT_EQ(d.server(), "");
    eng::ConsoleCapture out;
    // update answers false when no check was started, and then the result callback must not run
    // either.
    EXPECT_FALSE(d.update([](Result) { ADD_FAILURE() << "no check was started"; }));
    EXPECT_TRUE(out.contains("update: no update server is set; nothing is downloaded"));
    EXPECT_EQ(eng::HttpClient::shared().pending(), 0u);

    for (const char* refused : {"http://example.com", "https://user:pw@example.com", "https://example.com/x",
                                "https://example.com?a=1", "ftp://127.0.0.1", "file:///tmp"}) {
        // An address is a bare origin: no user, path or query. Plain http is taken for the
        // loopback host alone, as the accepted list shows.
        d.setServer(refused);
        EXPECT_EQ(d.server(), "") << refused;
    }
    for (const char* taken : {"https://example.com", "https://example.com:8443", "http://127.0.0.1:9", "http://[::1]:9"}) {
        d.setServer(taken);
        EXPECT_EQ(d.server(), taken);
    }
    setenv(PackageDownloader::kServerSetting, "http://localhost:9", 1);
    d.loadServer();
    EXPECT_EQ(d.server(), "http://localhost:9");
    // The environment belongs to the whole process, so the address must not stay behind for later
    // tests.
    setenv(PackageDownloader::kServerSetting, "", 1);

    // A save that lives in memory gives no folder to put a package in.
    PackageDownloader memory("");
    memory.setServer("http://127.0.0.1:9");
    // The server is accepted here, so the missing folder alone is what stops the update.
    EXPECT_FALSE(memory.update([](Result) {}));
}

} // namespace

#ifdef VORNHOLD_HAVE_HTTPLIB
#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

namespace {

struct Entry {
    // A name that ends in a slash makes a folder entry, and its content is then ignored.
    std::string name;
    std::string content;
    // Unix file type and mode for the archive's external attributes; 0 leaves them.
    unsigned mode = 0;
};

// A zip archive of the entries, built with libzip in a scratch file.
std::string makeZip(const std::vector<Entry>& entries, const fs::path& scratch) {
    int err = 0;
    // Truncating drops whatever a scratch file left from before might hold.
    zip_t* z = zip_open(scratch.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    EXPECT_NE(z, nullptr);
    // An assertion that returns cannot be used in a function with a result, so the failure is
    // recorded above and the return is written out.
    if (!z) return "";
    for (const auto& e : entries) {
        zip_int64_t idx;
        if (!e.name.empty() && e.name.back() == '/') {
            // zip_dir_add puts the closing slash on by itself, so the name goes in without it.
            idx = zip_dir_add(z, e.name.substr(0, e.name.size() - 1).c_str(), ZIP_FL_ENC_UTF_8);
        } else {
            // The last argument leaves the buffer with the caller: libzip reads the content when
            // the archive is closed, so the entries have to live until then.
            zip_source_t* s = zip_source_buffer(z, e.content.data(), e.content.size(), 0);
            idx = zip_file_add(z, e.name.c_str(), s, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        }
        EXPECT_GE(idx, 0) << e.name << ": " << zip_strerror(z);
        // The Unix mode sits in the upper 16 bits of the attributes. A link with mode 0777 is
        // 0xA1FF, stored as 0xA1FF0000.
        if (idx >= 0 && e.mode) zip_file_set_external_attributes(z, zip_uint64_t(idx), 0, ZIP_OPSYS_UNIX, e.mode << 16);
    }
    // Closing is what writes the archive, so the file can be read back from here on.
    EXPECT_EQ(zip_close(z), 0);
    std::ifstream in(scratch, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    fs::remove(scratch);
    return bytes.str();
}

std::string readFile(const fs::path& p) {
    // A file that cannot be opened gives an empty string, so a missing file shows up as a
    // difference in content.
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A port that takes connections and never says a word: the kernel accepts
// them into the backlog and nobody reads.
class SilentPort {
public:
    SilentPort() {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // The port was left at 0, which lets the kernel choose a free one; getsockname then reads
        // back which.
        bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        listen(fd_, 8);
        socklen_t len = sizeof addr;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
    }
    ~SilentPort() { close(fd_); }
    int port() const { return port_; }

private:
    int fd_ = -1;
    int port_ = 0;
};

// A loopback update server on its own thread, and a fresh data folder.
class PackageDownloaderServer : public vtest::LaunchFixture {
protected:
    void SetUp() override {
        LaunchFixture::SetUp();
        // Together with the process id this gives a folder per test, also when one process runs
        // several.
        static int counter = 0;
        data_ = fs::temp_directory_path() /
                ("vornhold-update-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
        fs::create_directories(data_);
        server_.Get(PackageDownloader::kVersionPath, [this](const httplib::Request&, httplib::Response& res) {
            // Handlers run on the server's threads while the test changes the offer, so they read
            // it under the lock.
            std::lock_guard lock(mutex_);
            ++versionRequests_;
            if (versionStatus_ == 302) {
                res.set_redirect("/elsewhere/");
                return;
            }
            res.status = versionStatus_;
            res.set_content(versionBody_, "application/json");
        });
        // Where a redirect would lead: a version file that is good.
        server_.Get("/elsewhere/", [this](const httplib::Request&, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            res.set_content(versionBody_, "application/json");
        });
        server_.Get(PackageDownloader::kPackagePath, [this](const httplib::Request&, httplib::Response& res) {
            std::lock_guard lock(mutex_);
            ++packageRequests_;
            if (!trickle_) {
                res.set_content(package_, "application/zip");
                return;
            }
            // One byte every 100 ms, until the client hangs up.
            const std::string body = package_;
            // The provider is called after the handler has returned and let go of the lock, so it
            // works on its own copy of the package.
            res.set_content_provider(body.size(), "application/zip",
                                     [this, body](size_t offset, size_t, httplib::DataSink& sink) {
                                         // The 100 ms are slept in ten pieces, so that a stop is
                                         // noticed after about 10 ms.
                                         for (int i = 0; i < 10 && !stopping_; ++i)
                                             std::this_thread::sleep_for(std::chrono::milliseconds(10));
                                         return !stopping_ && sink.write(body.data() + offset, 1);
                                     });
        });
        // One request per connection, so that stopping waits for no idle one.
        server_.set_keep_alive_max_count(1);
        // Binding comes before the thread starts, so the port is known to the test as soon as
        // SetUp returns.
        port_ = server_.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port_, 0);
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // Waits up to a second, 500 times 2 ms, for the thread to reach its accept loop; a request
        // or a stop before that could be missed.
        for (int i = 0; i < 500 && !server_.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        ASSERT_TRUE(server_.is_running());
    }
    void TearDown() override {
        // Set before stop, so that a trickling response gives up and the server thread can be
        // joined.
        stopping_ = true;
        server_.stop();
        // The handlers use members of this fixture, so the thread has to end before the folder and
        // the members go.
        if (thread_.joinable()) thread_.join();
        std::error_code ec;
        fs::remove_all(data_, ec);
        LaunchFixture::TearDown();
    }

    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }

    // What the server offers next: the version file names the package's hash
    // unless a hash is given.
    void offer(const std::string& version, const std::vector<Entry>& entries, const std::string& hash = "") {
        std::string zip = makeZip(entries, data_ / "scratch.zip");
        // The archive is built outside the lock; the package and the version file that names its
        // hash are then replaced in one step.
        std::lock_guard lock(mutex_);
        package_ = zip;
        versionBody_ = "{\"version\": \"" + version + "\", \"sha256\": \"" +
                       (hash.empty() ? PackageDownloader::sha256Hex(zip) : hash) + "\"}";
        versionStatus_ = 200;
    }

    std::unique_ptr<PackageDownloader> downloader() {
        auto d = std::make_unique<PackageDownloader>(data_.string());
        d->setServer(url());
        return d;
    }

    // Steps frames until `done` holds. The transfer and the unpacking run on
    // other threads, and a loaded machine (the whole suite at once, under the
    // sanitizers) can take seconds, so the cap is generous.
    template <class Done>
    static void stepUntil(Done done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            // The test drives the frames itself; the short sleep after them gives the other
            // threads time to work.
            director().step(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    static void runUntilIdle(PackageDownloader& d) {
        stepUntil([&] { return !d.busy(); });
        EXPECT_FALSE(d.busy());
    }

    Result run(PackageDownloader& d, std::vector<int>* percents = nullptr) {
        std::optional<Result> result;
        // The result stays empty until the callback runs, which tells a missing report from a bad
        // one.
        EXPECT_TRUE(d.update([&](Result r) { result = r; },
                             [percents](int p) {
                                 if (percents) percents->push_back(p);
                             }));
        runUntilIdle(d);
        EXPECT_TRUE(result.has_value());
        // Without a report the expectation above has already failed the test; this just gives the
        // caller some value.
        return result.value_or(Result::Refused);
    }

    // Installs version 1 with two files.
    void installFirst() {
        // Later tests replace uix/a.json and leave images/b.png out, so the second file shows
        // whether a set was swapped whole.
        offer("1", {{"uix/a.json", "{\"old\": 1}"}, {"images/b.png", "old picture"}});
        auto d = downloader();
        ASSERT_EQ(run(*d), Result::Updated);
    }

    // Installs version 1, then runs an update to version 2 that is killed
    // after staging, before the swap; the killed downloader is handed back.
    std::unique_ptr<PackageDownloader> killBeforeSwap() {
        installFirst();
        offer("2", {{"uix/a.json", "{\"new\": 2}"}});
        auto killed = downloader();
        // The update ends after staging and reports nothing, as if the process had died there. It
        // still becomes idle, which is what runUntilIdle waits for.
        killed->setStopBeforeSwapForTest(true);
        EXPECT_TRUE(killed->update([](Result) { ADD_FAILURE() << "a killed update reports nothing"; }));
        runUntilIdle(*killed);
        // Handed back so that the caller decides how long the killed downloader lives next to a
        // new one.
        return killed;
    }

    void expectFirstInstalled(const PackageDownloader& d) {
        // Version, both files and the staging folder are checked together, so neither a
        // half-replaced set nor leftover work can pass.
        EXPECT_EQ(d.installedVersion(), "1");
        EXPECT_EQ(readFile(fs::path(d.installedFiles()) / "uix/a.json"), "{\"old\": 1}");
        EXPECT_EQ(readFile(fs::path(d.installedFiles()) / "images/b.png"), "old picture");
        EXPECT_FALSE(fs::exists(d.stagingDir()));
    }

    int packageRequests() {
        std::lock_guard lock(mutex_);
        return packageRequests_;
    }

    fs::path data_;
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    // Guards the offered version file, status and package, the request counters and the trickle
    // switch, which the test and the handlers both use.
    std::mutex mutex_;
    std::string versionBody_ = "{}";
    int versionStatus_ = 200;
    std::string package_;
    int versionRequests_ = 0;
    int packageRequests_ = 0;
    bool trickle_ = false;
    // Atomic because the trickling provider reads it without holding the mutex.
    std::atomic<bool> stopping_{false};
};

TEST_F(PackageDownloaderServer, NewerPackageIsVerifiedStagedAndSwappedIn) {
    auto d = downloader();
    // With nothing installed the version reads as "0", so version 1 counts as newer.
    EXPECT_EQ(d->installedVersion(), "0");
    offer("1", {{"uix/", ""}, {"uix/a.json", "{\"old\": 1}"}, {"images/b.png", "old picture"}});
    eng::ConsoleCapture out;
    std::vector<int> percents;
    ASSERT_EQ(run(*d, &percents), Result::Updated);
    EXPECT_TRUE(out.contains("downloading 100%"));
    EXPECT_TRUE(out.contains("downloading ok"));
    ASSERT_FALSE(percents.empty());
    EXPECT_EQ(percents.back(), 100);
    expectFirstInstalled(*d);
    // Nothing unpacked may be run.
    struct stat st {};
    ASSERT_EQ(stat((fs::path(d->installedFiles()) / "uix/a.json").c_str(), &st), 0);
    // The mask 0111 covers the execute bits of owner, group and others.
    EXPECT_EQ(st.st_mode & 0111, 0u);

    // A newer set takes the old one's place whole: what it lacks is gone.
    offer("1.1", {{"uix/a.json", "{\"new\": 2}"}, {"sounds/c.wav", "RIFF"}});
    ASSERT_EQ(run(*d), Result::Updated);
    EXPECT_EQ(d->installedVersion(), "1.1");
    EXPECT_EQ(readFile(fs::path(d->installedFiles()) / "uix/a.json"), "{\"new\": 2}");
    EXPECT_EQ(readFile(fs::path(d->installedFiles()) / "sounds/c.wav"), "RIFF");
    // The picture belonged to version 1 alone. Still finding it would mean that the new files had
    // been laid over the old ones.
    EXPECT_FALSE(fs::exists(fs::path(d->installedFiles()) / "images/b.png"));
    EXPECT_FALSE(fs::exists(d->stagingDir()));
}

TEST_F(PackageDownloaderServer, SameOrOlderVersionDownloadsNothing) {
    installFirst();
    const int before = packageRequests();
    // Equal, equal with a zero part added, and older.
    for (const char* version : {"1", "1.0", "0.9"}) {
        offer(version, {{"uix/a.json", "{\"other\": 3}"}});
        auto d = downloader();
        eng::ConsoleCapture out;
        EXPECT_EQ(run(*d), Result::NoNewVersion) << version;
        EXPECT_TRUE(out.contains("no new version"));
        // The version file is enough to decide, so the count of package requests stays where it
        // was.
        EXPECT_EQ(packageRequests(), before);
        expectFirstInstalled(*d);
    }
}

TEST_F(PackageDownloaderServer, RefusedPackagesLeaveTheInstalledFilesUnchanged) {
    installFirst();
    // Above the 4096 bytes a single entry may have in the cases below.
    const std::string big(5000, 'z');
    const struct {
        const char* what;
        std::string version;
        std::vector<Entry> entries;
        // Left empty, the version file names the package's true hash, so the case is refused for
        // its entries and not for the hash.
        std::string hash;
        const char* line;
    } cases[] = {
        {"wrong hash", "2", {{"uix/a.json", "{}"}}, std::string(64, 'a'),
         "update: refused: the package does not match the SHA-256 of the version file"},
        {"entry ../x", "2", {{"uix/a.json", "{}"}, {"../x.png", "out"}}, "",
         "update: refused: the entry ../x.png leads out of its folder"},
        {"absolute entry", "2", {{"/tmp/vornhold-abs.png", "out"}}, "",
         "update: refused: the entry /tmp/vornhold-abs.png is an absolute path"},
        {"oversized entry", "2", {{"uix/a.json", "{}"}, {"images/big.png", big}}, "",
         "update: refused: the entry images/big.png is larger than 4096 bytes"},
        {"link", "2", {{"images/l.png", "/etc/passwd", S_IFLNK | 0777}}, "",
         "update: refused: the entry images/l.png is a link or a special file"},
        {"program", "2", {{"run.sh", "#!/bin/sh"}}, "", "update: refused: the entry run.sh is not a data file"},
        {"a file twice", "2", {{"uix/a.json", "{}"}, {"uix/a.json/x.png", "in the way"}}, "",
         "update: refused: the entry uix/a.json/x.png runs into a file of the same name"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The wrong hash has the proper 64 digits, so it gets past the format check and fails on
        // the comparison.
        offer(c.version, c.entries, c.hash);
        auto d = downloader();
        PackageDownloader::Limits limits;
        limits.entryBytes = 4096;
        d->setLimits(limits);
        eng::ConsoleCapture out;
        EXPECT_EQ(run(*d), Result::Refused);
        EXPECT_TRUE(out.contains(c.line));
        // That line marks a finished update: it stays out even where the transfer went through and
        // an entry was refused afterwards.
        EXPECT_FALSE(out.contains("downloading ok"));
        expectFirstInstalled(*d);
        EXPECT_FALSE(fs::exists(data_ / "update" / "x.png"));
        EXPECT_FALSE(fs::exists("/tmp/vornhold-abs.png"));
    }

    // Caps on the whole: the archive's size, its unpacked size and its entries.
    offer("2", {{"uix/a.json", big}, {"uix/b.json", big}, {"uix/c.json", big}});
    const struct {
        const char* what;
        // A case sets one limit and the others keep their defaults, so the expected line can be
        // put down to that limit.
        PackageDownloader::Limits limits;
        const char* line;
    } caps[] = {
        {"archive", {.packageBytes = 100}, "update: refused: the package is larger than 100 bytes"},
        {"unpacked", {.unpackedBytes = 12000}, "update: refused: the package unpacks to more than 12000 bytes"},
        {"entries", {.entries = 2}, "update: refused: the package has more than 2 entries"},
    };
    // The offer holds three files of 5000 bytes. That is 15000 unpacked against 12000, and three
    // entries against two.
    for (const auto& c : caps) {
        SCOPED_TRACE(c.what);
        auto d = downloader();
        d->setLimits(c.limits);
        eng::ConsoleCapture out;
        EXPECT_EQ(run(*d), Result::Refused);
        EXPECT_TRUE(out.contains(c.line));
        expectFirstInstalled(*d);
    }
}

TEST_F(PackageDownloaderServer, AServerThatFailsOrDoesNotAnswerIsANetworkError) {
    installFirst();
    // Lives to the end of the test, so the port stays open for as long as the downloader may try
    // it.
    SilentPort silent;
    auto d = downloader();
    // Keeps the wait on the silent port to a fraction of a second.
    d->setTimeoutMsForTest(300);
    offer("2", {{"uix/a.json", "{}"}});
    // No answer at all, an HTTP error, and a redirect, which is not followed.
    const struct {
        std::string server;
        // The status our own server answers with; it plays no part in the first case, which talks
        // to the silent port.
        int status;
    } cases[] = {{"http://127.0.0.1:" + std::to_string(silent.port()), 200}, {url(), 404}, {url(), 302}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        {
            // The lock ends with this block: the version handler needs the same mutex, so holding
            // it during the run would leave the request waiting.
            std::lock_guard lock(mutex_);
            versionStatus_ = c.status;
        }
        d->setServer(c.server);
        eng::ConsoleCapture out;
        EXPECT_EQ(run(*d), Result::NetworkError);
        EXPECT_TRUE(out.contains("network error"));
        expectFirstInstalled(*d);
    }
    // A version file that is no version file is refused.
    {
        std::lock_guard lock(mutex_);
        versionStatus_ = 200;
        // The answer arrives this time but its hash is not 64 digits long, so the outcome is a
        // refusal and not a network error.
        versionBody_ = "{\"version\": \"2\", \"sha256\": \"short\"}";
    }
    EXPECT_EQ(run(*d), Result::Refused);
    expectFirstInstalled(*d);
}

TEST_F(PackageDownloaderServer, AKillBetweenStagingAndSwapLeavesTheOldSetWhole) {
    {
        // The killed downloader goes at the end of this block, before another one works on the
        // same folder.
        auto killed = killBeforeSwap();
        // The new files wait complete below the staging folder while the version and the installed
        // files are still those of the first set.
        EXPECT_TRUE(fs::exists(fs::path(killed->stagingDir()) / "files/uix/a.json"));
        EXPECT_EQ(killed->installedVersion(), "1");
        EXPECT_EQ(readFile(fs::path(killed->installedFiles()) / "uix/a.json"), "{\"old\": 1}");
    }
    // The next start clears the half-done update and goes on from the old set.
    auto fresh = downloader();
    // Capturing starts after the downloader was constructed, so the line about clearing has to
    // come from the update itself.
    eng::ConsoleCapture out;
    EXPECT_EQ(run(*fresh), Result::Updated);
    EXPECT_TRUE(out.contains("update: clearing what an interrupted update left unfinished"));
    EXPECT_EQ(fresh->installedVersion(), "2");
    EXPECT_EQ(readFile(fs::path(fresh->installedFiles()) / "uix/a.json"), "{\"new\": 2}");
    EXPECT_FALSE(fs::exists(fresh->stagingDir()));
}

TEST_F(PackageDownloaderServer, UpdateStateLeadsIntoLoadingOnceTheDownloadIsOver) {
    // The launched game gets a save inside this test's data folder, and the package is unpacked
    // beside it.
    eng::KeyValueStore::setShared(eng::KeyValueStore::open((data_ / "save.db").string()));
    launch();
    setenv(PackageDownloader::kServerSetting, url().c_str(), 1);
    offer("3", {{"uix/a.json", "{}"}});
    // Launching has already written to the history, so the comparison below starts behind those
    // entries.
    const size_t before = gsm().history().size();
    ASSERT_TRUE(gsm().set_state("update"));
    EXPECT_EQ(gsm().get_state(), "update");
    ASSERT_NE(gsm().downloader(), nullptr);
    // Nobody asks for the next state: the end of the update takes the game on by itself, as the
    // history shows.
    runUntilIdle(*gsm().downloader());
    setenv(PackageDownloader::kServerSetting, "", 1);
    std::vector<std::string> tail(gsm().history().begin() + long(before), gsm().history().end());
    EXPECT_EQ(tail, (std::vector<std::string>{"scene left", "update entered", "update left", "loading entered",
                                              "loading left", "login entered", "login left", "scene entered"}));
    EXPECT_EQ(gsm().downloader()->installedVersion(), "3");
    // The bar followed the download and then the unpacking to its end.
    EXPECT_EQ(updateUI::getInstance().loadingtext->getString(), "解压 100%");
    EXPECT_EQ(updateUI::getInstance().loanding->getPercent(), 100.f);

    // Entering "loading" once more, twice, does no harm.
    const auto ui = LayerManager::getInstance().get_layer_ui();
    EXPECT_TRUE(gsm().set_state("loading"));
    EXPECT_TRUE(gsm().set_state("loading"));
    // Loading leads straight on, so the state is "scene" again as soon as the call returns.
    EXPECT_EQ(gsm().get_state(), "scene");
    EXPECT_EQ(LayerManager::getInstance().get_layer_ui(), ui);
    updateUI::resetForTest();
    // The shared store is let go before the fixture removes the folder its file lies in.
    eng::KeyValueStore::setShared(nullptr);
}

TEST_F(PackageDownloaderServer, LeavingUpdateEarlyDropsTheCheck) {
    eng::KeyValueStore::setShared(eng::KeyValueStore::open((data_ / "save.db").string()));
    launch();
    setenv(PackageDownloader::kServerSetting, url().c_str(), 1);
    offer("3", {{"uix/a.json", "{}"}});
    ASSERT_TRUE(gsm().set_state("update"));
    setenv(PackageDownloader::kServerSetting, "", 1);
    // The hot-update screen's cancel button.
    updateUI::getInstance().close();
    EXPECT_EQ(gsm().get_state(), "scene");
    // Closing the screen cancels the check at once; the state has moved on and the downloader is
    // idle without a further frame.
    EXPECT_FALSE(gsm().downloader()->busy());
    const size_t after = gsm().history().size();
    // Fifty frames with 2 ms between them give a late answer from the server time to arrive; it
    // must not add a state change.
    for (int i = 0; i < 50; ++i) {
        director().step(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(gsm().history().size(), after);
    EXPECT_EQ(gsm().downloader()->installedVersion(), "0");
    updateUI::resetForTest();
    eng::KeyValueStore::setShared(nullptr);
}

// Each cap takes what reaches it exactly and refuses one byte or one entry
// more; the hash may be written in capitals.
TEST_F(PackageDownloaderServer, EachCapTakesItsExactLimitAndRefusesOneMore) {
    // The three sizes add up to 2000 bytes, which the case for the unpacked size uses as its
    // limit.
    const std::vector<Entry> entries = {{"uix/a.json", std::string(1000, 'a')}, {"uix/b.json", std::string(700, 'b')},
                                        {"images/c.png", std::string(300, 'c')}};
    offer("2", entries);
    // The archive's size depends on how well it was packed, so its limit is measured and not
    // written down.
    uint64_t packageBytes;
    {
        std::lock_guard lock(mutex_);
        packageBytes = package_.size();
    }
    const struct {
        const char* what;
        PackageDownloader::Limits exact;
        // One below the exact limit, so that the same package has to fail.
        PackageDownloader::Limits under;
        const char* line;
    } cases[] = {
        {"entry", {.entryBytes = 1000}, {.entryBytes = 999},
         "update: refused: the entry uix/a.json is larger than 999 bytes"},
        {"entries", {.entries = 3}, {.entries = 2}, "update: refused: the package has more than 2 entries"},
        {"unpacked", {.unpackedBytes = 2000}, {.unpackedBytes = 1999},
         "update: refused: the package unpacks to more than 1999 bytes"},
        {"archive", {.packageBytes = packageBytes}, {.packageBytes = packageBytes - 1},
         "update: refused: the package is larger than"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::error_code ec;
        // The round before left version 2 installed. With it still there the next one would end as
        // "no new version" and test no limit.
        fs::remove_all(data_ / "update", ec);
        auto d = downloader();
        d->setLimits(c.under);
        eng::ConsoleCapture out;
        EXPECT_EQ(run(*d), Result::Refused);
        EXPECT_TRUE(out.contains(c.line));
        EXPECT_EQ(d->installedVersion(), "0");
        d->setLimits(c.exact);
        // The same downloader goes on after its refusal, so a refused package must leave nothing
        // behind that gets in the way.
        EXPECT_EQ(run(*d), Result::Updated);
        EXPECT_EQ(d->installedVersion(), "2");
        EXPECT_EQ(readFile(fs::path(d->installedFiles()) / "uix/a.json"), std::string(1000, 'a'));
    }

    // The version file's hash in capitals names the same package. The hash
    // is taken of the package offered: a zip made again carries a new time.
    offer("3", entries);
    {
        std::lock_guard lock(mutex_);
        std::string upper = PackageDownloader::sha256Hex(package_);
        // The cast matters because toupper is undefined for negative values, which a plain char
        // can have.
        for (char& ch : upper) ch = char(std::toupper(static_cast<unsigned char>(ch)));
        versionBody_ = "{\"version\": \"3\", \"sha256\": \"" + upper + "\"}";
    }
    auto d = downloader();
    EXPECT_EQ(run(*d), Result::Updated);
    EXPECT_EQ(d->installedVersion(), "3");
}

// Where the file system cannot exchange two folders, the old set steps aside
// before the new one moves in; a kill between the two leaves no installed
// set. The next start puts the old one back before anything reads it.
TEST_F(PackageDownloaderServer, ASwapCutShortOnTheFallbackPathIsPutBackAtTheNextStart) {
    // The downloader handed back is dropped right here, so nothing else holds the folder when it
    // is rearranged.
    killBeforeSwap();
    // The first rename of the fallback path happened, the second did not.
    const fs::path dir = data_ / "update";
    fs::rename(dir / "installed", dir / "retired");
    ASSERT_FALSE(fs::exists(dir / "installed"));

    // Capturing starts before the constructor, because that is where the old set is put back,
    // ahead of any update.
    eng::ConsoleCapture out;
    auto next = downloader();
    EXPECT_TRUE(out.contains("update: put back the package an interrupted update had moved aside"));
    EXPECT_EQ(next->installedVersion(), "1");
    EXPECT_EQ(readFile(fs::path(next->installedFiles()) / "uix/a.json"), "{\"old\": 1}");
    EXPECT_EQ(readFile(fs::path(next->installedFiles()) / "images/b.png"), "old picture");
    EXPECT_FALSE(fs::exists(dir / "retired"));
    // And the next update goes on from there.
    EXPECT_EQ(run(*next), Result::Updated);
    EXPECT_EQ(next->installedVersion(), "2");
}

// Unpacking runs beside the frames: while the worker is held at an entry the
// frames go on, the screen shows how far it got, and leaving then stops it
// without touching the installed set.
TEST_F(PackageDownloaderServer, UnpackingRunsBesideTheFramesAndReportsItsProgress) {
    std::vector<Entry> entries;
    for (int i = 0; i < 10; ++i) entries.push_back({"uix/f" + std::to_string(i) + ".json", std::to_string(i)});
    offer("2", entries);

    // The worker waits at entry 5 while `held`; however the test ends, it
    // lets go before the downloader joins its worker.
    std::atomic<bool> held{true};
    // The entry the worker has arrived at. The test polls it, so it is atomic.
    std::atomic<size_t> reached{0};
    auto d = downloader();
    // Locals are destroyed in reverse order, so this one has to stay declared after the
    // downloader. Otherwise a failed assertion would leave the downloader waiting for a worker
    // that is still held.
    struct LetGo {
        std::atomic<bool>& held;
        ~LetGo() { held = false; }
    } letGo{held};
    // The hook runs on the worker as it comes to an entry, counted from 0, before that entry is
    // unpacked.
    d->setStagingHookForTest([&](size_t entry) {
        reached = entry;
        while (entry == 5 && held) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    std::optional<Result> result;
    std::vector<int> unpacked;
    ASSERT_TRUE(d->update([&](Result r) { result = r; }, {}, [&](int p) { unpacked.push_back(p); }));
    stepUntil([&] { return reached.load() == 5; });
    ASSERT_EQ(reached.load(), 5u);
    const uint64_t frame = director().getTotalFrames();
    director().step(10);
    EXPECT_EQ(director().getTotalFrames(), frame + 10) << "frames go on while the worker waits";
    EXPECT_TRUE(d->busy());
    EXPECT_FALSE(result);
    ASSERT_FALSE(unpacked.empty());
    // Held at entry 5, the worker has finished entries 0 to 4, five of ten.
    EXPECT_EQ(unpacked.back(), 50);
    held = false;
    runUntilIdle(*d);
    ASSERT_EQ(result, Result::Updated);
    // Progress must not step back; equal values in a row are allowed.
    EXPECT_TRUE(std::is_sorted(unpacked.begin(), unpacked.end()));
    EXPECT_EQ(unpacked.back(), 100);
    EXPECT_EQ(readFile(fs::path(d->installedFiles()) / "uix/f9.json"), "9");

    // Leaving while the worker is held: nothing reported, the set stays.
    offer("3", entries);
    held = true;
    reached = 0;
    result.reset();
    ASSERT_TRUE(d->update([&](Result r) { result = r; }));
    stepUntil([&] { return reached.load() == 5; });
    ASSERT_EQ(reached.load(), 5u);
    // Cancelling comes before the worker is let go. The other way round it could move on to entry
    // 6 before it saw the cancel.
    d->cancel();
    held = false;
    // At least 200 ms of frames, in which a late report or a late swap would show.
    for (int i = 0; i < 100; ++i) {
        director().step(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_FALSE(result);
    EXPECT_EQ(d->installedVersion(), "2");
    EXPECT_EQ(reached.load(), 5u) << "the worker stopped at the entry it was told to leave";
    EXPECT_FALSE(fs::exists(d->stagingDir()));
}

// A server that sends a byte now and then is as good as none: the transfer
// ends on the low-speed limit, not on the half-hour cap.
TEST_F(PackageDownloaderServer, APackageThatTricklesIsANetworkError) {
    installFirst();
    // Ten bytes a second and an archive of more than 100 bytes make a full transfer longer than
    // ten seconds.
    offer("2", {{"uix/a.json", std::string(400, 'x')}});
    {
        std::lock_guard lock(mutex_);
        // Slows down the package alone; the version file still comes at once, so the update gets
        // as far as the download.
        trickle_ = true;
    }
    auto d = downloader();
    d->setTimeoutMsForTest(1000);
    eng::ConsoleCapture out;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(run(*d), Result::NetworkError);
    // Well below the time the whole archive would take, so the transfer must have been given up
    // for being slow and not have run to its end.
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 4.5);
    EXPECT_TRUE(out.contains("network error"));
    expectFirstInstalled(*d);
}

} // namespace
#endif
