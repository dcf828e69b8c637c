/*
 * Checks a server for a newer data package, downloads it and puts it in place of the installed
 * one, with the network replies on the main thread and the disk work on a worker. Control runs
 * from update() through onVersion, onPackage and startStaging to runStaging on the worker, which
 * hashes, stages and swaps. The two threads meet in one shared Staging object: the worker writes
 * lines, a percentage and a result into it, and watchStaging takes them up from a timer. The
 * number in check_ ties replies to the check that asked for them, so cancel() only has to raise
 * it. An old worker must be joined through endWorker before its folders are touched or a new one
 * starts.
 */
#include "core/PackageDownloader.h"

#include "engine/Console.h"
#include "engine/HttpClient.h"
#include "net/ClientMgr.h"

#include <nlohmann/json.hpp>
#include <openssl/evp.h>
#include <zip.h>

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <utility>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// The three folders are siblings under the update folder, so a swap is a rename inside one folder
// and copies no file data.
constexpr const char* kStaging = "staging";
constexpr const char* kInstalled = "installed";
// Only used where the file system cannot exchange two folders in one rename.
constexpr const char* kRetired = "retired";
// Written by stage() as the last file of a set and read back by installedVersion().
constexpr const char* kVersionFile = "version.json";
constexpr const char* kFiles = "files";
// The version file is a few bytes; anything much larger is not one.
constexpr size_t kMaxVersionBytes = 4096;
constexpr size_t kMaxNameBytes = 1024;
constexpr size_t kMaxPartBytes = 255;

void say(const std::string& line) { eng::Console::print(line); }
// For the main thread. The code on the worker hides this helper with a local refuse that queues
// its line in Staging, so the console is written from the main thread only.
void refuse(const std::string& why) { say("update: refused: " + why); }

// Every part a decimal whole number: "2", "1.10.3".
std::optional<std::vector<uint64_t>> versionParts(const std::string& v) {
    // The text is checked here because it comes from the server or from a file on disk; nullopt
    // means "not a version", and callers must handle it.
    if (v.empty() || v.size() > 64) return std::nullopt;
    std::vector<uint64_t> parts;
    size_t i = 0;
    while (true) {
        size_t j = v.find('.', i);
        const std::string part = v.substr(i, j == std::string::npos ? std::string::npos : j - i);
        // At most 9 digits keeps std::stoull far from overflow, and the digit test keeps it from
        // throwing. An empty part is refused too: "1..2" fails at its second part, and "1." fails
        // because the last substr starts at the end of the text and yields nothing.
        if (part.empty() || part.size() > 9 || part.find_first_not_of("0123456789") != std::string::npos)
            return std::nullopt;
        parts.push_back(std::stoull(part));
        if (j == std::string::npos) break;
        i = j + 1;
    }
    return parts;
}

bool isHex64(const std::string& s) {
    // Both letter cases pass; onVersion lowers the text afterwards, since sha256Hex writes lower
    // case and the two are compared as plain strings. The unsigned char parameter matters:
    // isxdigit is undefined for negative values.
    return s.size() == 64 && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isxdigit(c); });
}

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

// fsync of a file or folder, so a staged set is on the disk before it is swapped in.
void syncPath(const fs::path& p) {
    // A folder can be opened read-only and synced like a file, which puts its new names on the
    // disk. This is best effort: a path that cannot be opened is skipped without a word.
    int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// A folder of ours: made when missing; anything else in its place fails.
bool makeFolder(const fs::path& p) {
    if (::mkdir(p.c_str(), 0755) == 0) return true;
    struct stat st {};
    // errno is tested first, before lstat can overwrite it. lstat rather than stat means that a
    // link to a folder does not count as a folder. Only the last level is made, so callers must go
    // from the outside in.
    return errno == EEXIST && ::lstat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// A new plain file, never through a link and never over an existing one.
bool writeNewFile(const fs::path& p, const std::string& bytes) {
    int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    // write may take only part of the bytes, so the loop goes on from what is done. A call
    // interrupted by a signal is repeated. On failure the partial file stays behind, and the
    // caller clears it with the whole staging folder.
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ::close(fd);
            return false;
        }
        done += size_t(n);
    }
    const bool ok = ::fsync(fd) == 0;
    // close comes first in the condition so that the descriptor is released even when fsync
    // failed; either failure makes the file count as not written.
    return ::close(fd) == 0 && ok;
}

