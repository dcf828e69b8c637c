/*
 * Writes small JSON layouts to disk, loads them through LayoutReader and checks the widget trees,
 * the lookups in them, their clones and the console lines about faults. Two kinds of fault are
 * kept apart: a file that yields no root gives null, while a bad field or type is named on the
 * console and the rest of the tree is still built. Tests of console lines create their
 * ConsoleCapture before the call that prints. Most tests share one nested sample, in which tags
 * tell apart widgets of the same name.
 */
#include "UiFixture.h"

#include "engine/Console.h"
#include "engine/ui/Button.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "support/LayoutChecker.h"

#include <gtest/gtest-spi.h>

using namespace eng;
using namespace eng::ui;

namespace {

// Two groups that both hold an "icon", the first one deeper down; a scroll
// view whose items live in its inner container.
const char* kNested = R"({
  "designSize": [640, 1136],
  "root": { "type": "Panel", "name": "root", "tag": 1, "children": [
    { "type": "Panel", "name": "groupA", "tag": 2, "size": [200, 200], "children": [
      { "type": "Panel", "name": "inner", "tag": 3, "children": [
        { "type": "ImageView", "name": "icon", "tag": 4, "image": "img/white.png", "x": 10 } ] } ] },
    { "type": "Panel", "name": "groupB", "tag": 5, "children": [
      { "type": "ImageView", "name": "icon", "tag": 6, "image": "img/white.png", "x": 20 } ] },
    { "type": "ScrollView", "name": "list", "tag": 7, "size": [100, 100], "innerSize": [100, 400],
      "children": [ { "type": "Button", "name": "item", "tag": 8, "normal": "img/white.png" } ] },
    { "type": "LoadingBar", "name": "hp", "tag": 9, "image": "img/white.png", "percent": 40,
      "direction": "right", "opacity": 128, "color": [255, 0, 0], "anchor": [0, 1], "z": 3 }
  ] } })";

// Gives each test the nested layout and the one image it refers to. The image is 20 x 10, which is
// also the size expected of a widget whose entry names none.
class LayoutReaderTest : public uitest::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        writeImage("img/white.png", 20, 10, {255, 255, 255, 255});
        writeFile("uix/nested.json", kNested);
    }
};

TEST_F(LayoutReaderTest, FindsWidgetsByNameDepthFirstAndByTag) {
    auto root = LayoutReader::load("uix/nested.json");
    ASSERT_NE(root, nullptr);
    // The search includes the widget it starts from, not just those below it.
    EXPECT_EQ(LayoutReader::seekWidgetByName(root.get(), "root"), root.get());

    // The first "icon" depth first is the one under groupA, though groupB's is shallower.
    Widget* icon = LayoutReader::seekWidgetByName(root.get(), "icon");
    ASSERT_NE(icon, nullptr);
    // Both icons have the same name, so the tag shows which was found: 4 under groupA, 6 under
    // groupB.
    EXPECT_EQ(icon->getTag(), 4);
    Widget* groupB = LayoutReader::seekWidgetByName(root.get(), "groupB");
    ASSERT_NE(groupB, nullptr);
    // Starting at groupB keeps the search inside that group and reaches the icon the search from
    // the root passes over.
    EXPECT_EQ(LayoutReader::seekWidgetByName(groupB, "icon")->getTag(), 6);

    struct Case { int tag; const char* name; };
    // Tag 6 is the second icon, which a search by name from the root does not return, and tag 8
    // lies inside the scroll view's inner container.
    for (Case c : {Case{2, "groupA"}, Case{3, "inner"}, Case{6, "icon"}, Case{8, "item"}, Case{9, "hp"}}) {
        Widget* w = LayoutReader::seekWidgetByTag(root.get(), c.tag);
        ASSERT_NE(w, nullptr) << c.tag;
        EXPECT_EQ(w->getName(), c.name);
    }
    EXPECT_EQ(LayoutReader::seekWidgetByTag(root.get(), 99), nullptr);
}

