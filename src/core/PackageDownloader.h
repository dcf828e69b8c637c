#pragma once
// The content hot-update: fetches a newer package of data files from the
// development server and puts it in place of the installed one. Nothing in
// the game starts it; the "update" state would.
//
// - The server is the setting VORNHOLD_UPDATE_SERVER (scheme://host[:port]),
//   empty by default, and then no request is made at all. It must be https
//   (libcurl verifies the peer's certificate), or plain http to a loopback
//   host for tests; an address with credentials, a path or a query is
//   refused. Redirects are not followed.
// - First the version file kVersionPath: JSON {"version": "2.1", "sha256":
//   "<64 hex digits>"}. Versions are dot-separated whole numbers compared
//   part by part ("2.10" is newer than "2.9"); with nothing installed the
//   installed version is "0". Not newer: "no new version" and nothing more.
// - Then kPackagePath, a zip archive: "downloading N%" as it arrives (and the
//   progress callback, which moves the hot-update screen's bar). A package
//   whose SHA-256 differs from the version file's is refused.
// - The archive is unpacked into DATA/update/staging, never over the
//   installed set. Every entry must be a relative path that stays inside
//   (no "..", "." or empty part, no absolute path, no backslash or colon),
//   a plain file or folder (no link), of a data type (images, sounds,
//   layouts, tables, fonts, maps: see kDataExtensions), and the archive must
//   keep within the Limits. Files are written without any execute bit;
//   nothing in the package is ever run.
// - Checking the hash, unpacking and the swap run on a worker thread, so no
//   frame waits on the disk; "unpacking N%" (and the unpacking callback)
//   report how many entries are done. Leaving the check stops the worker at
//   its next entry and leaves the installed set as it was.
// - Only a completely staged set is swapped in, by one rename onto
//   DATA/update/installed (it holds version.json and files/). A kill at any
//   point leaves the installed set whole: a set moved aside by a swap that
//   did not finish is put back when the next downloader is made, and the
//   next update() clears what an interrupted one left behind. Then
//   "downloading ok".
// - Failures of the network (no answer within the time-out, refused
//   connection, an HTTP error) print "network error"; a refused package or
//   version file prints why. Neither changes the installed set.
// - Time-outs: 3 s to connect; the version file must arrive within 3 s; the
//   package fails when it comes slower than kLowSpeedBytesPerSecond for
//   kLowSpeedSeconds on end (a server that trickles is as good as none), and
//   in any case after 30 minutes.
// - Called on the main thread only; replies come through
//   eng::HttpClient::shared(), which the frame loop polls, and the worker's
//   progress and lines are taken up by a timer of the frame loop.
#include "utils/timer.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

class PackageDownloader {
public:
    enum class Result { Updated, NoNewVersion, NetworkError, Refused };

    static constexpr const char* kServerSetting = "VORNHOLD_UPDATE_SERVER";
    static constexpr const char* kVersionPath = "/game/testgame/version/";
    static constexpr const char* kPackagePath = "/game/testgame/package.zip";
    static constexpr long kConnectTimeoutMs = 3000;
    static constexpr long kLowSpeedBytesPerSecond = 1024;
    static constexpr long kLowSpeedSeconds = 10;
    static constexpr const char* kDataExtensions[] = {"png", "jpg", "jpeg", "json", "fnt", "wav", "ogg",
                                                      "mp3", "txt", "csv",  "tmx",  "plist"};

    struct Limits {
        uint64_t packageBytes = 64ull << 20;
        uint64_t unpackedBytes = 256ull << 20;
        uint64_t entryBytes = 64ull << 20;
        size_t entries = 4096;
    };

    using Done = std::function<void(Result)>;
    using Progress = std::function<void(int percent)>;

    // Keeps its sets under dataDir/update; the server from the setting.
    explicit PackageDownloader(std::string dataDir);
    ~PackageDownloader();
    PackageDownloader(const PackageDownloader&) = delete;
    PackageDownloader& operator=(const PackageDownloader&) = delete;

    // Reads the setting again; setServer() sets it directly. A refused server
    // prints why and leaves none set.
    void loadServer();
    void setServer(const std::string& server);
    const std::string& server() const { return server_; }

    // Starts a check and, when there is a newer package, the download. False
    // (nothing requested, done never called) without a server or a data
    // folder, or while a check is already under way. `done` runs once, at a
    // later frame; `progress` follows the download, `unpacking` the staging.
    bool update(Done done, Progress progress = {}, Progress unpacking = {});
    // Forgets the check under way: its replies are ignored, done is not called.
    void cancel();
    bool busy() const { return busy_; }

    // "0" when nothing is installed.
    std::string installedVersion() const;
    // Where the installed package's files are (it may not exist).
    std::string installedFiles() const;
    std::string stagingDir() const;

    // Why an entry name may not be unpacked; nothing when it may.
    static std::optional<std::string> entryProblem(const std::string& name);
    // -1, 0 or 1; nothing when either is not a version.
    static std::optional<int> compareVersions(const std::string& a, const std::string& b);
    static std::string sha256Hex(const std::string& bytes);

    void setLimits(const Limits& limits) { limits_ = limits; }
    // Shorter time-outs for tests, in place of the 3 s (and the low-speed
    // window becomes as many whole seconds, at least 1).
    void setTimeoutMsForTest(long ms) { timeoutMs_ = ms; }
    // Runs on the worker before each entry is unpacked (its index).
    void setStagingHookForTest(std::function<void(size_t entry)> hook) { stagingHook_ = std::move(hook); }
    // Stops right after staging as a kill there would: no swap, no done.
    void setStopBeforeSwapForTest(bool stop) { stopBeforeSwap_ = stop; }

private:
    struct VersionFile {
        std::string version;
        std::string sha256;
    };
    // What the worker shares with the main thread.
    struct Staging;
    struct Job;
    using Tell = std::function<void(const std::string&)>;

    void onVersion(int status, const std::string& body);
    void onPackage(int status, std::string body);
    void onProgress(int64_t received, int64_t total);
    void finish(Result r);
    void startStaging(std::string archive);
    void watchStaging(unsigned check);
    // Waits for a worker that was told to stop, taking up its last lines.
    void endWorker();
    static void runStaging(Staging& st, const Job& job, const std::string& archive);
    static bool stage(Staging& st, const Job& job, const std::string& archive);
    static bool swapIn(const std::string& updateDir, const Tell& tell);
    static void putBackRetired(const std::string& updateDir, const Tell& tell);
    void clearLeftovers();

    // Replies hold a weak reference: a downloader gone ignores them.
    std::shared_ptr<int> life_;
    std::string updateDir_;
    std::string server_;
    Limits limits_;
    long timeoutMs_ = kConnectTimeoutMs;
    bool stopBeforeSwap_ = false;

    bool busy_ = false;
    // Replies of a cancelled or older check carry an older number.
    unsigned check_ = 0;
    Done done_;
    Progress progress_;
    Progress unpacking_;
    VersionFile offered_;
    int lastPercent_ = -1;
    int lastUnpacked_ = -1;
    std::function<void(size_t)> stagingHook_;
    std::shared_ptr<Staging> staging_;
    std::thread worker_;
    timer watch_;
};