// A missing path is no error, so this can be called without looking first. A failure is only
// reported and the caller goes on. Code on the worker must pass its own tell, because the default
// prints straight to the console.
void removeAll(const fs::path& p, const std::function<void(const std::string&)>& tell = say) {
    std::error_code ec;
    fs::remove_all(p, ec);
    if (ec) tell("update: could not remove " + p.string() + ": " + ec.message());
}

struct ZipCloser {
    // zip_discard closes the archive without writing anything back, and frees the source that the
    // archive took over when it was opened.
    void operator()(zip_t* z) const { zip_discard(z); }
};
struct ZipFileCloser {
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};

} // namespace

// Held by shared_ptr from both threads. The mutex guards lines only; result and stopped are plain
// fields, written before finished is set and read only after it has been seen set. percent stays
// at -1 until the first entry is done, which watchStaging takes as nothing to show.
struct PackageDownloader::Staging {
    std::atomic<bool> cancel{false};
    std::atomic<int> percent{-1};
    // Set last, after result and stopped.
    std::atomic<bool> finished{false};
    Result result = Result::Refused;
    bool stopped = false;
    std::mutex mutex;
    std::vector<std::string> lines;

    void tell(const std::string& line) {
        std::lock_guard<std::mutex> lock(mutex);
        lines.push_back(line);
    }
    std::vector<std::string> take() {
        std::lock_guard<std::mutex> lock(mutex);
        // The whole list is swapped out under the lock, so a line is handed over once and the
        // printing happens outside the lock.
        return std::exchange(lines, {});
    }
};

// Everything the worker needs, copied: it never touches the downloader.
struct PackageDownloader::Job {
    std::string updateDir;
    std::string stagingDir;
    Limits limits;
    VersionFile version;
    bool stopBeforeSwap = false;
    std::function<void(size_t)> hook;
};

PackageDownloader::PackageDownloader(std::string dataDir) : life_(std::make_shared<int>(0)) {
    // Without a data folder updateDir_ stays empty, and update() then refuses to start.
    if (!dataDir.empty()) updateDir_ = (fs::path(dataDir) / "update").string();
    // A swap cut short between its two renames left no installed set: the
    // one it moved aside is the installed one, from the start on.
    if (!updateDir_.empty()) putBackRetired(updateDir_, say);
    loadServer();
}

PackageDownloader::~PackageDownloader() {
    // The timer goes first, so no callback runs on a half-destroyed object. The flag then makes
    // the worker return early, and the join is required because destroying a joinable std::thread
    // ends the program.
    watch_.stop();
    if (staging_) staging_->cancel = true;
    if (worker_.joinable()) worker_.join();
}

void PackageDownloader::loadServer() {
    const char* server = std::getenv(kServerSetting);
    setServer(server ? server : "");
}

void PackageDownloader::setServer(const std::string& server) {
    // Cleared before the check, so a refused address also drops the one set earlier.
    server_.clear();
    if (server.empty()) return;
    // The same rule as the game service: https, or http on a loopback host,
    // and nothing but scheme://host[:port].
    if (!ClientMgr::acceptableService(server)) {
        say("update: refused the update server " + server +
            ": it must be https://host[:port], or http on a loopback host");
        return;
    }
    server_ = server;
}

std::string PackageDownloader::stagingDir() const {
    return updateDir_.empty() ? "" : (fs::path(updateDir_) / kStaging).string();
}

