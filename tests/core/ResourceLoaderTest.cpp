#include "core/ResourceLoader.h"

#include "core/LoaderFixture.h"

#include "engine/Console.h"

#include <chrono>
#include <vector>

namespace {

struct Delivery {
    int kind;
    std::string type, path;
    bool loaded;
};

class ResourceLoaderTest : public vtest::LoaderFixture {
protected:
    void SetUp() override {
        LoaderFixture::SetUp();
        loader.init();
    }
    ResourceLoader::Callback record() {
        return [this](int kind, const std::string& type, const std::string& path, const eng::TexturePtr& res) {
            got.push_back({kind, type, path, res != nullptr});
        };
    }
    // Lets the queue's worker finish what it has, then one delivery.
    void finish(ResourceLoader& l) { ASSERT_TRUE(l.queue()->waitAllFinished(std::chrono::seconds(30))); }
    void finishAndTick() {
        finish(loader);
        loader.updateTick();
    }
    ResourceLoader loader;
    std::vector<Delivery> got;
};

const std::string kTex = ResourceThreadHelper::TEXTURE_TYPE;

} // namespace

TEST_F(ResourceLoaderTest, ImageArrivesOnALaterTickAndIsKept) {
    writeImage("images/a.png", 4, 4);
    eng::ConsoleCapture console;
    loader.loadImage("images/a.png", record());
    EXPECT_TRUE(console.contains("load res: kind 1 " + kTex + " images/a.png"));
    // Loaded, but nothing is delivered until a tick.
    finish(loader);
    EXPECT_TRUE(got.empty());
    EXPECT_FALSE(loader.getImage("images/a.png"));
    loader.updateTick();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].kind, 1);
    EXPECT_EQ(got[0].type, kTex);
    EXPECT_EQ(got[0].path, "images/a.png");
    EXPECT_TRUE(got[0].loaded);
    auto kept = loader.getImage("images/a.png");
    ASSERT_TRUE(kept);
    ASSERT_TRUE(*kept);
    EXPECT_EQ((*kept)->getPixelsWide(), 4);
    EXPECT_EQ(*kept, director().getTextureCache().getTextureForKey("images/a.png"));
}

TEST_F(ResourceLoaderTest, OneDeliveryPerTickInRequestOrder) {
    for (const char* p : {"images/1.png", "images/2.png", "images/3.png"}) writeImage(p, 2, 2);
    for (const char* p : {"images/2.png", "images/3.png", "images/1.png"}) loader.loadImage(p, record());
    finish(loader);
    EXPECT_EQ(loader.queue()->pending(), 3u);
    std::vector<std::string> order;
    for (int i = 0; i < 3; ++i) {
        loader.updateTick();
        ASSERT_EQ(got.size(), size_t(i + 1));
        order.push_back(got.back().path);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"images/2.png", "images/3.png", "images/1.png"}));
    loader.updateTick();
    EXPECT_EQ(got.size(), 3u);
}

TEST_F(ResourceLoaderTest, SecondDefaultLoadReplacesTheResultWithWarnings) {
    writeImage("images/a.png", 4, 4);
    eng::ConsoleCapture console;
    loader.loadImage("images/a.png", record());
    finishAndTick();
    loader.loadImage("images/a.png", record());
    EXPECT_TRUE(console.contains("Warning Had Default load Res Cb"));
    EXPECT_FALSE(console.contains("Warning Same Default load Res"));
    finishAndTick();
    EXPECT_TRUE(console.contains("Warning Same Default load Res"));
    EXPECT_EQ(got.size(), 2u);
    ASSERT_TRUE(loader.getImage("images/a.png"));

    // Without a callback the result is still kept.
    writeImage("images/b.png", 1, 1);
    console.clear();
    loader.loadDefault(kTex, "images/b.png", nullptr);
    EXPECT_TRUE(console.contains("Warning Default load Res Cb is empty: images/b.png"));
    finishAndTick();
    EXPECT_EQ(got.size(), 2u);
    EXPECT_TRUE(loader.getDefaultRes(kTex, "images/b.png"));
}

TEST_F(ResourceLoaderTest, FailedLoadsAreAnsweredWithNoResource) {
    eng::ConsoleCapture console;
    writeText("images/broken.png", "not an image");
    loader.loadImage("images/missing.png", record());
    loader.loadImage("images/broken.png", record());
    loader.loadImage("../outside.png", record());
    loader.loadDefault("Sound", "sounds/x.mp3", record());
    for (int i = 0; i < 4; ++i) finishAndTick();
    ASSERT_EQ(got.size(), 4u);
    for (const auto& d : got) EXPECT_FALSE(d.loaded) << d.path;
    EXPECT_TRUE(console.contains("ResourceThreadHelper: no loader for type Sound (sounds/x.mp3)"));
    // Kept as arrived-but-empty, unlike a path never requested.
    auto missing = loader.getImage("images/missing.png");
    ASSERT_TRUE(missing);
    EXPECT_EQ(*missing, nullptr);
    EXPECT_FALSE(loader.getImage("images/never.png"));
}

