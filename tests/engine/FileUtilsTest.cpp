#include "engine/FileUtils.h"

#include "engine/Console.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

using eng::FileKind;
using eng::FileUtils;
namespace fs = std::filesystem;

namespace {

class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::path(::testing::TempDir()) / ("vornhold_files_" + std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        oldRoot_ = FileUtils::assetRoot();
        FileUtils::setAssetRoot(dir_.string());
    }
    void TearDown() override {
        FileUtils::setAssetRoot(oldRoot_);
        fs::remove_all(dir_);
    }
    // A file of `bytes` bytes (sparse: nothing is written but its end).
    std::string sized(const std::string& name, size_t bytes) {
        const fs::path p = dir_ / name;
        std::ofstream(p, std::ios::binary).close();
        fs::resize_file(p, bytes);
        return p.string();
    }

    fs::path dir_;
    std::string oldRoot_;
};

} // namespace

// Up to its kind's cap a file reads whole; one byte more and it is refused
// with a line that names it, before anything of it is taken in.
TEST_F(FileUtilsTest, AFileReadsWholeUpToTheCapOfItsKind) {
    for (FileKind kind : {FileKind::Layout, FileKind::Table, FileKind::Script}) {
        const size_t cap = FileUtils::maxBytes(kind);
        SCOPED_TRACE(cap);
        ASSERT_GE(cap, size_t(1) << 20) << "every shipped file must fit";
        const std::string exact = sized("exact.json", cap);
        const std::string over = sized("over.json", cap + 1);
        eng::ConsoleCapture console;
        auto text = FileUtils::readFile(exact, kind);
        ASSERT_TRUE(text);
        EXPECT_EQ(text->size(), cap);
        EXPECT_TRUE(console.lines().empty());
        EXPECT_FALSE(FileUtils::readFile(over, kind));
        EXPECT_TRUE(console.contains("file " + over + ": larger than " + std::to_string(cap >> 20) + " MiB; not read"));
        EXPECT_FALSE(FileUtils::readText("over.json", kind)) << "asset names keep the cap";
    }
    // The kinds differ: a table may be larger than a layout.
    sized("between.json", FileUtils::maxBytes(FileKind::Layout) + 1);
    EXPECT_TRUE(FileUtils::readText("between.json", FileKind::Table));
    EXPECT_FALSE(FileUtils::readText("between.json", FileKind::Layout));
}

// Anything but a plain file answers at once: a FIFO with no writer would
// block the read for ever, /dev/zero would never end.
TEST_F(FileUtilsTest, OnlyRegularFilesAreRead) {
    const fs::path fifo = dir_ / "layout.json";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    fs::create_directories(dir_ / "folder.json");
    const struct {
        std::string path;
        bool line;
    } cases[] = {
        {fifo.string(), true},
        {"/dev/zero", true},
        {(dir_ / "folder.json").string(), true},
        {(dir_ / "missing.json").string(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        eng::ConsoleCapture console;
        EXPECT_FALSE(FileUtils::readFile(c.path, FileKind::Layout));
        EXPECT_EQ(console.contains("file " + c.path + ": not a regular file; not read"), c.line);
    }
    eng::ConsoleCapture console;
    EXPECT_FALSE(FileUtils::readText("layout.json", FileKind::Layout));
    EXPECT_TRUE(console.contains(": not a regular file; not read"));

    std::ofstream(dir_ / "plain.json") << "{\"a\": 1}";
    EXPECT_EQ(FileUtils::readText("plain.json", FileKind::Layout), "{\"a\": 1}");
}