std::string PackageDownloader::installedFiles() const {
    return updateDir_.empty() ? "" : (fs::path(updateDir_) / kInstalled / kFiles).string();
}

std::string PackageDownloader::installedVersion() const {
    if (updateDir_.empty()) return "0";
    std::ifstream in(fs::path(updateDir_) / kInstalled / kVersionFile);
    if (!in) return "0";
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions turned off a broken text gives a discarded value, for which is_object() is
    // false. A missing, damaged or malformed version file therefore counts as nothing installed,
    // and the next valid offer above "0" is taken.
    auto j = nlohmann::json::parse(text.str(), nullptr, false);
    if (j.is_object() && j.contains("version") && j["version"].is_string() &&
        versionParts(j["version"].get<std::string>()))
        return j["version"].get<std::string>();
    return "0";
}

std::optional<int> PackageDownloader::compareVersions(const std::string& a, const std::string& b) {
    auto pa = versionParts(a), pb = versionParts(b);
    if (!pa || !pb) return std::nullopt;
    const size_t n = std::max(pa->size(), pb->size());
    for (size_t i = 0; i < n; ++i) {
        // Missing parts count as 0, so "2" equals "2.0". For "2.10" against "2.9" the first parts
        // are equal, then 10 against 9 gives 1.
        const uint64_t x = i < pa->size() ? (*pa)[i] : 0, y = i < pb->size() ? (*pb)[i] : 0;
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}

std::string PackageDownloader::sha256Hex(const std::string& bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &len, EVP_sha256(), nullptr) != 1) return "";
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (unsigned i = 0; i < len; ++i) {
        // High half of the byte first, then the low one: 0xaf becomes "af".
        out.push_back(hex[digest[i] >> 4]);
        out.push_back(hex[digest[i] & 0x0f]);
    }
    return out;
}

std::optional<std::string> PackageDownloader::entryProblem(const std::string& name) {
    // Must stay first: front() and back() below need a name that is not empty.
    if (name.empty()) return "an entry has no name";
    if (name.size() > kMaxNameBytes) return "the entry name is too long";
    if (name.front() == '/') return "the entry " + name + " is an absolute path";
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7f || c == '\\' || c == ':')
            return "the entry " + name + " holds a character that is not allowed in a path";
    // A trailing slash marks a folder and is cut off so that it does not count as an empty part:
    // "maps/" is checked as "maps". With "maps//" one slash remains, and the name is refused for
    // its empty last part.
    const bool folder = name.back() == '/';
    const std::string path = folder ? name.substr(0, name.size() - 1) : name;
    size_t i = 0;
    std::string part;
    // The <= lets the loop run once more when the path ends in a slash, which is how an empty last
    // part is found.
    while (i <= path.size()) {
        size_t j = path.find('/', i);
        if (j == std::string::npos) j = path.size();
        part = path.substr(i, j - i);
        if (part == "..") return "the entry " + name + " leads out of its folder";
        if (part.empty() || part == ".") return "the entry " + name + " has an empty or \".\" part";
        if (part.size() > kMaxPartBytes) return "a part of the entry " + name + " is too long";
        i = j + 1;
    }
    if (folder) return std::nullopt;
    // After the loop, part holds the last piece of the path, the file name. Only the text after
    // its last dot counts, in any letter case: "ui/LOGO.PNG" passes as png, "logo.png.sh" is
    // judged as sh and refused. Folders have returned above and need no extension.
    const auto dot = part.rfind('.');
    const std::string ext = dot == std::string::npos ? "" : lower(part.substr(dot + 1));
    for (const char* allowed : kDataExtensions)
        if (ext == allowed) return std::nullopt;
    return "the entry " + name + " is not a data file";
}

// --- the check ---------------------------------------------------------------------

