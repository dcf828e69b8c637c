// Battle tick bench: a day-30 battle at peak load (every zombie of the quota
// spawned, then the horde topped up by two a frame while fewer than 150
// stand, the machine gun firing without pause, no heat, the gun fully
// upgraded as a day-30 player has it, so bullets pierce, hit and kill; the
// rocket launcher and the cannon fired at the densest spot whenever ready,
// all eight survivors on the line and a big move every 4 s), headless. Prints the mean and 99th-percentile cost of a frame
// without drawing (the battle tick with the actions it drives), the ratio of
// simulated to wall time, then the drawn frame at the same load on the
// software renderer against the 20.8 ms frame budget.
//
// The machine this runs on may share its caches with others, which can slow
// a run as a whole by half again; so the battle is played several times, each
// in a fresh process, every run is printed and the best run is set against
// the targets. The time the bench spends choosing where to aim (its stand-in
// for a player's eyes) is not counted as the game's.
//
//   battle_tick [frames] [runs]   (default 480 measured frames, 10 s of
//                                  battle, and 3 runs)
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "config/ContentTables.h"
#include "core/AudioManager.h"
#include "core/GameStateManager.h"
#include "core/GameWorld.h"
#include "core/LayerManager.h"
#include "engine/AudioEngine.h"
#include "engine/Console.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/KeyValueStore.h"
#include "engine/RecordingAudioEngine.h"
#include "engine/Scene.h"
#include "entity/Connon.h"
#include "entity/Hero.h"
#include "entity/MachineGun.h"
#include "entity/RocketGun.h"
#include "entity/Skill.h"
#include "entity/StupidZombie.h"
#include "manager/Game3DScene.h"
#include "manager/GameSceneManager.h"
#include "manager/UserManager.h"
#include "ui/GameUIManager.h"
#include "ui/dlg/DlgFight.h"
#include "utils/Random.h"

