#pragma once
// The weapon table: one record per weapon, keyed by its `Weapon` value
// (1 machine gun, 2 rocket launcher, 3 cannon). Lists indexed by rating hold
// the value of each level at its 1-based position.
#include "config/ContentList.h"
#include "config/ContentTable.h"
#include "config/NumberOrList.h"

#include <optional>
#include <string>

class ContentReader;

struct GunConfig {
    int id = 0;
    std::string name;
    double damage = 0;
    // By damage rating; 11 entries so the hall can show the next level's gain.
    ContentList<double> updatedamage;
    double speed = 0;
    double updatespeed = 0;
    double through = 0;
    // Machine gun: a list by penetration rating; the others: the number 0.
    NumberOrList<double> updatethrough;
    double quantum = 0;
    double updatequantum = 0;
    double cd = 0;
    double updatecooldown = 0;
    // Cannon: a (width, height) pair in points; the others: a number.
    NumberOrList<double> Range;
    NumberOrList<double> updaterange;
    // Prices by the level a purchase reaches (current rating + 1).
    ContentList<int> updatedollarArray;
    ContentList<int> undategold;
    // Only the rocket launcher and the cannon carry it.
    std::optional<ContentList<int>> updatedollar;
    double superheat = 0;
    double superheatcd = 0;
    int unlockdollar = 0;
    int unlockgold = 0;
    std::string Finalupdate;
    std::string info;
    std::string model;
    std::string Sound;

    static GunConfig read(const ContentReader& r);
};

extern const ContentTable<GunConfig>& data_gunConfigs;
// Stores a record under its id (the loader's and the tests' only way in).
void gunConfig(GunConfig record);
void clearGunConfigs();