bool PackageDownloader::update(Done done, Progress progress, Progress unpacking) {
    if (busy_) {
        say("update: a check is already under way");
        return false;
    }
    if (server_.empty()) {
        say("update: no update server is set; nothing is downloaded");
        return false;
    }
    if (updateDir_.empty()) {
        say("update: the save lives in memory only; there is nowhere to put a package");
        return false;
    }
    // A worker of a check that was left still has to stop before its
    // folder is cleared.
    endWorker();
    clearLeftovers();
    busy_ = true;
    // The callbacks below capture this number by value; once check_ has moved on, they do nothing.
    const unsigned check = ++check_;
    done_ = std::move(done);
    progress_ = std::move(progress);
    unpacking_ = std::move(unpacking);
    lastPercent_ = -1;
    lastUnpacked_ = -1;

    eng::HttpClient::Options o;
    o.timeoutMs = timeoutMs_;
    o.connectTimeoutMs = timeoutMs_;
    o.followRedirects = false;
    o.maxBodyBytes = kMaxVersionBytes;
    // The reply may come after this object is gone. The weak pointer is tested first in the
    // callback because check_ and busy_ are members and may only be read while the object lives.
    std::weak_ptr<int> life = life_;
    eng::HttpClient::shared().get(server_ + kVersionPath, o, [this, life, check](int status, std::string body) {
        if (life.lock() && check == check_ && busy_) onVersion(status, body);
    });
    return true;
}

void PackageDownloader::cancel() {
    if (!busy_) return;
    // Raising the number cuts off the HTTP replies still to come and makes watchStaging treat its
    // worker as left. The timer is kept running on purpose, since it still has to join that
    // worker.
    ++check_;
    busy_ = false;
    done_ = nullptr;
    progress_ = nullptr;
    unpacking_ = nullptr;
    // The worker stops at its next entry; the watch joins it.
    if (staging_) staging_->cancel = true;
}

void PackageDownloader::finish(Result r) {
    // The state is reset and the callback moved out before it is called, so done may itself call
    // update() without being turned away as busy or having its new callbacks wiped.
    busy_ = false;
    Done done = std::move(done_);
    done_ = nullptr;
    progress_ = nullptr;
    unpacking_ = nullptr;
    if (done) done(r);
}

void PackageDownloader::onVersion(int status, const std::string& body) {
    // Zero is the only success. The size cap is not told apart here as it is in onPackage; any
    // other status ends as a network error.
    if (status != 0) {
        say("network error");
        finish(Result::NetworkError);
        return;
    }
    auto j = nlohmann::json::parse(body, nullptr, false);
    const bool ok = j.is_object() && j.contains("version") && j["version"].is_string() && j.contains("sha256") &&
                    j["sha256"].is_string() && versionParts(j["version"].get<std::string>()) &&
                    isHex64(j["sha256"].get<std::string>());
    if (!ok) {
        refuse("the version file is not {\"version\": \"N.N\", \"sha256\": \"<64 hex digits>\"}");
        finish(Result::Refused);
        return;
    }
    offered_ = {j["version"].get<std::string>(), lower(j["sha256"].get<std::string>())};
    // Both texts have already passed versionParts, so the comparison has a value; the fallback of
    // 0 would count as not newer. An equal version stops here as well, so the same package is not
    // fetched again.
    if (compareVersions(offered_.version, installedVersion()).value_or(0) <= 0) {
        say("no new version");
        finish(Result::NoNewVersion);
        return;
    }

    eng::HttpClient::Options o;
    // The whole package may take long; a transfer that hardly moves may not.
    o.timeoutMs = 30 * 60 * 1000;
    o.connectTimeoutMs = timeoutMs_;
    // With a shortened time-out of 500 ms the division gives 0 and max lifts it to 1 second; 2500
    // ms gives 2.
    o.stallSeconds = timeoutMs_ == kConnectTimeoutMs ? kLowSpeedSeconds : std::max(1L, timeoutMs_ / 1000);
    o.lowSpeedBytesPerSecond = kLowSpeedBytesPerSecond;
    o.followRedirects = false;
    o.maxBodyBytes = size_t(limits_.packageBytes);
    std::weak_ptr<int> life = life_;
    const unsigned check = check_;
    o.progress = [this, life, check](int64_t received, int64_t total) {
        if (life.lock() && check == check_ && busy_) onProgress(received, total);
    };
    eng::HttpClient::shared().get(server_ + kPackagePath, o, [this, life, check](int status, std::string body) {
        if (life.lock() && check == check_ && busy_) onPackage(status, std::move(body));
    });
}

