// The loader fuzz pass: damages the shipped layouts, content tables, model
// tables, meshes, armatures, particle files, bitmap fonts and an input script
// with a fixed seed, and runs each damaged file through the game's readers
// headless. Ends with the number of cases and the result; exit status 0 when
// every reader coped. A crash, hang or sanitizer report ends the run with
// the case named, which `--case N` then replays alone (`--dump N` prints the
// damaged file).
//
//   vornhold_fuzz --assets DIR --script FILE [--work DIR] [--seed N] [--cases N]
#include "AssetMirror.h"
#include "LoaderPass.h"
#include "Mutator.h"

#include "engine/Console.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#if defined(__SANITIZE_ADDRESS__) && __has_include(<sanitizer/common_interface_defs.h>)
#include <sanitizer/common_interface_defs.h>
// Set when the build has AddressSanitizer and its interface header; main registers the death
// callback under this condition.
#define VORNHOLD_FUZZ_DEATH_CALLBACK 1
#endif

// UBSan ends a run by abort() here, so that the case gets named (GCC's UBSan
// has no death callback of its own); options set in UBSAN_OPTIONS still hold.
extern "C" const char* __ubsan_default_options() { return "abort_on_error=1:print_stacktrace=1"; }

namespace fs = std::filesystem;
using fuzz::AssetKind;

namespace {

// A case that runs this long is taken for a hang.
constexpr unsigned kHangSeconds = 60;

// The case under way, for the last words of a crash or a hang.
char currentCase[512] = "(before the first case)";

// Writes straight to descriptor 2, so nothing is left in a buffer when the process ends right
// after. The longest line fits: at most 511 characters of case text, 25 of the longest reason and
// 20 of fixed words stay below 700. The clamp is there because snprintf returns the length it
// wanted, not the length it stored.
void sayCurrentCase(const char* what) {
    char line[700];
    int n = std::snprintf(line, sizeof line, "fuzz: %s during case %s\n", what, currentCase);
    if (n > 0) (void)!write(2, line, size_t(std::min<int>(n, int(sizeof line) - 1)));
}

void onAlarm(int) {
    sayCurrentCase("HANG");
    // Leaves at once, without destructors or exit handlers, which could block on whatever hangs.
    // Status 3 sets a hang apart from faults (1) and setup errors (2).
    _exit(3);
}

void onDeath() { sayCurrentCase("CRASH or sanitizer report"); }

void onAbort(int sig) {
    onDeath();
    // With the default action back, the second raise ends the process by SIGABRT, so the caller
    // still sees an abort. Without this line the handler would call itself again.
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

// A file to start damage from, not the number given by --seed. The asset is a path relative to the
// mirror's root, except for the input script, which keeps the path from the command line.
struct Seed {
    AssetKind kind;
    std::string asset;
    fuzz::Syntax syntax;
};

// Every shipped file of each kind, in a fixed order.
std::vector<Seed> corpus(const fs::path& root) {
    std::vector<Seed> out;
    std::vector<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file() || e.is_symlink()) names.push_back(e.path().lexically_relative(root).string());
    // Directory iteration has no promised order, and a case picks its file by index, so without
    // the sort a case number could mean another file on another machine.
    std::sort(names.begin(), names.end());
    auto ends = [](const std::string& s, const char* tail) {
        const size_t n = std::strlen(tail);
        return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
    };
    // Searching backwards from position 0 can match at the very start and nowhere else.
    auto starts = [](const std::string& s, const char* head) { return s.rfind(head, 0) == 0; };
    for (const auto& n : names) {
        if (ends(n, ".fnt")) out.push_back({AssetKind::Font, n, fuzz::Syntax::Text});
        if (!ends(n, ".json")) continue;
        // The narrower uix folders have to be tested before plain "uix/", or meshes and armatures
        // would be taken for layouts. JSON files outside these folders are left out.
        if (starts(n, "uix/3D/")) out.push_back({AssetKind::Mesh, n, fuzz::Syntax::Json});
        else if (starts(n, "uix/Armature/") || starts(n, "armature/"))
            out.push_back({AssetKind::Armature, n, fuzz::Syntax::Json});
        else if (starts(n, "uix/")) out.push_back({AssetKind::Layout, n, fuzz::Syntax::Json});
        else if (starts(n, "data/")) out.push_back({AssetKind::Content, n, fuzz::Syntax::Json});
        else if (starts(n, "models/")) out.push_back({AssetKind::ModelTable, n, fuzz::Syntax::Json});
        else if (starts(n, "Particles/")) out.push_back({AssetKind::Particles, n, fuzz::Syntax::Json});
    }
    return out;
}

// Shares of the cases per kind, in percent.
const std::pair<AssetKind, int> kShares[] = {
    {AssetKind::Layout, 30},  {AssetKind::Content, 20},  {AssetKind::ModelTable, 8}, {AssetKind::Mesh, 8},
    {AssetKind::Armature, 10}, {AssetKind::Particles, 4}, {AssetKind::Font, 8},       {AssetKind::InputScript, 12},
};

// Walks the shares, taking each one off the roll until the rest falls inside a share. A roll of 55
// loses 30 and then 20, and the remaining 5 is below 8, so it is a model table. The shares add up
// to 100, so the loop returns for any roll; keep that sum when changing them. A changed share also
// changes which kind existing case numbers get.
AssetKind kindFor(fuzz::Mutator& m) {
    int roll = int(m.below(100));
    for (const auto& [kind, share] : kShares) {
        if (roll < share) return kind;
        roll -= share;
    }
    return AssetKind::Layout;
}

struct Options {
    std::string assets, script, work = "fuzz-work";
    // With --case: this file's text in place of the case's damage.
    std::string text;
    uint64_t seed = 1;
    // The end of the case range, not a count: with --from 500 and the default 2000, cases 500 to
    // 1999 run, 1500 in all.
    uint64_t cases = 2000;
    uint64_t from = 0;
    // Below zero means the option was not given; this holds for dump as well.
    long only = -1;
    long dump = -1;
    bool verbose = false;
};

// Returns false after printing what is wrong. A missing value or a number that does not parse
// throws instead, and main turns both into status 2.
bool parseArgs(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) throw std::runtime_error(a + " needs a value");
            // Moves the loop's own index, so the value is not read as the next option.
            return argv[++i];
        };
        if (a == "--assets") o.assets = value();
        else if (a == "--script") o.script = value();
        else if (a == "--work") o.work = value();
        else if (a == "--seed") o.seed = std::stoull(value());
        else if (a == "--cases") o.cases = std::stoull(value());
        else if (a == "--from") o.from = std::stoull(value());
        else if (a == "--case") o.only = std::stol(value());
        else if (a == "--dump") o.dump = std::stol(value());
        else if (a == "--text") o.text = value();
        else if (a == "--verbose") o.verbose = true;
        else {
            std::cerr << "unknown option " << a << "\n";
            return false;
        }
    }
    if (o.assets.empty() || o.script.empty()) {
        std::cerr << "usage: vornhold_fuzz --assets DIR --script FILE [--work DIR] [--seed N] [--cases N]"
                     " [--from N] [--case N [--text FILE] | --dump N] [--verbose]\n";
        return false;
    }
    return true;
}

