#pragma once
// The survivor dispatch list: 28 slots, each 0 (empty) or a survivor id, kept
// as a chart list under "HeroEquire". Slots 1-4 are the bunker, 5-8 and 9-12
// the front line's and the wall's repair crews, 13-20 the front-line retake
// and 21-28 the exploration party.
//
// - get() always yields all 28 slots; an absent key reads as all empty.
// - A stored piece that is no survivor id, or a survivor already standing in
//   an earlier slot, reads as an empty slot (with one console line), so a
//   damaged list never puts a survivor in two places.
// - set() stores exactly 28 slots; extra ones are dropped, missing ones are 0.
#include <array>
#include <vector>

class HeroEquire {
public:
    static constexpr int kSlots = 28;
    static constexpr const char* kKey = "HeroEquire";
    using List = std::array<int, kSlots>;

    static List get();
    static void set(const List& list);

    // Filled slots in the 1-based range first..last.
    static int countFilled(const List& list, int first = 1, int last = kSlots);
    // The 1-based slot holding the survivor, or 0.
    static int slotOf(const List& list, int survivorId);
    // Survivors unlocked in "herolock", ascending.
    static std::vector<int> unlockedSurvivors();
};
