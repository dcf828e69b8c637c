// The real program in a window, not headless: under SDL's offscreen driver
// and in an X window on a private Xvfb. Each run comes past the loading
// screen to the main menu and leaves by two presses of the back key; it must
// end with status 0 and no sanitizer report, the leak check included.
#include "engine/KeyValueStore.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

std::string readAll(const std::string& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Mesa's GL drivers are loaded for the window and dropped again when SDL
// quits; what they still held then looks leaked to LeakSanitizer, which can
// no longer name a library that is gone. Keeping them loaded lets the check
// see their memory (and name them, for the suppression file).
std::string mesaPreload() {
    const std::string lib = std::string("/usr/lib/") + VORNHOLD_LIB_ARCH + "/";
    std::string list;
    for (const char* name : {"libEGL_mesa.so.0", "libGLX_mesa.so.0", "dri/swrast_dri.so"}) {
        if (!fs::exists(lib + name)) continue;
        if (!list.empty()) list += ' ';
        list += lib + name;
    }
    return list;
}

// A private X server on a display number it picks itself (-displayfd).
class Xvfb {
public:
    ~Xvfb() { stop(); }

    // Returns the display number, or -1 when the server did not come up.
    int start() {
        int fds[2];
        if (pipe(fds) != 0) return -1;
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            if (FILE* null = std::fopen("/dev/null", "w")) dup2(fileno(null), 2);
            const std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-screen", "0",
                   "720x1280x24", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        if (pid_ < 0) {
            close(fds[0]);
            return -1;
        }
        std::string text;
        pollfd p{fds[0], POLLIN, 0};
        // The server writes its number once it accepts clients.
        while (text.find('\n') == std::string::npos && poll(&p, 1, 20000) > 0) {
            char buf[32];
            const ssize_t n = read(fds[0], buf, sizeof buf);
            if (n <= 0) break;
            text.append(buf, size_t(n));
        }
        close(fds[0]);
        if (text.find('\n') == std::string::npos) return -1;
        return std::atoi(text.c_str());
    }

    void stop() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        for (int i = 0; i < 100; ++i) {
            if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
                pid_ = -1;
                return;
            }
            usleep(50000);
        }
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
};

class WindowedExit : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = ::testing::TempDir() + "vornhold_windowed_" + info->name();
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // Past the first run and the first visit of the menu, so the loading
        // screen hands over to the menu and the menu stays.
        {
            auto save = eng::KeyValueStore::open(dir_ + "/save.db");
            save->setBool("GameFirst", false);
            save->setBool("frist_menu", false);
        }
        // The hand-over comes 107 frames into the loading; the second press
        // falls within the second the first one's line takes to fade.
        std::ofstream(dir_ + "/back.txt") << "130 key back\n140 key back\n";
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Runs the game with this environment and these arguments; a run that
    // does not end by itself is stopped after two minutes.
    int run(const std::string& env, const std::string& args) {
        const std::string preload = mesaPreload();
        const std::string cmd =
            "env " + env + " SDL_AUDIODRIVER=dummy " +
            "ASAN_OPTIONS=detect_leaks=1:verify_asan_link_order=0 "
            "LSAN_OPTIONS=suppressions='" VORNHOLD_SOURCE_DIR "/tests/main/lsan-system-libraries.supp' " +
            (preload.empty() ? "" : "LD_PRELOAD='" + preload + "' ") + "timeout -k 5 120 '" VORNHOLD_BINARY
            "' --data-dir '" + dir_ + "' " + args + " >'" + dir_ + "/output.txt' 2>&1";
        const int status = std::system(cmd.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string output() const { return readAll(dir_ + "/output.txt"); }
    std::string backKeys() const { return "--input '" + dir_ + "/back.txt'"; }

    void expectCleanRun(const std::string& env, const std::string& args) {
        EXPECT_EQ(run(env, args), 0) << output();
        const std::string out = output();
        EXPECT_EQ(out.find("Sanitizer"), std::string::npos) << out;
        EXPECT_EQ(out.find("runtime error"), std::string::npos) << out;
    }

    std::string dir_;
};

} // namespace

TEST_F(WindowedExit, OffscreenWindowLeavesTheMenuByTheBackKey) {
    expectCleanRun("SDL_VIDEODRIVER=offscreen", backKeys());
}

TEST_F(WindowedExit, OffscreenWindowEndsAfterItsFramesAndTheDemoToo) {
    expectCleanRun("SDL_VIDEODRIVER=offscreen", "--frames 24");
    expectCleanRun("SDL_VIDEODRIVER=offscreen", "--demo --frames 24");
}

TEST_F(WindowedExit, XWindowLeavesTheMenuByTheBackKey) {
    Xvfb server;
    const int display = server.start();
    ASSERT_GE(display, 0) << "Xvfb did not start (scripts/install-deps.sh installs it)";
    expectCleanRun("DISPLAY=:" + std::to_string(display) + " SDL_VIDEODRIVER=x11", backKeys());
    server.stop();
}
