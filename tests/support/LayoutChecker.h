#pragma once
// For screen tests: loads a layout from the asset root and expects every
// named widget to be in it (one failure per missing name).
#include <string>
#include <vector>

void expectWidgets(const std::string& layoutFile, const std::vector<std::string>& names);
