#pragma once
// A scratch asset root that mirrors the built one with a link per file, so a
// case can put one damaged file in place of a link and every other asset
// reads as shipped. The built assets are never written.
#include <filesystem>
#include <string>

namespace fuzz {

class AssetMirror {
public:
    // Empties `scratch` and fills it with links to every file under `source`.
    AssetMirror(std::filesystem::path source, std::filesystem::path scratch);

    const std::filesystem::path& root() const { return scratch_; }
    // The shipped text of an asset name ("uix/menu.json").
    std::string original(const std::string& name) const;
    // Puts text in place of the asset; restore() brings the link back.
    void replace(const std::string& name, const std::string& text);
    void restore(const std::string& name);
    // Writes a file beside the mirror (not an asset), and gives its path.
    std::string writeLoose(const std::string& fileName, const std::string& text) const;

private:
    std::filesystem::path source_, scratch_;
};

} // namespace fuzz
