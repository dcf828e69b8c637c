#pragma once
// The four rows of the survivor roster's explanation panel; the icon is
// uix/survivor_ui/ plus `png`.
#include "config/ContentTable.h"

#include <string>

class ContentReader;

struct SurvinfoConfig {
    int id = 0;
    std::string name;
    std::string info;
    std::string png;

    static SurvinfoConfig read(const ContentReader& r);
};

extern const ContentTable<SurvinfoConfig>& data_survinfoConfigs;
void survinfoConfig(SurvinfoConfig record);
void clearSurvinfoConfigs();
