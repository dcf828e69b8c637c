#pragma once
// The "evenry" window (每日登录): one reward a calendar day from a board of
// nine slots, the contents of gift pack 1. Slots are claimed in order, one
// per day on which the player claims; skipped days are neither lost nor made
// up, and after the ninth claim the board starts again from the first.
//
// - Screen data 1: opened by the menu's daily button. Without data (the
//   loading screen, the tutorial) closing or claiming also offers the deluxe
//   pack 4 while it has not been granted. The data stays after a hide, so one
//   opening by the button counts for the rest of the run.
// - "Daily" holds the day of the year of the last claim; a claim is due while
//   it differs from today's. "giftday" counts the claims of the current cycle:
//   9 (a full board) reads as 0, and a stored count outside 0 to 9 is a broken
//   save, read as 0 with a console line.
// - A slot the board's content does not describe cannot be claimed: the claim
//   button stays hidden and nothing is stored, so no day is spent on it.
#include <array>
#include <memory>
#include <optional>

#include "engine/ui/Widget.h"
#include "ui/component/GUIbutton.h"
#include "ui/dlg/Dlgbase.h"

class DlgEveryday : public Dlgbase {
public:
    static constexpr const char* kLayout = "uix/giftBag_0.json";
    static constexpr int kSlots = 9;
    // The pack whose contents are the board.
    static constexpr int kBoardPack = 1;
    static constexpr int kDeluxePack = 4;

    // What slot k grants: item kind (2 coins, 3 gems, 4 thunder-strike
    // charges, any other air-raid charges) and amount.
    struct Reward {
        int kind = 0;
        int amount = 0;
    };
    // Slot k (1 to 9) of the board, or nothing (with a console line) when the
    // pack table does not describe it.
    static std::optional<Reward> reward(int slot);

    static std::unique_ptr<Dlgbase> create();
    DlgEveryday();
    void show() override;

    // The claim button's action.
    void onbtnOK();
    // The close button's action.
    void onClose();

    // Slot k (1 to 9) under the board, or null.
    eng::ui::Widget* slot(int k) const;

    std::unique_ptr<GUIbutton> btnhides;
    std::unique_ptr<GUIbutton> btnOK;
    eng::ui::Widget* imgGift = nullptr;
    // Slots claimed in the current cycle, 0 to 9, read at each show.
    int getNum = 0;

private:
    void Cinit();
    void grant(const Reward& r) const;
    // The deluxe pack, when the loading screen or the tutorial opened the
    // board and the pack is still to be had.
    void offerDeluxePack() const;
    void setTick(int k, bool on) const;

    std::array<eng::ui::Widget*, kSlots> slots_{};
};
