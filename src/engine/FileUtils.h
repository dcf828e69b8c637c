#pragma once
// Asset paths: every name the game gives is resolved under one asset root.
// A name that would leave the root (absolute, or with a ".." piece) is refused.
#include <optional>
#include <string>
#include <vector>

namespace eng {

class FileUtils {
public:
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
    static std::optional<std::string> readText(const std::string& name);

    // Plain file-system helpers (absolute paths, outside the asset root).
    static bool fileExists(const std::string& path);
    static std::optional<std::string> readFile(const std::string& path);
    static bool makeDirs(const std::string& path);
};

} // namespace eng
