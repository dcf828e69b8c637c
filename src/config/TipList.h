#pragma once
// The lobby tips `info`: an ordered list of texts the main menu's ticker shows
// one at a time, addressed by position 1 to size().
#include "config/ContentList.h"

#include <string>

extern const ContentList<std::string>& info;

// Reads data/info.json, a JSON list of texts, in place of the current list.
void loadTipList();
void clearTipList();
