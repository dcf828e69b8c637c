/*
 * Builds wrapped buttons, labels, tabs and panels for the screens, and sets up two decorative
 * animations. The factories forward to the create function of the wrapper class and return a
 * unique_ptr, so the caller owns the wrapper. Those that take a row first look up its entry for
 * the current language, then store the row in the new wrapper. The two animation functions work on
 * engine nodes directly, and this namespace holds no state between calls.
 */
#include "ui/ComponentUtil.h"

#include "engine/ArmatureDataManager.h"
#include "engine/CompositeActions.h"
#include "engine/Console.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "engine/ui/LayoutReader.h"
#include "ui/component/languages.h"

namespace ComponentUtil {

std::unique_ptr<GUIbutton> createGUIbutton(eng::ui::Widget* widget, GUIbutton::Callback clickAction,
                                           GUIbutton::ActionPtr pressEffect, GUIbutton::ActionPtr showEffect,
                                           GUIbutton::Callback cancelAction) {
    if (!widget) {
        eng::Console::print("guiObj is not null ..............");
        return nullptr;
    }
    return GUIbutton::create(widget, std::move(clickAction), std::move(pressEffect), std::move(showEffect),
                             std::move(cancelAction));
}

std::unique_ptr<GUIbutton> createGUIbutton(eng::Node* layoutRoot, const std::string& layoutFile,
                                           const std::string& widgetName, GUIbutton::Callback clickAction,
                                           GUIbutton::ActionPtr pressEffect, GUIbutton::ActionPtr showEffect,
                                           GUIbutton::Callback cancelAction) {
    // A null root takes the same path as a missing widget, so both print the layout and widget
    // name. The search result is checked here and not by the other overload, whose message names
    // neither.
    auto* w = layoutRoot ? eng::ui::LayoutReader::seekWidgetByName(layoutRoot, widgetName) : nullptr;
    if (!w) {
        eng::Console::print("createGUIbutton: layout " + layoutFile + " has no widget named " + widgetName);
        return nullptr;
    }
    return GUIbutton::create(w, std::move(clickAction), std::move(pressEffect), std::move(showEffect),
                             std::move(cancelAction));
}

void startShine(eng::Node* star, eng::Node* sweep) {
    if (!star || !sweep) return;
    // Both nodes drop their running actions and return to their start values, so a second call
    // restarts the shine and does not stack another loop on the first.
    star->stopAllActions();
    star->setScale(0);
    sweep->stopAllActions();
    sweep->setPosition(-41, 92);
    // The moves are relative and must cancel out: x goes from -41 to 309 and back to -41, or the
    // streak would drift a little further each cycle. The final delay of 1.6 s matches the glint's
    // 0.8 s up and 0.8 s down. The callback holds a plain pointer to star, so star must stay alive
    // as long as sweep runs this action.
    sweep->runAction(eng::RepeatForever::create(eng::Sequence::create(
        eng::MoveBy::create(0.8f, {350, 0}), eng::MoveBy::create(0, {-350, 0}), eng::CallFunc::create([star] {
            star->stopAllActions();
            star->runAction(eng::Sequence::create(eng::ScaleTo::create(0.8f, 1.2f), eng::ScaleTo::create(0.8f, 0)));
        }),
        eng::DelayTime::create(1.6f))));
}

eng::ArmaturePtr addButtonGlow(eng::Node* button, const std::string& clip, eng::Vec2 anchor, float scale) {
    // The file is loaded before the armature is created from it by name; a null button ends the
    // test first, so nothing is loaded for it.
    if (!button || !eng::ArmatureDataManager::getInstance().addArmatureFileInfo("uix/Armature/NewAnimation"))
        return nullptr;
    auto glow = eng::Armature::create("NewAnimation");
    glow->setScale(scale);
    glow->setAnchorPoint(anchor);
    const auto size = button->getContentSize();
    const auto box = glow->getContentSize();
    const eng::Vec2 origin = glow->getOriginInNode();
    // The offset from anchor to origin is scaled because the glow itself is. Across, with a button
    // 200 wide, box 100, origin 40, anchor 0.5 and scale 2: 100 + (50 - 40) * 2 = 120. The box
    // then starts at 120 - 100 = 20, and its origin lies at 20 + 80 = 100, the button's middle.
    glow->setPosition({size.width / 2 + (anchor.x * box.width - origin.x) * scale,
                       size.height / 2 + (anchor.y * box.height - origin.y) * scale});
    glow->getAnimation()->play(clip);
    button->addChild(glow);
    return glow;
}

std::unique_ptr<ExtLabelTTF> CreateLabelTTF(const std::string& text, const std::string& font, float size,
                                            std::optional<eng::Color3B> colour) {
    return ExtLabelTTF::create(text, font, size, colour.value_or(eng::Color3B{0, 0, 0}));
}

std::unique_ptr<ExtMenuItemImage> createMenuItemImage(const std::string& normal, const std::string& pressed,
                                                      const std::string& disabled) {
    return ExtMenuItemImage::create(normal, pressed, disabled);
}

std::unique_ptr<ExtMenuItemImage> createMenuItemImageWithFrame(eng::SpritePtr normal, eng::SpritePtr pressed,
                                                               eng::SpritePtr disabled) {
    return ExtMenuItemImage::createWithFrame(std::move(normal), std::move(pressed), std::move(disabled));
}

std::unique_ptr<tabBtn> createTabBtn(const std::string& normal, const std::string& selected,
                                     const std::vector<std::string>& titles) {
    return tabBtn::create(normal, selected, titles);
}

std::unique_ptr<ExtLabelFont> CreateLabelBMFont(std::shared_ptr<eng::ui::TextBMFont> label, int row) {
    auto e = languages::get(row, languages::current());
    auto l = ExtLabelFont::create(std::move(label), e.text, e.font);
    if (l) l->setContentID(row);
    return l;
}

// Takes just the text of the row; unlike CreateLabelBMFont it does not pass on the row's font.
std::unique_ptr<LabelText> CreateLabelText(std::shared_ptr<eng::ui::Text> label, int row) {
    auto l = LabelText::create(std::move(label), languages::get(row, languages::current()).text);
    if (l) l->setContentID(row);
    return l;
}

std::unique_ptr<ScrollBar> createScrollBar(std::shared_ptr<eng::ui::ScrollView> scrollView) {
    return ScrollBar::create(std::move(scrollView));
}

std::unique_ptr<Scale9GUIbutton> createScale9GUIbutton(eng::ui::Widget* button, Scale9GUIbutton::Callback clickAction,
                                                       int titleRow, Scale9GUIbutton::ActionPtr pressEffect,
                                                       Scale9GUIbutton::ActionPtr showEffect) {
    if (!button) {
        eng::Console::print("guiObj is not null ..............");
        return nullptr;
    }
    auto e = languages::get(titleRow, languages::current());
    // Font comes before text here, the reverse of the order in ExtLabelFont::create.
    auto b = Scale9GUIbutton::create(button, std::move(clickAction), e.font, e.text, "", std::move(pressEffect),
                                     std::move(showEffect));
    // The title is already set from the row; this records which row it was, once create has given
    // a button.
    if (b) b->setTitileID(titleRow);
    return b;
}

std::unique_ptr<ExtSimpleButton> createFastRed1() { return ExtSimpleButton::create("common", "10", "11", "12"); }

std::unique_ptr<ExtScale9Sprite> createScale9Sprite1() {
    return ExtScale9Sprite::create("common", "13", eng::Rect(10, 10, 41, 41));
}

} // namespace ComponentUtil
