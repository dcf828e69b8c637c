#pragma once
// The program's command line.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace eng {

struct AppOptions {
    std::string dataDir;          // save folder; empty = the default
    std::optional<uint64_t> seed; // random seed; absent = the clock
    bool headless = false;
    long frames = -1;             // stop after this many frames
    std::string screenshot;       // PNG of the last frame
    std::string inputScript;
    bool demo = false;            // the engine demonstration scene instead of the game
    bool help = false;
    bool version = false;

    // Parses argv. On a bad command line returns nullopt and fills `error`.
    static std::optional<AppOptions> parse(const std::vector<std::string>& args, std::string& error);
    static std::string usage(const std::string& program);
    // $XDG_DATA_HOME/vornhold, else ~/.local/share/vornhold.
    static std::string defaultDataDir();
};

} // namespace eng