TEST_F(LayoutReaderTest, ReadsCommonAndTypeFields) {
    auto root = LayoutReader::load("uix/nested.json");
    ASSERT_NE(root, nullptr);
    // The root panel fills the design canvas.
    EXPECT_EQ(root->getContentSize(), Size(640, 1136));

    // The cast gives null for a missing widget and for one of another type, so the check below
    // covers both.
    auto* hp = dynamic_cast<LoadingBar*>(LayoutReader::seekWidgetByName(root.get(), "hp"));
    ASSERT_NE(hp, nullptr);
    EXPECT_FLOAT_EQ(hp->getPercent(), 40);
    EXPECT_EQ(hp->getDirection(), LoadingBar::Direction::RIGHT);
    EXPECT_EQ(hp->getOpacity(), 128);
    EXPECT_EQ(hp->getColor(), Color3B(255, 0, 0));
    EXPECT_EQ(hp->getAnchorPoint(), Vec2(0, 1));
    EXPECT_EQ(hp->getLocalZOrder(), 3);
    // The entry has no size, so the bar takes that of its image.
    EXPECT_EQ(hp->getContentSize(), Size(20, 10));

    auto* list = dynamic_cast<ScrollView*>(LayoutReader::seekWidgetByName(root.get(), "list"));
    ASSERT_NE(list, nullptr);
    Widget* item = LayoutReader::seekWidgetByName(root.get(), "item");
    ASSERT_NE(item, nullptr);
    // Entries under a scroll view become children of its inner container, not of the view itself;
    // otherwise they would not move with the content.
    EXPECT_EQ(item->getParent(), list->getInnerContainer());
    EXPECT_EQ(list->getInnerContainerSize(), Size(100, 400));
}

TEST_F(LayoutReaderTest, EachLoadBuildsAFreshTreeFromTheParsedFile) {
    auto first = LayoutReader::load("uix/nested.json");
    // The file is read once: a later change on disk is not seen.
    writeFile("uix/nested.json", "{ broken");
    // Had this load gone back to the disk, the broken text would have made it null.
    auto second = LayoutReader::load("uix/nested.json");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first.get(), second.get());
    // Both trees come from the same parsed data but share no widgets, so a new name in the first
    // does not show in the second.
    LayoutReader::seekWidgetByName(first.get(), "groupA")->setName("changed");
    EXPECT_NE(LayoutReader::seekWidgetByName(second.get(), "groupA"), nullptr);
}

TEST_F(LayoutReaderTest, CheckerFindsNamedWidgetsAndFailsOnAMissingOne) {
    expectWidgets("uix/nested.json", {"root", "icon", "item", "hp"});
    // The macro passes when the statement causes exactly one non-fatal failure holding this text.
    // "icon" is present and "nosuch" is not, so a checker that also failed on the first name would
    // be caught.
    EXPECT_NONFATAL_FAILURE(expectWidgets("uix/nested.json", {"icon", "nosuch"}), "no widget named nosuch");
    // A file that does not load has to be a fatal failure, since there is no tree left to search.
    // This macro's statement cannot use local variables or members of the test, hence the
    // literals.
    EXPECT_FATAL_FAILURE(expectWidgets("uix/missing.json", {"icon"}), "uix/missing.json did not load");
}

TEST_F(LayoutReaderTest, FailedLookupPrintsFileAndWidgetAndGivesNull) {
    auto root = LayoutReader::load("uix/nested.json");
    ConsoleCapture out;
    // The path serves the message: the lookup works on the tree passed in.
    EXPECT_EQ(LayoutReader::find(root.get(), "nosuch", "uix/nested.json"), nullptr);
    EXPECT_TRUE(out.contains("layout uix/nested.json: no widget named nosuch"));
    // A null root, as a failed load returns it, is allowed and gives null with the same line. The
    // file named here was never written, yet the line carries its name.
    EXPECT_EQ(LayoutReader::find(nullptr, "root", "uix/none.json"), nullptr);
    EXPECT_TRUE(out.contains("layout uix/none.json: no widget named root"));
}

TEST_F(LayoutReaderTest, BadFilesPrintALineAndGiveNull) {
    // The first file breaks off inside an object, so it does not parse; the second is valid JSON
    // but has no "root".
    writeFile("uix/broken.json", R"({ "root": { "type": "Panel", )");
    writeFile("uix/noroot.json", R"({ "designSize": [640, 1136] })");
    struct Case { const char* file; const char* line; };
    for (Case c : {Case{"uix/missing.json", "layout uix/missing.json: file missing"},
                   Case{"uix/broken.json", "layout uix/broken.json: not valid JSON"},
                   Case{"uix/noroot.json", "layout uix/noroot.json: no root widget"}}) {
        // A new capture for each case, so a check sees only the lines of its own load.
        ConsoleCapture out;
        EXPECT_EQ(LayoutReader::load(c.file), nullptr) << c.file;
        EXPECT_TRUE(out.contains(c.line)) << c.file;
    }
}

