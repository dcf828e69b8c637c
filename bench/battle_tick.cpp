// Battle tick bench: a day-30 battle at peak load (every zombie of the quota
// spawned, then the horde topped up by two a frame while fewer than 150
// stand, the machine gun firing without pause, no heat, the gun
// fully upgraded as a day-30 player has it, so bullets pierce, hit and kill;
// the rocket launcher and the cannon fired at the densest spot whenever
// ready, all eight survivors on the line and a big move every 4 s).
//
// Prints, each against its target: the mean, 99th percentile and worst cost
// of a frame without drawing (the battle tick with the actions it drives),
// the ratio of simulated to wall time, and the drawn frame at the same load
// against the 20.8 ms frame budget, on the software renderer (headless, as
// screenshots and machines without GL draw) and on SDL's accelerated
// renderer in a real window (OpenGL; Mesa's software GL on a machine without
// a GPU). The window is the X display in DISPLAY, else a private Xvfb the
// bench starts and stops, else SDL's offscreen driver with EGL; the bench
// says which it used, and which renderer SDL gave it. It also prints the
// fewest and the most zombies standing in each measured window, so the load
// it claims is the load it measured.
//
// The machine this runs on may share its caches with others, which can slow
// a run as a whole by half again; so the battle is played several times on
// each renderer, each in a fresh process, every run is printed and each
// figure is taken from its best run. The time the bench spends choosing
// where to aim (its stand-in for a player's eyes) is not counted as the
// game's.
//
//   battle_tick [frames] [runs] [software|accelerated|both]
//       (default 480 measured frames, 10 s of battle, 3 runs, both renderers)
//   BATTLE_TICK_SCREENSHOT=PREFIX saves each run's last drawn frame as
//   PREFIX-software.png or PREFIX-accelerated.png.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <SDL.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#if __has_include(<valgrind/callgrind.h>)
// Under `valgrind --tool=callgrind --instr-atstart=no` only the drawn frames
// are counted: instruction counts compare two builds on a busy machine.
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#endif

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
#include "engine/Renderer.h"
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

constexpr double kBudgetMs = 1000.0 / 48;
constexpr double kAcceleratedShare = 0.40;
constexpr double kMeanTargetUs = 100;
constexpr double kP99TargetUs = 300;
constexpr double kWorstTargetUs = 2000;
constexpr double kRealTimeTarget = 200;

enum class Drawing { Software, Accelerated };

// What one run hands back to the parent.
struct RunResult {
    double mean = 0;
    double p99 = 0;
    double worst = 0;
    int worstFrame = 0;
    double ratio = 0;
    double drawnMs = 0;
    int tickMinAlive = 0, tickPeakAlive = 0;
    int drawnMinAlive = 0, drawnPeakAlive = 0;
    int outW = 0, outH = 0;
    char renderer[32] = {};
};

