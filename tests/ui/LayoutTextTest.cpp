// Texts measured at their own fonts through the engine: in every layout and
// on the lobby screens filled from a fresh profile, no text runs out of its
// wrapping width or the plate it sits on, none lies over another or on a
// button it is no part of, the guide's hint line finds no text and no small
// mark beneath it where the guide talks, and the exploration's reward labels
// stay on their cards. Popups keep their buttons off the controls of the
// screen they open over, and lists keep even gaps.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "battle/BattleFixture.h"
#include <nlohmann/json.hpp>

#include "engine/FileUtils.h"
#include "engine/KeyValueStore.h"
#include "engine/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutReader.h"
#include "support/EngineFixture.h"
#include "support/LayoutGeometry.h"
#include "ui/dlg/DlgMenu.h"
#include "ui/dlg/DlgSearchBack.h"
#include "ui/dlg/DlgSetters.h"

namespace {

using vtest::PlacedText;

std::string describe(const PlacedText& t) {
    std::ostringstream o;
    o << t.path << " \"" << t.text << "\" at (" << t.rect.getMinX() << ", " << t.rect.getMinY() << ") size "
      << t.rect.size.width << " x " << t.rect.size.height;
    return o.str();
}

// The faults among a screen's texts: a text wider than its wrapping width,
// one that leaves the plate (image or button) it is centred on, two that
// overlap. A layout alone holds panels that its screen shows one at a time,
// so there only texts under one parent are held apart; a live screen holds
// every pair apart.
enum class Pairs { Siblings, All };

std::vector<std::string> textFaults(const eng::Node& root, Pairs pairs = Pairs::All) {
    std::vector<std::string> faults;
    const auto texts = vtest::visibleTexts(root);
    for (size_t i = 0; i < texts.size(); ++i) {
        const auto& t = texts[i];
        if (t.areaWidth > 0 && t.rect.size.width > t.areaWidth + 1)
            faults.push_back("wider than its area " + std::to_string(t.areaWidth) + ": " + describe(t));
        const auto* parent = t.node->getParent();
        const bool plate = dynamic_cast<const eng::ui::ImageView*>(parent) || dynamic_cast<const eng::ui::Button*>(parent);
        if (plate) {
            const auto box = vtest::canvasRect(*parent);
            if (box.containsPoint({t.rect.getMidX(), t.rect.getMidY()}) && !vtest::inside(t.rect, box))
                faults.push_back("runs off its plate: " + describe(t));
        }
        for (size_t j = i + 1; j < texts.size(); ++j)
            if ((pairs == Pairs::All || texts[j].node->getParent() == parent) && vtest::overlaps(t.rect, texts[j].rect)) faults.push_back("over each other: " + describe(t) + " and " + describe(texts[j]));
    }
    return faults;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines) s += "\n  " + l;
    return s;
}

// The overlay's hint line as the guide sequences place it.
eng::Rect guideHint() {
    auto hint = eng::Label::createWithTTF("点击屏幕任意处继续", "宋体", 28);
    hint->setPosition(320, 150);
    return vtest::canvasRect(*hint);
}

std::vector<std::string> underHint(const eng::Node& root) {
    std::vector<std::string> out;
    const auto hint = guideHint();
    for (const auto& t : vtest::visibleTexts(root))
        if (vtest::overlaps(t.rect, hint)) out.push_back(describe(t));
    return out;
}

// Every visible widget of kind T under `root`, hidden subtrees skipped.
template <class T>
void collectVisible(const eng::Node& root, std::vector<const T*>& out) {
    if (!root.isVisible()) return;
    if (auto* w = dynamic_cast<const T*>(&root)) out.push_back(w);
    for (const auto& c : root.getChildren())
        if (c) collectVisible(*c, out);
}

template <class T>
std::vector<const T*> visible(const eng::Node& root) {
    std::vector<const T*> out;
    collectVisible(root, out);
    return out;
}

