/*
 * Wraps a widget whose size follows its bitmap-font title, and loads the title again when the
 * language changes. The title is made in create(), not in the constructor, so use create() before
 * anything that measures or places it. fit() chooses the size until setButtonSize() fixes one, and
 * both end in place(), which puts the title and the badge back in position.
 */
#include "ui/component/Scale9GUIbutton.h"

#include "core/AudioManager.h"
#include "engine/Console.h"
#include "engine/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "ui/component/Gray_node.h"
#include "ui/component/languages.h"

#include <algorithm>

std::unique_ptr<Scale9GUIbutton> Scale9GUIbutton::create(eng::ui::Widget* button, Callback clickAction,
                                                         const std::string& fontFile, const std::string& titleText,
                                                         const std::string& clickSound, ActionPtr pressEffect,
                                                         ActionPtr showEffect) {
    if (!button) {
        eng::Console::print("guiObj is not null ..............");
        return nullptr;
    }
    auto b = std::make_unique<Scale9GUIbutton>(button);
    // "ok.mp3" becomes "sounds/ok.mp3"; an empty name leaves the default path.
    if (!clickSound.empty()) b->pathMusic = "sounds/" + clickSound;
    b->title = eng::LabelBMFont::create(titleText, fontFile);
    b->title->setAnchorPoint({0.5f, 0.5f});
    button->addChild(b->title, 5);
    b->fit(b->layoutHeight_ - 15);
    if (clickAction) b->setTouchClickFun(std::move(clickAction));
    if (pressEffect) b->setTouchClickEffectAction(std::move(pressEffect));
    if (showEffect) b->setShowEffcectAction(std::move(showEffect));
    return b;
}

Scale9GUIbutton::Scale9GUIbutton(eng::ui::Widget* w) : button(w) {
    hold_ = button->getShared();
    // Taken before the first fit(), which changes the widget's height; later fits need the
    // layout's own value.
    layoutHeight_ = button->getContentSize().height;
    languageID = languages::current();
    numBg = eng::ui::ImageView::create("uix/emailNUM.png");
    num = eng::ui::Text::create("", "宋体", 20);
    num->setTextColor({255, 255, 255, 255});
    auto bg = numBg->getContentSize();
    num->setPosition(bg.width / 2, bg.height / 2);
    numBg->addChild(num);
    numBg->setVisible(false);
    button->addChild(numBg, 10);
    if (auto* b = dynamic_cast<eng::ui::Button*>(button)) b->setZoomOnPress(true);
}

Scale9GUIbutton::~Scale9GUIbutton() {
    if (button) button->addTouchEventListener(nullptr);
}

void Scale9GUIbutton::fit(float limit) {
    // A fixed size wins over the title's, but a changed title still has to be centred again.
    if (fixed_) return place();
    auto t = title->getContentSize();
    // From create(), a layout height of 80 gives a limit of 65: a title 60 high keeps 80, one 70
    // high makes the button 110. The width leaves 50 on each side of the title.
    const float h = t.height > limit ? t.height + 40 : layoutHeight_;
    button->setContentSize({t.width + 100, h});
    place();
}

void Scale9GUIbutton::place() {
    auto s = button->getContentSize();
    title->setPosition(s.width / 2, s.height / 2 + 5);
    numBg->setPosition(s.width - 10, s.height - 10);
}

void Scale9GUIbutton::setTouchClickFun(Callback clickAction) {
    button->addTouchEventListener([this, clickAction = std::move(clickAction)](eng::ui::Widget*,
                                                                               eng::ui::TouchEventType type) {
        if (type == eng::ui::TouchEventType::BEGAN) {
            runEffect(Action);
            // The setting counts as off until it has been stored, and an empty path also means
            // silence.
            if (!pathMusic.empty() && eng::KeyValueStore::shared().getBool("EffSong", false))
                AudioManager::getInstance().playEffect(pathMusic);
        } else if (type == eng::ui::TouchEventType::ENDED) {
            // Copied because the action may destroy this wrapper, and with it the listener that
            // holds clickAction.
            auto run = clickAction;
            if (run) run();
        }
    });
}

void Scale9GUIbutton::setShowEffcectAction(ActionPtr action) {
    // A null action leaves the earlier show effect in place.
    if (!action) {
        eng::Console::print("Scale9GUIbutton: setShowEffcectAction has no action");
        return;
    }
    onEnterAction = std::move(action);
}

void Scale9GUIbutton::runEffect(const ActionPtr& effect) {
    if (!effect) return;
    button->stopAllActions();
    button->runAction(effect);
}

void Scale9GUIbutton::onEnter() {
    // Runs before the language check, whose early return would otherwise skip the effect on most
    // shows.
    runEffect(onEnterAction);
    int now = languages::current();
    if (now == languageID) return;
    languageID = now;
    resetlanguage();
}

void Scale9GUIbutton::setTouchEnabled(bool on) {
    button->setTouchEnabled(on);
    if (on) {
        Gray_node::getInstance().Gray_to_Normal(button);
        button->setColor({255, 255, 255});
    } else {
        // The title and the badge are children of the widget, so they turn grey and back with it.
        Gray_node::getInstance().Normal_to_Gray(button);
        button->setColor({80, 80, 70});
    }
}

void Scale9GUIbutton::setNUM(int count) {
    num->setString(std::to_string(std::min(count, 99)));
    numBg->setVisible(count > 0);
}

void Scale9GUIbutton::setPosition(float x, float y) { button->setPosition(x, y); }

void Scale9GUIbutton::setVisible(bool on) { button->setVisible(on); }

void Scale9GUIbutton::setButtonSize(eng::Size size) {
    // From here on fit() no longer resizes, so a longer text in another language keeps this size.
    // The size is set before place(), which reads it back.
    fixed_ = size;
    button->setContentSize(size);
    place();
}

void Scale9GUIbutton::resetlanguage() {
    auto e = languages::get(titileID, languageID);
    // Font and text come before fit(), which measures the finished title. A row without a font
    // keeps the current one.
    if (!e.font.empty()) title->setFntFile(e.font);
    title->setString(e.text);
    fit(layoutHeight_);
}
