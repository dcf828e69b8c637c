#pragma once
// Where the game service's replies go: the screens of its login, ranking,
// chat, friends and mail. The game has none of them, so by default a call
// only prints what it would have reached, and a show goes to the screen
// registry (which prints that it does not know the name). Whoever builds
// those screens installs a subclass.
#include <nlohmann/json.hpp>

#include <string>

class ServiceScreens {
public:
    virtual ~ServiceScreens() = default;

    // Operation `op` of the screen `screen`, with its arguments as a list.
    virtual void call(const std::string& screen, const std::string& op, const nlohmann::json& args);
    // Opens the screen through the screen registry.
    virtual void show(const std::string& screen);

    // The screens in use; null puts the default back.
    static ServiceScreens& shared();
    static void setShared(ServiceScreens* screens);
};
