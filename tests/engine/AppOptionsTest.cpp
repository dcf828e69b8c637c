/*
 * Checks command line handling at two levels. The first tests call the option parser in-process,
 * with tables of argument lists and the values or exact error text expected. The later ones start
 * the built binary through the shell, send its console output to a file, then judge the exit code
 * and search that text. Their fixture gives each test its own path prefix and deletes the
 * registered paths afterwards. Each run overwrites the previous output, so it must be read before
 * the next run starts.
 */
#include "engine/AppOptions.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using eng::AppOptions;

namespace {

// One accepted command line. The first argument is the program name, as in argv, and check runs
// only after parsing has succeeded.
struct GoodLine {
    std::vector<std::string> args;
    std::function<void(const AppOptions&)> check;
};

// One refused command line. The whole message is compared, so rewording an error in the parser
// means changing the row here too.
struct BadLine {
    std::vector<std::string> args;
    const char* error;
};

} // namespace

TEST(AppOptions, GoodCommandLines) {
    const GoodLine cases[] = {
        {{"vornhold"},
         [](const AppOptions& o) {
             EXPECT_FALSE(o.headless);
             // -1 stands for no frame count given, which keeps it apart from an explicit --frames
             // 0, tested below.
             EXPECT_EQ(o.frames, -1);
             // The seed is optional rather than zero by default, because 0 is a seed the user may
             // ask for.
             EXPECT_FALSE(o.seed.has_value());
             EXPECT_TRUE(o.dataDir.empty());
             EXPECT_FALSE(o.help || o.version);
         }},
        {{"vornhold", "--headless", "--frames", "96", "--screenshot", "out.png"},
         [](const AppOptions& o) {
             EXPECT_TRUE(o.headless);
             EXPECT_EQ(o.frames, 96);
             EXPECT_EQ(o.screenshot, "out.png");
         }},
        {{"vornhold", "--seed", "0"}, [](const AppOptions& o) { EXPECT_EQ(o.seed, 0u); }},
        {{"vornhold", "--seed", "18446744073709551"},
         [](const AppOptions& o) { EXPECT_EQ(o.seed, 18446744073709551ull); }},
        {{"vornhold", "--frames", "0"}, [](const AppOptions& o) { EXPECT_EQ(o.frames, 0); }},
        {{"vornhold", "--data-dir", "/tmp/save dir", "--input", "replay.txt"},
         [](const AppOptions& o) {
             EXPECT_EQ(o.dataDir, "/tmp/save dir");
             EXPECT_EQ(o.inputScript, "replay.txt");
         }},
        {{"vornhold", "--help"}, [](const AppOptions& o) { EXPECT_TRUE(o.help); }},
        {{"vornhold", "-h"}, [](const AppOptions& o) { EXPECT_TRUE(o.help); }},
        {{"vornhold", "--version"}, [](const AppOptions& o) { EXPECT_TRUE(o.version); }},
        // A value that looks like an option is still the value.
        {{"vornhold", "--data-dir", "--headless"},
         [](const AppOptions& o) {
             EXPECT_EQ(o.dataDir, "--headless");
             EXPECT_FALSE(o.headless);
         }},
        // The last of a repeated option wins.
        {{"vornhold", "--frames", "5", "--frames", "7"},
         [](const AppOptions& o) { EXPECT_EQ(o.frames, 7); }},
    };
    for (const auto& c : cases) {
        // A fresh string for each row, so the check that error stays empty cannot trip over text
        // from an earlier one.
        std::string error;
        auto o = AppOptions::parse(c.args, error);
        // ASSERT leaves the test here, because check dereferences the result. The last argument is
        // printed to show which row failed.
        ASSERT_TRUE(o.has_value()) << c.args.back() << ": " << error;
        EXPECT_TRUE(error.empty());
        c.check(*o);
    }
}