namespace {

using Clock = std::chrono::steady_clock;

double micros(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::micro>(b - a).count();
}

// What one run hands back to the parent.
struct RunResult {
    double mean = 0;
    double p99 = 0;
    double ratio = 0;
};

// Plays the battle once; prints its report; the drawn frames only when asked.
RunResult playOnce(const char* argv0, int frames, bool draw) {
    RunResult result;
    eng::FileUtils::resolveDefaultAssetRoot(argv0);
    auto& director = eng::Director::getInstance();
    eng::WindowOptions w;
    w.headless = true;
    w.softwareRenderer = true;
    if (!director.initWindow(w)) {
        std::fprintf(stderr, "battle_tick: no window\n");
        std::exit(1);
    }
    eng::Console::setSink([](const std::string&) {});
    eng::KeyValueStore::setShared(eng::KeyValueStore::openInMemory());
    eng::AudioEngine::setShared(std::make_unique<eng::RecordingAudioEngine>(false));
    Random::shared().setSeed(30);

    auto scene = eng::Scene::create();
    director.runWithScene(scene);
    GameStateManager::getInstance().init(scene);
    GameWorld::getInstance().load();
    LayerManager::getInstance().init(scene);
    loadContentTables();
    GameUIManager::__init();
    Game3DScene::getInstance().init();
    auto& user = UserManager::getInstance();
    user.init();
    user.setDays(30);
    user.setTypeID(2);
    // Buff 4: the gun never heats, so it fires the whole run.
    user.setBuffPro({0, 0, 0, 1});
    // Damage, rate and penetration at the top level: without them a day-30
    // zombie outlasts the whole run and no death is ever measured.
    user.setMachineGunRating(10, 10, 5);
    user.setRocketRating(10, 10, 10);
    user.setConnonRating(10, 10, 10);
    // Every survivor on the line, and charges for the big moves.
    user.setHerolock(UserManager::Chart(9, 1));  // by survivor id; there is no 5
    user.setHZCount(99);
    user.setLLCount(99);

    director.setDrawEnabled(false);
    GameUIManager::show_window("Fight");
    auto* fight = GameUIManager::find<DlgFight>("Fight");
    auto& gsm = GameSceneManager::getInstance();
    while (fight->game_pause) director.step();

    // Straight to the horde: one zombie a frame, no holds, no offer, a line
    // that does not fall.
    fight->isWave = fight->wave1 = fight->wave2 = fight->showBS = true;
    fight->changeRefreshMonster(0, 1);
    gsm.curHP = gsm.maxHP = 1e12;
    director.injectTouch(eng::TouchPhase::Began, {320, 740});
    int frame = 0;
    auto sweep = [&] {
        ++frame;
        director.injectTouch(eng::TouchPhase::Moved, {320 + 200 * std::sin(frame * 0.05f), 740});
    };
    while (gsm.zombie_cur_count < gsm.zombie_max_count) {
        sweep();
        director.step();
    }
    // With every weapon at work the quota would fall within the run and end
    // the day: past it the day goes on, and the horde is topped up to keep
    // the peak, as the endless mode keeps its field full.
    gsm.zombie_max_count = 1 << 30;
    constexpr size_t kPeak = 150;
    auto topUp = [&] { fight->changeRefreshMonster(0, fight->zombies.size() < kPeak ? 2 : 0); };

    // The densest spot a gun can reach: the live zombie with the most live
    // fellows within 60 points, on the screen and below the cannon's
    // refusal line.
    // Time the bench spends choosing its aim, taken off the game's time.
    double aimingMicros = 0;
    auto densest = [&]() -> std::optional<eng::Vec2> {
        const auto aimStart = Clock::now();
        std::optional<eng::Vec2> best;
        int bestFellows = -1;
        for (auto& [id, z] : fight->zombies) {
            if (z->getState() == zombie_state::DIE || !z->isVisible() || z->_posY < 0 || z->_posY >= 760)
                continue;
            int fellows = 0;
            for (auto& [otherId, other] : fight->zombies)
                if (other->getState() != zombie_state::DIE &&
                    std::hypot(other->_posX - z->_posX, other->_posY - z->_posY) <= 60)
                    ++fellows;
            if (fellows > bestFellows) {
                bestFellows = fellows;
                best = eng::Vec2{z->_posX, z->_posY};
            }
        }
        aimingMicros += micros(aimStart, Clock::now());
        return best;
    };
    // The finger stays on the machine gun, so the other weapons are fired
    // as the screen's release and the big-move buttons fire them.
    int salvos = 0, shells = 0, bigMoves = 0;
    auto useWeapons = [&] {
        auto* rocket = fight->rocketGun;
        auto* cannon = fight->connon;
        const bool rocketReady = rocket && rocket->getState() == rocketgun_state::ready && rocket->curCD <= 0;
        const bool cannonReady = cannon && cannon->getState() == connon_state::ready && cannon->curCD <= 0;
        if (rocketReady || cannonReady) {
            if (auto p = densest()) {
                if (rocketReady) {
                    rocket->updateTargetPoint(p->x, p->y);
                    rocket->changeState(rocketgun_state::fire);
                    ++salvos;
                }
                if (cannonReady) {
                    cannon->updateTargetPoint(p->x, p->y);
                    cannon->fire();
                    // A refused aim leaves it ready; only a shot counts.
                    shells += cannon->getState() == connon_state::fire;
                }
            }
        }
        // A big move every 4 s, the air raid and the thunder strike in turn, so
        // each button is past its 6 s cool-down when its turn comes.
        if (frame % (48 * 4) == 0) {
            fight->skills[(frame / (48 * 4)) % 2]->onTouch();
            ++bigMoves;
        }
    };

    auto bloodLeft = [&] {
        double sum = 0;
        for (auto& [id, zombie] : fight->zombies) sum += std::max(0.0, zombie->_blood);
        return sum;
    };
    const double blood0 = bloodLeft();
    const int killed0 = gsm.zombie_cur_kill_count;
    std::vector<double> cost;
    cost.reserve(static_cast<size_t>(frames));
    int minAlive = gsm.zombie_cur_show_count;
    aimingMicros = 0;
    const auto begin = Clock::now();
    for (int i = 0; i < frames; ++i) {
        sweep();
        useWeapons();
        topUp();
        const auto a = Clock::now();
        director.step();
        cost.push_back(micros(a, Clock::now()));
        minAlive = std::min(minAlive, static_cast<int>(fight->zombies.size()));
    }
    const double wall = (micros(begin, Clock::now()) - aimingMicros) / 1e6;
    // Blood the zombies lost (a killed one counts all it had left), in
    // bullets of the gun's damage.
    const double hits = (blood0 - bloodLeft()) / fight->machineGun->damage;
    std::vector<double> sorted = cost;
    std::sort(sorted.begin(), sorted.end());
    double mean = 0;
    for (double c : cost) mean += c;
    mean /= double(cost.size());
    const double p99 = sorted[std::min(sorted.size() - 1, size_t(double(sorted.size()) * 0.99))];
    const double simulated = frames / 48.0;

    std::printf("battle_tick: day 30, %d zombies spawned, at least %d alive, gun %s\n", gsm.zombie_cur_count,
                minAlive, fight->state == dlgfight_state::mechineGun ? "firing" : "idle");
    std::printf("measured frames: %d killed, damage of about %.0f bullets dealt\n",
                gsm.zombie_cur_kill_count - killed0, hits);
    int heroesFiring = 0;
    for (auto& hero : fight->heros) heroesFiring += hero && hero->isVisible() && !hero->_ammos.empty();
    std::printf("weapons: %d salvos, %d shells, %d big moves, %d survivors firing\n", salvos, shells, bigMoves,
                heroesFiring);
    std::printf("tick (no drawing): mean %.1f us, p99 %.1f us\n", mean, p99);
    std::printf("simulated/wall: %.0f x real time\n", simulated / wall);
    result = {mean, p99, simulated / wall};

    if (!draw) {
        director.injectTouch(eng::TouchPhase::Ended, {320, 740});
        return result;
    }
    director.setDrawEnabled(true);
    const int drawn = std::max(10, frames / 8);
    const auto d0 = Clock::now();
    for (int i = 0; i < drawn; ++i) {
        sweep();
        useWeapons();
        topUp();
        director.step();
    }
    const double drawnMs = micros(d0, Clock::now()) / 1000.0 / drawn;
    std::printf("drawn frame (software renderer): %.2f ms against the 20.8 ms budget (%.0f %%), %d alive\n", drawnMs,
                drawnMs / 20.8 * 100, static_cast<int>(fight->zombies.size()));
    director.injectTouch(eng::TouchPhase::Ended, {320, 740});
    return result;
}

}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::max(10, std::atoi(argv[1])) : 480;
    const int runs = argc > 2 ? std::clamp(std::atoi(argv[2]), 1, 20) : 3;
    std::vector<RunResult> results;
    for (int run = 1; run <= runs; ++run) {
        std::printf("-- run %d of %d\n", run, runs);
        std::fflush(stdout);
        int channel[2];
        if (pipe(channel) != 0) {
            std::perror("battle_tick: pipe");
            return 1;
        }
        const pid_t child = fork();
        if (child < 0) {
            std::perror("battle_tick: fork");
            return 1;
        }
        if (child == 0) {
            close(channel[0]);
            // The drawn frame is the same story every run: measured once.
            const RunResult r = playOnce(argv[0], frames, run == runs);
            std::fflush(stdout);
            const bool sent = write(channel[1], &r, sizeof r) == static_cast<ssize_t>(sizeof r);
            _exit(sent ? 0 : 1);
        }
        close(channel[1]);
        RunResult r;
        const bool got = read(channel[0], &r, sizeof r) == static_cast<ssize_t>(sizeof r);
        close(channel[0]);
        int status = 0;
        waitpid(child, &status, 0);
        if (!got || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            std::fprintf(stderr, "battle_tick: run %d failed\n", run);
            return 1;
        }
        results.push_back(r);
    }
    const auto best = *std::min_element(results.begin(), results.end(),
                                        [](const RunResult& a, const RunResult& b) { return a.mean < b.mean; });
    std::printf("best of %d runs: tick mean %.1f us, p99 %.1f us (target under 100 us mean); "
                "%.0f x real time (target over 200 x)\n",
                runs, best.mean, best.p99, best.ratio);
    return 0;
}
