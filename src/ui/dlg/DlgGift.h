#pragma once
// The "gift" window (礼包): offers one pack of the pack table at a time, packs
// 2 to 9, and grants it when the player confirms.
//
// Gift data: {pack id, extra}. The extra is the fallen line for the revive
// pack 7 (handed on to the settlement), 1 for the big-move pack 9 when the
// battle opened it (closing resumes the battle), and the pending purchase
// {grant, cost type, price} for the top-up packs 5 and 6 when a payment fell
// short.
//
// - Confirming grants the contents (survivors, coins, gems, charges, or every
//   weapon at its cap), sets the pack's "GiftLock" flag, completes a pending
//   purchase, refreshes the screens that read the profile and hides.
// - An item kind outside 1 to 5 stops the grant there ("错误的道具类型"):
//   what came before it stays granted, nothing is flagged or refreshed, and
//   the popup stays up with its confirm button off.
// - Closing the revive pack ends the battle into a defeat on the fallen line;
//   closing pack 9 offered in battle resumes it.
#include <memory>
#include <string>

#include "engine/Armature.h"
#include "engine/Sprite.h"
#include "ui/component/GUIbutton.h"
#include "ui/dlg/Dlgbase.h"

class DlgGift : public Dlgbase {
public:
    static constexpr const char* kLayout = "uix/giftBag.json";

    static std::unique_ptr<Dlgbase> create();
    DlgGift();
    void show() override;
    void onhide(const ScreenData& arg = {}) override;

    // The confirm button's action.
    void onbtnOK();
    // The close button's action.
    void onClose();
    // Refreshes every created screen that reads the profile; for pack 9 opened
    // by the battle also the battle's charge counters, and the battle resumes.
    void updateALlUI(int pack, const ScreenData& extra);

    std::unique_ptr<GUIbutton> btnhides;
    std::unique_ptr<GUIbutton> btnOK;
    eng::ui::Widget* pan = nullptr;
    eng::ArmaturePtr packAnimation;
    eng::SpritePtr pointer;

private:
    void Cinit();
    // Grants pack `pack`; the extra is the gift data's second entry as it
    // was when the player confirmed.
    void grant(int pack, const ScreenData& extra);
    // Adds the pack's contents; false at an unknown item kind.
    bool grantContents(int pack);

    eng::ui::Widget* bg_star = nullptr;
    eng::ui::Widget* bg_star2 = nullptr;
};
