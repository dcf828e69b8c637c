/*
 * Wires the hub's buttons to window switches and keeps its counter and gift button in step with
 * the profile. initDlg attaches the actions once, when the window is created; show calls updateUI,
 * which reads the dispatch list and the gift locks again.
 */
#include "ui/dlg/DlgCommandCenter.h"

#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"
#include "manager/GameSceneManager.h"
#include "manager/GuideEvents.h"
#include "manager/HeroEquire.h"
#include "manager/UserManager.h"
#include "ui/ComponentUtil.h"
#include "ui/GameUIManager.h"

namespace {

// The pack this screen offers, and its place in "GiftLock".
constexpr int kGiftPack = 2;

// The page number goes along as the switch's argument; DlgDis::show replaces one outside 1 to 4
// with page 1.
void openPage(int page) { GameSceneManager::getInstance().switchUI("CommandCenter", "dis", page); }

} // namespace

std::unique_ptr<Dlgbase> DlgCommandCenter::create() {
    auto dlg = std::make_unique<DlgCommandCenter>();
    dlg->buildFromLayout(kLayout, {0, 0, 0, 0});
    // Called whether or not the layout was built; initDlg returns at once when there is no widget
    // tree.
    dlg->initDlg();
    return dlg;
}

DlgCommandCenter::DlgCommandCenter() {
    member(btn_back);
    member(btn_libao);
    member(btn_shangcheng);
    member(btn_paiqian);
    member(btn_xiuqi);
    member(btn_tansuo);
    member(btn_duohuani);
}

std::unique_ptr<GUIbutton> DlgCommandCenter::button(const std::string& name, GUIbutton::Callback action) {
    return ComponentUtil::createGUIbutton(_widget.get(), kLayout, name, std::move(action));
}

void DlgCommandCenter::initDlg() {
    if (!_widget) return;
    btn_back = button("btn_back", [] { GameSceneManager::getInstance().switchUI("CommandCenter", "Menu"); });
    btn_libao = button("btn_libao", [] { GameUIManager::setshow_window("gift", ScreenData{kGiftPack}); });
    btn_shangcheng = button("btn_shangcheng", [] { GameSceneManager::getInstance().switchUI("CommandCenter", "Shop"); });
    btn_paiqian = button("btn_paiqian", [] {
        GuideEvents::raise("diaobao");
        openPage(1);
    });
    btn_xiuqi = button("btn_xiuqi", [] { openPage(2); });
    // Pages 4 and 3 are not in button order: the numbers must match the page table in DlgDis.cpp.
    btn_tansuo = button("btn_tansuo", [] { openPage(4); });
    btn_duohuani = button("btn_duohuani", [] { openPage(3); });
    text_survivor = eng::ui::LayoutReader::find(_widget.get(), "text_survivor", kLayout);
}

std::string DlgCommandCenter::survivorText() {
    const auto list = HeroEquire::get();
    return std::to_string(HeroEquire::countFilled(list)) + "/" +
           std::to_string(HeroEquire::unlockedSurvivors().size());
}

void DlgCommandCenter::updateUI() {
    if (auto* t = dynamic_cast<eng::ui::Text*>(text_survivor)) t->setString(survivorText());
    const auto giftLock = UserManager::getInstance().getGiftLock();
    // A list too short to reach pack 2, or an empty entry, counts as not bought. The size test
    // must come first, since it guards the index.
    const bool bought = giftLock.size() >= kGiftPack && giftLock[kGiftPack - 1].value_or(0) == 1;
    if (btn_libao && btn_libao->button) btn_libao->button->setVisible(!bought);
}

void DlgCommandCenter::show() {
    Dlgbase::show();
    updateUI();
    // Raised after updateUI, so the guide finds the gift button already shown or hidden.
    GuideEvents::raise("center");
}
