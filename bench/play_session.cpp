// Play session bench: the real start-up, then day after day from the lobby
// (menu, preparation, battle, settlement, exploration and back) played by a
// scripted player, for 30 minutes of game time stepped at 1/48 s and at
// least ten battles, with the real audio engine on SDL's dummy device and
// the software renderer drawing (one frame in four by default, so that
// every image a screen shows reaches the renderer while the run stays
// short). Prints the resident memory after each battle, back in the lobby,
// the peak over the whole session, and the growth from battle 2 to battle
// 10, against the targets: a peak of at most 150 MB, and within 5 % from
// battle 2 to battle 10.
//
// The player: every survivor on the line, the guns at their top ratings and
// the no-heat buff each day, the machine gun swept over the field without
// pause and a big move every 6 s. An offer or a tip that pauses a battle is
// closed as a player closes it; a day still going after 3 minutes has its
// zombies blown up, so the session never hangs on one (the count is printed).
//
//   play_session [minutes] [draw every n-th frame]   (defaults 30 and 4)
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/GameStartup.h"
#include "engine/Console.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/KeyValueStore.h"
#include "entity/Skill.h"
#include "entity/StupidZombie.h"
#include "manager/GameSceneManager.h"
#include "manager/UserManager.h"
#include "ui/GameUIManager.h"
#include "ui/dlg/DlgFight.h"
#include "ui/dlg/DlgGift.h"
#include "ui/dlg/DlgMenu.h"
#include "ui/dlg/DlgReadyFight.h"
#include "ui/dlg/DlgSearchBack.h"
#include "ui/dlg/DlgSetters.h"

namespace {

constexpr double kPeakTargetMB = 150;
constexpr double kGrowthTarget = 0.05;

// A field of /proc/self/status in MB (VmRSS now, VmHWM the peak).
double statusMB(const char* field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    const std::string key = std::string(field) + ":";
    while (std::getline(in, line))
        if (line.rfind(key, 0) == 0) return std::atof(line.c_str() + key.size()) / 1024.0;
    return 0;
}

bool shows(const std::string& name) { return GameUIManager::get_win_status(name); }

struct Session {
    eng::Director& director = eng::Director::getInstance();
    long frames = 0;
    int drawEvery = 4;
    int finishedOff = 0;

    void step() {
        director.setDrawEnabled(frames % drawEvery == 0);
        director.step();
        ++frames;
    }

    template <class F>
    bool stepUntil(F done, int limit) {
        for (int i = 0; i < limit && !done(); ++i) step();
        return done();
    }

    void tap(eng::Node* n) {
        if (!n) return;
        const auto p = n->convertToWorldSpaceAR({0, 0});
        director.injectTouch(eng::TouchPhase::Began, p);
        director.injectTouch(eng::TouchPhase::Ended, p);
    }

    // Closes what a battle may put over itself and goes back to it.
    void closeOverlays() {
        if (shows("gift"))
            if (auto* gift = GameUIManager::find<DlgGift>("gift")) gift->onClose();
        if (shows("tip")) GameUIManager::hide_window("tip");
        if (shows("evenry")) GameUIManager::hide_window("evenry");
    }

    // Says where a day got stuck, and what was showing.
    bool stuck(const char* where) {
        std::string showing;
        for (auto& name : GameUIManager::get_all_inshow()) showing += " " + name;
        std::fprintf(stderr, "play_session: stuck %s (showing:%s)\n", where, showing.c_str());
        return false;
    }

