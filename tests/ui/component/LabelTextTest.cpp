/*
 * Checks labels whose text, and for bitmap fonts also the font, comes from a row of the languages
 * table. The fixture fills row 7 for two languages and puts the chosen language in an in-memory
 * store. A label reads its row when created and again in onEnter, but there only if the language
 * has changed since.
 */
#include "ui/component/LabelText.h"

#include "engine/Console.h"
#include "engine/KeyValueStore.h"
#include "support/EngineFixture.h"
#include "ui/ComponentUtil.h"
#include "ui/component/ExtLabelFont.h"
#include "ui/component/languages.h"

#include <gtest/gtest.h>

namespace {

class LabelTextTest : public vtest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // A fresh store has no language chosen, and the labels then use language 0.
        eng::KeyValueStore::setShared(eng::KeyValueStore::openInMemory());
        languages::set(7, 0, {"开始", "uix/font/fzdh_20.fnt"});
        languages::set(7, 1, {"Start", "uix/font/im_18.fnt"});
    }
    void TearDown() override {
        // The table and the store are shared state, so both are emptied before the next test.
        languages::clear();
        eng::KeyValueStore::setShared(nullptr);
        EngineFixture::TearDown();
    }
};

TEST_F(LabelTextTest, TextFollowsTheStoredLanguageOnTheNextShow) {
    auto label = ComponentUtil::CreateLabelText(eng::ui::Text::create("", "宋体", 20), 7);
    ASSERT_TRUE(label);
    EXPECT_EQ(label->label()->getString(), "开始");
    EXPECT_EQ(label->contentID, 7);

    languages::setCurrent(1);
    EXPECT_EQ(label->label()->getString(), "开始");  // only a show reloads
    // Stands for the label being shown again; the language is compared here.
    label->onEnter();
    EXPECT_EQ(label->label()->getString(), "Start");
    // Same language: a text set by hand stays.
    label->setString("by hand");
    label->onEnter();
    EXPECT_EQ(label->label()->getString(), "by hand");
}

TEST_F(LabelTextTest, BitmapFontLabelTakesFontAndTextOfTheRow) {
    // The widget starts with neither text nor font, so both checks below depend on the row.
    auto label = ComponentUtil::CreateLabelBMFont(eng::ui::TextBMFont::create(), 7);
    ASSERT_TRUE(label);
    EXPECT_EQ(label->label()->getString(), "开始");
    EXPECT_EQ(label->label()->getFntFile(), "uix/font/fzdh_20.fnt");
    languages::setCurrent(1);
    label->onEnter();
    EXPECT_EQ(label->label()->getString(), "Start");
    EXPECT_EQ(label->label()->getFntFile(), "uix/font/im_18.fnt");
}

TEST_F(LabelTextTest, BitmapFontLabelPassesItsLayoutOnToTheLabel) {
    auto label = ComponentUtil::CreateLabelBMFont(eng::ui::TextBMFont::create(), 7);
    ASSERT_TRUE(label);
    // Borrowed from the label, to see that the layout calls reach the node that draws.
    auto* shown = label->label()->getVirtualRenderer();
    label->setWidth(40);
    label->setLineBreakWithoutSpace(true);
    label->setPosition(12, 34);
    EXPECT_EQ(shown->getMaxLineWidth(), 40);
    EXPECT_TRUE(shown->getLineBreakWithoutSpace());
    EXPECT_EQ(label->label()->getPosition(), eng::Vec2(12, 34));
    EXPECT_EQ(label->getPosition(), eng::Vec2(12, 34));
}

TEST_F(LabelTextTest, MissingRowsAndLabelsAreSaidNotCrashed) {
    eng::ConsoleCapture console;
    auto label = ComponentUtil::CreateLabelText(eng::ui::Text::create("old", "宋体", 20), 99);
    ASSERT_TRUE(label);
    // The old text is replaced even though no row was found.
    EXPECT_EQ(label->label()->getString(), "");
    EXPECT_TRUE(console.contains("languages: no text for row 99 in language 0"));
    EXPECT_EQ(ComponentUtil::CreateLabelText(nullptr, 7), nullptr);
    EXPECT_EQ(ComponentUtil::CreateLabelBMFont(nullptr, 7), nullptr);
}

} // namespace
