/*
 * Checks the loading of all content tables together: a repeated load, the fixed file order, and a
 * failure that names its file and leaves the tables empty. The failing loads run inside a
 * TempDataRoot, which clears the tables and redirects the asset root when built, then brings back
 * the shipped tables when it goes. That clearing matters, because a load with tables already in
 * place returns without reading any file.
 */
#include "config/ContentTables.h"

#include "ContentFixture.h"
#include "config/GunConfig.h"
#include "config/PopupConfig.h"
#include "config/TipList.h"
#include "engine/Console.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using content_test::TempDataRoot;
using nlohmann::json;

class ContentTablesTest : public content_test::LoadedTables {};

TEST_F(ContentTablesTest, ASecondLoadDoesNothing) {
    ASSERT_TRUE(contentTablesLoaded());
    // Were the files read again, a root without them would make this throw.
    const std::string realRoot = eng::FileUtils::assetRoot();
    // The root is swapped by hand because a TempDataRoot would clear the tables and so turn the
    // next call into a real load.
    eng::FileUtils::setAssetRoot((std::filesystem::temp_directory_path() / "vornhold-no-such-root").string());
    EXPECT_NO_THROW(loadContentTables());
    eng::FileUtils::setAssetRoot(realRoot);
    EXPECT_EQ(data_gunConfigs.size(), 3);
}

// With the first k files present, loading stops at file k + 1.
TEST_F(ContentTablesTest, FilesAreLoadedInTheirOrder) {
    const auto& files = content_test::contentFiles();
    // The count stops one short of the full set, so a file is missing in each round. With two
    // present, the gun and monster files load and the printed line must name
    // data_skillConfig.json.
    for (std::size_t present = 0; present < files.size(); ++present) {
        SCOPED_TRACE(files[present]);
        TempDataRoot root;
        for (std::size_t i = 0; i < present; ++i) root.copyShipped(files[i]);
        eng::ConsoleCapture out;
        EXPECT_THROW(loadContentTables(), ContentError);
        EXPECT_EQ(out.lines(), std::vector<std::string>{"content table missing: data/" + files[present]});
        EXPECT_FALSE(contentTablesLoaded());
    }
}

// One way to spoil a file: `text` receives the shipped file parsed and returns the whole
// replacement, and `line` is how the resulting message must begin.
struct BrokenFile {
    std::string file;
    std::function<std::string(const json& shipped)> text;
    std::string line;
};

// Takes the JSON by value, so the edit stays in this copy. The index counts from 0 while messages
// count records from 1: index 1 is reported as record 2.
std::string editRecord(json j, std::size_t index, const std::function<void(json&)>& edit) {
    edit(j[index]);
    return j.dump();
}

const BrokenFile kBroken[] = {
    {"data_item.json", [](const json&) { return std::string(R"([{"id": 1, "name": )"); },
     "content table unreadable: data/data_item.json"},
    {"popup.json", [](const json&) { return std::string("{}"); }, "data/popup.json: expected a list of records"},
    {"data_gunConfig.json",
     [](const json& j) { return editRecord(j, 1, [](json& r) { r.erase("damage"); }); },
     "data/data_gunConfig.json: record 2 (id 2): field `damage` is missing"},
    {"data_monsterConfig.json",
     [](const json& j) { return editRecord(j, 0, [](json& r) { r["blood"] = "lots"; }); },
     "data/data_monsterConfig.json: record 1 (id 1): field `blood` is not a number"},
    {"data_survivorConfig.json",
     [](const json& j) { return editRecord(j, 2, [](json& r) { r["id"] = 2.5; }); },
     "data/data_survivorConfig.json: record 3 has no whole-number `id`"},
    {"data_item.json",
     [](const json& j) { return editRecord(j, 0, [](json& r) { r["id"] = 1e308; }); },
     "data/data_item.json: record 1 has an `id` out of range"},
    {"data_skillConfig.json",
     [](const json& j) { return editRecord(j, 0, [](json& r) { r["Type"] = 1.5; }); },
     "data/data_skillConfig.json: record 1 (id 1): field `Type` value is not a whole number"},
    {"popup.json",
     [](const json& j) { return editRecord(j, 2, [](json& r) { r["item"][1].push_back(7); }); },
     "data/popup.json: record 3 (id 3): field `item` has kinds and amounts of different lengths"},
    {"data_survinfo.json", [](const json&) { return std::string("[3]"); },
     "data/data_survinfo.json: record 1 is not an object"},
    {"info.json", [](const json&) { return std::string(R"(["一条提示", 2])"); },
     "data/info.json: entry 2 is not a text"},
    {"endinfo.json",
     [](const json& j) { return editRecord(j, 3, [](json& r) { r["condition"][0].erase("sign"); }); },
     "data/endinfo.json: record 4 (id 4): field `condition` entry 1 is not a {key, sign, value} triple"},
};

// Tables filled before the broken file is reached must be emptied again: endinfo.json is last in
// the order, so eight good files precede it.
TEST_F(ContentTablesTest, ABrokenFileIsNamedAndLeavesNoTables) {
    for (const auto& broken : kBroken) {
        SCOPED_TRACE(broken.line);
        TempDataRoot root;
        root.copyAllShipped();
        root.write(broken.file, broken.text(root.shipped(broken.file)));
        eng::ConsoleCapture out;
        try {
            loadContentTables();
            ADD_FAILURE() << "loading did not fail";
        } catch (const ContentError& e) {
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test and further detail may follow.
            EXPECT_EQ(std::string(e.what()).rfind(broken.line, 0), 0u) << e.what();
        }
        ASSERT_FALSE(out.lines().empty());
        EXPECT_EQ(out.lines().back().rfind(broken.line, 0), 0u) << out.lines().back();
        EXPECT_FALSE(contentTablesLoaded());
        EXPECT_TRUE(data_gunConfigs.empty());
        EXPECT_TRUE(data_popupConfigs.empty());
        EXPECT_TRUE(info.empty());
    }
    // The last TempDataRoot has gone by now, and its destructor has loaded the shipped tables
    // again for the tests that follow.
    EXPECT_TRUE(contentTablesLoaded());
}

} // namespace
