/*
 * Checks a wrapper that owns an engine label, passes text, font, box and alignment on to it, and
 * adds flips and a shadow. The label is a public member that callers put in the scene themselves,
 * so an init that makes a new label must also take over the old one's place there. The shadow is a
 * second label, kept as a child of the first. A flip is an additional transform on the label that
 * depends on the size of its box.
 */
#include "core/base_layer/LableTTF_EX.h"

#include "support/EngineFixture.h"

namespace {

class LableTTF_EXTest : public vtest::EngineFixture {};

TEST_F(LableTTF_EXTest, ForwardsToTheLabelAndKeepsItsPlaceOnInit) {
    auto l = LableTTF_EX::create("三日", "宋体", 24, {200, 60}, eng::TextHAlignment::LEFT, eng::TextVAlignment::CENTER);
    ASSERT_TRUE(l->LabelTTF);
    EXPECT_EQ(l->getString(), "三日");
    EXPECT_FLOAT_EQ(l->getFontSize(), 24);
    EXPECT_EQ(l->getDimensions(), eng::Size(200, 60));
    EXPECT_EQ(l->getHorizontalAlignment(), eng::TextHAlignment::LEFT);
    EXPECT_EQ(l->getVerticalAlignment(), eng::TextVAlignment::CENTER);
    l->setString("四日");
    l->setFontSize(30);
    l->setHorizontalAlignment(eng::TextHAlignment::RIGHT);
    // Read from the inner label and not through the wrapper, to show that the setters reached it.
    EXPECT_EQ(l->LabelTTF->getString(), "四日");
    EXPECT_FLOAT_EQ(l->LabelTTF->getFontSize(), 30);
    EXPECT_EQ(l->LabelTTF->getHorizontalAlignment(), eng::TextHAlignment::RIGHT);

    // A new init makes a new label in the old one's place.
    scene().addChild(l->LabelTTF, 4);
    l->LabelTTF->setPosition(10, 20);
    // This copy keeps the old label alive, so it can be asked for its parent later and its address
    // cannot be reused by the new label.
    auto old = l->LabelTTF;
    l->initWithString("五日", "宋体", 18);
    EXPECT_NE(l->LabelTTF, old);
    EXPECT_EQ(old->getParent(), nullptr);
    // Parent, z-order and position go over to the new label. Without that, text set up again would
    // vanish from the scene or jump to another place.
    EXPECT_EQ(l->LabelTTF->getParent(), &scene());
    EXPECT_EQ(l->LabelTTF->getLocalZOrder(), 4);
    EXPECT_EQ(l->LabelTTF->getPosition(), eng::Vec2(10, 20));
}

TEST_F(LableTTF_EXTest, TextDefinitionCarriesFillStrokeAndShadow) {
    LableTTF_EX::FontDefinition def;
    def.fontName = "宋体";
    def.fontSize = 20;
    def.fontFillColor = {255, 200, 0};
    def.stroke = {true, {0, 0, 0}, 2};
    // On, offset, blur, opacity: the offset becomes the shadow label's position and the last value
    // its opacity.
    def.shadow = {true, {3, -3}, 0, 0.5f};
    auto l = LableTTF_EX::createWithFontDefinition("守住", def);
    EXPECT_EQ(l->LabelTTF->getColor(), eng::Color3B(255, 200, 0));
    const auto got = l->getTextDefinition();
    EXPECT_TRUE(got.stroke.strokeEnabled);
    EXPECT_FLOAT_EQ(got.fontSize, 20);
    // The shadow is the same text behind the label, moved and see-through.
    const auto& shadow = l->getShadowLabel();
    ASSERT_TRUE(shadow);
    EXPECT_EQ(shadow->getParent(), l->LabelTTF.get());
    EXPECT_LT(shadow->getLocalZOrder(), 0);
    EXPECT_EQ(shadow->getString(), "守住");
    EXPECT_EQ(shadow->getPosition(), eng::Vec2(3, -3));
    // Half of 255 is 127.5, which is rounded up to 128.
    EXPECT_EQ(shadow->getOpacity(), 128);
    l->setString("撤退");
    EXPECT_EQ(shadow->getString(), "撤退") << "the shadow follows the text";
    l->disableShadow();
    EXPECT_FALSE(l->getShadowLabel());
    // The shadow was the label's only child, so disabling it must take it out of the tree and not
    // merely hide it.
    EXPECT_EQ(l->LabelTTF->getChildrenCount(), 0u);
}

TEST_F(LableTTF_EXTest, FlipsMirrorAboutTheMiddleOfTheBox) {
    auto l = LableTTF_EX::create("翻转", "宋体", 24, {100, 40});
    // With the anchor at the lower left corner and no parent, the box starts at the world's
    // origin, so the points below show the flip and nothing else.
    l->LabelTTF->setAnchorPoint({0, 0});
    l->setFlippedX(true);
    EXPECT_TRUE(l->isFlippedX());
    // A flip in a box 100 wide sends x to 100 - x: 0 goes to 100 and 100 goes to 0, while y stays
    // as it was.
    EXPECT_EQ(l->LabelTTF->convertToWorldSpace({0, 0}), eng::Vec2(100, 0));
    EXPECT_EQ(l->LabelTTF->convertToWorldSpace({100, 40}), eng::Vec2(0, 40));
    l->setFlippedY(true);
    // With both flips on, each axis is mirrored about its own middle, so the lower left corner
    // lands on the upper right one at (100, 40).
    EXPECT_EQ(l->LabelTTF->convertToWorldSpace({0, 0}), eng::Vec2(100, 40));
    // A new box moves the mirror with it.
    l->setDimensions({200, 40});
    // The mirror has to be worked out again from the new width: 200 - 0 = 200. With the old width
    // the corner would still land at 100.
    EXPECT_EQ(l->LabelTTF->convertToWorldSpace({0, 0}), eng::Vec2(200, 40));
    l->setFlippedX(false);
    l->setFlippedY(false);
    // Once both flips are off the transform is removed altogether.
    EXPECT_FALSE(l->LabelTTF->hasAdditionalTransform());
}


// The label is never absent: each operation reaches it.
TEST_F(LableTTF_EXTest, EveryOperationReachesTheLabel) {
    // A check performs the operation on the label it is given and returns whether the effect can
    // be read back, so a new operation needs only a new row.
    struct Row {
        const char* name;
        std::function<bool(LableTTF_EX&)> check;
    };
    const Row rows[] = {
        {"setString", [](LableTTF_EX& l) { l.setString("六"); return l.LabelTTF->getString() == "六"; }},
        {"setFontSize", [](LableTTF_EX& l) { l.setFontSize(31); return l.LabelTTF->getFontSize() == 31; }},
        {"setFontName", [](LableTTF_EX& l) { l.setFontName("宋体"); return l.getFontName() == "宋体"; }},
        {"setDimensions", [](LableTTF_EX& l) { l.setDimensions({90, 40}); return l.getDimensions() == eng::Size(90, 40); }},
        {"setVerticalAlignment", [](LableTTF_EX& l) {
             l.setVerticalAlignment(eng::TextVAlignment::BOTTOM);
             return l.getVerticalAlignment() == eng::TextVAlignment::BOTTOM;
         }},
        {"setFontFillColor", [](LableTTF_EX& l) {
             l.setFontFillColor({1, 2, 3});
             return l.getTextDefinition().fontFillColor == eng::Color3B(1, 2, 3);
         }},
        {"enableStroke / disableStroke", [](LableTTF_EX& l) {
             l.enableStroke({0, 0, 0}, 2);
             // Noted before the stroke is switched off, so the row passes only if both calls work.
             const bool on = l.getTextDefinition().stroke.strokeEnabled;
             l.disableStroke();
             return on && !l.getTextDefinition().stroke.strokeEnabled;
         }},
        {"enableShadow / disableShadow", [](LableTTF_EX& l) {
             l.enableShadow({2, -2}, 0.5f, 0);
             const bool on = l.getShadowLabel() != nullptr;
             l.disableShadow();
             return on && !l.getShadowLabel();
         }},
        {"setBlendFunc / getBlendFunc", [](LableTTF_EX& l) {
             l.setBlendFunc(eng::BlendFunc::additive());
             // The wrapper and the inner label must agree, since a value kept only in the wrapper
             // would not change the drawing.
             return l.getBlendFunc() == eng::BlendFunc::additive() &&
                    l.LabelTTF->getBlendFunc() == eng::BlendFunc::additive();
         }},
        {"setTextDefinition", [](LableTTF_EX& l) {
             LableTTF_EX::FontDefinition def;
             def.fontName = "宋体";
             def.fontSize = 40;
             def.alignment = eng::TextHAlignment::RIGHT;
             def.dimensions = {120, 50};
             def.fontFillColor = {9, 8, 7};
             l.setTextDefinition(def);
             // One definition sets size, alignment, box and colour together, and each is read from
             // the inner label.
             return l.LabelTTF->getFontSize() == 40 &&
                    l.LabelTTF->getHorizontalAlignment() == eng::TextHAlignment::RIGHT &&
                    l.LabelTTF->getDimensions() == eng::Size(120, 50) &&
                    l.LabelTTF->getColor() == eng::Color3B(9, 8, 7);
         }},
        {"initWithStringAndTextDefinition", [](LableTTF_EX& l) {
             // The label needs a parent and a z-order before the init, or there would be no place
             // to hand on. This variable also keeps the parent alive until the comparison.
             auto parent = eng::Node::create();
             parent->addChild(l.LabelTTF, 2);
             auto old = l.LabelTTF;
             LableTTF_EX::FontDefinition def;
             def.fontName = "宋体";
             def.fontSize = 16;
             l.initWithStringAndTextDefinition("七日", def);
             return l.LabelTTF != old && !old->getParent() && l.LabelTTF->getParent() == parent.get() &&
                    l.LabelTTF->getLocalZOrder() == 2 && l.LabelTTF->getString() == "七日" &&
                    l.LabelTTF->getFontSize() == 16;
         }},
        {"setFlippedX / setFlippedY", [](LableTTF_EX& l) {
             l.setFlippedX(true);
             l.setFlippedY(true);
             return l.isFlippedX() && l.isFlippedY();
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row gets a fresh label, so no row depends on what an earlier one set, and the trace
        // names the row that failed.
        auto l = LableTTF_EX::create("三日", "宋体", 24);
        EXPECT_TRUE(row.check(*l));
    }
}

} // namespace