TEST_F(LayoutReaderTest, BadFieldsNameTheWidgetAndTheRestStillBuilds) {
    // Three faults in one file: an image that does not exist, a size with one number instead of
    // two, and an unknown type that has a child.
    writeFile("uix/fields.json", R"({ "root": { "type": "Panel", "name": "root", "children": [
        { "type": "Button", "name": "ok", "normal": "img/gone.png", "size": [1], "x": 5 },
        { "type": "Gadget", "name": "odd", "children": [ { "type": "Text", "name": "t" } ] } ] } })");
    ConsoleCapture out;
    auto root = LayoutReader::load("uix/fields.json");
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(out.contains("layout uix/fields.json: widget ok: missing image img/gone.png"));
    EXPECT_TRUE(out.contains("layout uix/fields.json: widget ok: field size needs 2 numbers"));
    EXPECT_TRUE(out.contains("layout uix/fields.json: widget odd: unknown type Gadget"));
    Widget* ok = LayoutReader::seekWidgetByName(root.get(), "ok");
    ASSERT_NE(ok, nullptr);
    // The good field of the same entry is still applied, although its image and its size were
    // refused.
    EXPECT_FLOAT_EQ(ok->getPositionX(), 5);
    // The unknown type does not take its children with it: the text below it is built and can be
    // found.
    EXPECT_NE(LayoutReader::seekWidgetByName(root.get(), "t"), nullptr);
}

TEST_F(LayoutReaderTest, CloneIsDeepAndIndependent) {
    auto root = LayoutReader::load("uix/nested.json");
    Widget* groupA = LayoutReader::seekWidgetByName(root.get(), "groupA");
    // Clones a group from the middle of the tree, so the copy's own root is a Panel that never was
    // a layout's root.
    WidgetPtr copy = groupA->clone();
    ASSERT_NE(copy, nullptr);
    // clone() returns a plain widget pointer; the cast shows that the copy kept its real type.
    EXPECT_NE(dynamic_cast<Panel*>(copy.get()), nullptr);
    EXPECT_EQ(copy->getContentSize(), Size(200, 200));
    Widget* icon = LayoutReader::seekWidgetByName(copy.get(), "icon");
    Widget* original = LayoutReader::seekWidgetByName(groupA, "icon");
    ASSERT_NE(icon, nullptr);
    // A copy that merely pointed to the same children would give the same widget here.
    EXPECT_NE(icon, original);
    EXPECT_EQ(icon->getTag(), 4);
    EXPECT_FLOAT_EQ(icon->getPositionX(), 10);
    EXPECT_EQ(icon->getContentSize(), original->getContentSize());

    // Changing the copy leaves the original as it was.
    icon->setPositionX(99);
    icon->setName("moved");
    copy->setContentSize({1, 1});
    EXPECT_FLOAT_EQ(original->getPositionX(), 10);
    EXPECT_EQ(original->getName(), "icon");
    EXPECT_EQ(groupA->getContentSize(), Size(200, 200));

    // A scroll view's items are copied into the copy's own inner container.
    auto* list = dynamic_cast<ScrollView*>(LayoutReader::seekWidgetByName(root.get(), "list"));
    auto listCopy = std::dynamic_pointer_cast<ScrollView>(list->clone());
    ASSERT_NE(listCopy, nullptr);
    Widget* item = LayoutReader::seekWidgetByName(listCopy.get(), "item");
    ASSERT_NE(item, nullptr);
    // The copy has an inner container of its own. An item hung directly on the view, or left in
    // the original's container, would fail here.
    EXPECT_EQ(item->getParent(), listCopy->getInnerContainer());
    EXPECT_EQ(listCopy->getInnerContainerSize(), Size(100, 400));
}

} // namespace

