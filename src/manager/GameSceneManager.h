#pragma once
// The battle driver: sets up each day's battle from the player profile, holds
// the per-battle counters, owns the guns, pauses and resumes the battle,
// switches screens on behalf of the battle and the lobby, turns hits into
// kills and attacks into damage, and decides the day's outcome.
// - init() runs at every battle start (the battle screen's resetDays), after
//   the previous battle's entities were destroyed.
// - After exit_scene the counters, hit points, day, line, game_time and gold
//   keep their last values until the next init (the settlement screen and the
//   revive refresh read them).
// - A battle ends once: the first of mission_compete / mission_failed wins,
//   the other does nothing until the next init.
// - Nothing here is stored until the day is won or lost.
#include "engine/Armature.h"
#include "engine/Node.h"
#include "engine/ParticleSystem.h"
#include "engine/Sprite.h"
#include "entity/BattleStates.h"
#include "ui/ScreenData.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class DlgFight;
class Effect;
class Connon;
class MachineGun;
class RocketGun;
class StupidZombie;
class Turret;

class GameSceneManager {
public:
    static GameSceneManager& getInstance();

    // The base gun parameters: heat per volley for the machine gun, the
    // cool-down cut for the rocket launcher and for the cannon.
    struct TurretParam {
        double machineGunHeat = 1;
        double rocketGunCut = 0;
        double connonCut = 0;
    };

    // --- day set-up, pause and screens ---
    void init();
    // Nothing before the first battle was set up.
    void onPause();
    // Nothing unless the "Fight" window is showing.
    void onResume();
    // Shows `to` (with its data when given), hides `from`; leaving "Fight"
    // also ends the battle scene.
    void switchUI(const std::string& from, const std::string& to, const ScreenData& data = {});
    void showDialog(const std::string& name, const ScreenData& data = {});
    void hideDialog(const std::string& name, const ScreenData& arg = {});
    void exit_scene();

    // --- guns ---
    // Built on the first call, reset on every later one.
    std::shared_ptr<MachineGun> createMachineGun();
    std::shared_ptr<RocketGun> createRocketGun();
    std::shared_ptr<Connon> createConnon();
    // Built on the first call; every call places it. Nothing ticks it.
    std::shared_ptr<Turret> createTurret(float x, float y, float angle);
    // Nothing before the machine gun exists.
    void machine_gun_fire(float x, float y);
    void machine_gun_stop();
    TurretParam getTurretParam() const { return {}; }

    // --- zombies ---
    // A new zombie filed in `zombies` under its entity id; null once the day's
    // quota is spawned (or the zombie class cannot be made).
    std::shared_ptr<StupidZombie> createMonster(std::map<int, std::shared_ptr<StupidZombie>>& zombies);
    // Takes the zombie out of the battle screen's table.
    void removeMonster(int id);
    // The zombie kind of a draw r from 1 to 100: (r mod 3) + 1, 4 from 90 up.
    static int monsterKindOfDraw(int r);
    // The 8 end points of the zombies' paths on a line (1 front line, 2 wall).
    static const std::vector<eng::Vec2>& defencePoints(int typeID);
    // The weather index of a day: 1 clear, 2 overlay, 3 rain.
    static int weatherIndexOfDay(int day);

    // --- damage, kills and outcome ---
    void blowZombie(StupidZombie& z, double damage, Weapon w = Weapon::none);
    void blowWall(double damage);
    void mission_compete();
    void mission_failed();
    // Splash damage to every visible zombie whose position lies in the
    // rectangle with lower-left corner (x, y), edges included.
    void check_bomm_range(float x, float y, float w, float h, Weapon weapon);
    // The same splash with the damage given: blowZombie without a weapon for
    // every visible zombie of the battle screen in the rectangle.
    void blowRange(float x, float y, float w, float h, double damage);
    void showBommEff(float x, float y, Weapon weapon, float scale = 1);
    // Nothing while 20 pools are alive.
    void createBloodEff(float x, float y);
    // Screen shake of the game root: 0.32 s, ending where it started.
    void BoomEff();
    void showHeroEff(float x, float y);
    // A missile trail, always "Particles/tw_1.plist" whatever path says.
    eng::ParticleSystemPtr createParticle(const std::string& path);

    // Whether the battle has been decided since the last init.
    bool isBattleOver() const { return battle_over; }

    // Back to the state before the first battle (tests).
    void resetForTest();

    // --- fields read by the battle screen, the guns and the lobby ---
    // The line of the last battle set up; 0 until the first set-up, so that
    // nothing before it passes for a front-line battle.
    int typeID = 0;
    int days = 1;
    int tid = 1;
    eng::ParticleSystemPtr weather;
    eng::SpritePtr tree;
    eng::SpritePtr zeizao;
    DlgFight* fight_ui = nullptr;
    std::shared_ptr<MachineGun> machine_gun;
    std::shared_ptr<RocketGun> rocket_gun;
    std::shared_ptr<Connon> connon;
    std::shared_ptr<Turret> turret;
    double curHP = 0;
    double maxHP = 0;
    int rewordTimes = 1;
    int zombie_max_count = 0;
    int zombie_cur_count = 0;
    int zombie_cur_show_count = 0;
    int zombie_cur_kill_count = 0;
    double zombie_speed_times = 1;
    double game_time = 0;
    int gold = 0;
    std::vector<eng::ParticleSystemPtr> particles;
    std::vector<eng::SpritePtr> craters;
    std::vector<std::shared_ptr<Effect>> boomeff;
    std::vector<eng::ArmaturePtr> heroeff;
    std::map<int, std::shared_ptr<Effect>> blood_eff;
    int blood_eff_id = 0;
    int blood_eff_count = 0;

private:
    GameSceneManager() = default;

    bool battle_over = false;
    // Decided by the line's fall: a revive (hit points back when the battle
    // resumes) reopens it.
    bool over_by_failure = false;
};
