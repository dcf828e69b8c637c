#pragma once
// The raid tables of the older raid scene, one per raid type: 1
// data_raidConfigs (data/data_raid.json), 2 data_raid_JConfigs
// (data/data_raid_J.json), 3 data_raid_WConfigs (data/data_raid_W.json).
//
// - mapName: the picture "uix/sence/<mapName>.jpg" and the tile map
//   "uix/sence/<mapName>.tmx".
// - warm: warnings, each {second, kind, warning}; the warning fires at that
//   second of the raid. times: waves, each {second, wave}.
// - winMode 1: won by winModeValue kills; 2: won at second winModeValue.
// - monsters: what each wave sends, each {wave, zombie kind, count}; a wave
//   may have several entries. warnText: the banner of each warning, each
//   {warning, text}. Both may be left out (nothing comes, no banner text).
#include "config/ContentTable.h"

#include <string>
#include <utility>
#include <vector>

class ContentReader;

struct RaidConfig {
    int id = 0;
    std::string mapName;
    std::vector<std::vector<int>> warm;
    std::vector<std::vector<int>> times;
    int winMode = 1;
    int winModeValue = 0;
    struct WaveGroup {
        int wave = 0, kind = 0, count = 0;
    };
    std::vector<WaveGroup> monsters;
    std::vector<std::pair<int, std::string>> warnText;

    // The groups a wave sends, in table order.
    std::vector<WaveGroup> wave(int n) const;
    // The banner text of a warning; empty when the table has none.
    std::string warningText(int warning) const;

    static RaidConfig read(const ContentReader& r);
};

extern const ContentTable<RaidConfig>& data_raidConfigs;
extern const ContentTable<RaidConfig>& data_raid_JConfigs;
extern const ContentTable<RaidConfig>& data_raid_WConfigs;

// The table of a raid type (1 to 3), or null for any other type.
const ContentTable<RaidConfig>* raidTableOfType(int type);

// Reads the three files in place of what the tables held. Nothing loads them
// at start-up: the raid scene does, when it is set up. A missing or broken
// file leaves every table empty with the reader's console line; false then.
bool loadRaidTables();
void clearRaidTables();
