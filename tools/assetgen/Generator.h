// Registry of asset generators. A generator is a function that writes files
// under the asset root and records each one; main runs them all in name order
// and writes the manifest.
//
// Adding one from any .cpp under tools/assetgen/:
//     static void makeCoins(assetgen::GenContext& ctx) {
//         assetgen::Canvas c(64, 64);
//         ...
//         assetgen::writePNG(ctx, c, "uix/coin.png");
//     }
//     VORNHOLD_GENERATOR("ui_coins", makeCoins);
#pragma once

#include <map>
#include <string>
#include <vector>

namespace assetgen {

class Canvas;

struct GenContext {
    std::string outDir;               // asset root being written
    std::string srcDir;               // source tree root (may be empty)
    std::vector<std::string> written; // relative paths written so far

    // Records a relative path (with '/') for the manifest; duplicates are ignored.
    void record(const std::string& relPath);
    // Absolute path of a relative one; creates its parent directories.
    std::string path(const std::string& rel);
    bool wrote(const std::string& relPath) const;
};

using GeneratorFn = void (*)(GenContext&);

void registerGenerator(const char* name, GeneratorFn fn);
const std::map<std::string, GeneratorFn>& generators();

struct GeneratorRegistrar {
    GeneratorRegistrar(const char* name, GeneratorFn fn) { registerGenerator(name, fn); }
};

#define VORNHOLD_GEN_CAT2(a, b) a##b
#define VORNHOLD_GEN_CAT(a, b) VORNHOLD_GEN_CAT2(a, b)
#define VORNHOLD_GENERATOR(name, fn) \
    static ::assetgen::GeneratorRegistrar VORNHOLD_GEN_CAT(vornholdGenerator_, __LINE__)(name, fn)

// Write helpers: save, record, and report failures on stderr (a failure makes assetgen exit non-zero).
bool writePNG(GenContext& ctx, const Canvas& c, const std::string& rel);
bool writeJPG(GenContext& ctx, const Canvas& c, const std::string& rel, int quality = 90);
bool writeText(GenContext& ctx, const std::string& rel, const std::string& content);
bool writeBytes(GenContext& ctx, const std::string& rel, const std::vector<unsigned char>& bytes);

// Set when any write failed.
bool anyWriteFailed();

}  // namespace assetgen
