/*
 * Loads the layout once and searches its tree for each name in turn.
 */
#include "support/LayoutChecker.h"

#include "engine/ui/LayoutReader.h"

#include <gtest/gtest.h>

void expectWidgets(const std::string& layoutFile, const std::vector<std::string>& names) {
    auto root = eng::ui::LayoutReader::load(layoutFile);
    // ASSERT returns from this helper only, so the calling test runs on.
    ASSERT_NE(root, nullptr) << "layout " << layoutFile << " did not load";
    for (const auto& name : names)
        EXPECT_NE(eng::ui::LayoutReader::seekWidgetByName(root.get(), name), nullptr)
            << "layout " << layoutFile << ": no widget named " << name;
}
