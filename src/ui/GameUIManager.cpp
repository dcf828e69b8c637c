#include "ui/GameUIManager.h"

#include <algorithm>
#include <stdexcept>

#include "core/AudioManager.h"
#include "core/LayerManager.h"
#include "engine/Console.h"
#include "manager/GameSceneManager.h"
#include "manager/GuideEvents.h"
#include "manager/Telemetry.h"
#include "ui/component/Gray_node.h"
#include "ui/dlg/DlgBattleHall.h"
#include "ui/dlg/DlgCommandCenter.h"
#include "ui/dlg/DlgEnds.h"
#include "ui/dlg/DlgEveryday.h"
#include "ui/dlg/DlgFight.h"
#include "ui/dlg/DlgGameTips.h"
#include "ui/dlg/DlgGift.h"
#include "ui/dlg/DlgLoader.h"
#include "ui/dlg/DlgMenu.h"
#include "ui/dlg/DlgNewGuide.h"
#include "ui/dlg/DlgReadyFight.h"
#include "ui/dlg/DlgSearchBack.h"
#include "ui/dlg/DlgSetters.h"
#include "ui/dlg/DlgShop.h"
#include "ui/dlg/DlgSurvivor.h"
#include "ui/dlg/DlgTip.h"
#include "ui/dlg/Dlgbase.h"

namespace {

constexpr const char* kChangeSound = "sounds/change.mp3";

struct Registry {
    bool initialised = false;
    std::map<std::string, GameUIManager::Factory> windows;
    // Screens are never moved once made, so pointers to them stay good
    // while calls nest.
    std::map<std::string, std::unique_ptr<Dlgbase>> created;
    // In the order the names entered it.
    std::vector<std::pair<std::string, Dlgbase*>> inShow;
    // Screens forgotten by destroy_window while one of their own calls ran.
    std::vector<std::unique_ptr<Dlgbase>> graveyard;
    int depth = 0;
};

Registry& reg() {
    static Registry r;
    return r;
}

void notInitialised(const char* op, const std::string& name) {
    eng::Console::print(std::string("没有初始化 ") + op + "：" + name);
}

template <class T>
GameUIManager::Factory factoryOf() {
    return [] { return T::create(); };
}

// Keeps forgotten screens alive until no registry call is running.
struct CallDepth {
    CallDepth() { ++reg().depth; }
    ~CallDepth() {
        if (--reg().depth == 0) reg().graveyard.clear();
    }
};

void enterInShow(const std::string& name, Dlgbase* dlg) {
    auto& list = reg().inShow;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& e) { return e.first == name; });
    if (it == list.end()) list.emplace_back(name, dlg);
}

void leaveInShow(const std::string& name) {
    auto& list = reg().inShow;
    list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& e) { return e.first == name; }),
               list.end());
}

void recordUI(const Dlgbase* dlg, int kind) {
    if (dlg && dlg->uid) Telemetry::logUI(*dlg->uid, kind);
}

// The steps shared by show_window and setshow_window after the sound.
template <class Show>
void showSteps(const std::string& name, const char* op, Show&& show) {
    GameUIManager::hide_window("guide");
    Dlgbase* dlg = GameUIManager::find_window(name);
    if (!dlg) {
        notInitialised(op, name);
        dlg = GameUIManager::create_window(name);
        if (!dlg) return;
    }
    enterInShow(name, dlg);
    show(*dlg);
    GuideEvents::raise("ow_" + name);
    // A nested destroy may have forgotten it; the uid is read after the show.
    recordUI(dlg, 1);
}

} // namespace

void GameUIManager::__init() {
    auto& r = reg();
    if (r.initialised) {
        eng::Console::print("UI manager has been initialized!");
        return;
    }
    r.initialised = true;
    Gray_node::getInstance().init();
    r.windows = {
        {"load", factoryOf<DlgLoader>()},
        {"evenry", factoryOf<DlgEveryday>()},
        {"Menu", factoryOf<DlgMenu>()},
        {"gift", factoryOf<DlgGift>()},
        {"guide", factoryOf<DlgNewGuide>()},
        {"settle", factoryOf<DlgSetters>()},
        {"Fight", factoryOf<DlgFight>()},
        {"CommandCenter", factoryOf<DlgCommandCenter>()},
        {"BattleHall", factoryOf<DlgBattleHall>()},
        {"Survivor", factoryOf<DlgSurvivor>()},
        {"tip", factoryOf<DlgTip>()},
        {"Shop", factoryOf<DlgShop>()},
        {"SearchBack", factoryOf<DlgSearchBack>()},
        {"gametip", factoryOf<DlgGameTips>()},
        {"readyfight", factoryOf<DlgReadyFight>()},
        {"ends", factoryOf<DlgEnds>()},
    };
}

