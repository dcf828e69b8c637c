#include "ui/dlg/DlgFight.h"

std::unique_ptr<Dlgbase> DlgFight::create() {
    auto dlg = std::make_unique<DlgFight>();
    dlg->buildFromLayout(kLayout, {0, 0, 0, 0});
    dlg->initDlg();
    return dlg;
}

DlgFight::DlgFight() {}
DlgFight::~DlgFight() = default;
void DlgFight::initDlg() {}
void DlgFight::show() { Dlgbase::show(); }
void DlgFight::updateUI() {}
void DlgFight::updataUI() {}
void DlgFight::resetDays() {}
void DlgFight::changeRefreshMonster(float d, int n) {
    delta_time = d;
    times_count = n;
}
void DlgFight::tick(float) {}
void DlgFight::onPause() { game_pause = true; }
void DlgFight::onResume() { game_pause = false; }
void DlgFight::onExit() {}
void DlgFight::guideEvent(const std::string&, float) {}
void DlgFight::setSkillButtonsVisible(bool) {}
bool DlgFight::onTouchBegan(eng::Vec2) { return true; }
void DlgFight::onTouchMoved(eng::Vec2) {}
void DlgFight::onTouchEnded(eng::Vec2) {}
void DlgFight::change_xuetiao_qiangti(float) {}
void DlgFight::change_xuetiao_day(float) {}
void DlgFight::setDays(int) {}
void DlgFight::showBlood() {}
void DlgFight::removeBlood() {}
void DlgFight::showStartFight() {}
void DlgFight::showLive(std::function<void()>) {}
void DlgFight::showWarning(std::function<void()>) {}
eng::ui::Widget* DlgFight::widget(const std::string&) const { return nullptr; }
void DlgFight::onButton(const std::string&) {}
void DlgFight::spendCharge(int) {}
void DlgFight::runPacing() {}
void DlgFight::warnThenResume() {}
void DlgFight::tickZombies() {}
void DlgFight::checkBigMoveOffer() {}
void DlgFight::setCounter(const std::string&, int) {}