TEST_F(ResourceLoaderTest, OtherKindsGoToTheirKindCallbackOrNowhere) {
    writeImage("images/a.png", 2, 2);
    eng::ConsoleCapture console;
    // No callback for kind 2: dropped quietly, nothing kept.
    loader.load(2, kTex, "images/a.png");
    finishAndTick();
    EXPECT_TRUE(got.empty());
    EXPECT_FALSE(loader.getImage("images/a.png"));

    loader.loadCb(4, kTex, "images/a.png", record());
    finishAndTick();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].kind, 4);
    EXPECT_TRUE(got[0].loaded);
    EXPECT_FALSE(loader.getImage("images/a.png"));

    console.clear();
    loader.setCbFun(4, record());
    EXPECT_TRUE(console.contains("Warning Had CbFun"));
    loader.setCbFun(7, nullptr);
    EXPECT_TRUE(console.contains("Warning CbFun is empty: kind 7"));
}

TEST_F(ResourceLoaderTest, ImageListDeliversEveryResultTogether) {
    for (const char* p : {"images/1.png", "images/2.png"}) writeImage(p, 3, 3);
    int calls = 0;
    std::map<std::string, LoadedResource> results;
    ASSERT_TRUE(loader.loadImageList({"images/1.png", "images/2.png", "images/none.png", "images/1.png"},
                                     [&](const auto& r) {
                                         ++calls;
                                         results = r;
                                     }));
    EXPECT_TRUE(loader.isLoadingImageList());
    // A second batch while one runs is refused and requests nothing.
    const size_t queued = loader.queue()->pending();
    EXPECT_FALSE(loader.loadImageList({"images/2.png"}, [&](const auto&) { ++calls; }));
    EXPECT_EQ(loader.queue()->pending(), queued);
    EXPECT_EQ(queued, 3u);  // the repeated path once

    for (int i = 0; i < 6; ++i) finishAndTick();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(loader.isLoadingImageList());
    ASSERT_EQ(results.size(), 3u);
    EXPECT_TRUE(results.at("images/1.png").resource);
    EXPECT_EQ(results.at("images/1.png").type, kTex);
    EXPECT_TRUE(results.at("images/2.png").resource);
    EXPECT_FALSE(results.at("images/none.png").resource);

    // Over: the next batch runs, and a later default load of a batch path
    // does not call the old batch back.
    loader.loadImage("images/1.png", nullptr);
    finishAndTick();
    EXPECT_EQ(calls, 1);
    ASSERT_TRUE(loader.loadImageList({}, [&](const auto& r) {
        ++calls;
        EXPECT_TRUE(r.empty());
    }));
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(loader.isLoadingImageList());
}

TEST_F(ResourceLoaderTest, DeveloperLoadsPrintWhatTheyGot) {
    writeImage("images/begin.png", 2, 2);
    writeImage("map1.jpg", 2, 2);  // PNG data: the image reader goes by content
    eng::ConsoleCapture console;
    loader.loadTest();
    loader.loadTest1();
    loader.loadTest1();  // running: ignored
    loader.loadTest2();
    EXPECT_EQ(loader.queue()->pending(), 7u);
    for (int i = 0; i < 10; ++i) finishAndTick();
    EXPECT_TRUE(console.contains("loadTest: kind 2 " + kTex + " images/begin.png -> loaded"));
    EXPECT_TRUE(console.contains("loadTest1: kind 3 " + kTex + " map1.jpg -> loaded"));
    EXPECT_TRUE(console.contains("loadTest1: kind 5 " + kTex + " map3.jpg -> failed"));
    EXPECT_TRUE(console.contains("loadTest2: kind 1 " + kTex + " map2.jpg -> failed"));
}

TEST_F(ResourceLoaderTest, RequestBeforeInitIsNotLost) {
    writeImage("images/a.png", 2, 2);
    ResourceLoader fresh;
    fresh.loadImage("images/a.png", record());
    finish(fresh);
    fresh.updateTick();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_TRUE(got[0].loaded);
}

TEST_F(ResourceLoaderTest, InitDropsTheOldQueuesLoads) {
    writeImage("images/a.png", 2, 2);
    loader.loadImage("images/a.png", record());
    loader.loadImage("images/a.png", record());
    finish(loader);
    loader.init();
    loader.updateTick();
    EXPECT_TRUE(got.empty());
    EXPECT_EQ(loader.queue()->pending(), 0u);
    loader.loadImage("images/a.png", record());
    finishAndTick();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_TRUE(got[0].loaded);
}
