/*
 * Builds a scratch tree of real folders and symbolic links in which single files can be swapped
 * and put back. The constructor wipes the scratch folder and links the source into it; replace()
 * and restore() then act on one entry, while original() reads the source directly and so ignores a
 * replacement.
 */
#include "AssetMirror.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fuzz {

namespace fs = std::filesystem;

namespace {

void writeFile(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), std::streamsize(text.size()));
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

} // namespace

// Absolute paths are needed because a relative link target is resolved from the link's own folder,
// not the working directory.
AssetMirror::AssetMirror(fs::path source, fs::path scratch)
    : source_(fs::absolute(source)), scratch_(fs::absolute(scratch)) {
    if (!fs::is_directory(source_)) throw std::runtime_error("no asset folder at " + source_.string());
    // remove_all() deletes links without following them, so leftover links go and their targets
    // stay.
    fs::remove_all(scratch_);
    fs::create_directories(scratch_ / "root");
    for (const auto& e : fs::recursive_directory_iterator(source_)) {
        const fs::path rel = e.path().lexically_relative(source_);
        const fs::path to = scratch_ / "root" / rel;
        // The iterator gives a folder before its contents, so the parent of each link already
        // exists.
        if (e.is_directory()) fs::create_directories(to);
        else fs::create_symlink(e.path(), to);
    }
    // From here on scratch_ is the mirror root; writeLoose() takes its parent to land outside the
    // asset tree.
    scratch_ /= "root";
}

std::string AssetMirror::original(const std::string& name) const {
    std::ifstream in(source_ / name, std::ios::binary);
    if (!in) throw std::runtime_error("no asset " + name + " under " + source_.string());
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void AssetMirror::replace(const std::string& name, const std::string& text) {
    const fs::path at = scratch_ / name;
    // Unlinking the link leaves the built file alone.
    fs::remove(at);
    writeFile(at, text);
}

void AssetMirror::restore(const std::string& name) {
    const fs::path at = scratch_ / name;
    // The replacement has to go first, since a link cannot be created over an existing path.
    fs::remove(at);
    fs::create_symlink(source_ / name, at);
}

std::string AssetMirror::writeLoose(const std::string& fileName, const std::string& text) const {
    const fs::path at = scratch_.parent_path() / fileName;
    writeFile(at, text);
    return at.string();
}

} // namespace fuzz
