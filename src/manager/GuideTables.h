#pragma once
// Loading of the tutorial's two tables, which the tutorial manager does when
// it loads: data/data_guideConfig.json (the trigger table) and
// data/data_guideUIConfig.json (the guide sequences), in place of what the
// tables held.
//
// - The tutorial never stops the game: a missing or broken file leaves its
//   table empty with a console line naming it, and a broken record is left
//   out with a line naming the record and the fault while the others load.
// - Trigger records need a whole `stepid` and a text `keyevent`; sequences a
//   whole `id`; a sequence whose function names no game function is left out
//   whole (half a sequence could pause a battle and never resume it).
// - Returns false when either file could not be read.

bool loadGuideTables();
void clearGuideTables();
