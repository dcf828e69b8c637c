// assetgen: draws every picture, font, sound and data file the game loads.
//   assetgen --out DIR [--src DIR] [--contact-sheet FILE] [--only SUBSTRING]
//   assetgen --to-png IN OUT
#include "Canvas.h"
#include "Generator.h"
#include "Palette.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using namespace assetgen;

namespace {

// Copies the source tree's hand-written layouts and tables into the asset root,
// leaving generated files alone.
void copySourceTree(GenContext& ctx) {
    // --src is optional. Without it the run produces generated files only.
    if (ctx.srcDir.empty()) return;
    for (const char* top : {"uix", "data"}) {
        fs::path root = fs::path(ctx.srcDir) / top;
        std::error_code ec;
        // With the error code overload a missing folder yields false and not an exception, so a
        // source tree may have just one of the two folders.
        if (!fs::is_directory(root, ec)) continue;
        std::vector<fs::path> files;
        for (auto& e : fs::recursive_directory_iterator(root, ec))
            if (e.is_regular_file()) files.push_back(e.path());
        // Directory iteration has no defined order. Sorting makes the copies and their log
        // messages come out in the same order on each run.
        std::sort(files.begin(), files.end());
        for (auto& f : files) {
            // Builds the path relative to the asset root with forward slashes on every platform,
            // for example uix/common/a.json, the same form the generators pass to writePNG.
            std::string rel = (fs::path(top) / fs::relative(f, root)).generic_string();
            // A generated file wins over a source file of the same name, which is why main calls
            // this function after the generators.
            if (ctx.wrote(rel)) continue;
            fs::copy_file(f, ctx.path(rel), fs::copy_options::overwrite_existing, ec);
            if (ec)
                std::fprintf(stderr, "assetgen: cannot copy %s: %s\n", f.c_str(), ec.message().c_str());
            else
                ctx.record(rel);
        }
    }
}

bool endsWith(const std::string& s, const char* suf) {
    size_t n = std::strlen(suf);
    // The length test must come first: s.size() - n is unsigned and would wrap round for a string
    // shorter than the suffix.
    return s.size() >= n && s.compare(s.size() - n, n, suf) == 0;
}

// One sheet with every picture scaled into a labelled tile.
bool writeContactSheet(const GenContext& ctx, const std::string& file) {
    std::vector<std::string> images;
    for (auto& r : ctx.written)
        if (endsWith(r, ".png") || endsWith(r, ".jpg")) images.push_back(r);
    std::sort(images.begin(), images.end());
    const int tile = 168, label = 26, cols = 12;
    // Rounds up, so 25 images need (25 + 11) / 12 = 3 rows. No images give 0 rows, and the max
    // below still leaves a sheet one row high.
    int rows = int(images.size() + cols - 1) / cols;
    Canvas sheet(cols * tile, std::max(1, rows) * (tile + label), pal::kCharcoal);
    for (size_t i = 0; i < images.size(); ++i) {
        int tx = int(i % cols) * tile, ty = int(i / cols) * (tile + label);
        // Checker behind so transparency shows.
        for (int y = 0; y < tile - 8; y += 8)
            for (int x = 0; x < tile - 8; x += 8)
                sheet.fillRect(tx + 4 + x, ty + 4 + y, 8, 8,
                               ((x / 8 + y / 8) % 2) ? Color(70, 70, 74) : Color(96, 96, 100));
        // Reads the finished file back from disk, so the sheet shows what was really saved. A
        // picture that cannot be loaded keeps its tile, with the checker empty and "?" for its
        // size.
        Canvas img = Canvas::load((fs::path(ctx.outDir) / images[i]).string());
        if (!img.empty()) {
            float k = std::min(float(tile - 8) / img.width(), float(tile - 8) / img.height());
            // Fits the picture into 160 by 160 but enlarges it at most twofold. A 320 by 420
            // portrait shrinks to about 122 by 160, and a 4 by 4 swatch grows only to 8 by 8.
            k = std::min(k, 2.f);
            float w = img.width() * k, h = img.height() * k;
            sheet.blitScaled(img, tx + (tile - w) / 2, ty + (tile - h) / 2, w, h);
        }
        std::string name = images[i];
        // Keeps the tail of a long path, because the file name at its end tells pictures apart.
        // Lengths are counted in bytes.
        if (name.size() > 30) name = "…" + name.substr(name.size() - 29);
        sheet.text(name, tx + tile / 2.f, ty + tile - 2, 11, pal::kBone, Align::Center);
        std::string dims = img.empty() ? "?" : std::to_string(img.width()) + "x" + std::to_string(img.height());
        sheet.text(dims, tx + tile / 2.f, ty + tile + 11, 10, pal::kAsh, Align::Center);
    }
    fs::path p(file);
    std::error_code ec;
    if (p.has_parent_path()) fs::create_directories(p.parent_path(), ec);
    return sheet.savePNG(file);
}

}  // namespace

