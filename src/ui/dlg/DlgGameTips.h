#pragma once
// The "gametip" window: a summary of the survivors out on duty. Data 1 shows
// the page before a battle (the crews of the four duties with what each
// brings), data 2 the page after it (what the bunker crew and the expeditions
// came back with, handed in by setDate1 and setDate2).
//
// - Rows, top to bottom: bunker, wall repair, exploration, retake; a row shows
//   the icons of the first four survivors in its duty's slots.
// - The values are worked out from the stored dispatch list (exploration
//   safety as for the first option).
// - Before a battle: close to "Menu", start to "Fight"; after it: close to "Menu".
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Widget.h"
#include "ui/component/GUIbutton.h"
#include "ui/dlg/Dlgbase.h"

class DlgGameTips : public Dlgbase {
public:
    static constexpr const char* kLayout = "uix/gameInfoTip.json";
    static constexpr int kRows = 4;

    static std::unique_ptr<Dlgbase> create();
    DlgGameTips();
    void show() override;

    // The results of a battle for the after page: the exploration and the
    // retake numbers, and the survivors of the bunker row.
    void setDate1(int exploreResult, int retakeResult);
    void setDate2(std::vector<int> survivors);
    // Opens the after page.
    void setShows2();

    // The bunker row's names: each survivor's first skill and ",".
    static std::string skillNames(const std::vector<int>& survivors);

    eng::ui::Widget* Image_5 = nullptr;
    eng::ui::Widget* Image_5_0 = nullptr;
    std::unique_ptr<GUIbutton> Button_42;
    std::unique_ptr<GUIbutton> Button_64_0;
    std::unique_ptr<GUIbutton> Button_183;

    int exploreResult = 0;
    int retakeResult = 0;
    std::vector<int> bunkerSurvivors;

private:
    void initDlg();
    void fillBefore();
    void fillAfter();
    static void setIcons(eng::ui::Widget* row, const std::vector<int>& survivors);
};
