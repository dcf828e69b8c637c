#pragma once
// The one registry of screens. Every screen is reached by window name; the
// registry creates it on first need, keeps that one object for the whole run,
// and around each show and hide raises the tutorial events "ow_"/"hw_" plus
// the name and records telemetry opens (1) and closes (2) for screens with a
// uid.
//
// - Calls nest: a screen's show or onhide, and the tutorial sink inside its
//   event, may call the registry again; the outer call then finishes its own
//   steps in order. No container iterator is held across such a call.
// - Names that are not registered (or, for destroy, not created) print
//   "没有初始化 " + op + "：" + name and do nothing else.
// - Before __init every name counts as unregistered.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ui/ScreenData.h"

class Dlgbase;

class GameUIManager {
public:
    using Factory = std::function<std::unique_ptr<Dlgbase>()>;

    // Registers the 16 windows; a second call prints
    // "UI manager has been initialized!" and changes nothing.
    static void __init();

    // Builds the screen without showing it; null for an unregistered name or
    // one that is already created. Throws std::runtime_error, naming the
    // screen and the file, when its layout cannot be built (then nothing is
    // created, and every show of that name throws the same way).
    static Dlgbase* create_window(const std::string& name);
    // Shows without data (the screen keeps the data of its last setshow);
    // plays "sounds/change.mp3" first.
    static void show_window(const std::string& name);
    // Shows with data; no screen-change sound.
    static void setshow_window(const std::string& name, const ScreenData& data);
    // Hides a created screen, handing arg to its onhide.
    static void hide_window(const std::string& name, const ScreenData& arg = {});
    // The created screen or null; never creates.
    static Dlgbase* find_window(const std::string& name);
    // The screen if its name is in the in-show list, else null.
    static Dlgbase* find_visible_window(const std::string& name);
    static bool get_win_status(const std::string& name);
    // Window names of the in-show list, in the order they entered it.
    static std::vector<std::string> get_all_inshow();
    // Registered window names, sorted.
    static std::vector<std::string> get_All_windwos();
    // Destroys and forgets a created screen (its next show builds it anew);
    // false for a name without a created screen.
    static bool destroy_window(const std::string& name);

    // Typed lookup: find_window cast to the screen's class (null on mismatch).
    template <class T>
    static T* find(const std::string& name) {
        return dynamic_cast<T*>(find_window(name));
    }

    // Replaces (or adds) the class of a window name (tests).
    static void registerWindow(const std::string& name, Factory factory);
    // Forgets every screen, the registry and the initialised flag (tests).
    static void resetForTest();
};