int main(int argc, char** argv) {
    GenContext ctx;
    std::string contactSheet, only;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Consumes the following argument. At the end of the line it yields an empty string, so a
        // trailing --out is caught by the check for an empty outDir below.
        auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : std::string(); };
        if (a == "--out") ctx.outDir = next();
        else if (a == "--src") ctx.srcDir = next();
        else if (a == "--contact-sheet") contactSheet = next();
        else if (a == "--only") only = next();
        else if (a == "--to-png") {
            // Re-encode one picture as PNG, for looking at generated JPEGs.
            std::string in = next(), out = next();
            IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
            return Canvas::load(in).savePNG(out) ? 0 : 1;
        }
        else if (a == "--help" || a == "-h") {
            std::printf("usage: assetgen --out DIR [--src DIR] [--contact-sheet FILE] [--only NAME]\n");
            return 0;
        } else {
            std::fprintf(stderr, "assetgen: unknown argument %s\n", a.c_str());
            return 2;
        }
    }
    if (ctx.outDir.empty()) {
        std::fprintf(stderr, "assetgen: --out DIR is required\n");
        return 2;
    }
    // This overload throws on failure, so an output folder that cannot be created ends the run
    // before anything is drawn.
    fs::create_directories(ctx.outDir);
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    TTF_Init();

    auto t0 = std::chrono::steady_clock::now();
    for (auto& [name, fn] : generators()) {
        if (!only.empty() && name.find(only) == std::string::npos) continue;
        auto s = std::chrono::steady_clock::now();
        fn(ctx);
        double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - s).count();
        if (std::getenv("ASSETGEN_VERBOSE")) std::printf("assetgen: %-24s %7.1f ms\n", name.c_str(), ms);
    }
    copySourceTree(ctx);

    std::vector<std::string> manifest = ctx.written;
    std::sort(manifest.begin(), manifest.end());
    // unique drops only neighbouring duplicates and so relies on the sort above. A path recorded
    // twice is listed and counted once.
    manifest.erase(std::unique(manifest.begin(), manifest.end()), manifest.end());
    // A run narrowed by --only knows just part of the files, so it leaves an existing manifest
    // untouched. Binary mode keeps the line endings the same on all platforms.
    if (only.empty()) {
        std::ofstream m(fs::path(ctx.outDir) / "manifest.txt", std::ios::binary);
        for (auto& r : manifest) m << r << '\n';
    }
    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::printf("assetgen: %zu files in %.2f s\n", manifest.size(), secs);

    bool ok = !anyWriteFailed();
    // Must come before TTF_Quit, since the sheet draws text. A failed sheet gives exit code 1, as
    // a failed write does, while wrong usage gives 2.
    if (!contactSheet.empty() && !writeContactSheet(ctx, contactSheet)) ok = false;
    TTF_Quit();
    IMG_Quit();
    return ok ? 0 : 1;
}
