/*
 * Counts time in two stages: a pause between series, then a gap before each shot of a series. When
 * a shot is due, tick looks for a target in the battle screen's table, and only a found target
 * brings flash, sound and damage.
 */
#include "entity/Turret.h"

#include "core/AudioManager.h"
#include "core/Effect.h"
#include "core/GameWorld.h"
#include "core/LayerManager.h"
#include "engine/Console.h"
#include "entity/StupidZombie.h"
#include "manager/GameSceneManager.h"
#include "ui/dlg/DlgFight.h"

namespace {
constexpr double kShotGap = 0.3;
constexpr int kShotsPerSeries = 3;
} // namespace

std::shared_ptr<Turret> Turret::create() {
    // Plain new, because make_shared cannot reach the private constructor.
    std::shared_ptr<Turret> t(new Turret());
    AudioManager::getInstance().preloadEffect(t->sound_fire);
    return t;
}

void Turret::set_pos_and_angel(float px, float py, float angle) {
    x = px;
    y = py;
    angel = angle;
}

void Turret::tick(float dt) {
    // Zero harm switches the gun off and freezes its clocks.
    if (harm == 0) return;
    time += dt;
    if (time < interval) return;
    // Starts counting once the interval is over, so with short ticks the shots fall near 4.3, 4.6
    // and 4.9 s.
    delayTime -= dt;
    if (delayTime > 0) return;
    delayTime = kShotGap;
    checkTurretDamage();
    // A shot is used up even when no zombie was in range.
    count -= 1;
    if (count <= 0) {
        time = 0;
        count = kShotsPerSeries;
        delayTime = kShotGap;
    }
}

void Turret::fire() {
    const auto& layer = LayerManager::getInstance().get_layer_model();
    // A failed flash costs only the picture; the sound still plays.
    try {
        auto flash = GameWorld::getInstance().effect("eff_fire");
        if (layer) flash->set_parent(layer, 880);
        flash->set_scale(0.2f);
        flash->set_position(x, y);
        flash->play("playeffect", true, angel);
    } catch (const std::exception& e) {
        eng::Console::print(std::string("Turret: no muzzle flash: ") + e.what());
    }
    AudioManager::getInstance().playEffect(sound_fire);
}

// Harm is per shot, so call this with a full series: 60 over 3 shots gives 20.
void Turret::setHarm(double total) { harm = total / count; }

void Turret::checkTurretDamage() {
    auto& driver = GameSceneManager::getInstance();
    if (!driver.fight_ui) return;
    // A copy: the hit may take the zombie out of the table.
    const auto zombies = driver.fight_ui->zombies;
    for (const auto& [id, zombie] : zombies) {
        if (!zombie) continue;
        const auto& p = zombie->get_position();
        if (p.y >= 300 && p.x > 0) {
            fire();
            driver.blowZombie(*zombie, harm, Weapon::turret);
            // One target per shot, the first in table order and not the nearest.
            return;
        }
    }
}
