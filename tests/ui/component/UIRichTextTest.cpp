/*
 * Runs the rich text row through string measuring and through one long series of additions,
 * insertions and removals. The second test keeps a single object throughout, so each count and tag
 * it expects depends on the edits made before it.
 */
#include "ui/component/UIRichText.h"

#include "engine/Console.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

class UIRichTextTest : public vtest::EngineFixture {};

TEST_F(UIRichTextTest, WidthEstimateCountsWideAndNarrowCharacters) {
    struct Case {
        std::string text;
        float width;
    };
    // At size 20 an ASCII letter counts 10 and a Chinese character 20, so "x金币y" gives 10 + 20 +
    // 20 + 10 = 60.
    const Case cases[] = {
        {"", 0}, {"abc", 30}, {"金币", 40}, {"金a", 30}, {"x金币y", 60},
    };
    for (const auto& c : cases) {
        auto [w, s] = UIRichText::getStingSize(c.text, 20);
        EXPECT_FLOAT_EQ(w, c.width) << c.text;
        EXPECT_FLOAT_EQ(s, 20);
    }
}

TEST_F(UIRichTextTest, TextElementsGetARunningTagAndTheCountFollowsChanges) {
    auto rt = UIRichText::create({300, 40}, {320, 568});
    rt->addString("a", "宋体", {255, 0, 0}, 20);
    rt->addImage(eng::Node::create());
    rt->addString("b", "宋体", {0, 255, 0}, 20);
    rt->insertString(0, "c", "宋体", {0, 0, 255}, 20);
    ASSERT_EQ(rt->count(), 4);
    // Images take no tag.
    EXPECT_EQ(rt->tagAt(0), 3);
    // Tags follow creation order, not position: a, b and c took 1, 2 and 3, and c went in at the
    // front, hence 3, 1, 0, 2.
    EXPECT_EQ(rt->tagAt(1), 1);
    EXPECT_EQ(rt->tagAt(2), 0);
    EXPECT_EQ(rt->tagAt(3), 2);
    // Left to right in order.
    EXPECT_LT(rt->elementAt(0)->getPosition().x, rt->elementAt(1)->getPosition().x);

    rt->removeFistElement();
    rt->removeLastElement();
    EXPECT_EQ(rt->count(), 2);
    EXPECT_EQ(rt->tagAt(0), 1);

    eng::ConsoleCapture console;
    // With two elements left, 2 is one past the end; both calls are refused with one console line
    // each.
    rt->removeElement(2);
    rt->insertString(5, "x", "宋体", {0, 0, 0}, 20);
    EXPECT_EQ(rt->count(), 2);
    EXPECT_EQ(console.lines().size(), 2u);

    rt->setString("only");
    EXPECT_EQ(rt->count(), 1);
    // Replacing the content does not restart the numbering, and the refused insert used up no tag.
    EXPECT_EQ(rt->tagAt(0), 4);
    EXPECT_EQ(rt->view->getChildrenCount(), 1u);
    rt->removeAllElement();
    // Removing from an empty row must be harmless.
    rt->removeLastElement();
    EXPECT_EQ(rt->count(), 0);
}

} // namespace
