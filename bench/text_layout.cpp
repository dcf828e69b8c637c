// Layout and text costs, headless: how long the largest layout under uix/
// takes to load and build (a generated one of ~300 widgets when none is
// large), and how 200 labels draw against 200 sprites of ready-made textures.
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/ui/LayoutReader.h"

#include <SDL.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kItems = 200;
constexpr int kBigEnough = 150;

double msSince(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

// Counts the widget itself plus everything below it by recursion. A missing or non-array
// "children" adds nothing, so a leaf gives 1. bigLayout gives 302: the root, the scroll view and
// 60 rows of 5.
int countWidgets(const nlohmann::json& w) {
    int n = 1;
    if (w.is_object() && w.contains("children") && w["children"].is_array())
        for (auto& c : w["children"]) n += countWidgets(c);
    return n;
}

// The layout under uix/ with the most widgets, and its widget count.
std::pair<std::string, int> largestLayout() {
    std::pair<std::string, int> best{"", 0};
    fs::path uix = fs::path(eng::FileUtils::assetRoot()) / "uix";
    std::error_code ec;
    // With no uix/ directory the result stays at an empty name and 0 widgets, which main takes as
    // too small and so generates a layout.
    if (!fs::is_directory(uix, ec)) return best;
    for (auto& e : fs::recursive_directory_iterator(uix, ec)) {
        if (e.path().extension() != ".json") continue;
        std::ifstream in(e.path());
        // The false argument makes a parse error come back as a discarded value rather than an
        // exception, so one broken file is skipped and the search goes on.
        auto doc = nlohmann::json::parse(in, nullptr, false);
        if (doc.is_discarded() || !doc.is_object() || !doc.contains("root")) continue;
        int n = countWidgets(doc["root"]);
        if (n > best.second)
            best = {fs::relative(e.path(), eng::FileUtils::assetRoot()).generic_string(), n};
    }
    return best;
}

// A list screen of ~300 widgets: 60 rows of panel, image, two texts and a button.
nlohmann::json bigLayout() {
    // Rows stand 90 apart and are 86 high, which leaves a gap of 4. The last row starts at 59 * 90
    // = 5310, so 60 rows fill the inner height of 5400 exactly; change the row count and innerSize
    // together.
    nlohmann::json rows = nlohmann::json::array();
    for (int i = 0; i < 60; ++i) {
        std::string n = std::to_string(i);
        rows.push_back({{"type", "Panel"}, {"name", "row" + n}, {"y", i * 90}, {"size", {600, 86}},
                        {"bgColor", {40, 40, 40}}, {"children", {
            {{"type", "ImageView"}, {"name", "icon"}, {"x", 50}, {"y", 43}, {"image", "uix/common/white.png"}, {"size", {70, 70}}},
            {{"type", "Text"}, {"name", "title"}, {"x", 200}, {"y", 60}, {"text", "Row " + n}, {"fontSize", 24}},
            {{"type", "Text"}, {"name", "info"}, {"x", 200}, {"y", 25}, {"text", "level " + n}, {"fontSize", 18}},
            {{"type", "Button"}, {"name", "go"}, {"x", 520}, {"y", 43}, {"normal", "uix/common/btn_green.png"}, {"title", "Go"}}}}});
    }
    return {{"designSize", {640, 1136}},
            {"root", {{"type", "Panel"}, {"name", "root"},
                      {"children", {{{"type", "ScrollView"}, {"name", "list"}, {"size", {640, 1136}},
                                     {"innerSize", {640, 5400}}, {"children", rows}}}}}}};
}

// Mean time of a frame of the scene now running. Both callers draw a frame beforehand, so work
// done on first use stays out of the mean.
double drawMs(int frames) {
    auto& d = eng::Director::getInstance();
    auto t = Clock::now();
    for (int i = 0; i < frames; ++i) d.drawScene();
    return msSince(t) / frames;
}

} // namespace

