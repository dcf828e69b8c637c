#pragma once
// Shared set-up for the content-table tests: the shipped tables loaded from
// the asset root, a UTF-8 character count for the texts, and a temporary
// asset root holding copies (or broken versions) of the content files.
#include "config/ContentTables.h"
#include "config/NumberOrList.h"
#include "engine/FileUtils.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <variant>
#include <vector>

namespace content_test {

class LoadedTables : public ::testing::Test {
protected:
    static void SetUpTestSuite() { loadContentTables(); }
};

// Characters of a UTF-8 text, line breaks left out.
inline int chars(const std::string& s) {
    int n = 0;
    for (unsigned char c : s) {
        if ((c & 0xC0) != 0x80 && c != '\n') ++n;
    }
    return n;
}

using Shape = std::variant<double, std::vector<double>>;
inline Shape shapeOf(const NumberOrList<double>& v) {
    if (v.isList()) return v.list().values();
    return v.number();
}

// Content files in load order.
inline const std::vector<std::string>& contentFiles() {
    static const std::vector<std::string> files = {
        "data_gunConfig.json", "data_monsterConfig.json", "data_skillConfig.json",
        "data_survivorConfig.json", "popup.json", "data_item.json",
        "data_survinfo.json", "info.json", "endinfo.json"};
    return files;
}

// A fresh asset root with a data/ folder; restores the real root and the
// shipped tables when it goes.
class TempDataRoot {
public:
    TempDataRoot() : realRoot_(eng::FileUtils::assetRoot()) {
        static int serial = 0;
        dir_ = std::filesystem::temp_directory_path() /
               ("vornhold-content-" + std::to_string(getpid()) + "-" + std::to_string(++serial));
        std::filesystem::create_directories(dir_ / "data");
        clearContentTables();
        eng::FileUtils::setAssetRoot(dir_.string());
    }
    ~TempDataRoot() {
        eng::FileUtils::setAssetRoot(realRoot_);
        clearContentTables();
        loadContentTables();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    void copyShipped(const std::string& file) {
        std::filesystem::copy_file(std::filesystem::path(realRoot_) / "data" / file, dir_ / "data" / file,
                                   std::filesystem::copy_options::overwrite_existing);
    }
    void copyAllShipped() {
        for (const auto& f : contentFiles()) copyShipped(f);
    }
    // The shipped file, parsed, for tests that break one field of it.
    nlohmann::json shipped(const std::string& file) const {
        std::ifstream in(std::filesystem::path(realRoot_) / "data" / file, std::ios::binary);
        return nlohmann::json::parse(in);
    }
    void write(const std::string& file, const std::string& text) {
        std::ofstream(dir_ / "data" / file, std::ios::binary) << text;
    }

private:
    std::string realRoot_;
    std::filesystem::path dir_;
};

} // namespace content_test
