#pragma once
// "CGame", the raid's own screen over the raid map: its end banner and its
// revive offer. It is not one of the registry's sixteen windows; the raid
// scene registers it. Layout: uix/raid_game.json.
//
// - gameEndrunAction(kind, then): shows the screen when it is not on show,
//   then the end banner (kind 1 "副本胜利", kind 2 "副本失败"), grows it in
//   over 0.5 s, holds it 1 s, then runs `then`.
// - isResurgence(revive, end): shows the screen and its offer with the
//   buttons "复活" (runs revive) and "放弃" (runs end); a tap on one closes
//   the offer first. A new offer replaces an open one.
// - onhide(arg): hides the screen, then runs arg when it is a callback.
#include "engine/Label.h"
#include "ui/component/GUIbutton.h"
#include "ui/dlg/Dlgbase.h"

#include <functional>

class DlgCGame : public Dlgbase {
public:
    static constexpr const char* kName = "CGame";
    static constexpr const char* kLayout = "uix/raid_game.json";
    static constexpr float kGrowSeconds = 0.5f;
    static constexpr float kHoldSeconds = 1.0f;

    static std::unique_ptr<Dlgbase> create();
    DlgCGame();

    void onhide(const ScreenData& arg = {}) override;

    void gameEndrunAction(int kind, std::function<void()> then);
    void isResurgence(std::function<void()> revive, std::function<void()> end);
    bool isOfferingRevive() const { return offer && offer->isVisible(); }

    eng::LabelPtr banner;
    eng::ui::Widget* offer = nullptr;
    std::unique_ptr<GUIbutton> reviveButton;
    std::unique_ptr<GUIbutton> giveUpButton;

private:
    void initViews();
    void answer(bool revive);
    void showSelf();

    std::function<void()> revive_, end_;
};