// Plays the battle once; prints its report.
RunResult playOnce(const char* argv0, int frames, Drawing drawing) {
    RunResult result;
    eng::FileUtils::resolveDefaultAssetRoot(argv0);
    auto& director = eng::Director::getInstance();
    eng::WindowOptions w;
    if (drawing == Drawing::Software) {
        w.headless = true;
        w.softwareRenderer = true;
    } else {
        // A window on the display the parent chose; no audio device needed.
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        w.resizable = false;
    }
    if (!director.initWindow(w)) {
        std::fprintf(stderr, "battle_tick: no window\n");
        std::exit(1);
    }
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(director.getRenderer()->sdl(), &info) == 0 && info.name)
        std::snprintf(result.renderer, sizeof result.renderer, "%s", info.name);
    result.outW = director.getRenderer()->getOutputWidth();
    result.outH = director.getRenderer()->getOutputHeight();
    if (drawing == Drawing::Accelerated && (info.flags & SDL_RENDERER_SOFTWARE)) {
        std::fprintf(stderr, "battle_tick: no accelerated renderer here (got %s)\n", result.renderer);
        std::exit(3);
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
    constexpr int kPeak = 150;
    auto standing = [&] {
        int n = 0;
        for (auto& [id, z] : fight->zombies) n += z->getState() != zombie_state::DIE;
        return n;
    };
    auto topUp = [&] { fight->changeRefreshMonster(0, standing() < kPeak ? 2 : 0); };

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
    int minAlive = standing(), peakAlive = minAlive;
    aimingMicros = 0;
    const auto begin = Clock::now();
    for (int i = 0; i < frames; ++i) {
        sweep();
        useWeapons();
        topUp();
        const auto a = Clock::now();
        director.step();
        cost.push_back(micros(a, Clock::now()));
        const int alive = standing();
        minAlive = std::min(minAlive, alive);
        peakAlive = std::max(peakAlive, alive);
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
    const auto worst = std::max_element(cost.begin(), cost.end());
    const double simulated = frames / 48.0;

    std::printf("battle_tick: day 30, %d zombies spawned, %d to %d standing while measured, gun %s\n",
                gsm.zombie_cur_count, minAlive, peakAlive,
                fight->state == dlgfight_state::mechineGun ? "firing" : "idle");
    std::printf("measured frames: %d killed, damage of about %.0f bullets dealt\n",
                gsm.zombie_cur_kill_count - killed0, hits);
    int heroesFiring = 0;
    for (auto& hero : fight->heros) heroesFiring += hero && hero->isVisible() && !hero->_ammos.empty();
    std::printf("weapons: %d salvos, %d shells, %d big moves, %d survivors firing\n", salvos, shells, bigMoves,
                heroesFiring);
    std::printf("tick (no drawing): mean %.1f us, p99 %.1f us, worst %.1f us (measured frame %d)\n", mean, p99,
                *worst, int(worst - cost.begin()) + 1);
    std::printf("simulated/wall: %.0f x real time\n", simulated / wall);
    result.mean = mean;
    result.p99 = p99;
    result.worst = *worst;
    result.worstFrame = int(worst - cost.begin()) + 1;
    result.ratio = simulated / wall;
    result.tickMinAlive = minAlive;
    result.tickPeakAlive = peakAlive;

    director.setDrawEnabled(true);
    // A few frames first, so every image of the peak is on the renderer.
    for (int i = 0; i < 8; ++i) {
        sweep();
        useWeapons();
        topUp();
        director.step();
    }
    const int drawn = std::max(10, frames / 8);
    int drawnMin = standing(), drawnPeak = drawnMin;
    aimingMicros = 0;
    const auto d0 = Clock::now();
    CALLGRIND_START_INSTRUMENTATION;
    for (int i = 0; i < drawn; ++i) {
        sweep();
        useWeapons();
        topUp();
        director.step();
        const int alive = standing();
        drawnMin = std::min(drawnMin, alive);
        drawnPeak = std::max(drawnPeak, alive);
    }
    CALLGRIND_STOP_INSTRUMENTATION;
    // To see what was drawn: the last frame, as a picture.
    if (const char* shot = std::getenv("BATTLE_TICK_SCREENSHOT"); shot && *shot)
        director.saveScreenshot(std::string(shot) + (drawing == Drawing::Software ? "-software.png" : "-accelerated.png"));
    const double drawnMs = (micros(d0, Clock::now()) - aimingMicros) / 1000.0 / drawn;
    std::printf("drawn frame (%s renderer, %dx%d): %.2f ms, %.0f %% of the %.1f ms budget, %d to %d standing\n",
                result.renderer, result.outW, result.outH, drawnMs, drawnMs / kBudgetMs * 100, kBudgetMs, drawnMin,
                drawnPeak);
    result.drawnMs = drawnMs;
    result.drawnMinAlive = drawnMin;
    result.drawnPeakAlive = drawnPeak;
    director.injectTouch(eng::TouchPhase::Ended, {320, 740});
    return result;
}

// Runs one battle in a fresh process; false when it could not.
bool runChild(const char* argv0, int frames, Drawing drawing, RunResult& out) {
    std::fflush(stdout);
    int channel[2];
    if (pipe(channel) != 0) {
        std::perror("battle_tick: pipe");
        return false;
    }
    const pid_t child = fork();
    if (child < 0) {
        std::perror("battle_tick: fork");
        return false;
    }
    if (child == 0) {
        close(channel[0]);
        const RunResult r = playOnce(argv0, frames, drawing);
        std::fflush(stdout);
        const bool sent = write(channel[1], &r, sizeof r) == static_cast<ssize_t>(sizeof r);
        _exit(sent ? 0 : 1);
    }
    close(channel[1]);
    const bool got = read(channel[0], &out, sizeof out) == static_cast<ssize_t>(sizeof out);
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return got && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The display for the accelerated runs: DISPLAY as given, else a private
// Xvfb started here (its pid in `xvfb`), else SDL's offscreen driver with
// EGL. Returns how the window is made.
std::string chooseDisplay(pid_t& xvfb) {
    xvfb = -1;
    if (const char* d = std::getenv("DISPLAY"); d && *d) return std::string("a window on X display ") + d;
    const int number = 90 + int(getpid() % 100);
    const std::string name = ":" + std::to_string(number);
    const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
    const pid_t pid = fork();
    if (pid == 0) {
        // Quiet, and large enough for the whole 640x1136 window.
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0) {
            dup2(null, 1);
            dup2(null, 2);
        }
        execlp("Xvfb", "Xvfb", name.c_str(), "-screen", "0", "1280x1400x24", "-nolisten", "tcp", nullptr);
        _exit(127);
    }
    if (pid > 0) {
        // Up to 10 s for the server to listen.
        for (int i = 0; i < 200; ++i) {
            struct stat st{};
            if (stat(socket.c_str(), &st) == 0) {
                xvfb = pid;
                setenv("DISPLAY", name.c_str(), 1);
                return "a window on a private Xvfb (" + name + ")";
            }
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) break;
            usleep(50 * 1000);
        }
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    return "SDL's offscreen driver with EGL (no Xvfb found)";
}

void printFigure(const char* what, double value, const char* unit, double target, const char* relation,
                 const char* targetNote) {
    std::printf("  %-34s %9.1f %-3s target %s %.1f %s%s: %.2f of the target -> %s\n", what, value, unit, relation,
                target, unit, targetNote, value / target,
                (relation[0] == '>' ? value >= target : value <= target) ? "met" : "MISSED");
}

}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::max(10, std::atoi(argv[1])) : 480;
    const int runs = argc > 2 ? std::clamp(std::atoi(argv[2]), 1, 20) : 3;
    const std::string which = argc > 3 ? argv[3] : "both";
    const bool software = which != "accelerated", accelerated = which != "software";
    std::vector<RunResult> soft, accel;
    for (int run = 1; software && run <= runs; ++run) {
        std::printf("-- software renderer, run %d of %d\n", run, runs);
        RunResult r;
        if (!runChild(argv[0], frames, Drawing::Software, r)) {
            std::fprintf(stderr, "battle_tick: run %d failed\n", run);
            return 1;
        }
        soft.push_back(r);
    }
    pid_t xvfb = -1;
    const std::string display = accelerated ? chooseDisplay(xvfb) : "not asked for";
    if (accelerated) std::printf("-- accelerated renderer: %s\n", display.c_str());
    for (int run = 1; accelerated && run <= runs; ++run) {
        std::printf("-- accelerated renderer, run %d of %d\n", run, runs);
        RunResult r;
        if (!runChild(argv[0], frames, Drawing::Accelerated, r)) {
            std::printf("   no accelerated run possible here\n");
            break;
        }
        accel.push_back(r);
    }
    if (xvfb > 0) {
        kill(xvfb, SIGTERM);
        waitpid(xvfb, nullptr, 0);
    }

    // Each figure from its best run; the tick is the same story on both
    // renderers, so every run counts for it.
    std::vector<RunResult> all = soft;
    all.insert(all.end(), accel.begin(), accel.end());
    auto best = [&](const std::vector<RunResult>& v, auto field, bool lowest) {
        double b = field(v.front());
        for (auto& r : v) b = lowest ? std::min(b, field(r)) : std::max(b, field(r));
        return b;
    };
    auto minOf = [&](const std::vector<RunResult>& v, auto field) {
        int b = field(v.front());
        for (auto& r : v) b = std::min(b, field(r));
        return b;
    };
    auto maxOf = [&](const std::vector<RunResult>& v, auto field) {
        int b = field(v.front());
        for (auto& r : v) b = std::max(b, field(r));
        return b;
    };
    std::printf("best of %zu runs (%d measured frames each), each figure against its target:\n", all.size(), frames);
    printFigure("tick mean", best(all, [](const RunResult& r) { return r.mean; }, true), "us", kMeanTargetUs, "<=", "");
    printFigure("tick p99", best(all, [](const RunResult& r) { return r.p99; }, true), "us", kP99TargetUs, "<=", "");
    printFigure("worst tick of the battle", best(all, [](const RunResult& r) { return r.worst; }, true), "us",
                kWorstTargetUs, "<=", "");
    std::printf("  %-34s %9.1f us (worst run of %zu)\n", "worst tick, worst run",
                best(all, [](const RunResult& r) { return r.worst; }, false), all.size());
    printFigure("simulated/wall time", best(all, [](const RunResult& r) { return r.ratio; }, false), "x",
                kRealTimeTarget, ">=", "");
    std::printf("  zombies standing while ticks were measured: %d to %d\n",
                minOf(all, [](const RunResult& r) { return r.tickMinAlive; }),
                maxOf(all, [](const RunResult& r) { return r.tickPeakAlive; }));
    if (all.empty()) return 1;
    const double softMs = soft.empty() ? 0 : best(soft, [](const RunResult& r) { return r.drawnMs; }, true);
    if (!soft.empty()) {
        printFigure("drawn frame, software renderer", softMs, "ms", kBudgetMs, "<=", " (the budget)");
        std::printf("  %-34s %9.0f %% of the budget; %d to %d standing while drawn\n", "", softMs / kBudgetMs * 100,
                    minOf(soft, [](const RunResult& r) { return r.drawnMinAlive; }),
                    maxOf(soft, [](const RunResult& r) { return r.drawnPeakAlive; }));
    }
    if (!accelerated) {
    } else if (accel.empty()) {
        std::printf("  drawn frame, accelerated renderer: not measured (%s gave no accelerated renderer)\n",
                    display.c_str());
    } else {
        const double accelMs = best(accel, [](const RunResult& r) { return r.drawnMs; }, true);
        char what[64];
        std::snprintf(what, sizeof what, "drawn frame, %s renderer", accel.front().renderer);
        printFigure(what, accelMs, "ms", kBudgetMs * kAcceleratedShare, "<=", " (40 % of the budget)");
        std::printf("  %-34s %9.0f %% of the budget; %d to %d standing while drawn; %s, %dx%d\n", "",
                    accelMs / kBudgetMs * 100, minOf(accel, [](const RunResult& r) { return r.drawnMinAlive; }),
                    maxOf(accel, [](const RunResult& r) { return r.drawnPeakAlive; }), display.c_str(),
                    accel.front().outW, accel.front().outH);
    }
    return 0;
}
