/*
 * Keeps the map from names to generator functions, and turns canvases, strings and byte vectors
 * into files under the context's output directory. The write helpers share one path: resolve the
 * target and make its directories, save, record the relative path only on success, then pass the
 * result through report. A failure sets a process-wide flag that nothing here clears, so a
 * generator may carry on after it and the run can still be judged at the end.
 */
#include "Generator.h"

#include "Canvas.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace assetgen {

namespace {
bool gFailed = false;

// A function-local static is built on first use, so registrars that run during static
// initialisation of other source files find a ready map.
std::map<std::string, GeneratorFn>& registry() {
    static std::map<std::string, GeneratorFn> r;
    return r;
}

bool report(bool ok, const std::string& rel) {
    if (!ok) {
        std::fprintf(stderr, "assetgen: failed to write %s\n", rel.c_str());
        gFailed = true;
    }
    return ok;
}
}  // namespace

void GenContext::record(const std::string& relPath) {
    if (!wrote(relPath)) written.push_back(relPath);
}

bool GenContext::wrote(const std::string& relPath) const {
    return std::find(written.begin(), written.end(), relPath) != written.end();
}

std::string GenContext::path(const std::string& rel) {
    std::filesystem::path p = std::filesystem::path(outDir) / rel;
    std::error_code ec;
    // With an error code the call does not throw on a filesystem error; a directory that could not
    // be made surfaces as a failed write.
    std::filesystem::create_directories(p.parent_path(), ec);
    return p.string();
}

void registerGenerator(const char* name, GeneratorFn fn) {
    auto& r = registry();
    if (r.count(name)) std::fprintf(stderr, "assetgen: generator '%s' registered twice\n", name);
    // A repeated name only warns, and the later registration replaces the earlier one.
    r[name] = fn;
}

const std::map<std::string, GeneratorFn>& generators() { return registry(); }

bool writePNG(GenContext& ctx, const Canvas& c, const std::string& rel) {
    bool ok = c.savePNG(ctx.path(rel));
    if (ok) ctx.record(rel);
    return report(ok, rel);
}

bool writeJPG(GenContext& ctx, const Canvas& c, const std::string& rel, int quality) {
    bool ok = c.saveJPG(ctx.path(rel), quality);
    if (ok) ctx.record(rel);
    return report(ok, rel);
}

bool writeText(GenContext& ctx, const std::string& rel, const std::string& content) {
    std::ofstream f(ctx.path(rel), std::ios::binary);
    f << content;
    bool ok = bool(f);
    if (ok) ctx.record(rel);
    return report(ok, rel);
}

bool writeBytes(GenContext& ctx, const std::string& rel, const std::vector<unsigned char>& bytes) {
    std::ofstream f(ctx.path(rel), std::ios::binary);
    f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    bool ok = bool(f);
    if (ok) ctx.record(rel);
    return report(ok, rel);
}

bool anyWriteFailed() { return gFailed; }

}  // namespace assetgen
