#pragma once
// The "readyfight" window (战前准备), between the main menu and the battle:
// buys big-move charges (air raid "HZ", thunder strike "LL") and the four
// one-battle buffs with coins or gems, offers gift pack 4 or 9, and starts
// the day's battle.
//
// - Screen data 1 (the menu's command button): no Start, the pack-9 button
//   instead; anything else: Start, no pack-9 button.
// - A buy that falls short opens the top-up pack with the purchase pending;
//   nothing is granted until that pack is confirmed.
// - A bought buff keeps its buy button hidden until the battle clears
//   "BuffPro".
#include <array>
#include <memory>

#include "engine/ui/Widget.h"
#include "ui/component/GUIbutton.h"
#include "ui/dlg/Dlgbase.h"

class DlgReadyFight : public Dlgbase {
public:
    static constexpr const char* kLayout = "uix/Readystrike.json";
    // Store keys the screen keeps for itself.
    static constexpr const char* kFirstKey = "frist_readyfight";
    static constexpr const char* kCountKey = "readyFightCount";

    static std::unique_ptr<Dlgbase> create();
    DlgReadyFight();
    void show() override;
    bool hasUpdateUI() const override { return true; }
    void updateUI() override;

    // The six buy buttons; the buy id is the button's own (1-4 buffs,
    // 5 air raid, 6 thunder strike). Acts only when the touch ends.
    void onBuys(eng::ui::Widget* button, eng::ui::TouchEventType event);
    void GoFight();
    void onhides();

    std::unique_ptr<GUIbutton> btnhide;
    std::unique_ptr<GUIbutton> btnStart;
    std::unique_ptr<GUIbutton> buygift;

    eng::ui::Widget* labAirmout = nullptr;
    eng::ui::Widget* labAirName = nullptr;
    eng::ui::Widget* labAirBuy = nullptr;
    eng::ui::Widget* imgAirBuyType = nullptr;
    eng::ui::Widget* labShangmout = nullptr;
    eng::ui::Widget* labShangname = nullptr;
    eng::ui::Widget* labShangtype = nullptr;
    eng::ui::Widget* imgShangbuy = nullptr;
    eng::ui::Widget* labplayMoney = nullptr;
    eng::ui::Widget* labplayZu = nullptr;
    eng::ui::Widget* bg_star = nullptr;
    eng::ui::Widget* bg_star2 = nullptr;
    // Buff rows 1 to 4 at [0] to [3].
    std::array<eng::ui::Widget*, 4> ProT{};
    // The buy buttons by buy id 1 to 6 at [0] to [5].
    std::array<eng::ui::Widget*, 6> buyButtons{};

private:
    void initDlg();
    eng::ui::Widget* byTag(int tag) const;
    void offerPack();
    void startShine();
};
