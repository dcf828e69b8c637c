/*
 * Checks the JSON helpers: parsing that reports an error on the console and returns an empty
 * result, two ways of dumping, and loading below the asset root. The load test points the
 * process-wide root at a temporary folder and puts it back at the end.
 */
#include "engine/Json.h"

#include "engine/Console.h"
#include "engine/FileUtils.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using eng::Json;
using nlohmann::json;

TEST(Json, ParseReportsErrorsNamingTheSource) {
    eng::ConsoleCapture cap;
    EXPECT_FALSE(Json::parse("{\"a\": [1, 2", "data/broken.json"));
    ASSERT_EQ(cap.lines().size(), 1u);
    // rfind with position 0 can match at the start alone, so this is a prefix test; the parser's
    // own words after it are left open.
    EXPECT_EQ(cap.lines()[0].rfind("json: cannot read data/broken.json: ", 0), 0u) << cap.lines()[0];
    EXPECT_FALSE(Json::parse("", "Single"));

    auto ok = Json::parse("{\"a\":[1,2]}", "inline");
    ASSERT_TRUE(ok);
    EXPECT_EQ((*ok)["a"][1], 2);
}

TEST(Json, DumpTableWritesEveryEmptyTableAsAnObject) {
    // A null turns into {} at the top level but stays null inside an object, while an empty array
    // turns into {} at either depth. Object keys come out sorted, so v, t is written t, v.
    const std::pair<json, std::string> cases[] = {
        {json(), "{}"},
        {json::array(), "{}"},
        {json::object(), "{}"},
        {json{{"bid_31", json::array()}}, "{\"bid_31\":{}}"},
        {json::array({1, json::array()}), "[1,{}]"},
        {json{{"a", {{"v", 1}, {"t", 2}}}}, "{\"a\":{\"t\":2,\"v\":1}}"},
        {json{{"x", nullptr}}, "{\"x\":null}"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(Json::dumpTable(in), out) << in.dump();
    // Plain dump keeps JSON's own forms.
    EXPECT_EQ(Json::dump(json::array()), "[]");
    EXPECT_EQ(Json::dump(json()), "null");
}

TEST(Json, DumpNeverThrowsOnBrokenText) {
    // The byte ff is not valid UTF-8 and nlohmann's default dump throws on it; here it comes out
    // as U+FFFD, the bytes EF BF BD.
    EXPECT_EQ(Json::dump(json(std::string("a\xff"))), "\"a\xEF\xBF\xBD\"");
}

TEST(Json, LoadAssetReadsUnderTheAssetRoot) {
    const std::string oldRoot = eng::FileUtils::assetRoot();
    fs::path dir = fs::temp_directory_path() / ("vornhold-json-" + std::to_string(getpid()));
    fs::create_directories(dir / "data");
    std::ofstream(dir / "data" / "good.json") << "{\"rows\":[{\"id\":1}]}";
    std::ofstream(dir / "data" / "bad.json") << "{rows";
    eng::FileUtils::setAssetRoot(dir.string());

    auto good = Json::loadAsset("data/good.json");
    ASSERT_TRUE(good);
    EXPECT_EQ((*good)["rows"][0]["id"], 1);
    {
        eng::ConsoleCapture cap;
        EXPECT_FALSE(Json::loadAsset("data/missing.json"));
        EXPECT_TRUE(cap.contains("json: missing asset data/missing.json"));
        EXPECT_FALSE(Json::loadAsset("data/bad.json"));
        EXPECT_EQ(cap.lines().size(), 2u);
    }
    eng::FileUtils::setAssetRoot(oldRoot);
    fs::remove_all(dir);
}
