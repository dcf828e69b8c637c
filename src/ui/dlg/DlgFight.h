#pragma once
// The "Fight" window: the battle screen. Showing it starts a day's battle
// (the driver's set-up, paused behind the day banner); its per-frame tick runs
// the spawn clock and pacing, the guns, the zombies with the bullet pairing
// and the crowd check; its touches fire and aim the guns; and it draws the
// battle HUD (hit-point and day bars, banners, blood overlay).
//
// - The tick does nothing while game_pause is set, so battle seconds count
//   unpaused frames only.
// - Zombies are visited in ascending entity id over a snapshot of the table:
//   a zombie whose death clip ends inside the loop removes itself safely.
// - The warning banner runs on the UI layer, which the battle pause leaves
//   running, so it lasts its 4 s although the battle is paused.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Armature.h"
#include "engine/EventListener.h"
#include "engine/Node.h"
#include "engine/ui/Widget.h"
#include "entity/BattleStates.h"
#include "entity/CrowdGrid.h"
#include "ui/dlg/Dlgbase.h"

class StupidZombie;
class Connon;
class MachineGun;
class RocketGun;
class Skill;
class Hero;
class Bullet;

class DlgFight : public Dlgbase {
public:
    static constexpr const char* kLayout = "uix/fight_ui.json";

    static std::unique_ptr<Dlgbase> create();
    DlgFight();
    ~DlgFight() override;

    // Starts a battle: music, guns, counters, resetDays, the tick, the banner.
    void show() override;
    bool hasUpdateUI() const override { return true; }
    // The revive refresh, after every granted pack, in battle or in the
    // lobby: the line of the last battle set up stands again at 200 (a front
    // line becomes the current line again) and a showing battle goes on.
    // Before the first battle only a stored wall is refilled.
    void updateUI() override;
    // Both charge counters show the stored "HZ" and "LL".
    void updataUI();

    // --- battle flow ---------------------------------------------------------
    void resetDays();
    void changeRefreshMonster(float d, int n);
    void tick(float dt);
    void onPause();
    void onResume();
    void onExit();
    // Raises the guide event after delay seconds, unless a wait already runs.
    void guideEvent(const std::string& event, float delay);
    void setShowSkill(bool flag) { iss = flag; }
    bool isShowSkill() const { return iss; }
    // skill1, skill2 and their counters hongjiang, luolei.
    void setSkillButtonsVisible(bool visible);

    // --- touch on the battle view ----------------------------------------------
    bool onTouchBegan(eng::Vec2 p);
    void onTouchMoved(eng::Vec2 p);
    void onTouchEnded(eng::Vec2 p);
    void onTouchCancelled();

    // --- HUD ----------------------------------------------------------------
    void change_xuetiao_qiangti(float percent);
    void change_xuetiao_day(float percent);
    void setDays(int day);
    void showBlood();
    void removeBlood();
    void showStartFight();
    void showLive(std::function<void()> callback);
    void showWarning(std::function<void()> callback);

    // --- tutorial auto-fire --------------------------------------------------
    // The game fires the gun by itself at a block of 16 still targets: a
    // pointing hand presses on the gun, glides to the block and lets go.
    // - Rocket: 5 s after the shot "show_rocketend", the launcher ready at
    //   once and every target finished off.
    // - Cannon: 4 s after the shot "show_cannonend" and the cannon ready; the
    //   burst covers the block.
    void Rocket_Auto_Fire();
    void Connon_Auto_Fire();
    // 16 zombies of the day's quota held still at (260 + 20 i, 388 + 20 j),
    // i and j from 1 to 4, blood 1, kept in tmpZombie.
    void createRectZombie();

    // Widgets by name (null when the layout lacks them).
    eng::ui::Widget* widget(const std::string& name) const;

    // --- state ----------------------------------------------------------------
    std::map<int, std::shared_ptr<StupidZombie>> zombies;
    // The table as it is now, in ascending id: for a walk in which a kill may
    // take a zombie out of the table.
    std::vector<std::pair<int, std::shared_ptr<StupidZombie>>> zombieSnapshot() const {
        return {zombies.begin(), zombies.end()};
    }
    dlgfight_state state = dlgfight_state::normal;
    float time = 1;
    float delta_time = 1;
    int times_count = 1;
    bool isWave = false;
    bool wave1 = false;
    bool wave2 = false;
    int tickCount = 0;
    bool game_pause = false;
    int curSkillIndex = 0;
    bool isShot = false;
    bool showBS = false;
    float SoundDelay = 5;
    std::array<std::string, 8> soundss;
    bool iss = false;
    MachineGun* machineGun = nullptr;
    RocketGun* rocketGun = nullptr;
    Connon* connon = nullptr;
    // The survivors of battle slots 1 to 8, made once with the screen.
    std::array<std::shared_ptr<Hero>, 8> heros{};

    // HUD nodes.
    eng::NodePtr blood;
    int playHBID = -1;
    eng::NodePtr warningNode;
    int playWID = -1;
    eng::ui::Widget* panel_tip = nullptr;
    eng::ui::Widget* mask = nullptr;
    // The four big-move buttons skill1..skill4 as layout widgets.
    std::array<eng::ui::Widget*, 4> skillButtons{};
    // The big-move buttons made from them, button 1 first.
    std::array<std::shared_ptr<Skill>, 4> skills{};

    // The targets of the last auto-fire.
    std::vector<std::shared_ptr<StupidZombie>> tmpZombie;
    // The aim follower of an auto-fire (0 when none runs).
    uint64_t interval = 0;
    // The pointing hand of an auto-fire while it runs.
    eng::ArmaturePtr autoFirePointer;

    bool isTickScheduled() const { return tickId_ != 0; }

private:
    void initDlg();
    void onButton(const std::string& name);
    // Spends the charge of button 1 or 2 and plays the button.
    void spendCharge(int index);
    void runPacing();
    void warnThenResume();
    void tickZombies(float dt);
    void checkBigMoveOffer();
    void setCounter(const std::string& name, int value);
    // The shared steps of both auto-fires: aim feeds the gun, shoot fires it,
    // and end runs on mask `settle` seconds after the shot.
    void autoFire(eng::Vec2 gunPos, std::function<void(float, float)> aim, std::function<void()> shoot,
                  float settle, std::function<void()> end);
    void cancelAimFollower();

    uint64_t tickId_ = 0;
    std::shared_ptr<eng::EventListenerTouchOneByOne> listener_;
    // Runs the delayed guide events; its actions stop only with the screen.
    eng::NodePtr guideNode_;
    // The machine gun's bullets in flight, by grid cell, in pool order: made
    // once a pairing tick, so each zombie looks only at the bullets of its cell.
    std::array<std::vector<Bullet*>, 10> flyingByCell_;
    // The crowd tick's places in the zombie snapshot by where they stand.
    CrowdGrid crowdGrid_;
    mutable std::unordered_map<std::string, std::weak_ptr<eng::Node>> widgetCache_;
};
