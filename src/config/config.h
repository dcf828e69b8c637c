#pragma once
// The game's configuration constants.

inline constexpr int CONFIG_SCREEN_WIDTH = 640;
inline constexpr int CONFIG_SCREEN_HEIGHT = 1136;
inline constexpr const char* CONFIG_SCREEN_SCALE_MODE = "EXACT_FIT";
inline constexpr int CONFIG_GAME_VIEW_WIDTH = 640;
inline constexpr int CONFIG_GAME_VIEW_HEIGHT = 1136;
inline constexpr const char* CONFIG_GAME_NAME = "vornhold";
inline constexpr const char* CONFIG_SCREEN_ORIENTATION = "portrait";
inline constexpr int GAME_FPS = 48;
inline constexpr bool DEBUG_FPS = false;
inline constexpr bool LOAD_DEPRECATED_API = false;
inline constexpr int DEBUG = 1;
inline constexpr bool DEBUG_MEM = false;
inline constexpr bool GAME_IS_OPEN_AUTOUPDATA = false;
inline constexpr bool LOAD_SHORTCODES_API = false;

// Version string shown by --version.
const char* vornholdVersion();
