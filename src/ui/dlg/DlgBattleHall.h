#pragma once
// The "BattleHall" window (武器大厅): three pages, one per weapon (machine gun,
// rocket launcher, cannon), each with three stats to raise level by level.
// A stat below its gem threshold costs coins, from it on gems; the price is
// that of the level a purchase reaches (rating + 1). Also the coin and gem
// packs, and gift pack 2 (every weapon at its caps) on its own button and
// offered on every third visit once the hall's tutorial has run.
//
// - A buy that falls short opens the top-up pack with the level pending;
//   confirming the pack raises it then. Only levels paid at once count in
//   "levelupmg"/"levelupro"/"levelupco" (player events 21 to 23).
// - Ratings only grow: a buy at the cap does nothing, a capped stat's buy
//   button hides at the next full refresh and stays hidden.
// - A weapon whose table row is broken keeps its page as it was, with a
//   console line, and sells nothing.
#include <array>
#include <memory>

#include "engine/ui/PageView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Widget.h"
#include "ui/component/GUIbutton.h"
#include "ui/dlg/Dlgbase.h"

class DlgBattleHall : public Dlgbase {
public:
    static constexpr const char* kLayout = "uix/battle_hall.json";
    // Store keys the hall keeps for itself.
    static constexpr const char* kVisitKey = "DlgBattleHall";
    static constexpr const char* kFirstKey = "frist_battlehall";
    // Upgrades paid at once, by weapon 1 to 3.
    static constexpr const char* kUpgradeKeys[3] = {"levelupmg", "levelupro", "levelupco"};

    // Levels of one weapon's three stats.
    using Levels = std::array<int, 3>;
    // The three stats' caps of weapon 1 to 3.
    static const Levels& caps(int weapon);

    static std::unique_ptr<Dlgbase> create();
    DlgBattleHall();
    void show() override;
    bool hasUpdateUI() const override { return true; }
    void updateUI() override;

    // One purchase on the page of `weapon` when a step is 1, a refresh of the
    // page when all are 0. Gives the weapon's levels after the refresh.
    Levels level_up(eng::ui::Widget* panel, int weapon, int d1, int d2, int d3);
    // Shows page k (1 to 3): its dot lit, the arrows that lead somewhere.
    void changePoint(int k);
    void setPageViewGundon();
    // Buy button `stat` (1 to 3) of `weapon` (1 to 3).
    void onBuy(int weapon, int stat);

    // The page panel ("Panel_" + weapon) of a weapon, or null.
    eng::ui::Widget* pageOf(int weapon) const;

    // By weapon then stat, both from 0.
    std::array<Levels, 3> level{};
    std::array<Levels, 3> level_max{};
    std::array<eng::ui::Widget*, 3> points{};
    int pointIndex = 1;
    eng::ui::Slider* gundon = nullptr;
    // The page view, under both of the names the screen has used for it.
    eng::ui::PageView* PageView = nullptr;
    eng::ui::PageView* pageView = nullptr;

    std::unique_ptr<GUIbutton> btn_back;
    std::unique_ptr<GUIbutton> btn_buy_jinbi;
    std::unique_ptr<GUIbutton> btn_buy_baoshi;
    std::unique_ptr<GUIbutton> leftButton;
    std::unique_ptr<GUIbutton> rightButton;
    std::unique_ptr<GUIbutton> btn_sjlb;
    // Buy buttons by weapon then stat, both from 0.
    std::array<std::array<std::unique_ptr<GUIbutton>, 3>, 3> buyButtons;

    eng::ui::Widget* text_jinbi = nullptr;
    eng::ui::Widget* text_baoshi = nullptr;

private:
    void initDlg();
    eng::ui::Widget* widget(const std::string& name) const;
    void offerPack();
    void refreshBalance();
    // Steps 4 of a purchase or refresh: labels, caps, stored ratings, prices.
    void refreshPage(eng::ui::Widget* panel, int weapon, Levels levels);
};