void PackageDownloader::onProgress(int64_t received, int64_t total) {
    // Without a known total there is no percentage to work out, and the download goes on without
    // reports.
    if (total <= 0) return;
    // Multiplied before dividing, so whole numbers suffice: 1,500,000 of 4,000,000 bytes gives 37.
    // The same value twice in a row is dropped below, which keeps the console to one line per
    // step.
    const int percent = int(std::min<int64_t>(100, received * 100 / total));
    if (percent == lastPercent_) return;
    lastPercent_ = percent;
    char line[32];
    std::snprintf(line, sizeof line, "downloading %d%%", percent);
    say(line);
    if (progress_) progress_(percent);
}

void PackageDownloader::onPackage(int status, std::string body) {
    // libcurl stops writing at the cap and reports a write error.
    if (status == -23) {
        refuse("the package is larger than " + std::to_string(limits_.packageBytes) + " bytes");
        finish(Result::Refused);
        return;
    }
    if (status != 0) {
        say("network error");
        finish(Result::NetworkError);
        return;
    }
    startStaging(std::move(body));
}

void PackageDownloader::startStaging(std::string archive) {
    auto st = std::make_shared<Staging>();
    staging_ = st;
    const Job job{updateDir_, stagingDir(), limits_, offered_, stopBeforeSwap_, stagingHook_};
    // Assigning to a thread that is still joinable would end the program; update() has called
    // endWorker before the request, so worker_ is empty here. The closure owns the archive and the
    // job for as long as the worker runs, and the main thread keeps no reference to either.
    worker_ = std::thread([st, job, archive = std::move(archive)] { runStaging(*st, job, archive); });
    const unsigned check = check_;
    watch_.stop();
    watch_.start(0, [this, check](float) { watchStaging(check); });
}

void PackageDownloader::watchStaging(unsigned check) {
    // The local copy keeps the object alive past endWorker(), which resets the member, so stopped
    // and result can still be read below.
    const std::shared_ptr<Staging> st = staging_;
    if (!st) {
        watch_.stop();
        return;
    }
    for (const auto& line : st->take()) say(line);
    // False once the check was cancelled or a newer one began. The lines are still printed and the
    // worker is still joined, but no callback runs.
    const bool current = check == check_ && busy_;
    const int percent = st->percent.load();
    if (current && percent >= 0 && percent != lastUnpacked_) {
        lastUnpacked_ = percent;
        char line[32];
        std::snprintf(line, sizeof line, "unpacking %d%%", percent);
        say(line);
        if (unpacking_) unpacking_(percent);
    }
    // The acquire pairs with the release in runStaging: once finished reads true, result and
    // stopped are visible as well.
    if (!st->finished.load(std::memory_order_acquire)) return;
    // Also prints the lines the worker added between the take() above and its end. It comes before
    // finish(), so a done that starts the next check finds no worker left.
    endWorker();
    if (!current) return;
    // Stands in for a kill after staging: the check is dropped without calling done, and the
    // staged folder stays for the next update() to clear.
    if (st->stopped) {
        busy_ = false;
        done_ = nullptr;
        progress_ = nullptr;
        unpacking_ = nullptr;
        return;
    }
    finish(st->result);
}