    // One day from the lobby and back; false when the game got stuck.
    bool playDay() {
        auto& user = UserManager::getInstance();
        user.setHerolock(UserManager::Chart(9, 1));
        user.setBuffPro({0, 0, 0, 1});
        user.setMachineGunRating(10, 10, 5);
        user.setRocketRating(10, 10, 10);
        user.setConnonRating(10, 10, 10);
        user.setHZCount(99);
        user.setLLCount(99);
        // A few seconds in the lobby first.
        for (int i = 0; i < 48 * 4; ++i) step();
        GameUIManager::find<DlgMenu>("Menu")->btnListener("btn_begin");
        if (!stepUntil([] { return shows("readyfight"); }, 48 * 5)) return stuck("before the preparation");
        for (int i = 0; i < 48 * 2; ++i) step();
        GameUIManager::find<DlgReadyFight>("readyfight")->GoFight();
        if (!shows("Fight")) return stuck("before the battle");
        auto* fight = GameUIManager::find<DlgFight>("Fight");
        bool firing = false;
        int frame = 0;
        for (; frame < 48 * 60 * 10 && !shows("settle"); ++frame) {
            closeOverlays();
            // A day that drags on past 3 minutes is finished off, as the
            // screen's own blow does it, and counted.
            if (frame == 48 * 60 * 3) ++finishedOff;
            if (frame >= 48 * 60 * 3 && !fight->game_pause) {
                for (auto& [id, z] : std::map<int, std::shared_ptr<StupidZombie>>(fight->zombies))
                    if (z->getState() != zombie_state::DIE) GameSceneManager::getInstance().blowZombie(*z, 1e9);
                if (frame % (48 * 10) == 0) GameSceneManager::getInstance().onResume();
            }
            if (fight->game_pause) {
                if (shows("gift") || shows("tip")) GameSceneManager::getInstance().onResume();
                step();
                continue;
            }
            if (!firing) {
                director.injectTouch(eng::TouchPhase::Began, {320, 740});
                firing = true;
            }
            director.injectTouch(eng::TouchPhase::Moved, {320 + 200 * std::sin(frame * 0.05f), 740});
            if (frame % (48 * 6) == 0) fight->skills[(frame / (48 * 6)) % 2]->onTouch();
            step();
        }
        if (firing) director.injectTouch(eng::TouchPhase::Ended, {320, 740});
        if (!shows("settle")) return stuck("in the battle");
        for (int i = 0; i < 48 * 2; ++i) step();
        GameUIManager::find<DlgSetters>("settle")->onhides();
        // Exploration (after a win) or the story screen (after a loss), then home.
        for (int i = 0; i < 48 * 20 && !shows("Menu"); ++i) {
            closeOverlays();
            if (shows("SearchBack")) {
                auto* sb = GameUIManager::find<DlgSearchBack>("SearchBack");
                for (auto* card : sb ? sb->pokers : decltype(sb->pokers){})
                    if (card && card->isTouchEnabled()) {
                        tap(card);
                        break;
                    }
            } else if (i % 48 == 47) {
                director.injectTouch(eng::TouchPhase::Began, {320, 568});
                director.injectTouch(eng::TouchPhase::Ended, {320, 568});
            }
            step();
        }
        return shows("Menu") || stuck("on the way home");
    }
};

} // namespace

int main(int argc, char** argv) {
    const double minutes = argc > 1 ? std::max(1.0, std::atof(argv[1])) : 30;
    eng::FileUtils::resolveDefaultAssetRoot(argv[0]);
    eng::Console::setSink([](const std::string&) {});
    eng::KeyValueStore::setShared(eng::KeyValueStore::openInMemory());
    // Past the tutorial and the first-run screens.
    eng::KeyValueStore::shared().setInt("guidestep", 99);
    eng::KeyValueStore::shared().setBool("frist_menu", false);
    const double startMB = statusMB("VmRSS");
    LaunchOptions launch;
    launch.headless = true;
    launch.seed = 7;
    GameStartup::launch(launch);

    Session s;
    if (argc > 2) s.drawEvery = std::clamp(std::atoi(argv[2]), 1, 48);
    if (!s.stepUntil([] { return shows("Menu"); }, 48 * 30)) {
        std::fprintf(stderr, "play_session: the lobby never showed\n");
        return 1;
    }
    const double lobbyMB = statusMB("VmRSS");
    std::printf("play_session: %.0f simulated minutes, drawn one frame in %d (software renderer)\n", minutes,
                s.drawEvery);
    std::printf("resident: %.1f MB before the start-up, %.1f MB in the lobby after it\n", startMB, lobbyMB);
    const long limit = long(minutes * 60 * 48);
    std::vector<double> afterBattle;
    while (s.frames < limit || afterBattle.size() < 10) {
        const int day = UserManager::getInstance().getDays();
        if (!s.playDay()) {
            std::fprintf(stderr, "play_session: stuck on day %d at frame %ld\n", day, s.frames);
            return 1;
        }
        afterBattle.push_back(statusMB("VmRSS"));
        std::printf("battle %2zu (day %2d) done at %5.1f min: resident %6.1f MB, peak so far %6.1f MB\n",
                    afterBattle.size(), day, s.frames / 48.0 / 60.0, afterBattle.back(), statusMB("VmHWM"));
        std::fflush(stdout);
    }
    const double peak = statusMB("VmHWM");
    std::printf("session: %zu battles in %.1f simulated minutes (%d finished off after 3 minutes)\n",
                afterBattle.size(), s.frames / 48.0 / 60.0, s.finishedOff);
    std::printf("  peak resident                 %7.1f MB  target <= %.0f MB: %.2f of the target -> %s\n", peak,
                kPeakTargetMB, peak / kPeakTargetMB, peak <= kPeakTargetMB ? "met" : "MISSED");
    const double b2 = afterBattle[1], b10 = afterBattle[9];
    const double growth = (b10 - b2) / b2;
    std::printf("  battle 2 to battle 10         %+7.1f %% (%.1f to %.1f MB) target within %.0f %%: %.2f of the target "
                "-> %s\n",
                growth * 100, b2, b10, kGrowthTarget * 100, std::fabs(growth) / kGrowthTarget,
                std::fabs(growth) <= kGrowthTarget ? "met" : "MISSED");
    std::printf("  growth per battle after the first: %+.2f MB\n",
                (afterBattle.back() - afterBattle[0]) / double(afterBattle.size() - 1));
    return 0;
}
