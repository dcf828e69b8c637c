#pragma once
// Loading of every content table, once, at start-up ("content tables").
// - loadContentTables() reads, in this order: data/data_gunConfig.json,
//   data/data_monsterConfig.json, data/data_skillConfig.json,
//   data/data_survivorConfig.json, data/popup.json, data/data_item.json,
//   data/data_survinfo.json, data/info.json, data/endinfo.json.
// - A second call does nothing once the tables are loaded.
// - A missing or broken file prints a console line naming it, empties every
//   table and throws ContentError, so start-up stops with that error.
// - clearContentTables() empties every table and forgets the load; for tests
//   that load fixture files from another asset root.

void loadContentTables();
bool contentTablesLoaded();
void clearContentTables();