void PackageDownloader::endWorker() {
    watch_.stop();
    if (!staging_) return;
    // This blocks the main thread. It is called once the worker has finished or after cancel() has
    // set its flag, so the wait is at most until the worker next looks at the flag or ends.
    if (worker_.joinable()) worker_.join();
    for (const auto& line : staging_->take()) say(line);
    staging_.reset();
}

// On the worker: the hash, the staging and the swap, each refusal a line.
void PackageDownloader::runStaging(Staging& st, const Job& job, const std::string& archive) {
    // Must be the last thing the worker does with the shared state: after the release store the
    // main thread may read result and stopped without a lock.
    auto done = [&st](Result r, bool stopped = false) {
        st.result = r;
        st.stopped = stopped;
        st.finished.store(true, std::memory_order_release);
    };
    const Tell tell = [&st](const std::string& line) { st.tell(line); };
    // Comes before the archive is opened, so the zip reader only sees bytes that match the offered
    // hash. Nothing has been staged yet, so there is nothing to remove.
    if (sha256Hex(archive) != job.version.sha256) {
        st.tell("update: refused: the package does not match the SHA-256 of the version file");
        return done(Result::Refused);
    }
    if (!stage(st, job, archive)) {
        removeAll(job.stagingDir, tell);
        return done(Result::Refused);
    }
    // A last look at the flag, for a check left during the final entry or the syncs after it. The
    // result set here reaches nobody, because watchStaging no longer counts that check as current.
    if (st.cancel) {
        removeAll(job.stagingDir, tell);
        return done(Result::Refused);
    }
    if (job.stopBeforeSwap) return done(Result::Refused, true);
    if (!swapIn(job.updateDir, tell)) {
        removeAll(job.stagingDir, tell);
        return done(Result::Refused);
    }
    st.tell("downloading ok");
    done(Result::Updated);
}

// --- staging and the swap -------------------------------------------------------------

