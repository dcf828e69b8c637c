#pragma once
// Asset paths: every name the game gives is resolved under one asset root.
// A name that would leave the root (absolute, or with a ".." piece) is refused.
//
// Files are read whole only when they are regular files (never a FIFO, a
// device or a folder, which could block or never end) and no larger than the
// cap of their kind; either refusal prints one console line naming the file.
// A missing or unopenable file answers nullopt without a line: the caller
// knows what it was looking for.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace eng {

// What a file read whole holds, which sets how large it may be.
enum class FileKind {
    Layout, // a screen layout (uix/)
    Table,  // content, model, mesh, font, particle, armature and map tables
    Script, // an input script to replay
};

class FileUtils {
public:
    static size_t maxBytes(FileKind kind);

    // The asset root: VORNHOLD_ASSETS, else "assets" beside the executable,
    // else the build's asset folder, else the installed share folder.
    static void setAssetRoot(const std::string& root);
    static const std::string& assetRoot();
    static void resolveDefaultAssetRoot(const char* argv0);

    // Full path of an asset name, or nullopt (with a console line) when the
    // name is unsafe. Does not check that the file exists.
    static std::optional<std::string> fullPath(const std::string& name);
    // Like fullPath, but also tries each alternative extension in order when
    // the file itself is missing (for sounds: ".ogg", ".wav"). Returns nullopt
    // when no candidate exists; prints nothing for a missing file.
    static std::optional<std::string> findWithExtensions(const std::string& name,
                                                         const std::vector<std::string>& exts);
    static bool isSafeName(const std::string& name);
    static bool exists(const std::string& name);
    static std::optional<std::string> readText(const std::string& name, FileKind kind);

    // Plain file-system helpers (absolute paths, outside the asset root).
    static bool fileExists(const std::string& path);
    static std::optional<std::string> readFile(const std::string& path, FileKind kind);
    static bool makeDirs(const std::string& path);
};

} // namespace eng
