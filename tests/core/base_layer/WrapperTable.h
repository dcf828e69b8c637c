#pragma once
// Runs a table of wrapper operations twice: on a wrapper with a view, where
// each row's check must see the operation reach the view (or the query give
// a value), and on the same kind of wrapper without a view, where nothing
// must happen and every query must give nothing (or false).
#include "engine/Console.h"
#include "engine/Node.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace vtest {

template <class W>
struct WrapperRow {
    const char* name;
    // Runs the operation or query; true when its effect or value is seen.
    std::function<bool(W&)> check;
};

template <class W>
void runWrapperTable(const std::function<std::shared_ptr<W>()>& make, const std::vector<WrapperRow<W>>& rows) {
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto with = make();
        ASSERT_TRUE(with->view);
        EXPECT_TRUE(row.check(*with)) << "with a view";
        auto without = make();
        without->view.reset();
        eng::ConsoleCapture console;
        EXPECT_FALSE(row.check(*without)) << "without a view";
        EXPECT_FALSE(without->view);
    }
}

} // namespace vtest