bool PackageDownloader::stage(Staging& st, const Job& job, const std::string& archive) {
    // Builds a complete set in the staging folder: the entries under files/, then the version
    // file. It returns false at the first problem and leaves the partial set where it is;
    // runStaging removes it.
    const Limits& limits = job.limits;
    const VersionFile& v = job.version;
    auto refuse = [&st](const std::string& why) { st.tell("update: refused: " + why); };
    const fs::path staging = job.stagingDir;
    // The folder must start empty, because writeNewFile fails on a file that already exists.
    removeAll(staging, [&st](const std::string& line) { st.tell(line); });
    if (!makeFolder(job.updateDir) || !makeFolder(staging) || !makeFolder(staging / kFiles)) {
        refuse("cannot make the folder " + staging.string());
        return false;
    }

    zip_error_t err;
    zip_error_init(&err);
    // The 0 means that libzip does not free the buffer. It reads from the archive string in place,
    // so that string must outlive the zip handle.
    zip_source_t* src = zip_source_buffer_create(archive.data(), archive.size(), 0, &err);
    std::unique_ptr<zip_t, ZipCloser> zip(src ? zip_open_from_source(src, ZIP_RDONLY | ZIP_CHECKCONS, &err) : nullptr);
    if (!zip) {
        // A successful open takes over the source; after a failed one it still belongs to this
        // function and has to be freed here.
        if (src) zip_source_free(src);
        refuse(std::string("the package is not a readable zip archive: ") + zip_error_strerror(&err));
        zip_error_fini(&err);
        return false;
    }
    zip_error_fini(&err);

    const zip_int64_t count = zip_get_num_entries(zip.get(), 0);
    // The sign is tested first, since a negative count cast to unsigned would be huge. Exactly
    // limits.entries entries still pass.
    if (count < 0 || uint64_t(count) > limits.entries) {
        refuse("the package has more than " + std::to_string(limits.entries) + " entries");
        return false;
    }
    uint64_t unpacked = 0;
    std::string buffer;
    for (zip_int64_t i = 0; i < count; ++i) {
        // Left: stop here; the staged part is cleared by the caller.
        if (st.cancel) return false;
        if (job.hook) job.hook(size_t(i));
        zip_stat_t zs;
        if (zip_stat_index(zip.get(), zip_uint64_t(i), 0, &zs) != 0 || !(zs.valid & ZIP_STAT_NAME)) {
            refuse("an entry of the package cannot be read");
            return false;
        }
        const std::string name = zs.name;
        if (auto problem = entryProblem(name)) {
            refuse(*problem);
            return false;
        }
        zip_uint8_t opsys = 0;
        zip_uint32_t attributes = 0;
        if (zip_file_get_external_attributes(zip.get(), zip_uint64_t(i), 0, &opsys, &attributes) == 0 &&
            opsys == ZIP_OPSYS_UNIX) {
            // For entries made on Unix the upper 16 bits hold the file mode. A symbolic link with
            // mode 0120777 gives S_IFLNK and is refused. Type 0 means that no type was recorded
            // and passes; such an entry is still written as a plain file or made as a folder.
            const mode_t type = mode_t(attributes >> 16) & S_IFMT;
            if (type != 0 && type != S_IFREG && type != S_IFDIR) {
                refuse("the entry " + name + " is a link or a special file");
                return false;
            }
        }
        if ((zs.valid & ZIP_STAT_ENCRYPTION_METHOD) && zs.encryption_method != ZIP_EM_NONE) {
            refuse("the entry " + name + " is encrypted");
            return false;
        }

        const fs::path target = staging / kFiles / fs::path(name).relative_path();
        // The folders on the way are made as ours; a file in the way fails.
        fs::path folder = staging / kFiles;
        const fs::path rel = fs::path(name.back() == '/' ? name.substr(0, name.size() - 1) : name);
        std::vector<fs::path> parts(rel.begin(), rel.end());
        // For a file the last part is its own name and is left out: "maps/a/b.tmx" has three parts
        // and makes two folders. A folder entry makes all of its parts.
        const size_t folders = name.back() == '/' ? parts.size() : parts.size() - 1;
        for (size_t k = 0; k < folders; ++k) {
            folder /= parts[k];
            // Entries share folders, so one that exists already is fine. A file entry "maps"
            // followed by "maps/a.tmx" fails here.
            if (!makeFolder(folder)) {
                refuse("the entry " + name + " runs into a file of the same name");
                return false;
            }
        }
        if (name.back() == '/') {
            // Counts entries, not bytes: with three entries the values are 33, 66 and 100.
            st.percent = int((i + 1) * 100 / count);
            continue;
        }

        // The sizes in the archive are not trusted: the bytes are counted.
        std::unique_ptr<zip_file_t, ZipFileCloser> in(zip_fopen_index(zip.get(), zip_uint64_t(i), 0));
        if (!in) {
            refuse("the entry " + name + " cannot be unpacked");
            return false;
        }
        // An entry is collected in memory and written only when complete, so one that is damaged
        // or too large leaves no file. The string is reused from entry to entry.
        buffer.clear();
        char chunk[64 * 1024];
        while (true) {
            if (st.cancel) return false;
            const zip_int64_t n = zip_fread(in.get(), chunk, sizeof chunk);
            if (n < 0) {
                refuse("the entry " + name + " is damaged");
                return false;
            }
            if (n == 0) break;
            unpacked += uint64_t(n);
            // Tested before the append, so the buffer never grows past the limit for one entry.
            // unpacked is not reset between entries and bounds the whole package; reaching either
            // limit exactly is allowed.
            if (buffer.size() + size_t(n) > limits.entryBytes) {
                refuse("the entry " + name + " is larger than " + std::to_string(limits.entryBytes) + " bytes");
                return false;
            }
            if (unpacked > limits.unpackedBytes) {
                refuse("the package unpacks to more than " + std::to_string(limits.unpackedBytes) + " bytes");
                return false;
            }
            buffer.append(chunk, size_t(n));
        }
        if (!writeNewFile(target, buffer)) {
            refuse("cannot write " + name + " (" + std::strerror(errno) + "), or the package holds it twice");
            return false;
        }
        st.percent = int((i + 1) * 100 / count);
    }
    // An archive without entries skips the loop, and with it the division by count, so the end
    // value is set here.
    if (count == 0) st.percent = 100;

    // Written after the entries, so a staging folder that holds this file has had all its entries
    // written.
    const nlohmann::json version = {{"version", v.version}, {"sha256", v.sha256}};
    if (!writeNewFile(staging / kVersionFile, version.dump())) {
        refuse("cannot write the version into " + staging.string());
        return false;
    }
    // The files were synced as they were written; these calls are for the names in the two
    // folders.
    syncPath(staging / kFiles);
    syncPath(staging);
    return true;
}

