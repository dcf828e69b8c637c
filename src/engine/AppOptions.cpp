/*
 * Turns the command line into options, and supplies the help text and the default save folder. The
 * parser walks the words once from left to right, and options with a value also consume the word
 * after them. The first mistake ends it with a message in error and no options. A repeated option
 * keeps its last value, and the check that spans two options waits until the walk is done.
 */
#include "engine/AppOptions.h"

#include <cerrno>
#include <cstdlib>

namespace eng {

namespace {
// Succeeds only if the whole string is one decimal number that fits; out is untouched otherwise.
// Leading blanks and a sign are accepted by strtoll, so "+7" passes while "7x" and "abc" fail.
bool parseNumber(const std::string& s, long long& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    // An overflow is told apart only by errno, which strtoll does not reset on success, so an old
    // error would reject a good number.
    errno = 0;
    long long v = std::strtoll(s.c_str(), &end, 10);
    if (errno != 0 || *end != '\0') return false;
    out = v;
    return true;
}
} // namespace

std::optional<AppOptions> AppOptions::parse(const std::vector<std::string>& args, std::string& error) {
    AppOptions o;
    // Word 0 is the program's name.
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            // Moving i on keeps the loop from reading the value as an option. The word is taken
            // whatever it looks like: "--seed --demo" tries "--demo" as the number and fails.
            out = args[++i];
            return true;
        };
        // An empty name would quietly mean "none" or "the default".
        auto name = [&](std::string& out, const char* what) {
            if (!value(out)) return false;
            if (out.empty()) {
                error = a + " needs " + what + ", not an empty name";
                return false;
            }
            return true;
        };
        std::string v;
        long long n = 0;
        if (a == "--help" || a == "-h") {
            // Parsing goes on after this, so a later bad option still makes the whole parse fail.
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--demo") {
            o.demo = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--data-dir") {
            if (!name(o.dataDir, "a folder")) return std::nullopt;
        } else if (a == "--seed") {
            if (!value(v)) return std::nullopt;
            // parseNumber lets a minus sign through, so negatives are refused here; 0 is accepted.
            if (!parseNumber(v, n) || n < 0) {
                error = "--seed needs a whole number";
                return std::nullopt;
            }
            o.seed = uint64_t(n);
        } else if (a == "--frames") {
            if (!value(v)) return std::nullopt;
            if (!parseNumber(v, n) || n < 0) {
                error = "--frames needs a whole number";
                return std::nullopt;
            }
            o.frames = long(n);
        } else if (a == "--screenshot") {
            if (!name(o.screenshot, "a file")) return std::nullopt;
        } else if (a == "--input") {
            if (!name(o.inputScript, "a file")) return std::nullopt;
        } else {
            error = "unknown option: " + a;
            return std::nullopt;
        }
    }
    // Checked after the loop so that the two options may come in either order. Only counts of 0 or
    // more are stored above, so a negative one means --frames was not given.
    if (!o.screenshot.empty() && o.frames < 0) {
        error = "--screenshot needs --frames";
        return std::nullopt;
    }
    return o;
}

std::string AppOptions::usage(const std::string& program) {
    return "usage: " + program +
           " [options]\n"
           "  --data-dir DIR     where the save lives (default $XDG_DATA_HOME/vornhold)\n"
           "  --seed N           seed the random generator with N\n"
           "  --headless         no window, no audio device; frames as fast as possible\n"
           "  --frames N         stop after N frames\n"
           "  --screenshot FILE  write the last frame as PNG (with --frames)\n"
           "  --input FILE       replay input: lines 'FRAME down|move|up X Y' or 'FRAME key back|menu'\n"
           "  --demo             show the engine demonstration scene instead of the game\n"
           "  --help             this text\n"
           "  --version          the version\n";
}

std::string AppOptions::defaultDataDir() {
    // An empty variable is treated like an unset one; otherwise the path would start at the file
    // system's root. The last fallback is relative to the working directory.
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/vornhold";
    if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share/vornhold";
    return "./vornhold-data";
}

} // namespace eng
