/*
 * Gives callers one replaceable object for reaching screens, with a default that only prints calls
 * but does open windows.
 */
#include "net/ServiceScreens.h"

#include "engine/Console.h"
#include "ui/GameUIManager.h"

namespace {
ServiceScreens& fallback() {
    static ServiceScreens screens;
    return screens;
}
ServiceScreens* current = nullptr;
} // namespace

void ServiceScreens::call(const std::string& screen, const std::string& op, const nlohmann::json&) {
    eng::Console::print("game service: no screen " + screen + " for " + op);
}

void ServiceScreens::show(const std::string& screen) { GameUIManager::show_window(screen); }

ServiceScreens& ServiceScreens::shared() { return current ? *current : fallback(); }

// Null brings the default back. The object is not owned, so it must outlive its use here.
void ServiceScreens::setShared(ServiceScreens* screens) { current = screens; }
