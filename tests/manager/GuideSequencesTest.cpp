// The shipped guide sequences: their shape, their texts against the font
// they are drawn in, and how the first days play them over the real screens.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "battle/BattleFixture.h"
#include "config/GuideUIConfig.h"
#include "engine/FileUtils.h"
#include "engine/KeyValueStore.h"
#include "entity/RocketGun.h"
#include "manager/GuideManager.h"
#include "manager/GuideTables.h"
#include "ui/dlg/DlgNewGuide.h"

namespace {

using eng::TouchPhase;

std::vector<uint32_t> codePoints(const std::string& s) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        const int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        uint32_t cp = n == 1 ? c : c & (0xFF >> (n + 1));
        for (int k = 1; k < n && i + k < s.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += n;
    }
    return out;
}

// The characters of a bitmap font file.
std::set<uint32_t> glyphsOf(const std::string& fnt) {
    std::ifstream in(std::string(eng::FileUtils::assetRoot()) + "/" + fnt);
    std::set<uint32_t> ids;
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("char id=", 0) == 0) ids.insert(static_cast<uint32_t>(std::stoul(line.substr(8))));
    }
    return ids;
}

class GuideSequencesTable : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(loadGuideTables()); }
    void TearDown() override { clearGuideTables(); }
};

} // namespace

TEST_F(GuideSequencesTable, SeventeenSequencesOfDialogueArrowsAndClosingSteps) {
    const std::map<int, int> totalSteps{{1, 5},  {2, 3},  {3, 5},  {4, 4},  {5, 4},   {51, 2}, {6, 5},  {7, 4}, {8, 4},
                                        {9, 4},  {10, 4}, {11, 4}, {111, 2}, {12, 4}, {13, 4}, {14, 4}, {15, 4}};
    std::map<int, int> got;
    std::map<std::string, int> kinds;
    int items = 0;
    for (const auto& [id, s] : data_guideUIConfig) {
        got[id] = s.totalSteps;
        for (const auto& i : s.steps) {
            ++kinds[i.gtype];
            ++items;
        }
        // Every sequence but the two that leave by another screen ends in code.
        EXPECT_EQ(static_cast<bool>(s.callback), id != 4 && id != 6) << id;
    }
    EXPECT_EQ(got, totalSteps);
    EXPECT_EQ(items, 295);
    EXPECT_EQ(kinds, (std::map<std::string, int>{
                         {"mask", 62}, {"auto", 67}, {"pic1", 47}, {"text", 47}, {"msg", 47}, {"callback", 20}, {"anim", 5}}));
}

TEST_F(GuideSequencesTable, EveryLineFitsItsBubbleAndItsFontHasEveryCharacter) {
    std::map<std::string, std::set<uint32_t>> fonts;
    int lines = 0;
    for (const auto& [id, s] : data_guideUIConfig) {
        for (const auto& i : s.steps) {
            std::string font, textOf;
            if (i.gtype == "text") {
                font = i.fontFile;
                textOf = i.text;
                ++lines;
                const auto n = codePoints(i.text).size();
                EXPECT_GE(n, 12u) << id << ": " << i.text;
                EXPECT_LE(n, 43u) << id << ": " << i.text;
            } else if (i.gtype == "pic1") {
                EXPECT_TRUE(eng::FileUtils::exists(i.filePath)) << i.filePath;
                continue;
            } else {
                continue;
            }
            if (!fonts.count(font)) fonts[font] = glyphsOf(font);
            ASSERT_FALSE(fonts[font].empty()) << font;
            for (uint32_t cp : codePoints(textOf))
                EXPECT_TRUE(fonts[font].count(cp)) << id << ": " << font << " lacks U+" << std::hex << cp << " in " << textOf;
        }
    }
    EXPECT_EQ(lines, 47);
}

