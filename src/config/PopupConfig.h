#pragma once
// The gift-pack table, keyed by pack id 1 to 9. Pack 1 is the nine-day daily
// login board: slot n of its contents is day n's reward. `costtype`: 0 free,
// 1 coins (`dollar`), 2 gems (`gold`), 3 granted on the player's confirmation.
#include "config/ContentTable.h"
#include "config/PopupContents.h"

#include <string>

class ContentReader;

struct PopupConfig {
    int id = 0;
    int costtype = 0;
    int dollar = 0;
    int gold = 0;
    PopupContents item;
    std::string name;
    std::string popupinfo;
    int type = 0;
    std::string png;

    static PopupConfig read(const ContentReader& r);
};

extern const ContentTable<PopupConfig>& data_popupConfigs;
void popupConfig(PopupConfig record);
void clearPopupConfigs();
