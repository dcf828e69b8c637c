#pragma once
// The "tip" window: the battle's pause panel and the settings panel with the
// music and sound-effect switches, in one popup.
//
// Tip data: {panel, from}. panel 1 shows the pause panel (resume, or quit to
// the main menu), anything else the settings panel. from 1 means opened from
// the lobby: closing leaves the battle alone; anything else, or absent, and
// closing resumes the battle (which does nothing unless "Fight" is showing).
//
// - Both switches are check boxes ticked for "off", so the off picture lies
//   over the on picture. They are set from the profile at every show of the
//   settings panel and act at once: the profile stores the switch and tells
//   the audio manager, and the music switch also stops or restarts the track.
// - The close buttons call the screen's own onhide, as does a hide through
//   the registry; either way the resume rule of the data applies.
// - The quit button lives on the pause panel only: it closes the popup and
//   leaves the battle for the main menu without a settlement.
#include <memory>

#include "engine/ui/CheckBox.h"
#include "engine/ui/Widget.h"
#include "ui/component/GUIbutton.h"
#include "ui/dlg/Dlgbase.h"

class DlgTip : public Dlgbase {
public:
    static constexpr const char* kLayout = "uix/tip.json";
    // The game's one music track, restarted by the music switch.
    static constexpr const char* kMusic = "sounds/battle.mp3";
    // The ids that tell the two switches apart.
    static constexpr int kMusicBox = 1;
    static constexpr int kSoundBox = 2;

    static std::unique_ptr<Dlgbase> create();
    DlgTip();

    void show() override;
    void onhide(const ScreenData& arg = {}) override;
    // The quit button: close the popup, then leave the battle for the menu.
    void goMune();
    // A switch ticked (turned off) or unticked (turned on) by the player.
    void onCheckBox(int id, bool ticked);

    eng::ui::Widget* pausePanel = nullptr;
    eng::ui::Widget* settingsPanel = nullptr;
    eng::ui::CheckBox* _ChekMusic = nullptr;
    eng::ui::CheckBox* _ChekSound = nullptr;
    std::unique_ptr<GUIbutton> clean;
    std::unique_ptr<GUIbutton> ebtent;
    std::unique_ptr<GUIbutton> exitGame;

private:
    void initViews();
    eng::ui::CheckBox* checkBox(const char* name, int id);
    // The shown panel springs up from a smaller size.
    void popIn(eng::ui::Widget* panel);
};
