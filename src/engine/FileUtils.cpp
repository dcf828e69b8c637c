/*
 * Resolves asset names under one process-wide root and reads files whole within a size limit. The
 * root is settled first, by setAssetRoot or resolveDefaultAssetRoot; name-based calls then check
 * the name and prefix the root. readText joins the two halves by passing the resolved path to
 * readFile, which also takes paths from outside the root.
 */
#include "engine/FileUtils.h"

#include "engine/Console.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <filesystem>

namespace fs = std::filesystem;

namespace eng {

namespace {
std::string& root() {
    static std::string r = "assets";
    return r;
}
} // namespace

void FileUtils::setAssetRoot(const std::string& r) { root() = r; }
const std::string& FileUtils::assetRoot() { return root(); }

// A non-empty environment variable wins without a check that the folder exists. Otherwise the
// first existing candidate is taken: for a program at /opt/x/bin/app, /opt/x/bin/assets comes
// first, then the share folder under /opt/x. If none exists, the root keeps its earlier value.
void FileUtils::resolveDefaultAssetRoot(const char* argv0) {
    if (const char* env = std::getenv("VORNHOLD_ASSETS"); env && *env) {
        setAssetRoot(env);
        return;
    }
    std::error_code ec;
    fs::path exe = fs::canonical("/proc/self/exe", ec);
    if (ec && argv0) exe = fs::absolute(argv0, ec);
    std::vector<fs::path> candidates;
    if (!exe.empty()) {
        candidates.push_back(exe.parent_path() / "assets");
        candidates.push_back(exe.parent_path().parent_path() / "share/vornhold/assets");
    }
#ifdef VORNHOLD_BUILD_ASSETS
    candidates.push_back(VORNHOLD_BUILD_ASSETS);
#endif
    for (const auto& c : candidates) {
        if (fs::is_directory(c, ec)) {
            setAssetRoot(c.string());
            return;
        }
    }
    Console::print("asset folder not found; looked beside the program and in the build");
}

bool FileUtils::isSafeName(const std::string& name) {
    if (name.empty() || name[0] == '/' || name[0] == '\\') return false;
    if (name.find('\0') != std::string::npos || name.find('\\') != std::string::npos) return false;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        // Only a whole piece equal to ".." is refused: "a/../b" fails, while "a..b" passes.
        if (name.compare(start, end - start, "..") == 0 && end - start == 2) return false;
        start = end + 1;
    }
    return true;
}

std::optional<std::string> FileUtils::fullPath(const std::string& name) {
    if (!isSafeName(name)) {
        Console::print("refused asset name outside the asset root: " + name);
        return std::nullopt;
    }
    return root() + "/" + name;
}

std::optional<std::string> FileUtils::findWithExtensions(const std::string& name,
                                                         const std::vector<std::string>& exts) {
    auto full = fullPath(name);
    if (!full) return std::nullopt;
    if (fileExists(*full)) return full;
    fs::path p(*full);
    for (const auto& e : exts) {
        // Each try starts again from the original path, so "hit.mp3" with ".ogg" becomes
        // "hit.ogg".
        fs::path alt = p;
        alt.replace_extension(e);
        if (fileExists(alt.string())) return alt.string();
    }
    return std::nullopt;
}

// Stays silent on a refused name, unlike fullPath, so callers can probe with it.
bool FileUtils::exists(const std::string& name) {
    if (!isSafeName(name)) return false;
    return fileExists(root() + "/" + name);
}

std::optional<std::string> FileUtils::readText(const std::string& name, FileKind kind) {
    auto full = fullPath(name);
    if (!full) return std::nullopt;
    return readFile(*full, kind);
}

size_t FileUtils::maxBytes(FileKind kind) {
    switch (kind) {
    case FileKind::Layout:
        return size_t(4) << 20;
    case FileKind::Table:
        return size_t(16) << 20;
    case FileKind::Script:
        return size_t(4) << 20;
    }
    // Reached only by a value outside the enum; a cap of 0 then refuses any file with content.
    return 0;
}

bool FileUtils::fileExists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

std::optional<std::string> FileUtils::readFile(const std::string& path, FileKind kind) {
    // Opening without waiting: a FIFO would otherwise block here until a
    // writer came. Whether it is a plain file is asked of what was opened.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return std::nullopt;
    // Closes the descriptor on every return path below.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0) return std::nullopt;
    if (!S_ISREG(st.st_mode)) {
        Console::print("file " + path + ": not a regular file; not read");
        return std::nullopt;
    }
    const size_t cap = maxBytes(kind);
    auto tooLarge = [&] {
        Console::print("file " + path + ": larger than " + std::to_string(cap >> 20) + " MiB; not read");
        return std::nullopt;
    };
    // The sign is tested first, because a negative size cast to unsigned would become huge.
    if (st.st_size < 0 || uint64_t(st.st_size) > cap) return tooLarge();
    std::string out;
    out.resize(size_t(st.st_size));
    size_t got = 0;
    // A file that grows while it is read is still held to the cap.
    while (true) {
        if (got == out.size()) {
            if (out.size() > cap) return tooLarge();
            // The buffer may reach one byte past the cap so that an oversized file can be told
            // from one exactly at it. At a cap of 4194304, a full buffer grows to 4194305: a read
            // of 0 then accepts the file, while one more byte refuses it. The 4096 minimum gives
            // files reporting size 0 room to be read.
            out.resize(std::min(cap + 1, std::max<size_t>(out.size() * 2, 4096)));
        }
        const ssize_t n = ::read(fd, out.data() + got, out.size() - got);
        // A signal interrupted the read before any data came, so it is simply tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return std::nullopt;
        if (n == 0) break;
        got += size_t(n);
    }
    if (got > cap) return tooLarge();
    out.resize(got);
    return out;
}

bool FileUtils::makeDirs(const std::string& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    // The answer comes from the folder's presence, since create_directories returns false when it
    // already existed.
    return fs::is_directory(path, ec);
}

} // namespace eng
