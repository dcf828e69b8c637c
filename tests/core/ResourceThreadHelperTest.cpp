#include "core/ResourceThreadHelper.h"

#include "core/LoaderFixture.h"

#include "engine/Console.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
const std::string kTex = ResourceThreadHelper::TEXTURE_TYPE;
constexpr auto kCap = 30s;

// Holds the worker inside the decode of one path until the test lets go, and
// notes the thread of every decode.
struct DecodeGate {
    std::mutex m;
    std::condition_variable cv;
    std::string holdPath;
    bool holding = false, released = false;
    std::set<std::thread::id> threads;

    std::function<void(const std::string&)> hook() {
        return [this](const std::string& path) {
            std::unique_lock lock(m);
            threads.insert(std::this_thread::get_id());
            if (path != holdPath) return;
            holding = true;
            cv.notify_all();
            cv.wait_for(lock, kCap, [this] { return released; });
        };
    }
    bool waitHolding() {
        std::unique_lock lock(m);
        return cv.wait_for(lock, kCap, [this] { return holding; });
    }
    void release() {
        std::lock_guard lock(m);
        released = true;
        cv.notify_all();
    }
};

class ResourceThreadHelperTest : public vtest::LoaderFixture {};

} // namespace

TEST_F(ResourceThreadHelperTest, DecodesOffTheMainThreadAndDeliversInRequestOrder) {
    writeImage("images/big.png", 2048, 2048);
    writeImage("images/s1.png", 3, 3);
    writeImage("images/s2.png", 5, 5);
    ResourceThreadHelper q;
    DecodeGate gate;
    gate.holdPath = "images/big.png";
    q.setDecodeHook(gate.hook());
    q.addLoadingQueue(1, kTex, "images/big.png");
    q.addLoadingQueue(3, kTex, "images/s1.png");
    ASSERT_TRUE(gate.waitHolding());

    // While the big image is decoding the main thread goes on: frames run,
    // requests are taken, and nothing is delivered ahead of the big one.
    step(3);
    q.addLoadingQueue(4, kTex, "images/s2.png");
    EXPECT_FALSE(q.getLoadedQueue());
    EXPECT_EQ(q.pending(), 3u);
    gate.release();
    ASSERT_TRUE(q.waitAllFinished(kCap));

    std::vector<std::pair<int, std::string>> order;
    std::vector<int> widths;
    while (auto r = q.getLoadedQueue()) {
        order.emplace_back(r->kind, r->path);
        ASSERT_TRUE(r->resource) << r->path;
        EXPECT_EQ(r->type, kTex);
        widths.push_back(r->resource->getPixelsWide());
        EXPECT_EQ(r->resource, director().getTextureCache().getTextureForKey(r->path));
    }
    EXPECT_EQ(order, (std::vector<std::pair<int, std::string>>{
                         {1, "images/big.png"}, {3, "images/s1.png"}, {4, "images/s2.png"}}));
    EXPECT_EQ(widths, (std::vector<int>{2048, 3, 5}));
    EXPECT_EQ(q.pending(), 0u);
    std::lock_guard lock(gate.m);
    ASSERT_EQ(gate.threads.size(), 1u);
    EXPECT_NE(*gate.threads.begin(), std::this_thread::get_id());
}

TEST_F(ResourceThreadHelperTest, MissingOrBrokenImageIsAFailureWithItsLine) {
    writeImage("images/a.png", 2, 2);
    // The cache says so once per name in a run: names of this run's own.
    static int run = 0;
    const std::string gone = "images/gone" + std::to_string(++run) + ".png";
    const std::string spoilt = "images/spoilt" + std::to_string(run) + ".png";
    writeText(spoilt, "not an image");
    ResourceThreadHelper q;
    eng::ConsoleCapture console;
    for (const std::string& p : {std::string("images/a.png"), gone, spoilt, std::string("images/a.png")})
        q.addLoadingQueue(1, kTex, p);
    ASSERT_TRUE(q.waitAllFinished(kCap));
    // The lines come with the delivery, on the main thread.
    EXPECT_FALSE(console.contains(gone));
    std::vector<std::pair<std::string, bool>> got;
    while (auto r = q.getLoadedQueue()) got.emplace_back(r->path, r->resource != nullptr);
    EXPECT_EQ(got, (std::vector<std::pair<std::string, bool>>{
                       {"images/a.png", true}, {gone, false}, {spoilt, false}, {"images/a.png", true}}));
    EXPECT_TRUE(console.contains("image not loaded: " + gone + " ("));
    EXPECT_TRUE(console.contains("image not loaded: " + spoilt + " ("));
}

TEST_F(ResourceThreadHelperTest, GoingAwayWithLoadsQueuedEndsCleanly) {
    for (int i = 0; i < 8; ++i) writeImage("images/" + std::to_string(i) + ".png", 256, 256);
    auto q = std::make_unique<ResourceThreadHelper>();
    DecodeGate gate;
    gate.holdPath = "images/3.png";
    q->setDecodeHook(gate.hook());
    // Three finished and never taken out, one decoding, four not started.
    for (int i = 0; i < 8; ++i) q->addLoadingQueue(1, kTex, "images/" + std::to_string(i) + ".png");
    ASSERT_TRUE(gate.waitHolding());
    gate.release();
    q.reset();
    // Nothing of the dropped loads reached the cache.
    EXPECT_EQ(director().getTextureCache().size(), 0u);
}
