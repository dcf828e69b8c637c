#pragma once
// The item table: the four one-battle buffs (ids 1 to 4) and the two big-move
// charges (5 thunder strike, 6 air raid). `costtype` 1 is priced in coins
// (`dollar`), any other value in gems (`gold`). The descriptive numbers that
// only some rows carry are optional.
#include "config/ContentList.h"
#include "config/ContentTable.h"

#include <optional>
#include <string>

class ContentReader;

struct ItemConfig {
    int id = 0;
    std::string name;
    std::string effect;
    int costtype = 0;
    int dollar = 0;
    int gold = 0;
    std::string png;
    ContentList<double> item;
    // Numbers that stand in a record before its named fields (item 1: 2, 3).
    ContentList<double> positional;
    // Damage of one strike of the big move (items 5 and 6).
    std::optional<double> damage;
    std::optional<double> FortDamage;
    std::optional<double> FortType;
    std::optional<double> bloodup;
    std::optional<double> award;
    std::optional<double> liftcd;
    std::optional<double> Range;
    std::optional<double> cd;
    std::optional<double> type;

    static ItemConfig read(const ContentReader& r);
};

extern const ContentTable<ItemConfig>& data_itemConfigs;
void itemConfig(ItemConfig record);
void clearItemConfigs();
