/*
 * Drives the tutorial from events. Each event is matched by text against the current linear step
 * first and then against the always steps, and a match whose conditions hold runs its actions,
 * which open, close or pause screens. Those actions can raise further events that re-enter the
 * manager before the first one finishes, so the step is advanced before its actions run. init must
 * come first, since it loads the tables that the step and always-list pointers refer to.
 */
#include "manager/GuideManager.h"

#include "config/GuideUIConfig.h"
#include "engine/Console.h"
#include "engine/KeyValueStore.h"
#include "manager/GameSceneManager.h"
#include "manager/GuideTables.h"
#include "manager/Telemetry.h"
#include "manager/UserManager.h"
#include "ui/GameUIManager.h"
#include "ui/dlg/DlgFight.h"
#include "ui/dlg/Dlgbase.h"
#include "utils/MathUtils.h"

namespace {

constexpr int kLogGuideStep = 3;

// A window can be registered without being on show, so both are checked.
bool showing(const std::string& name) {
    Dlgbase* dlg = GameUIManager::find_window(name);
    return dlg && dlg->isBeShowing();
}

} // namespace

GuideManager& GuideManager::getInstance() {
    static GuideManager instance;
    return instance;
}

std::shared_ptr<GuideEventSink> GuideManager::sink() {
    // The manager lives for the whole run; the slot must not delete it.
    return std::shared_ptr<GuideEventSink>(&getInstance(), [](GuideEventSink*) {});
}

void GuideManager::init() {
    gstep = 0;
    stepData = nullptr;
    looked_ = false;
    // The list points into the trigger table, so it is emptied before the tables are loaded again.
    alwaysList.clear();
    loadGuideTables();

    gstep = MathUtils::clampToInt(eng::KeyValueStore::shared().getInt("guidestep", 0));
    Telemetry::logPlayer(kLogGuideStep, gstep);
    // A first run starts at step 1; nothing is stored until a step saves.
    if (gstep == 0) nextStep(false);

    // Record 0 would belong to neither group: always steps are below 0 and linear steps start at
    // 1.
    for (const auto& [id, record] : data_guideConfigs)
        if (id < 0) alwaysList.push_back(&record);
    eng::Console::print("GuideManager always steps: " + std::to_string(alwaysList.size()));
}

void GuideManager::guideEvent(const std::string& event) { handle(event); }

void GuideManager::guideEvent(const std::string& event, const std::string& param) {
    handle(event + "_" + param);
}

const GuideConfig* GuideManager::currentStep() {
    // looked_ tells "not searched yet" from "searched, no record", so a step missing from the
    // table is searched for once and not on every event.
    if (!looked_) {
        auto it = data_guideConfigs.find(gstep);
        stepData = it == data_guideConfigs.end() ? nullptr : &it->second;
        looked_ = true;
    }
    return stepData;
}

void GuideManager::handle(const std::string& event) {
    eng::Console::print("GuideManager:guideEvent " + event + " gstep " + std::to_string(gstep));
    // Linear steps count from 1: a negative stored step never meets an
    // always step as though it were current.
    if (gstep > 0) {
        if (const GuideConfig* record = currentStep())
            if (record->keyevent == event && checkcCondition(*record)) runStep(*record);
    }
    // A copy: nested events run while this list is walked.
    const auto always = alwaysList;
    // Conditions here are read after the linear step has run. If step 4 matched this event, gstep
    // is already 5, and an always step that requires gstep == 4 does not fire.
    for (const GuideConfig* record : always)
        if (record->keyevent == event && checkcCondition(*record)) runAct(record->action);
}

// All conditions must hold; a record without conditions passes.
bool GuideManager::checkcCondition(const GuideConfig& record) const {
    for (const auto& c : record.condition)
        if (!getResult(getValueByKey(c.key), c.sign, c.value)) return false;
    return true;
}