std::string readFile(const std::string& path) {
    // Binary mode keeps the bytes as they are, with no newline translation.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Sets up the mirror, the file lists and the headless window, then takes each case through damage,
// loading and restoring. Returns 0 when no fault was found, 1 when there were faults and 2 when
// the setup failed.
int run(const Options& o) {
    fuzz::AssetMirror mirror(o.assets, o.work);
    const std::vector<Seed> seeds = corpus(mirror.root());
    std::map<AssetKind, std::vector<const Seed*>> byKind;
    // These pointers go into seeds, which is const and outlives the map, so no growth of the
    // vector can move what they point to.
    for (const auto& s : seeds) byKind[s.kind].push_back(&s);
    const Seed scriptSeed{AssetKind::InputScript, o.script, fuzz::Syntax::Text};
    byKind[AssetKind::InputScript].push_back(&scriptSeed);
    for (const auto& [kind, share] : kShares) {
        // A case indexes into the list of its kind, so an empty list must stop the run here.
        if (byKind[kind].empty()) {
            std::cerr << "fuzz: no shipped " << fuzz::kindName(kind) << " under " << o.assets << "\n";
            return 2;
        }
    }

    eng::FileUtils::setAssetRoot(mirror.root().string());
    // Shared by the sink, which counts here, and the LoaderPass, which holds a reference and sees
    // the count move during a case.
    int consoleLines = 0;
    // Replaying a single case shows the console lines even without --verbose.
    const bool quiet = !o.verbose && o.only < 0;
    eng::Console::setSink([&](const std::string& line) {
        ++consoleLines;
        if (!quiet) std::cerr << line << "\n";
    });
    auto& director = eng::Director::getInstance();
    // Printing a damaged file loads nothing, so --dump does without a window.
    if (o.dump < 0 && !director.initWindow({.headless = true, .resizable = false})) {
        std::cerr << "fuzz: no headless window\n";
        return 2;
    }

    fuzz::LoaderPass pass(consoleLines);
    std::map<std::string, std::string> shipped;
    for (const auto& s : seeds) {
        // Damage starts from this shipped text in every case, so it does not build up from one
        // case to the next.
        shipped[s.asset] = mirror.original(s.asset);
        if (s.kind == AssetKind::Armature) pass.rememberArmatures(s.asset, shipped[s.asset]);
    }
    shipped[o.script] = readFile(o.script);

    std::map<AssetKind, int> perKind;
    int faults = 0, drawn = 0;
    // A single case, replayed or dumped, becomes a range of length one and takes the same path
    // through the loop as a full run.
    const uint64_t first = o.only >= 0 ? uint64_t(o.only) : o.dump >= 0 ? uint64_t(o.dump) : o.from;
    const uint64_t last = o.only >= 0 || o.dump >= 0 ? first + 1 : o.cases;
    for (uint64_t c = first; c < last; ++c) {
        // A new generator per case, so no case depends on the ones before it. The draws below run
        // in a fixed order: kind, file, whether to draw, then the damage. Changing that order
        // changes what each case number means.
        fuzz::Mutator m(o.seed, c);
        const AssetKind kind = kindFor(m);
        const auto& files = byKind[kind];
        const Seed& seed = *files[m.below(files.size())];
        const bool draw = m.chance(25);
        const std::string text = o.text.empty() ? m.mutate(shipped[seed.asset], seed.syntax) : readFile(o.text);
        // Prints the bare text to standard output, before the mirror is touched, so the output can
        // be redirected to a file and given back with --text.
        if (o.dump >= 0) {
            std::cout << text;
            return 0;
        }
        // Filled in before the readers start, since the signal handlers have nothing else to name
        // the case by. Long descriptions are cut to fit the buffer.
        std::snprintf(currentCase, sizeof currentCase, "%llu (%s %s: %s%s)", (unsigned long long)c,
                      fuzz::kindName(kind), seed.asset.c_str(), m.describe().c_str(), draw ? ", drawn" : "");
        if (!quiet) std::cerr << "fuzz: case " << currentCase << "\n";

        std::string asset = seed.asset;
        // The input script is loaded by file path and has no place in the mirror, so it gets a
        // loose file; the other kinds are replaced under their own asset name.
        if (kind == AssetKind::InputScript) asset = mirror.writeLoose("input-script.txt", text);
        else mirror.replace(seed.asset, text);
        // The time limit covers the reset and the run. It is cancelled before the restore and set
        // anew for the next case.
        alarm(kHangSeconds);
        pass.reset();
        for (const auto& f : pass.run(kind, asset, draw)) {
            std::cerr << "fuzz: FAULT in case " << currentCase << ": " << f << "\n";
            ++faults;
        }
        alarm(0);
        // Puts the shipped file back, so that the next case meets no damage but its own.
        if (kind != AssetKind::InputScript) mirror.restore(seed.asset);
        ++perKind[kind];
        drawn += draw;
    }
    pass.reset();
    director.resetForTest();
    // The sink refers to locals of this function, so it is taken off before they go. It comes
    // after the two resets, so lines printed by them still reach the counter.
    eng::Console::setSink({});

    std::ostringstream kinds;
    // Goes by the share table, not the map, so kinds are listed in a fixed order and one that
    // never came up shows as 0.
    for (const auto& [kind, share] : kShares)
        kinds << (kinds.tellp() > 0 ? ", " : "") << perKind[kind] << " " << fuzz::kindName(kind);
    const uint64_t total = last - first;
    // The one added to the number of shipped files is the input script, which is not among the
    // seeds.
    std::cout << "fuzz: " << total << " cases (" << kinds.str() << "; " << drawn << " drawn), seed " << o.seed
              << ", " << seeds.size() + 1 << " shipped files: "
              << (faults == 0 ? std::string("no crash, no hang, no sanitizer report, no fault")
                              : std::to_string(faults) + " faults")
              << "\n";
    return faults == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    // The last argument 0 keeps a driver that the caller has already set. Both variables have to
    // be in place before SDL starts, which reads them when it picks its drivers.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::signal(SIGALRM, onAlarm);
    std::signal(SIGABRT, onAbort);
#ifdef VORNHOLD_FUZZ_DEATH_CALLBACK
    __sanitizer_set_death_callback(onDeath);
#endif
    // Names the case when an exception finds no handler, such as one not derived from
    // std::exception, which the catch below lets through.
    std::set_terminate([] {
        onDeath();
        std::abort();
    });
    Options o;
    try {
        if (!parseArgs(argc, argv, o)) return 2;
        return run(o);
    } catch (const std::exception& e) {
        std::cerr << "fuzz: " << e.what() << "\n";
        return 2;
    }
}
