#pragma once
// Loading of the three telemetry tables, which the telemetry store does when
// it loads.
// - loadLogTables() reads data/data_logConfig.json, data/data_logUIConfig.json
//   and data/data_logPlayerConfig.json in place of what the tables held.
// - Telemetry never stops the game: a missing or broken file leaves its table
//   empty with a console line (for the log ids: "log表格读取出错，查看文件"),
//   and a broken row is left out with a line naming it while the other rows
//   load. A log id row needs a text `id`, a text `logType` and a positive
//   `logInterval`.
// - Returns false when any file could not be read.

bool loadLogTables();
void clearLogTables();