std::optional<double> GuideManager::getValueByKey(const std::string& key) const {
    // These two keys read as 0 whatever the game state, so a condition such as battleid > 0 never
    // holds.
    if (key == "towermax" || key == "battleid") return 0.0;
    if (key == "gstep") return gstep;
    if (key == "days") return UserManager::getInstance().getDays();
    if (key == "menucount") return UserManager::getInstance().getEnterMenuCount();
    // An unset key reads as true, so these give 1 until false is stored under them, as the guide
    // call "setFalse" does.
    if (key == "frist_battlehall" || key == "frist_survivor" || key == "frist_readyfight" || key == "frist_shop" ||
        key == "mg_first_superheat")
        return eng::KeyValueStore::shared().getBool(key, true) ? 1.0 : 0.0;
    return std::nullopt;
}

bool GuideManager::getResult(std::optional<double> value, const std::string& sign, double right) {
    if (sign == "==") return value && *value == right;
    if (sign == "~=") return !value || *value != right;
    if (sign == "<") return value && *value < right;
    if (sign == "<=") return value && *value <= right;
    if (sign == ">") return value && *value > right;
    if (sign == ">=") return value && *value >= right;
    return true;
}

void GuideManager::runStep(const GuideConfig& record) {
    // The record stays in the table; only the pointer to it moves on.
    const bool save = record.savestep;
    // Advancing first means an event raised by the actions meets the next step and cannot fire
    // this one again.
    nextStep(save);
    runAct(record.action);
}

void GuideManager::nextStep(bool save) {
    gstep = MathUtils::addClamped(gstep, 1);
    stepData = nullptr;
    looked_ = false;
    // The advanced number is stored: finishing step 4 with save writes 5. Without save, a restart
    // resumes from the last stored number, so steps since then are played again.
    if (save) eng::KeyValueStore::shared().setInt("guidestep", gstep);
}

// Actions run in table order, and one of an unknown type is skipped silently.
void GuideManager::runAct(const std::vector<GuideAction>& actions) {
    for (const auto& a : actions) {
        if (a.type == "dlg")
            runDlg(a);
        else if (a.type == "fun")
            runFun(a);
        else if (a.type == "eff")
            runEff(a);
    }
}

void GuideManager::runDlg(const GuideAction& a) {
    if (a.name == "show") {
        // A window already on show is left alone, so new data does not reach it.
        if (showing(a.dlg)) return;
        const ScreenData& first = a.para.at(1);
        ScreenData data;
        if (a.dlg == "guide") {
            // For "guide" the first parameter must be the number of a known sequence; otherwise
            // the window is shown without data. The isNumber test keeps a non-number, which is
            // looked up as 0, from selecting a sequence 0.
            auto it = data_guideUIConfig.find(first.asInt(0));
            if (first.isNumber() && it != data_guideUIConfig.end()) data = ScreenData(first.asInt());
        } else {
            data = first;
        }
        if (data)
            GameUIManager::setshow_window(a.dlg, data);
        else
            GameUIManager::show_window(a.dlg);
    } else if (a.name == "hide") {
        if (showing(a.dlg)) GameUIManager::hide_window(a.dlg);
    }
}

void GuideManager::runFun(const GuideAction& a) {
    // Operations apply only to a window on show; otherwise the action is dropped without a console
    // line.
    if (!showing(a.dlg)) return;
    if (a.dlg == "Fight" && a.name == "onPause") {
        // The battle screen the battle driver holds.
        DlgFight* fight = GameSceneManager::getInstance().fight_ui;
        // The registry is the fallback when the driver holds no battle screen.
        if (!fight) fight = GameUIManager::find<DlgFight>("Fight");
        if (fight) fight->onPause();
        return;
    }
    eng::Console::print("GuideManager: " + a.dlg + " has no operation " + a.name);
}

void GuideManager::runEff(const GuideAction& a) {
    // Guide sequences have no positional entries, so "getitem" would be shown
    // without data; other windows go as "dlg" does.
    if (a.name == "show" && a.dlg == "getitem") {
        if (!showing(a.dlg)) GameUIManager::show_window(a.dlg);
        return;
    }
    runDlg(a);
}

void GuideManager::resetForTest() {
    gstep = 0;
    stepData = nullptr;
    looked_ = false;
    alwaysList.clear();
    clearGuideTables();
}