int main(int, char** argv) {
    // Comes first because largestLayout reads the asset root it settles.
    eng::FileUtils::resolveDefaultAssetRoot(argv[0]);
    auto& d = eng::Director::getInstance();
    if (!d.initWindow({.headless = true, .softwareRenderer = true})) return 1;

    // --- layout ---------------------------------------------------------------
    auto [file, widgets] = largestLayout();
    // Stays empty when a layout from uix/ is used; the later branches test it to choose between
    // load and build and to know whether there is a directory to delete.
    fs::path generated;
    if (widgets < kBigEnough) {
        generated = fs::temp_directory_path() / ("vornhold-bench-" + std::to_string(getpid()));
        fs::create_directories(generated / "uix");
        // The stream is a temporary, closed at the end of this statement, so the text is written
        // out before it is read back below.
        std::ofstream(generated / "uix" / "bench_big.json") << bigLayout().dump();
        file = (generated / "uix" / "bench_big.json").string();
        widgets = countWidgets(bigLayout()["root"]);
    }
    const int loads = 20;
    // The first load reads and parses the file; later ones build from the kept copy.
    auto t = Clock::now();
    auto root = generated.empty() ? eng::ui::LayoutReader::load(file) : nullptr;
    if (!generated.empty()) {
        std::ifstream in(file);
        root = eng::ui::LayoutReader::build(nlohmann::json::parse(in), "bench_big.json");
    }
    double firstMs = msSince(t);
    t = Clock::now();
    // For the generated layout each round opens and parses the file again, so its build time
    // includes parsing. Assigning root also lets go of the previous tree inside the timed loop.
    for (int i = 0; i < loads; ++i) {
        if (generated.empty()) root = eng::ui::LayoutReader::load(file);
        else {
            std::ifstream in(file);
            root = eng::ui::LayoutReader::build(nlohmann::json::parse(in), "bench_big.json");
        }
    }
    double buildMs = msSince(t) / loads;
    std::printf("layout %s (%d widgets%s): first load %.2f ms, each build %.2f ms\n",
                generated.empty() ? file.c_str() : "generated", widgets,
                generated.empty() ? "" : ", generated", firstMs, buildMs);

    // --- labels against sprites ------------------------------------------------
    auto labels = eng::Scene::create();
    d.runWithScene(labels);
    t = Clock::now();
    for (int i = 0; i < kItems; ++i) {
        auto l = eng::Label::createWithTTF("Label number " + std::to_string(i), "", 20);
        // Five columns 120 apart, rows 27 apart: label 7 lands at x 260, y 47, and the last, 199,
        // at x 500, y 1073.
        l->setPosition(float(20 + (i % 5) * 120), float(20 + (i / 5) * 27));
        labels->addChild(l);
    }
    d.drawScene();
    double labelFirstMs = msSince(t);
    double labelDrawMs = drawMs(20);

    // The same text as ready-made textures.
    auto sprites = eng::Scene::create();
    for (auto& c : labels->getChildren()) {
        // The cast is unchecked and holds because the loop above adds nothing but labels to this
        // scene.
        auto* l = static_cast<eng::Label*>(c.get());
        if (!l->getTexture()) continue;
        auto s = eng::Sprite::createWithTexture(l->getTexture());
        s->setPosition(l->getPosition());
        sprites->addChild(s);
    }
    d.replaceScene(sprites);
    d.drawScene();
    double spriteDrawMs = drawMs(20);

    std::printf("%d labels: made and drawn once %.2f ms, drawn %.3f ms a frame\n", kItems, labelFirstMs,
                labelDrawMs);
    std::printf("%d sprites of ready textures: drawn %.3f ms a frame\n", kItems, spriteDrawMs);
    if (spriteDrawMs > 0)
        std::printf("ratio labels/sprites: drawing %.2f, first frame %.2f\n", labelDrawMs / spriteDrawMs,
                    labelFirstMs / spriteDrawMs);
    std::printf("ratio layout build / sprite frame: %.2f\n", spriteDrawMs > 0 ? buildMs / spriteDrawMs : 0.0);

    d.resetForTest();
    root.reset();
    if (!generated.empty()) {
        // With an error code a failed removal does not throw, so the exit status stays 0.
        std::error_code ec;
        fs::remove_all(generated, ec);
    }
    return 0;
}
