#pragma once
// The survivor table: the heroes 1 to 4 and 6 to 9 (there is no survivor 5).
// A survivor costs `unlockdollar` coins when that is not 0, else `unlockgold`
// gems. `skillID` holds the survivor's own attack skill, then skill 3.
#include "config/ContentList.h"
#include "config/ContentTable.h"

#include <string>

class ContentReader;

struct SurvivorConfig {
    int id = 0;
    std::string name;
    std::string info;
    // File names: the head icon under uix/heroIco/ and the half-length picture.
    std::string icon;
    std::string png;
    int forcevalue = 0;
    // Line repair after a won battle and the number of reward cards.
    int explorevalue = 0;
    int unlockdollar = 0;
    int unlockgold = 0;
    ContentList<int> skillID;
    std::string skillpng;
    std::string sound;

    static SurvivorConfig read(const ContentReader& r);
};

extern const ContentTable<SurvivorConfig>& data_survivorConfigs;
void survivorConfig(SurvivorConfig record);
void clearSurvivorConfigs();

// The survivor in battle hero slot 1 to 8: slots 1 to 4 hold survivors 1 to 4,
// slots 5 to 8 survivors 6 to 9. A slot outside 1..8 is a content fault.
int survivorIdOfSlot(int slot);
