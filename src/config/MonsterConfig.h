#pragma once
// The zombie table: one record per zombie kind (1 to 5; spawning picks only
// 1 to 4). `monsterType` is the class name of the world entity to create.
#include "config/ContentList.h"
#include "config/ContentTable.h"

#include <string>

class ContentReader;

struct MonsterConfig {
    int id = 0;
    std::string monsterType;
    // In units of 20 points per second.
    double moveSpeed = 0;
    double blood = 0;
    double damage = 0;
    double scale = 0;
    // Seconds per animation frame.
    double animateSpeed = 0;
    double Rrewarddollar = 0;
    std::string name;
    double Rrewardgold = 0;
    double attackTime = 0;
    double attackType = 0;
    double monsterColor = 0;
    std::string attcksound;
    std::string deathsound;
    std::string bulletmod;
    std::string info;
    std::string model;
    ContentList<double> dropItemID;

    static MonsterConfig read(const ContentReader& r);
};

extern const ContentTable<MonsterConfig>& data_monsterConfigs;
void monsterConfig(MonsterConfig record);
void clearMonsterConfigs();
