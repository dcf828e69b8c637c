#pragma once
// The "Shop" window (商店): six currency packs, three of coins and three of
// gems, each credited at once by its buy button, and a button for the hero
// pack 8 until that pack has been granted. The menu's shop button opens it
// and its back button returns there, both through the battle driver's
// switchUI.
//
// - Nothing is kept between refreshes: show and updateUI read the profile.
// - The gift screen refreshes the shop after every grant once it exists, so
//   the pack-8 button goes wherever pack 8 was granted.
#include <array>
#include <memory>
#include <string>

#include "engine/Armature.h"
#include "engine/ui/Widget.h"
#include "ui/component/GUIbutton.h"
#include "ui/dlg/Dlgbase.h"

class DlgShop : public Dlgbase {
public:
    static constexpr const char* kLayout = "uix/shop_ui.json";

    // A pack card: its widget name, the currency kind for addGameGold
    // (1 coins, 2 gems) and the amount it credits.
    struct Pack {
        const char* card;
        int kind;
        int amount;
    };
    static constexpr std::array<Pack, 6> kPacks{{{"jbk_1", 1, 50000},
                                                 {"jbk_2", 1, 120000},
                                                 {"jbk_3", 1, 180000},
                                                 {"bsk_1", 2, 200},
                                                 {"bsk_2", 2, 480},
                                                 {"bsk_3", 2, 720}}};
    static constexpr int kHeroPack = 8;

    static std::unique_ptr<Dlgbase> create();
    DlgShop();
    void show() override;
    bool hasUpdateUI() const override { return true; }
    void updateUI() override;

    void btnListener(const std::string& button);
    // The buy button of card i (0 to 5, in kPacks order).
    void onBuy(size_t card);

    // Widgets by name under the layout (null when the layout lacks them).
    eng::ui::Widget* widget(const std::string& name) const;

    std::unique_ptr<GUIbutton> btn_back;
    std::unique_ptr<GUIbutton> gift;
    std::array<std::unique_ptr<GUIbutton>, 6> buys;
    eng::ui::Widget* text_jinbi = nullptr;
    eng::ui::Widget* text_baoshi = nullptr;
    eng::ArmaturePtr giftShine;

private:
    void initDlg();
};
