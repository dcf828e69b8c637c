// The one palette every generated picture draws from: a dusk-lit military
// base under siege. Zombies are the only toxic green in the world; gold is
// reserved for the interface and rewards.
#pragma once

#include "Canvas.h"

namespace assetgen::pal {

// Ink and neutrals.
inline constexpr Color kInk{22, 20, 18};
inline constexpr Color kCharcoal{42, 40, 38};
inline constexpr Color kSmoke{88, 84, 78};
inline constexpr Color kAsh{158, 150, 136};
inline constexpr Color kBone{228, 218, 196};
inline constexpr Color kWhite{250, 246, 236};
inline constexpr Color kClear{0, 0, 0, 0};

// Military greens and browns.
inline constexpr Color kOliveDark{52, 60, 34};
inline constexpr Color kOlive{86, 98, 52};
inline constexpr Color kOliveLight{132, 146, 82};
inline constexpr Color kKhakiDark{122, 104, 70};
inline constexpr Color kKhaki{176, 156, 108};
inline constexpr Color kKhakiLight{214, 196, 148};
inline constexpr Color kDirtDark{58, 44, 32};
inline constexpr Color kDirt{96, 74, 52};
inline constexpr Color kDirtLight{136, 108, 78};
inline constexpr Color kSand{186, 162, 118};

// Metal.
inline constexpr Color kSteelDark{44, 52, 60};
inline constexpr Color kSteel{92, 104, 116};
inline constexpr Color kSteelLight{156, 168, 178};
inline constexpr Color kRustDark{96, 44, 24};
inline constexpr Color kRust{158, 76, 38};
inline constexpr Color kRustLight{204, 118, 64};

// Blood and danger.
inline constexpr Color kBloodDark{92, 10, 12};
inline constexpr Color kBlood{162, 22, 24};
inline constexpr Color kBloodLight{222, 56, 48};

// Zombies.
inline constexpr Color kToxicDark{46, 84, 26};
inline constexpr Color kToxic{110, 170, 48};
inline constexpr Color kToxicLight{176, 226, 88};

// Interface accents.
inline constexpr Color kGoldDark{140, 92, 22};
inline constexpr Color kGold{226, 170, 48};
inline constexpr Color kGoldLight{255, 222, 120};
inline constexpr Color kSkyDusk{64, 48, 72};
inline constexpr Color kSkyGlow{214, 112, 58};
inline constexpr Color kBlueDark{22, 54, 96};
inline constexpr Color kBlue{44, 110, 180};
inline constexpr Color kBlueLight{120, 190, 240};
inline constexpr Color kFire{255, 150, 40};
inline constexpr Color kFireCore{255, 236, 160};

// One colour per gift pack (entry id - 1), shared by every picture of the
// pack: its icons on the lobby screens, the box in its popup and the glow of
// its shine.
inline constexpr Color kGiftPack[9] = {
    kBlood,           // 1 daily login
    kOlive,           // 2 all weapons at their caps
    kBlue,            // 3 starter
    kGoldDark,        // 4 deluxe
    kRust,            // 5 coins
    {34, 120, 132},   // 6 gems
    kBloodDark,       // 7 revive
    {110, 50, 140},   // 8 survivors
    kBlueDark,        // 9 big moves
};

// Panel tones for the interface.
inline constexpr Color kPanelDark{34, 32, 28};
inline constexpr Color kPanel{58, 54, 44};
inline constexpr Color kPanelEdge{120, 100, 62};

}  // namespace assetgen::pal
