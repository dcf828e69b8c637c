#pragma once
// The "SearchBack" window: after a won battle the unlocked survivors explore.
// Their exploration values give a number of flips (at most 10) among ten
// face-down cards; each card grants coins, a gem, a thunder-strike or an
// air-raid charge, doubled when the battle was fought with buff 3.
//
// - A card acts on the end of a touch. Cards still turning count as used, so
//   several taps within a flip's 0.4 s never turn more cards than flips left.
// - After the last card the screen waits 1 s, returns to the menu and clears
//   "BuffPro"; the leave button returns at any time and leaves it alone.
// - Without an unlocked survivor the show goes straight back to the menu.
// - Hiding stops every timed action: a card still turning is not granted.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Widget.h"
#include "ui/component/ExtLabelTTF.h"
#include "ui/component/GUIbutton.h"
#include "ui/dlg/Dlgbase.h"

class DlgSearchBack : public Dlgbase {
public:
    static constexpr const char* kLayout = "uix/search_back.json";
    static constexpr int kCards = 10;
    static constexpr int kPlaces = 8;
    // Room a reward label leaves free across its card, both sides together.
    static constexpr float kRewordMargin = 8;

    enum Kind { kEmpty = 1, kCoins = 2, kGem = 3, kThunder = 4, kAirRaid = 5 };

    static std::unique_ptr<Dlgbase> create();
    DlgSearchBack();

    void show() override;
    // Sums, flips and icons from the unlocked survivors.
    void updataUI();
    // The leave button leads back to the menu; a card starts its flip.
    void btnListener(eng::ui::Widget* sender);
    // Every card face down and touchable.
    void reset();
    void flop(eng::ui::Widget* card);
    void flop_settle(int kind, float x, float y);
    void showReword(const std::string& text, float x, float y);
    void backToMenu();
    // Moves the icon places one step along their loop (nothing calls it).
    void changeSur();

    // The flips an exploration sum gives: the nearest whole number to E / 10,
    // halves up, before the cap of 10.
    static int flipsOf(int exploreSum);
    // The card kind of two draws from 1 to 100 at a safety percent.
    static int kindOfDraws(int safe, int first, int second);
    static const char* faceImage(int kind);

    int times = 1;
    int search_count = 0;
    int search_safe = 100;
    std::array<int, kPlaces + 1> signs{};
    bool isFlop = true;
    int curSur = 1;
    float offsetX = 0;
    float offsetY = 0;
    // Survivor ids shown, in id order.
    std::vector<int> survivors;
    std::array<eng::ui::Widget*, kCards> pokers{};
    std::array<eng::ui::Widget*, kPlaces> surs{};
    std::unique_ptr<GUIbutton> btn_check;
    std::unique_ptr<ExtLabelTTF> text_zuozhan;

private:
    void initDlg();
    eng::ui::Widget* widget(const std::string& name);
    void showFlips();
    // A point of the screen's view where the node's anchor is.
    eng::Vec2 onView(const eng::Node* n) const;

    // Cards tapped in this visit whose grant has not come yet.
    int turning_ = 0;
};
