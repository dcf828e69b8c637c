// Start-up stops through the error reporter when a layout it needs cannot be
// built: the loading screen's own, or that of any of the six screens the
// loading screen builds over the first frames. The real program runs on a
// copy of the asset folder (links to the built one) with one layout broken.
#include "engine/FileUtils.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;

struct BrokenLayout {
    const char* file;    // under uix/
    const char* screen;
    const char* content; // null: a valid layout of another screen
};

const BrokenLayout kCases[] = {
    {"loader.json", "load", "{\"root\": [1, 2"},
    // Valid, but without the loading bar the screen could never hand over.
    {"loader.json", "load", nullptr},
    {"giftBag.json", "gift", "["},
    {"menu.json", "Menu", "{}"},
    {"fight_ui.json", "Fight", "\x01\x02garbage"},
    {"survivor_ui.json", "Survivor", ""},
    {"search_back.json", "SearchBack", "{\"root\": 7}"},
    {"Readystrike.json", "readyfight", "nul"},
};

void PrintTo(const BrokenLayout& c, std::ostream* os) { *os << c.file; }

std::string readAll(const fs::path& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class StartupLayout : public ::testing::TestWithParam<BrokenLayout> {
protected:
    void SetUp() override {
        // The built assets, found as every other test finds them.
        eng::FileUtils::resolveDefaultAssetRoot(nullptr);
        const fs::path built(eng::FileUtils::assetRoot());
        ASSERT_TRUE(fs::is_directory(built / "uix")) << built;
        dir_ = fs::path(::testing::TempDir()) /
               ("vornhold_startup_layout_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                "_" + GetParam().screen + (GetParam().content ? "" : "_nobar"));
        fs::remove_all(dir_);
        const fs::path assets = dir_ / "assets";
        fs::create_directories(assets / "uix");
        for (const auto& e : fs::directory_iterator(built))
            if (e.path().filename() != "uix") fs::create_directory_symlink(e.path(), assets / e.path().filename());
        for (const auto& e : fs::directory_iterator(built / "uix")) {
            if (e.path().filename() == GetParam().file) continue;
            if (e.is_directory())
                fs::create_directory_symlink(e.path(), assets / "uix" / e.path().filename());
            else
                fs::create_symlink(e.path(), assets / "uix" / e.path().filename());
        }
        const fs::path broken = assets / "uix" / GetParam().file;
        if (GetParam().content)
            std::ofstream(broken, std::ios::binary) << GetParam().content;
        else
            fs::copy_file(built / "uix" / "gameInfoTip.json", broken);
    }
    void TearDown() override { fs::remove_all(dir_); }

    int run() {
        const std::string cmd = "ASAN_OPTIONS=detect_leaks=0 VORNHOLD_ASSETS='" + (dir_ / "assets").string() +
                                "' timeout -k 5 120 '" VORNHOLD_BINARY "' --headless --frames 300 --data-dir '" +
                                (dir_ / "data").string() + "' >'" + (dir_ / "output.txt").string() + "' 2>&1";
        const int status = std::system(cmd.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string output() const { return readAll(dir_ / "output.txt"); }

    fs::path dir_;
};

} // namespace

TEST_P(StartupLayout, StopsTheStartUpThroughTheErrorReporter) {
    const auto& c = GetParam();
    EXPECT_EQ(run(), 1) << output();
    const std::string out = output();
    const std::string dashes(40, '-');
    const std::string error = std::string("ERROR: screen ") + c.screen + ": layout uix/" + c.file + " could not be built";
    const auto at = out.find(dashes + "\nERROR: ");
    ASSERT_NE(at, std::string::npos) << out;
    EXPECT_EQ(out.compare(at + dashes.size() + 1, error.size(), error), 0) << out;
    // Reported once, and nothing of the lobby came after it.
    EXPECT_EQ(out.find("could not be built", out.find("could not be built") + 1), std::string::npos) << out;
    EXPECT_EQ(out.find("ow_Menu", at), std::string::npos) << out;
}

INSTANTIATE_TEST_SUITE_P(EveryScreenOfTheStartUp, StartupLayout, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<BrokenLayout>& info) {
                             return std::string(info.param.screen) + (info.param.content ? "" : "WithoutItsBar");
                         });