// Expects a complete staging folder and replaces the installed set in one of three ways: a plain
// rename when nothing is installed, an exchange of the two folders, or two renames where exchange
// is not supported. On false, runStaging removes the staged set.
bool PackageDownloader::swapIn(const std::string& updateDir, const Tell& tell) {
    auto refuse = [&tell](const std::string& why) { tell("update: refused: " + why); };
    auto removeAll = [&tell](const fs::path& p) { ::removeAll(p, tell); };
    const fs::path dir = updateDir;
    const fs::path staging = dir / kStaging, installed = dir / kInstalled, retired = dir / kRetired;
    std::error_code ec;
    if (!fs::exists(installed, ec)) {
        if (::rename(staging.c_str(), installed.c_str()) != 0) {
            refuse("cannot move the package into place: " + std::string(std::strerror(errno)));
            return false;
        }
    } else if (::renameat2(AT_FDCWD, staging.c_str(), AT_FDCWD, installed.c_str(), RENAME_EXCHANGE) == 0) {
        // The old set now sits where the staged one was.
        removeAll(staging);
    } else if (errno == EINVAL || errno == ENOSYS) {
        // A file system that cannot exchange: the old set steps aside first,
        // and clearLeftovers() puts it back if a kill comes in between.
        if (::rename(installed.c_str(), retired.c_str()) != 0 || ::rename(staging.c_str(), installed.c_str()) != 0) {
            // The message is built before putBackRetired, whose own calls may change errno.
            refuse("cannot move the package into place: " + std::string(std::strerror(errno)));
            // If the first rename failed, the installed set never moved and this does nothing. If
            // the second failed, it moves the old set back.
            putBackRetired(updateDir, tell);
            return false;
        }
        removeAll(retired);
    } else {
        refuse("cannot move the package into place: " + std::string(std::strerror(errno)));
        return false;
    }
    // The renames changed entries of the update folder itself, so that folder is synced to make
    // the swap last.
    syncPath(dir);
    return true;
}

void PackageDownloader::putBackRetired(const std::string& updateDir, const Tell& tell) {
    const fs::path dir = updateDir;
    std::error_code ec;
    // Acts only when the installed set is missing and a retired one exists. If both are there, the
    // swap went through and the retired one is merely old, left for clearLeftovers to delete.
    if (!fs::exists(dir / kInstalled, ec) && fs::exists(dir / kRetired, ec)) {
        if (::rename((dir / kRetired).c_str(), (dir / kInstalled).c_str()) == 0) {
            syncPath(dir);
            tell("update: put back the package an interrupted update had moved aside");
        }
    }
}

void PackageDownloader::clearLeftovers() {
    const fs::path dir = updateDir_;
    std::error_code ec;
    // Has to run before the removals below: after a swap cut short, the retired folder is the only
    // installed set, and deleting it first would lose it.
    putBackRetired(updateDir_, say);
    if (fs::exists(dir / kStaging, ec)) {
        say("update: clearing what an interrupted update left unfinished");
        removeAll(dir / kStaging);
    }
    if (fs::exists(dir / kRetired, ec)) removeAll(dir / kRetired);
}