// Numbers a broken or hostile file may hold: each is left out with a line
// naming the widget and the field, and what stays is drawn without harm.
TEST_F(LayoutReaderTest, AbsurdNumbersAreLeftOutAndNamed) {
    // Some values do not fit a float at all, such as 1e39 and 1e300; others fit their type and are
    // still refused, such as 2147483647 as a position. One bad number discards its whole field: 99
    // goes with 1e30, and 5 goes with 1e39. The widget "fine" holds unusual but permitted values,
    // a negative position and a negative scale among them.
    writeFile("uix/absurd.json", R"({ "designSize": [99, 1e30], "root": { "type": "Panel", "name": "root",
      "clip": true, "children": [
        { "type": "ImageView", "name": "far", "image": "img/white.png", "x": 12, "y": 2147483647 },
        { "type": "ImageView", "name": "huge", "image": "img/white.png", "size": [1e39, 5], "scale": [1e300, 1] },
        { "type": "Panel", "name": "clipped", "clip": true, "size": [-50, 3e9], "anchor": [1e20, 0],
          "children": [ { "type": "Text", "name": "label", "text": "x", "fontSize": 1e12, "areaWidth": -1e9 } ] },
        { "type": "Button", "name": "tagged", "normal": "img/white.png", "tag": 1e10, "z": -3e12,
          "rotation": 1e38, "scale9": [1, 2, 3, 1e300], "titleFontSize": 1e9 },
        { "type": "ImageView", "name": "framed", "image": "img/white.png", "scale9": [-1, 0, 0, 0] },
        { "type": "LoadingBar", "name": "bar", "percent": 1e12 },
        { "type": "Slider", "name": "slide", "percent": -1e20 },
        { "type": "Panel", "name": "fine", "x": -640, "y": 1136, "size": [640, 1136], "scale": [-1, 2] } ] } })");
    ConsoleCapture out;
    auto root = LayoutReader::load("uix/absurd.json");
    ASSERT_NE(root, nullptr);
    // Each entry is a part of a printed line. The one for the clipped size stops before the
    // bracket, so it does not depend on how the end of the large number is written.
    const char* lines[] = {
        "layout uix/absurd.json: designSize is out of range: [99,1e+30]",
        "widget far: field y is out of range: 2147483647",
        "widget huge: field size is out of range",
        "widget huge: field scale is out of range",
        "widget clipped: field size is out of range: [-50,3000000000",
        "widget clipped: field anchor is out of range",
        "widget label: field fontSize is out of range",
        "widget label: field areaWidth is out of range",
        "widget tagged: field tag is out of range",
        "widget tagged: field z is out of range",
        "widget tagged: field rotation is out of range",
        "widget tagged: field scale9 is out of range",
        "widget tagged: field titleFontSize is out of range",
        "widget framed: field scale9 is out of range",
        "widget bar: field percent is out of range",
        "widget slide: field percent is out of range",
    };
    // Joins the captured lines for the failure message, so a missing line can be compared with
    // what was printed.
    std::string all;
    for (const auto& l : out.lines()) all += l + "\n";
    for (const char* line : lines) EXPECT_TRUE(out.contains(line)) << line << "\nin:\n" << all;
    // Guards the other side of the limits: a range check too strict for mirrored widgets or ones
    // placed off the canvas would print a line here.
    EXPECT_FALSE(out.contains("widget fine:"));
    Widget* far = LayoutReader::seekWidgetByName(root.get(), "far");
    ASSERT_NE(far, nullptr);
    EXPECT_FLOAT_EQ(far->getPositionX(), 12);
    // The refused y stays at its default of 0, while the x of the same widget is kept.
    EXPECT_FLOAT_EQ(far->getPositionY(), 0);
    Widget* fine = LayoutReader::seekWidgetByName(root.get(), "fine");
    ASSERT_NE(fine, nullptr);
    EXPECT_FLOAT_EQ(fine->getPositionY(), 1136);
    EXPECT_FLOAT_EQ(fine->getScaleX(), -1);
    // The root falls back to the canvas, and the whole tree draws.
    EXPECT_FLOAT_EQ(root->getContentSize().width, 640);
    scene().addChild(root);
    // No pixel is compared; the point is that two frames run to their end with the odd sizes, the
    // clipping and the text in the tree.
    step(2);
}
