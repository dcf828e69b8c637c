#pragma once
// The "ends" window (前线失守): after a lost front line whose revive was
// declined, a fixed story text says the campaign goes on at the last
// headquarters. A tap on the panel leads back to the main menu and, while
// gift pack 2 is not bought, to its offer.
#include <memory>
#include <string>

#include "engine/ui/Widget.h"
#include "ui/dlg/Dlgbase.h"

class DlgEnds : public Dlgbase {
public:
    static constexpr const char* kLayout = "uix/endCur.json";
    static constexpr int kTextTag = 11804;
    static constexpr int kPanelTag = 11806;
    static constexpr int kImageTag = 11803;
    static constexpr int kPromptTag = 11805;

    // Six short lines, each with a blank on either side, an empty line between.
    static const std::string& storyText();

    static std::unique_ptr<Dlgbase> create();
    void show() override;
    // The panel's tap: menu, the pack-2 offer while it is not bought, hide.
    void onTap();

    eng::ui::Widget* text = nullptr;
    eng::ui::Widget* panel = nullptr;
    eng::ui::Widget* image = nullptr;
    eng::ui::Widget* prompt = nullptr;

private:
    void initDlg();
};
