/*
 * Fills the content registries as one all-or-nothing step. For each file it is given, loadTable()
 * turns the records into structs and passes them to that table's registration function; the tip
 * list has its own loader. The loaded flag makes a repeat call return at once and is set only
 * after the last table, so a failed load can be tried again.
 */
#include "config/ContentTables.h"

#include "config/ContentReader.h"
#include "config/EndinfoConfig.h"
#include "config/GunConfig.h"
#include "config/ItemConfig.h"
#include "config/MonsterConfig.h"
#include "config/PopupConfig.h"
#include "config/SkillConfig.h"
#include "config/SurvinfoConfig.h"
#include "config/SurvivorConfig.h"
#include "config/TipList.h"

namespace {

bool loaded = false;

// Record::read converts a record and registration takes the result; a throw from read means that
// record is not registered.
template <class Record>
void loadTable(const char* file, const char* registry, void (*registration)(Record)) {
    ContentReader::forEachRecord(file, registry,
                                 [&](const ContentReader& r) { registration(Record::read(r)); });
}

} // namespace

void loadContentTables() {
    if (loaded) return;
    try {
        loadTable<GunConfig>("data/data_gunConfig.json", "data_gunConfigs", gunConfig);
        loadTable<MonsterConfig>("data/data_monsterConfig.json", "data_monsterConfigs", monsterConfig);
        loadTable<SkillConfig>("data/data_skillConfig.json", "data_skillConfigs", skillConfig);
        loadTable<SurvivorConfig>("data/data_survivorConfig.json", "data_survivorConfigs", survivorConfig);
        loadTable<PopupConfig>("data/popup.json", "data_popupConfigs", popupConfig);
        loadTable<ItemConfig>("data/data_item.json", "data_itemConfigs", itemConfig);
        loadTable<SurvinfoConfig>("data/data_survinfo.json", "data_survinfoConfigs", survinfoConfig);
        loadTipList();
        loadTable<EndinfoConfig>("data/endinfo.json", "data_endinfoConfigs", endinfoConfig);
    } catch (...) {
        // No half-filled tables survive a failed load.
        clearContentTables();
        // Rethrows the same exception, so the caller sees the first fault's own message.
        throw;
    }
    loaded = true;
}

bool contentTablesLoaded() { return loaded; }

// A table added to the load needs its clear call here too, or its records would outlive a failed
// load.
void clearContentTables() {
    clearGunConfigs();
    clearMonsterConfigs();
    clearSkillConfigs();
    clearSurvivorConfigs();
    clearPopupConfigs();
    clearItemConfigs();
    clearSurvinfoConfigs();
    clearTipList();
    clearEndinfoConfigs();
    loaded = false;
}