namespace {

// A real battle with the tutorial manager in.
class GuideSequencesPlay : public vtest::BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        GameUIManager::registerWindow("evenry", [this] { return std::make_unique<vtest::NotedScreen>(&evenryShows, &evenryData); });
    }
    void TearDown() override {
        GuideManager::getInstance().resetForTest();
        BattleFixture::TearDown();
    }

    void startTutorial(int storedStep) {
        if (storedStep) eng::KeyValueStore::shared().setInt("guidestep", storedStep);
        GuideManager::getInstance().init();
        GuideEvents::setManager(GuideManager::sink());
    }

    static DlgNewGuide* guide() { return GameUIManager::find<DlgNewGuide>("guide"); }
    static bool guideShows() { return guide() && guide()->isBeShowing(); }

    // Shows "Fight" on the day and steps through the day banner until the
    // tutorial's overlay is up.
    void battleUntilGuide(int day) {
        user().setDays(day);
        GameUIManager::show_window("Fight");
        for (int f = 0; f < 48 * 10 && !guideShows(); ++f) step();
        ASSERT_TRUE(guideShows()) << "no sequence on day " << day;
    }

    static void tap() {
        touch(TouchPhase::Began, {600, 1000});
        touch(TouchPhase::Ended, {600, 1000});
    }

    int evenryShows = 0;
    ScreenData evenryData;
};

} // namespace

TEST_F(GuideSequencesPlay, DayOneGreetsPausedThenPointsWhileTheBattleRuns) {
    startTutorial(0);
    battleUntilGuide(1);
    EXPECT_TRUE(fight()->game_pause);
    EXPECT_EQ(guide()->curStep, 1);
    EXPECT_TRUE(guide()->girl->isVisible());
    tap();
    tap();
    EXPECT_EQ(guide()->curStep, 3);
    EXPECT_TRUE(fight()->game_pause);
    tap();
    EXPECT_EQ(guide()->curStep, 4);
    EXPECT_TRUE(guide()->animation->isVisible());
    EXPECT_FALSE(fight()->game_pause) << "the arrow shows with the battle running";
    step(framesFor(3) - 3);
    EXPECT_EQ(guide()->curStep, 4);
    step(5);
    EXPECT_EQ(guide()->curStep, 5);
    step(framesFor(0.1) + 2);
    EXPECT_FALSE(guideShows());
    EXPECT_EQ(GuideManager::getInstance().gstep, 2);
    EXPECT_FALSE(eng::KeyValueStore::shared().has("guidestep"));
}

TEST_F(GuideSequencesPlay, DayTwoDemonstratesTheRocketAndHandsItOver) {
    startTutorial(5);
    battleUntilGuide(2);
    tap();
    tap();
    tap();
    EXPECT_FALSE(fight()->game_pause);
    step(2);
    EXPECT_FALSE(guideShows()) << "the demonstration starts and the overlay goes";
    ASSERT_TRUE(driver().rocket_gun);
    EXPECT_EQ(driver().rocket_gun->cd, -999);
    // The pointer aims and shoots; five seconds after the shot sequence 51
    // hands the launcher over.
    for (int f = 0; f < 48 * 20 && !guideShows(); ++f) step();
    ASSERT_TRUE(guideShows());
    EXPECT_EQ(guide()->data.asInt(), 51);
    EXPECT_EQ(eng::KeyValueStore::shared().getInt("guidestep", 0), 7);
    EXPECT_TRUE(fight()->game_pause);
    tap();
    EXPECT_TRUE(guide()->animation->isVisible());
    EXPECT_FALSE(fight()->game_pause);
    step(framesFor(0.1) + 3);
    EXPECT_FALSE(guideShows());
}

TEST_F(GuideSequencesPlay, DayTwosMenuShakesThenOpensTheDailyLoginInsteadOfTheArrow) {
    startTutorial(4);
    user().setDays(2);
    GameUIManager::setshow_window("guide", ScreenData(4));
    tap();
    tap();
    tap();
    EXPECT_EQ(evenryShows, 1);
    EXPECT_FALSE(guideShows());
}

TEST_F(GuideSequencesPlay, AFirstVisitEndsByClearingItsFlagAndLeavesTheScreenUsable) {
    startTutorial(13);
    GameUIManager::setshow_window("guide", ScreenData(7));
    EXPECT_EQ(guide()->girlFile, "uix/heroIco/half/c1.png");
    tap();
    tap();
    tap();
    EXPECT_TRUE(eng::KeyValueStore::shared().getBool("frist_battlehall", true));
    step(framesFor(0.1) + 2);
    EXPECT_FALSE(eng::KeyValueStore::shared().getBool("frist_battlehall", true));
    // Still up, empty, and every touch goes through.
    EXPECT_TRUE(guideShows());
    EXPECT_EQ(guide()->mask, nullptr);
    EXPECT_FALSE(guide()->girl->isVisible());
}
