#pragma once
// "CGame", the raid's own screen, as far as the older raid scene needs it. It
// is not one of the registry's sixteen windows; the raid scene registers it.
//
// - gameEndrunAction(kind, then): shows the end banner (kind 1 "副本胜利",
//   kind 2 "副本失败"), grows it in over 0.5 s, holds it 1 s, then runs
//   `then`. Off screen nothing can play, so `then` runs at once.
// - isResurgence(revive, end): offers a revive; the player's answer runs one
//   of the two and closes the offer. A new offer replaces an open one.
// - onhide(arg): hides the screen, then runs arg when it is a callback.
#include "engine/Label.h"
#include "ui/dlg/Dlgbase.h"

#include <functional>

class DlgCGame : public Dlgbase {
public:
    static constexpr const char* kName = "CGame";
    static constexpr float kGrowSeconds = 0.5f;
    static constexpr float kHoldSeconds = 1.0f;

    static std::unique_ptr<Dlgbase> create();
    DlgCGame();

    void onhide(const ScreenData& arg = {}) override;

    void gameEndrunAction(int kind, std::function<void()> then);
    void isResurgence(std::function<void()> revive, std::function<void()> end);
    bool isOfferingRevive() const { return bool(revive_); }
    // The player's answer to the open offer; false when none is open.
    bool answerRevive(bool revive);

    eng::LabelPtr banner;
    eng::LabelPtr offer;

private:
    std::function<void()> revive_, end_;
};
