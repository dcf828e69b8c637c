/*
 * Converts between the stored chart list and a fixed array of slots, checking ids against the
 * survivor table on reading but not on writing. The other functions work on a list the caller
 * passes in or on the hero locks, and nothing is cached.
 */
#include "manager/HeroEquire.h"

#include <algorithm>
#include <string>

#include "config/SurvivorConfig.h"
#include "engine/Console.h"
#include "manager/UserManager.h"

HeroEquire::List HeroEquire::get() {
    List out{};
    const auto stored = UserManager::getInstance().getCharts(kKey);
    bool damaged = stored.size() > static_cast<std::size_t>(kSlots);
    for (std::size_t i = 0; i < stored.size() && i < out.size(); ++i) {
        const int id = stored[i].value_or(0);
        if (!stored[i]) damaged = true;
        if (id == 0) continue;
        // `out` holds just the slots accepted so far, so the first copy wins: stored 7, 7 reads as
        // 7, 0.
        if (!data_survivorConfigs.find(id) || slotOf(out, id) != 0) {
            damaged = true;
            continue;
        }
        out[i] = id;
    }
    if (damaged) eng::Console::print(std::string("dispatch list \"") + kKey + "\" is damaged; unreadable slots read as empty");
    return out;
}

void HeroEquire::set(const List& list) {
    UserManager::Chart chart(list.begin(), list.end());
    UserManager::getInstance().setCharts(chart, kKey);
}

int HeroEquire::countFilled(const List& list, int first, int last) {
    int n = 0;
    // Clamping makes any range legal: -3..2 counts slots 1 and 2, and a reversed range gives 0.
    for (int s = std::max(first, 1); s <= std::min(last, kSlots); ++s) n += list[s - 1] != 0;
    return n;
}

int HeroEquire::slotOf(const List& list, int survivorId) {
    // Without this, 0 would match the first empty slot.
    if (survivorId == 0) return 0;
    for (int s = 1; s <= kSlots; ++s)
        if (list[s - 1] == survivorId) return s;
    return 0;
}

std::vector<int> HeroEquire::unlockedSurvivors() {
    const auto locks = UserManager::getInstance().getHerolock();
    std::vector<int> out;
    for (std::size_t i = 0; i < locks.size(); ++i) {
        const int id = static_cast<int>(i) + 1;
        if (locks[i].value_or(0) == 1 && data_survivorConfigs.find(id)) out.push_back(id);
    }
    return out;
}