Dlgbase* GameUIManager::create_window(const std::string& name) {
    CallDepth depth;
    auto& r = reg();
    auto w = r.windows.find(name);
    if (w == r.windows.end()) {
        notInitialised("CREATE", name);
        return nullptr;
    }
    if (r.created.count(name)) return nullptr;
    // Copy: the class's create may register or create other windows.
    Factory make = w->second;
    auto dlg = make ? make() : nullptr;
    if (!dlg) return nullptr;
    // An error like any other: during start-up it stops the start-up; in a
    // later callback it is reported and the screen stays unmade.
    if (!dlg->brokenLayout().empty())
        throw std::runtime_error("screen " + name + ": layout " + dlg->brokenLayout() + " could not be built");
    // A nested create of the same name won the race; keep that one.
    if (r.created.count(name)) return nullptr;
    Dlgbase* raw = dlg.get();
    r.created[name] = std::move(dlg);
    return raw;
}

void GameUIManager::show_window(const std::string& name) {
    CallDepth depth;
    auto& audio = AudioManager::getInstance();
    audio.preloadEffect(kChangeSound);
    audio.playEffect(kChangeSound, false);
    showSteps(name, "SHOW", [](Dlgbase& dlg) { dlg.show(); });
}

void GameUIManager::setshow_window(const std::string& name, const ScreenData& value) {
    CallDepth depth;
    // Copy: the data may live in the screen that a nested call changes.
    ScreenData data = value;
    showSteps(name, "SET_SHOW", [&data](Dlgbase& dlg) { dlg.setshow(data); });
}

void GameUIManager::hide_window(const std::string& name, const ScreenData& arg) {
    CallDepth depth;
    Dlgbase* dlg = find_window(name);
    if (!dlg) {
        notInitialised("HIDE", name);
        return;
    }
    ScreenData a = arg;
    leaveInShow(name);
    dlg->onhide(a);
    GuideEvents::raise("hw_" + name);
    recordUI(dlg, 2);
}

Dlgbase* GameUIManager::find_window(const std::string& name) {
    auto& c = reg().created;
    auto it = c.find(name);
    return it == c.end() ? nullptr : it->second.get();
}

Dlgbase* GameUIManager::find_visible_window(const std::string& name) {
    for (const auto& [n, dlg] : reg().inShow)
        if (n == name) return dlg;
    return nullptr;
}

bool GameUIManager::get_win_status(const std::string& name) { return find_visible_window(name) != nullptr; }

std::vector<std::string> GameUIManager::get_all_inshow() {
    std::vector<std::string> names;
    for (const auto& e : reg().inShow) names.push_back(e.first);
    return names;
}

std::vector<std::string> GameUIManager::get_All_windwos() {
    std::vector<std::string> names;
    for (const auto& e : reg().windows) names.push_back(e.first);
    return names;
}

bool GameUIManager::destroy_window(const std::string& name) {
    CallDepth depth;
    auto& r = reg();
    auto it = r.created.find(name);
    if (it == r.created.end()) {
        notInitialised("DESTROY", name);
        return false;
    }
    // Out of the tables first: distroy may nest another call.
    auto dlg = std::move(it->second);
    r.created.erase(it);
    leaveInShow(name);
    dlg->distroy();
    // An outer call of this screen may still be running.
    r.graveyard.push_back(std::move(dlg));
    return true;
}

void GameUIManager::registerWindow(const std::string& name, Factory factory) {
    reg().windows[name] = std::move(factory);
}

void GameUIManager::resetForTest() {
    auto& r = reg();
    for (auto& [name, dlg] : r.created)
        if (dlg && dlg->view) dlg->view->removeFromParentAndCleanup(true);
    r.inShow.clear();
    // The battle driver keeps the battle screen it set up; the screen goes here.
    GameSceneManager::getInstance().fight_ui = nullptr;
    r.created.clear();
    r.graveyard.clear();
    r.windows.clear();
    r.initialised = false;
}
