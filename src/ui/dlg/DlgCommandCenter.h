#pragma once
// The "CommandCenter" window (指挥中心): the hub of survivor dispatch. Four
// duty buttons open the dispatch pages ("dis" with the page number), and a
// counter shows how many dispatch slots are filled out of the survivors
// unlocked. Back leads to "Menu", the shop button to "Shop" and the gift
// button to gift pack 2 while that pack is still on offer.
//
// - Every show raises the guide event "center" and reads the profile afresh.
// - A missing widget prints a line; the screen goes on without it.
#include <memory>
#include <string>

#include "engine/ui/Widget.h"
#include "ui/component/GUIbutton.h"
#include "ui/dlg/Dlgbase.h"

class DlgCommandCenter : public Dlgbase {
public:
    static constexpr const char* kLayout = "uix/command_center.json";

    static std::unique_ptr<Dlgbase> create();
    DlgCommandCenter();
    void show() override;
    bool hasUpdateUI() const override { return true; }
    void updateUI() override;

    // "filled/unlocked", e.g. "3/5".
    static std::string survivorText();

    std::unique_ptr<GUIbutton> btn_back;
    std::unique_ptr<GUIbutton> btn_libao;
    std::unique_ptr<GUIbutton> btn_shangcheng;
    std::unique_ptr<GUIbutton> btn_paiqian;
    std::unique_ptr<GUIbutton> btn_xiuqi;
    std::unique_ptr<GUIbutton> btn_tansuo;
    std::unique_ptr<GUIbutton> btn_duohuani;
    eng::ui::Widget* text_survivor = nullptr;

private:
    void initDlg();
    std::unique_ptr<GUIbutton> button(const std::string& name, GUIbutton::Callback action);
};
