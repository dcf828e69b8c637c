#pragma once
// The game functions that guide sequences may call, bound by name when the
// sequence table is read. A call is written in the table as a list: the
// function's name, then its argument where it takes one.
//
//   ["onPause"], ["onResume"]       pause / resume the battle
//   ["BoomEff"]                      shake the game root
//   ["show_window", "evenry"]        show a window
//   ["hide_window", "guide"]         hide a window
//   ["Rocket_Auto_Fire"], ["Connon_Auto_Fire"]
//                                    the battle screen's weapon demonstrations
//   ["rocketNoCoolDown"], ["connonNoCoolDown"]
//                                    the gun's cool-down length set to -999 for
//                                    the rest of the battle
//   ["setFalse", "frist_shop"]       store false under the key
//
// - bind() of an unknown name, or of a call without its argument, gives an
//   empty function and a reason in `error`.
// - A call list of several calls runs them in order.
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

class GuideCalls {
public:
    using Fn = std::function<void()>;
    static Fn bind(const nlohmann::json& call, std::string& error);
    // A list of calls (or one call) as one function; empty on any fault.
    static Fn bindList(const nlohmann::json& calls, std::string& error);
};