bool isAncestor(const eng::Node* maybe, const eng::Node* n) {
    for (const eng::Node* p = n ? n->getParent() : nullptr; p; p = p->getParent())
        if (p == maybe) return true;
    return false;
}

// Texts that reach onto a button they do not belong to: a caption touching
// a buy button reads as part of it. A text wholly under a button is one the
// button hides until it goes (a "bought" mark).
std::vector<std::string> onOtherButtons(const eng::Node& root) {
    std::vector<std::string> out;
    const auto buttons = visible<eng::ui::Button>(root);
    for (const auto& t : vtest::visibleTexts(root))
        for (const auto* b : buttons) {
            const auto box = vtest::canvasRect(*b);
            if (!isAncestor(b, t.node) && vtest::overlaps(t.rect, box, 0) && !vtest::inside(t.rect, box, 0))
                out.push_back(describe(t) + " on button " + b->getName());
        }
    return out;
}

// Small images (marks such as page dots and badges) that the hint line
// would cover.
std::vector<std::string> marksUnderHint(const eng::Node& root) {
    std::vector<std::string> out;
    const auto hint = guideHint();
    for (const auto* img : visible<eng::ui::ImageView>(root)) {
        const auto box = vtest::canvasRect(*img);
        if (box.size.width <= 48 && box.size.height <= 48 && vtest::overlaps(box, hint))
            out.push_back(img->getName() + " at (" + std::to_string(int(box.getMinX())) + ", " +
                          std::to_string(int(box.getMinY())) + ")");
    }
    return out;
}

class LayoutText : public vtest::EngineFixture {};

} // namespace

TEST_F(LayoutText, NoLayoutHasATextOffItsPlateOrOverASibling) {
    const auto dir = std::filesystem::path(eng::FileUtils::assetRoot()) / "uix";
    int layouts = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().extension() != ".json") continue;
        const std::string file = "uix/" + entry.path().filename().string();
        auto root = eng::ui::LayoutReader::load(file);
        ASSERT_NE(root, nullptr) << file;
        ++layouts;
        const auto faults = textFaults(*root, Pairs::Siblings);
        EXPECT_TRUE(faults.empty()) << file << joined(faults);
    }
    EXPECT_GT(layouts, 0) << "no layout found under " << dir;
}

TEST_F(LayoutText, TheCheckFindsATextOverAnotherAndOneOffItsPlate) {
    // The faults the check is for, built by hand: a long text on a small
    // plate, and two texts on one spot.
    const char* doc = R"({"designSize": [640, 1136], "root": {"type": "Panel", "name": "root", "children": [
        {"type": "ImageView", "name": "card", "x": 100, "y": 100, "image": "uix/emailNUM.png", "children": [
            {"type": "Text", "name": "long", "x": 16, "y": 16, "text": "终极武力X1", "fontSize": 24}]},
        {"type": "Text", "name": "a", "x": 400, "y": 400, "text": "进入第1天", "fontSize": 40},
        {"type": "Text", "name": "b", "x": 400, "y": 410, "text": "点击屏幕", "fontSize": 28}]}})";
    auto root = eng::ui::LayoutReader::build(nlohmann::json::parse(doc), "test");
    ASSERT_NE(root, nullptr);
    const auto faults = textFaults(*root);
    ASSERT_EQ(faults.size(), 2u) << joined(faults);
    EXPECT_NE(faults[0].find("runs off its plate: /root/card/long"), std::string::npos) << faults[0];
    EXPECT_NE(faults[1].find("over each other: /root/a"), std::string::npos) << faults[1];
}

namespace {

class ScreenText : public vtest::BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        // The menu's first visit would open the battle instead.
        eng::KeyValueStore::shared().setBool("frist_menu", false);
    }

    static const eng::Node& viewOf(const std::string& window) {
        auto* screen = GameUIManager::find<Dlgbase>(window);
        EXPECT_NE(screen, nullptr) << window;
        return *screen->view;
    }

    const eng::Node& open(const std::string& window, ScreenData data = {}) {
        GameUIManager::setshow_window(window, data);
        step(2);
        return viewOf(window);
    }
};

} // namespace

