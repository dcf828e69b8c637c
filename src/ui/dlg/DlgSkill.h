#pragma once
// The older big-move player, built as a screen: the thunder strike (a
// lightning bolt at the strike point and four flashes) and the air raid (a
// bomber crossing the battle with sixteen rockets), each hitting every zombie
// of the battle screen once. Also the survivor's portrait splash.
//
// Screen data: {id, x, y}; the move is id + 1 (1 sword, 2 thunder strike,
// 3 air raid) and (x, y) the strike point. One hit's damage is the damage of
// item move + 3 (5 thunder strike, 6 air raid).
//
// - The skill layer (flashes) and the bomber live on the battle canvas, so
//   the battle's pause holds them; the view itself is an empty layout.
// - The sword has no animation: it prints a line and plays nothing.
// - After the hit the screen asks the registry to hide "skll".
#include <memory>

#include "engine/Armature.h"
#include "engine/LayerColor.h"
#include "engine/Sprite.h"
#include "ui/dlg/Dlgbase.h"

class DlgSkill : public Dlgbase {
public:
    static constexpr const char* kLayout = "uix/null.json";
    static constexpr float kFlight = 1.4f;
    static constexpr int kRockets = 16;
    static constexpr float kFlashStep = 0.1f;
    static constexpr float kFade = 2.0f;
    static constexpr float kSplashSlide = 0.5f;
    static constexpr float kSplashHold = 1.5f;

    static std::unique_ptr<Dlgbase> create();
    DlgSkill();
    ~DlgSkill() override;
    void show() override;
    // The portrait splash of a survivor that has a big-move picture.
    void setHeroId(int survivorId);

    // The damage of one hit of the move, 0 when the item has none.
    static double damageOf(int playId);

    std::shared_ptr<eng::LayerColor> skillLayer;
    std::shared_ptr<eng::Armature> lightning;
    std::shared_ptr<eng::Sprite> bomber;
    int playId = 0;
    int flashes = 0;
    int rocketsDropped = 0;
    double damage = 0;

private:
    bool attach();
    void thunder(eng::Vec2 at);
    void airRaid();
    void dropRocket();
    void hit();
};
