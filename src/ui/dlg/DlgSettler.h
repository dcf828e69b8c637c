#pragma once
// The older settlement screen, kept beside the live one: it drops in from
// above, repairs the line fought on, credits the coins earned and leads on to
// "SearchBack" after a win, or back to "Menu" after a defeat.
//
// Screen data: {result (1 win), coins earned, line (1 front, else the wall)}.
//
// - The repair is the summed explorevalue of the unlocked survivors, after a
//   win and after a defeat alike.
// - The music stops at show and comes back 5 s later as a timed action of the
//   screen, so a close within 5 s leaves it to the next screen.
// - A missing widget or animation prints a line; the screen goes on without it.
#include <memory>

#include "engine/Armature.h"
#include "engine/ui/Widget.h"
#include "ui/component/GUIbutton.h"
#include "ui/dlg/Dlgbase.h"

class DlgSettler : public Dlgbase {
public:
    static constexpr const char* kLayout = "uix/Settlement.json";
    static constexpr const char* kMusic = "sounds/battle.mp3";
    static constexpr float kMusicDelay = 5.0f;
    static constexpr float kDropTime = 0.3f;
    static constexpr float kDropHeight = 1000;

    static std::unique_ptr<Dlgbase> create();
    DlgSettler();
    void show() override;
    // The continue button's action.
    void onContinue();

    eng::ui::Widget* Label_20 = nullptr;
    eng::ui::Widget* imgTitle = nullptr;
    eng::ui::Widget* panelLost = nullptr;
    eng::ui::Widget* panelWin = nullptr;
    std::shared_ptr<eng::Armature> win;
    std::unique_ptr<GUIbutton> Button_35;

private:
    void initDlg();
    eng::ui::Widget* byTag(int tag);
    eng::Vec2 home_;
};