TEST_F(ScreenText, LobbyScreensKeepTheirTextsApartAndClearOfTheGuideHint) {
    struct Case {
        const char* window;
        ScreenData data;
        bool guideTalks;  // a guide sequence's dialogue shows over it
    };
    const Case cases[] = {
        {"Menu", {}, true},           {"readyfight", ScreenData{0}, true}, {"readyfight", ScreenData{1}, false},
        {"BattleHall", {}, true},     {"Survivor", {}, true},              {"Shop", {}, true},
    };
    for (const auto& c : cases) {
        const auto& view = open(c.window, c.data);
        const auto faults = textFaults(view);
        EXPECT_TRUE(faults.empty()) << c.window << joined(faults);
        const auto onButtons = onOtherButtons(view);
        EXPECT_TRUE(onButtons.empty()) << c.window << joined(onButtons);
        if (c.guideTalks) {
            const auto under = underHint(view);
            EXPECT_TRUE(under.empty()) << c.window << ": under the guide's hint" << joined(under);
            const auto marks = marksUnderHint(view);
            EXPECT_TRUE(marks.empty()) << c.window << ": marks under the guide's hint" << joined(marks);
        }
        GameUIManager::hide_window(c.window);
    }
}

TEST_F(ScreenText, TheBattleHudKeepsItsTextsClearOfTheGuideHint) {
    startBattle(1);
    EXPECT_TRUE(underHint(*fight()->view).empty()) << joined(underHint(*fight()->view));
}

TEST_F(ScreenText, ABackKeyMessageStandsOnItsPlate) {
    const auto& view = open("Menu");
    auto* menu = GameUIManager::find<Dlgbase>("Menu");
    auto* line = eng::ui::LayoutReader::seekWidgetByName(menu->_widget.get(), "exit_msg");
    auto* plate = eng::ui::LayoutReader::seekWidgetByName(menu->_widget.get(), "exit_plate");
    ASSERT_TRUE(line && plate);
    // The back key's handler.
    GameUIManager::find<DlgMenu>("Menu")->ExiteGame();
    step(1);
    EXPECT_TRUE(line->isVisible());
    EXPECT_TRUE(plate->isVisible());
    const auto texts = vtest::visibleTexts(view);
    for (const auto& t : texts) {
        if (t.node == line) {
            EXPECT_TRUE(vtest::inside(t.rect, vtest::canvasRect(*plate), 0)) << describe(t);
        }
    }
    // Both fade out together.
    step(framesFor(0.5));
    EXPECT_EQ(line->getOpacity(), plate->getOpacity());
}

TEST_F(ScreenText, EveryRewardLabelStaysOnItsCard) {
    user().setHerolock({0, 0, 0, 0, 0, 1, 0, 0, 0});
    open("SearchBack");
    auto* search = GameUIManager::find<DlgSearchBack>("SearchBack");
    ASSERT_NE(search, nullptr);
    for (const char* text : {"终极武力X1", "灭世轰雷X1", "金币X100", "宝石X1"}) {
        std::vector<std::pair<eng::Rect, eng::Rect>> placed;  // label, card
        for (auto* card : search->pokers) {
            ASSERT_NE(card, nullptr);
            const auto at = card->convertToWorldSpaceAR({0, 0});
            const size_t before = search->view->getChildrenCount();
            search->showReword(text, at.x, at.y);
            ASSERT_EQ(search->view->getChildrenCount(), before + 1);
            placed.push_back({vtest::canvasRect(*search->view->getChildren().back()), vtest::canvasRect(*card)});
        }
        for (size_t i = 0; i < placed.size(); ++i) {
            EXPECT_TRUE(vtest::inside(placed[i].first, placed[i].second, 0)) << text << " on card " << i + 1;
            for (size_t j = i + 1; j < placed.size(); ++j)
                EXPECT_FALSE(vtest::overlaps(placed[i].first, placed[j].first)) << text << " cards " << i + 1 << ", " << j + 1;
        }
        step(framesFor(1.1));
    }
}

