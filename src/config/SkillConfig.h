#pragma once
// The skill table, keyed by skill id: the eight attack skills of the
// survivors (their battle shot's `damage` and `cd`) and skill 3, the shared
// passive bonus every survivor carries as its second skill.
#include "config/ContentList.h"
#include "config/ContentTable.h"
#include "config/NumberOrList.h"

#include <string>

class ContentReader;

struct SkillConfig {
    int id = 0;
    std::string name;
    std::string Info;
    double damage = 0;
    // Seconds between two hero attacks.
    double cd = 0;
    std::string Png;
    int Type = 0;
    int skillType = 0;
    // A pair (1, 1) in the attack skills 1, 4, 12, 15, 23, 26; the number 0
    // in skills 3, 34, 37.
    NumberOrList<double> Range;
    // Numbers that stand in a record before its named fields (skill 3: 2, 3).
    ContentList<double> positional;
    double FortDamage = 0;
    double FortType = 0;
    double FortSpec = 0;
    double FortcdLift = 0;
    double FortcdReduce = 0;
    double FrontUndead = 0;
    double Repair = 0;
    double SearchAwardDouble = 0;
    double SkillcdLift = 0;
    double Undead = 0;
    double UpBunkerDamage = 0;
    double UpSearchforce = 0;
    double UpSkillDamage = 0;

    static SkillConfig read(const ContentReader& r);
};

extern const ContentTable<SkillConfig>& data_skillConfigs;
void skillConfig(SkillConfig record);
void clearSkillConfigs();
