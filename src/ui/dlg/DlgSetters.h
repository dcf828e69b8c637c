#pragma once
// The "settle" window: closes every battle over the battle screen. It shows
// the day won or lost with an animated entrance, credits the coins earned and,
// after a win, repairs the current line by the unlocked survivors' exploration
// values; its close button leads on to "SearchBack", "ends" or "Menu".
//
// Settle data: {result (1 win, else loss), kills, quota, battle seconds,
// coins earned, [line that fell: 1 front, 2 wall]}.
//
// - Every show prepares a fresh page from the data and replays the entrance;
//   each element moves to its layout position whatever happened before.
// - The coins and the repair of one settle data are granted once: showing the
//   same data again (while on screen, or after a plain hide) redraws the page
//   but grants nothing more.
// - The music stops at show and restarts 6 s later as a timed action of the
//   screen, so a close within 6 s leaves it to the next screen.
// - A widget missing from the layout prints a line; the page goes on without it.
#include <array>
#include <memory>
#include <string>

#include "engine/Geometry.h"
#include "engine/ui/Widget.h"
#include "ui/component/GUIbutton.h"
#include "ui/dlg/Dlgbase.h"

class DlgSetters : public Dlgbase {
public:
    static constexpr const char* kLayout = "uix/settle.json";
    // The track the screen restarts, and after how long.
    static constexpr const char* kMusic = "sounds/battle.mp3";
    static constexpr float kMusicDelay = 6.0f;

    static std::unique_ptr<Dlgbase> create();
    DlgSetters();

    void show() override;
    // Prepares the page for a win (1) or a defeat (anything else); grants the
    // coins and, on a win, the repair, unless this data was granted already.
    void setShowType(int result);
    // The close button's action.
    void onhides();

    // The result row of a win: 1 flawless before day 20, 2 damaged, 4 from
    // day 20 on.
    static int winTextRow(double curHP, int storedDay);
    // Row 2 of the page: "m:ss " with a trailing blank.
    static std::string formatBattleTime(double seconds);
    // Row 3 of the page: floor(cur / max × 100) and a percent sign.
    static std::string formatHealth(double curHP, double maxHP);
    // The sum of explorevalue over the survivors whose "herolock" entry is 1.
    static int unlockedExploreSum();

    eng::ui::Widget* winpng = nullptr;
    eng::ui::Widget* lostpng = nullptr;
    std::array<eng::ui::Widget*, 3> winStar{};
    eng::ui::Widget* imgquan = nullptr;
    // The defeat's seal in the rows panel, where a win shows its grade.
    eng::ui::Widget* lostMark = nullptr;
    eng::ui::Widget* beawonman = nullptr;
    eng::ui::Widget* textTip = nullptr;
    eng::ui::Widget* imgWinPng2 = nullptr;
    eng::ui::Widget* imgwinSPng = nullptr;
    eng::ui::Widget* imgWinPng3 = nullptr;
    eng::ui::Widget* panles = nullptr;
    std::array<eng::ui::Widget*, 3> infoTb{};
    eng::ui::Widget* lab = nullptr;
    eng::ui::Widget* labImage = nullptr;
    eng::ui::Widget* Smoney = nullptr;
    eng::ui::Widget* labMoneyNum = nullptr;
    eng::ui::Widget* pan2 = nullptr;
    std::unique_ptr<GUIbutton> btnhide;

private:
    void initDlg();
    eng::ui::Widget* byTag(int tag);
    void playEntrance(bool win);
    void grantOnce(bool win);

    // Layout positions the entrance returns to.
    eng::Vec2 winpngHome, lostpngHome, panlesHome, pan2Home;
    std::array<eng::Vec2, 3> rowHome{};
    // The settle data last granted; kept so its list cannot be mistaken for a new one.
    ScreenData granted_;
};