TEST_F(ScreenText, TheChecksFindACaptionOnAButtonAndADotUnderTheHint) {
    const char* doc = R"({"designSize": [640, 1136], "root": {"type": "Panel", "name": "root", "children": [
        {"type": "Button", "name": "buy", "x": 200, "y": 400, "normal": "uix/common/btn_goumai.png"},
        {"type": "Text", "name": "unit", "x": 200, "y": 440, "text": "金币", "fontSize": 22},
        {"type": "ImageView", "name": "dot", "x": 320, "y": 142, "image": "uix/battle_hall/dot.png"}]}})";
    auto root = eng::ui::LayoutReader::build(nlohmann::json::parse(doc), "test");
    ASSERT_NE(root, nullptr);
    const auto onButtons = onOtherButtons(*root);
    ASSERT_EQ(onButtons.size(), 1u) << joined(onButtons);
    EXPECT_NE(onButtons[0].find("/root/unit"), std::string::npos) << onButtons[0];
    const auto marks = marksUnderHint(*root);
    ASSERT_EQ(marks.size(), 1u) << joined(marks);
    EXPECT_NE(marks[0].find("dot"), std::string::npos) << marks[0];
}

TEST_F(ScreenText, TheRosterHelpRowsKeepEvenGapsAboveTheBottomEdge) {
    open("Survivor");
    auto* roster = GameUIManager::find<Dlgbase>("Survivor");
    ASSERT_NE(roster, nullptr);
    std::vector<eng::Rect> rows;
    for (int i = 0; i < 4; ++i) {
        auto* row = eng::ui::LayoutReader::seekWidgetByName(roster->_widget.get(), "Image_97_" + std::to_string(i));
        ASSERT_NE(row, nullptr) << i;
        rows.push_back(vtest::canvasRect(*row));
    }
    // Top row first.
    std::vector<float> gaps;
    for (size_t i = 0; i + 1 < rows.size(); ++i) gaps.push_back(rows[i].getMinY() - rows[i + 1].getMaxY());
    for (size_t i = 0; i < gaps.size(); ++i) {
        EXPECT_GE(gaps[i], 4) << "rows " << i << " and " << i + 1 << " touch";
        EXPECT_NEAR(gaps[i], gaps[0], 2) << "gap below row " << i << " differs from the first";
    }
    EXPECT_GE(rows.back().getMinY(), 12) << "the last row sits on the bottom edge";
}

TEST_F(ScreenText, PopupButtonsStayOffTheControlsBehindThem) {
    struct Case {
        const char* behind;
        const char* popup;
        ScreenData data;
        const char* button;
    };
    // The real settlement screen, not the battle fixture's stand-in.
    GameUIManager::registerWindow("settle", [] { return DlgSetters::create(); });
    startBattle(3);
    const std::vector<Case> cases = {
        {"Menu", "evenry", ScreenData{1}, "Button_8"},
        {"Fight", "settle", ScreenData{2, 10, 95, 30.0, 100, 1}, "btn_hide"},
    };
    for (const auto& c : cases) {
        if (std::string(c.behind) != "Fight") {
            open(c.behind);
        }
        const auto& under = viewOf(c.behind);
        if (!GameUIManager::find<Dlgbase>(c.popup)) GameUIManager::create_window(c.popup);
        open(c.popup, c.data);
        auto* popup = GameUIManager::find<Dlgbase>(c.popup);
        ASSERT_NE(popup, nullptr) << c.popup;
        auto* button = eng::ui::LayoutReader::seekWidgetByName(popup->_widget.get(), c.button);
        ASSERT_NE(button, nullptr) << c.popup << " " << c.button;
        const auto box = vtest::canvasRect(*button);
        for (const auto* b : visible<eng::ui::Button>(under))
            EXPECT_FALSE(vtest::overlaps(box, vtest::canvasRect(*b), 0)) << c.popup << " " << c.button << " lies on "
                                                                          << c.behind << " " << b->getName();
        GameUIManager::hide_window(c.popup);
    }
}