TEST(AppOptions, BadCommandLines) {
    // The number rows cover words, a minus sign, trailing letters, an empty value and a seed too
    // large for 64 bits. The empty --screenshot row also passes --frames, so that the missing
    // --frames error cannot come up instead.
    const BadLine cases[] = {
        {{"vornhold", "--fullscreen"}, "unknown option: --fullscreen"},
        {{"vornhold", "headless"}, "unknown option: headless"},
        {{"vornhold", "--frames"}, "--frames needs a value"},
        {{"vornhold", "--frames", "ten"}, "--frames needs a whole number"},
        {{"vornhold", "--frames", "-3"}, "--frames needs a whole number"},
        {{"vornhold", "--frames", "12x"}, "--frames needs a whole number"},
        {{"vornhold", "--frames", ""}, "--frames needs a whole number"},
        {{"vornhold", "--seed", "-1"}, "--seed needs a whole number"},
        {{"vornhold", "--seed", "99999999999999999999999"}, "--seed needs a whole number"},
        {{"vornhold", "--data-dir"}, "--data-dir needs a value"},
        {{"vornhold", "--input"}, "--input needs a value"},
        {{"vornhold", "--data-dir", ""}, "--data-dir needs a folder, not an empty name"},
        {{"vornhold", "--input", ""}, "--input needs a file, not an empty name"},
        {{"vornhold", "--frames", "1", "--screenshot", ""}, "--screenshot needs a file, not an empty name"},
        {{"vornhold", "--screenshot", "a.png"}, "--screenshot needs --frames"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(AppOptions::parse(c.args, error).has_value()) << c.error;
        EXPECT_EQ(error, c.error);
    }
}

TEST(AppOptions, UsageNamesEveryOption) {
    const std::string u = AppOptions::usage("vornhold");
    // Only the names in this list are looked for, so a new option has to be added here to be
    // covered.
    for (const char* opt : {"--data-dir", "--seed", "--headless", "--frames", "--screenshot",
                            "--input", "--help", "--version"})
        EXPECT_NE(u.find(opt), std::string::npos) << opt;
}

TEST(AppOptions, DefaultDataDirFollowsXdg) {
    const char* old = std::getenv("XDG_DATA_HOME");
    // Copied at once, because the setenv and unsetenv calls below may invalidate the pointer
    // getenv returned.
    const std::string saved = old ? old : "";
    setenv("XDG_DATA_HOME", "/tmp/xdg", 1);
    EXPECT_EQ(AppOptions::defaultDataDir(), "/tmp/xdg/vornhold");
    unsetenv("XDG_DATA_HOME");
    // An empty variable must fall back to the home folder; joined as it is, it would give
    // "/vornhold" at the file system root.
    setenv("XDG_DATA_HOME", "", 1);
    const char* home = std::getenv("HOME");
    if (home && *home) {
        EXPECT_EQ(AppOptions::defaultDataDir(), std::string(home) + "/.local/share/vornhold");
    }
    // Here old only tells whether the variable was set at all, since saved is empty both for an
    // unset and for an empty one. The environment belongs to the whole process, so later tests
    // would see a value left behind.
    if (old) {
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
}

// --- the program itself ---------------------------------------------------------

namespace {

// Runs the built game with these arguments; returns its exit code. `env`
// comes after the usual drivers, so it can override them.
int runGame(const std::string& args, const std::string& outputFile, const std::string& env = "") {
    // When a variable is assigned twice before a command, the shell keeps the last value, which is
    // how env overrides the drivers. args goes in unquoted, so callers put their own quotes round
    // paths. The redirect truncates the file and takes in stderr as well.
    const std::string cmd = "ASAN_OPTIONS=detect_leaks=0 SDL_VIDEODRIVER=offscreen "
                            "SDL_AUDIODRIVER=dummy " + env + " '" VORNHOLD_BINARY "' " + args + " >'" +
                            outputFile + "' 2>&1";
    // system returns a wait status, not the exit code, so it has to be unpacked. Anything but a
    // normal exit becomes -1, which no test expects.
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Reads the bytes unchanged, whitespace included. A file that cannot be opened gives an empty
// string.
std::string readAll(const std::string& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class Program : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id keeps two test runs on one machine apart.
        dir_ = ::testing::TempDir() + "vornhold_program_" + std::to_string(getpid()) + "_" + info->name() + "_";
        out_ = dir_ + "output.txt";
    }
    void TearDown() override {
        // remove_all takes files, folders and FIFOs, and does not fail on a path that was never
        // created, so tests may register names they expect to stay absent.
        for (auto& f : made_) std::filesystem::remove_all(f);
        std::remove(out_.c_str());
    }
    // Creates nothing: it builds a path for this test and registers it for removal in TearDown.
    std::string file(const std::string& name) {
        made_.push_back(dir_ + name);
        return made_.back();
    }
    std::string output() const { return readAll(out_); }

    // dir_ is a name prefix ending in "_", not a folder. With a temp folder of /tmp/ and process
    // id 123, file("a.txt") in test T gives /tmp/vornhold_program_123_T_a.txt.
    std::string dir_, out_;
    std::vector<std::string> made_;
};

} // namespace

TEST_F(Program, HeadlessRunWritesAScreenshotOfTheCanvas) {
    const std::string shot = file("shot.png");
    const std::string data = file("data");
    ASSERT_EQ(runGame("--headless --frames 96 --seed 7 --data-dir '" + data + "' --screenshot '" +
                          shot + "'",
                      out_),
              0)
        << output();
    // Decoding the image shows that a readable picture was written, not merely that some file
    // exists.
    SDL_Surface* s = IMG_Load(shot.c_str());
    ASSERT_NE(s, nullptr) << IMG_GetError();
    EXPECT_EQ(s->w, 640);
    EXPECT_EQ(s->h, 1136);
    SDL_FreeSurface(s);

    // A screenshot that cannot be written is a failed run, and says so.
    for (const std::string& target : {std::string("/dev/full"), file("no-such-folder") + "/shot.png"}) {
        SCOPED_TRACE(target);
        // /dev/full can be opened but fails on writing, while the other target lies in a folder
        // that does not exist, so both kinds of failure are covered. The code is 1 for a run that
        // failed, against 2 for input that was refused.
        EXPECT_EQ(runGame("--headless --frames 2 --data-dir '" + data + "' --screenshot '" + target + "'", out_), 1);
        EXPECT_NE(output().find("screenshot could not be written: " + target), std::string::npos) << output();
    }
}

TEST_F(Program, ReplayScriptIsPlayedAndABadOneRefused) {
    const std::string good = file("good.txt"), bad = file("bad.txt");
    // The temporary stream closes at the end of the statement, so the script is on disk before the
    // game starts.
    std::ofstream(good) << "10 down 320 568\n12 up 320 568\n20 key back\n";
    std::ofstream(bad) << "10 down 320\n";
    EXPECT_EQ(runGame("--headless --frames 30 --input '" + good + "'", out_), 0) << output();
    EXPECT_EQ(runGame("--headless --frames 30 --input '" + bad + "'", out_), 2);
    EXPECT_NE(output().find("line 1"), std::string::npos) << output();
}

TEST_F(Program, CommandLineExitCodes) {
    EXPECT_EQ(runGame("--help", out_), 0);
    EXPECT_NE(output().find("--screenshot"), std::string::npos);
    EXPECT_EQ(runGame("--version", out_), 0);
    EXPECT_NE(output().find("vornhold " VORNHOLD_VERSION), std::string::npos) << output();
    EXPECT_EQ(runGame("--no-such-option", out_), 2);
    EXPECT_NE(output().find("unknown option: --no-such-option"), std::string::npos);
    EXPECT_EQ(runGame("--frames", out_), 2);
}

TEST_F(Program, HeadlessStaysHeadlessWhateverTheEnvironmentNames) {
    const std::string data = file("data");
    // These driver names replace the usual ones in the command, so the run can only succeed if
    // --headless takes precedence over the environment.
    EXPECT_EQ(runGame("--headless --frames 12 --data-dir '" + data + "'", out_,
                      "SDL_VIDEODRIVER=nosuchvideo SDL_AUDIODRIVER=nosuchaudio"),
              0)
        << output();
    // The music starts with the loading screen: the dummy device must take it.
    EXPECT_EQ(output().find("could not start"), std::string::npos) << output();
    EXPECT_EQ(output().find("no audio device"), std::string::npos) << output();
}

TEST_F(Program, AScriptThatCannotBePlayedStopsTheRunBeforeTheSaveIsOpened) {
    const std::string data = file("data");
    const std::string folder = file("folder");
    std::filesystem::create_directories(folder);
    const std::string binary = file("binary.txt");
    {
        std::ofstream out(binary, std::ios::binary);
        // The length 14 is passed because the text holds zero bytes, at which a plain C string
        // would end. "\x7f" is a literal of its own, as the E after it would otherwise be read as
        // another hex digit.
        out << std::string("\x7f" "ELF\x02\x01\x01\x00\x00\x1b[31m", 14) << std::string(200, '\xee') << "\n";
    }
    const std::string bad = file("bad.txt");
    std::ofstream(bad) << "10 down 320 568\n12 tap 320 568\n";
    // A FIFO with no writer, and a script far past any replay's size.
    const std::string fifo = file("fifo.txt");
    // A plain open for reading would block here until a writer came, and the test would hang, so
    // the program has to check the file type first.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string huge = file("huge.txt");
    std::ofstream(huge).close();
    // Growing an empty file avoids writing the data out. 64 MiB is sixteen times the 4 MiB limit
    // named in the expected message.
    std::filesystem::resize_file(huge, size_t(64) << 20);
    const struct {
        std::string script;
        std::string says;
    } cases[] = {
        {folder, "input script is a folder, not a file"},
        {"/dev/zero", "file /dev/zero: not a regular file; not read"},
        {fifo, "file " + fifo + ": not a regular file; not read"},
        {huge, "file " + huge + ": larger than 4 MiB; not read"},
        {bad, "bad line 2: 12 tap 320 568"},
        {binary, "bad line 1: \\x7fELF\\x02\\x01\\x01\\x00\\x00\\x1b[31m\\xee"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        EXPECT_EQ(runGame("--headless --frames 30 --data-dir '" + data + "' --input '" + c.script + "'", out_),
                  2);
        const std::string out = output();
        EXPECT_NE(out.find(c.says), std::string::npos) << out;
        // Nothing raw of the file reaches the console, and the excerpt is short.
        EXPECT_EQ(out.find('\x1b'), std::string::npos);
        EXPECT_EQ(out.find('\xee'), std::string::npos);
        // The 200 \xee bytes alone would take 800 characters once escaped as four each, so
        // printing the whole line would break this limit.
        EXPECT_LT(out.size(), 600u) << out;
        // The save was never opened, so not even its folder exists.
        EXPECT_FALSE(std::filesystem::exists(data)) << out;
    }
}

TEST_F(Program, AnEmptyDataDirIsRefused) {
    // The shell turns the quoted '' into a real empty argument, so this reaches the empty name
    // check and not the one for a missing value.
    EXPECT_EQ(runGame("--headless --frames 1 --data-dir ''", out_), 2);
    EXPECT_NE(output().find("--data-dir needs a folder, not an empty name"), std::string::npos) << output();
}
