/*
 * Turns guide-table entries into functions that can be called later. A JSON list is checked once,
 * when it is bound, and what comes out is a closure that looks up the battle driver, the battle
 * screen or the window registry only when it runs. Faults come back as an empty function plus a
 * text in `error`, so callers test the function before using it.
 */
#include "manager/GuideCalls.h"

#include "engine/KeyValueStore.h"
#include "entity/Connon.h"
#include "entity/RocketGun.h"
#include "manager/GameSceneManager.h"
#include "ui/GameUIManager.h"
#include "ui/dlg/DlgFight.h"

#include <vector>

namespace {

// The gun's cool-down length after a demonstration: far below 0, so every
// shot leaves the gun ready again until the next battle computes it afresh.
constexpr double kNoCoolDown = -999;

GameSceneManager& driver() { return GameSceneManager::getInstance(); }

} // namespace

// `error` is written only on failure and is not cleared on success. Elements after the second are
// ignored.
GuideCalls::Fn GuideCalls::bind(const nlohmann::json& call, std::string& error) {
    if (!call.is_array() || call.empty() || !call[0].is_string()) {
        error = "a call is a list starting with the function's name";
        return {};
    }
    const std::string name = call[0].get<std::string>();
    std::string arg;
    // An argument that is not text, or is empty, counts as absent: ["show_window", 5] fails just
    // as ["show_window"] does.
    const bool hasArg = call.size() > 1 && call[1].is_string() && !call[1].get<std::string>().empty();
    if (hasArg) arg = call[1].get<std::string>();

    if (name == "onPause") return [] { driver().onPause(); };
    if (name == "onResume") return [] { driver().onResume(); };
    if (name == "BoomEff") return [] { driver().BoomEff(); };
    if (name == "Rocket_Auto_Fire")
        return [] {
            // Looked up on each call, because the battle screen may not exist when the table is
            // read; without it the call does nothing.
            if (auto* fight = GameUIManager::find<DlgFight>("Fight")) fight->Rocket_Auto_Fire();
        };
    if (name == "Connon_Auto_Fire")
        return [] {
            if (auto* fight = GameUIManager::find<DlgFight>("Fight")) fight->Connon_Auto_Fire();
        };
    if (name == "rocketNoCoolDown")
        return [] {
            if (auto gun = driver().rocket_gun) gun->cd = kNoCoolDown;
        };
    if (name == "connonNoCoolDown")
        return [] {
            if (auto gun = driver().connon) gun->cd = kNoCoolDown;
        };
    if (name == "show_window" || name == "hide_window" || name == "setFalse") {
        if (!hasArg) {
            error = name + " needs a text argument";
            return {};
        }
        if (name == "show_window") return [arg] { GameUIManager::show_window(arg); };
        if (name == "hide_window") return [arg] { GameUIManager::hide_window(arg); };
        return [arg] { eng::KeyValueStore::shared().setBool(arg, false); };
    }
    error = "unknown function \"" + name + "\"";
    return {};
}

GuideCalls::Fn GuideCalls::bindList(const nlohmann::json& calls, std::string& error) {
    // A text in first place marks a single call, so ["onPause"] goes straight to bind, while
    // [["onPause"], ["BoomEff"]] is walked as a list.
    if (calls.is_array() && !calls.empty() && calls[0].is_string()) return bind(calls, error);
    if (!calls.is_array() || calls.empty()) {
        error = "a callback is a list of calls";
        return {};
    }
    std::vector<Fn> fns;
    for (const auto& c : calls) {
        Fn fn = bind(c, error);
        // One bad call rejects the whole list, so a sequence never runs half of its calls.
        if (!fn) return {};
        fns.push_back(std::move(fn));
    }
    if (fns.size() == 1) return fns.front();
    return [fns] {
        for (const auto& fn : fns) fn();
    };
}
