/*
 * Shows the fixed story text and, on a tap, sends the player back to the menu. create builds the
 * layout and runs initDlg, which finds the four widgets by tag and binds the panel's touch to
 * onTap; show then restarts the fades and the blinking prompt at each opening.
 */
#include "ui/dlg/DlgEnds.h"

#include "engine/CompositeActions.h"
#include "engine/Console.h"
#include "engine/IntervalActions.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"
#include "manager/UserManager.h"
#include "ui/GameUIManager.h"

const std::string& DlgEnds::storyText() {
    static const std::string text =
        " 狂暴的尸潮冲垮了前线， \n\n"
        " 前线基地瞬间沦陷。 \n\n"
        " 世界末日就在眼前， \n\n"
        " 要阻止末日、活下去， \n\n"
        " 只剩最后一个机会： \n\n"
        " 守住最后的指挥部！ ";
    return text;
}

std::unique_ptr<Dlgbase> DlgEnds::create() {
    auto dlg = std::make_unique<DlgEnds>();
    dlg->buildFromLayout(kLayout, {0, 0, 0, 200});
    dlg->initDlg();
    return dlg;
}

void DlgEnds::initDlg() {
    if (!_widget) return;
    auto byTag = [this](int tag) {
        auto* w = eng::ui::LayoutReader::seekWidgetByTag(_widget.get(), tag);
        // A missing tag is only logged and its pointer stays null, so each later use of the four
        // pointers tests for null first.
        if (!w) cclog("layout %s: no widget tagged %d", kLayout, tag);
        return w;
    };
    text = byTag(kTextTag);
    panel = byTag(kPanelTag);
    image = byTag(kImageTag);
    prompt = byTag(kPromptTag);
    if (auto* label = dynamic_cast<eng::ui::Text*>(text)) label->setString(storyText());
    if (panel) {
        panel->setTouchEnabled(true);
        panel->addTouchEventListener([this](eng::ui::Widget*, eng::ui::TouchEventType type) {
            if (type == eng::ui::TouchEventType::ENDED) onTap();
        });
    }
}

void DlgEnds::show() {
    Dlgbase::show();
    for (auto* w : {text, image}) {
        if (!w) continue;
        // Stopping the old fade first keeps a second show from running two fades on one widget.
        w->stopAllActions();
        w->setOpacity(0);
        w->runAction(eng::FadeIn::create(1));
    }
    if (prompt) {
        prompt->stopAllActions();
        prompt->setVisible(true);
        prompt->runAction(eng::RepeatForever::create(eng::Blink::create(3, 2)));
    }
}

void DlgEnds::onTap() {
    GameUIManager::show_window("Menu");
    const auto locks = UserManager::getInstance().getGiftLock();
    // Pack numbers start at 1 and the list at 0, so pack 2 is entry 1; a shorter list or an empty
    // entry counts as not bought.
    const bool pack2Bought = locks.size() >= 2 && locks[1].value_or(0) != 0;
    if (!pack2Bought) GameUIManager::setshow_window("gift", ScreenData{2});
    GameUIManager::hide_window("ends");
}
