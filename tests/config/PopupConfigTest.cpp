#include "config/PopupConfig.h"

#include "ContentFixture.h"
#include "engine/Console.h"

#include <gtest/gtest.h>

#include <variant>

namespace {

// An amount as the test writes it: a number, or a list of survivor ids.
using Amount = std::variant<int, std::vector<int>>;

Amount amountOf(const NumberOrList<int>& a) {
    if (a.isList()) return a.list().values();
    return a.number();
}

struct PackRow {
    int id;
    int costtype;
    int type;
    std::vector<int> kinds;
    std::vector<Amount> amounts;
};

// Kinds: 1 survivors, 2 coins, 3 gems, 4 thunder-strike charges, 5 air-raid charges.
const PackRow kPacks[] = {
    {1, 0, 1, {2, 3, 5, 2, 3, 4, 2, 3, 5}, {1000, 10, 1, 3000, 30, 2, 5000, 50, 3}},
    {3, 3, 2, {2, 5}, {5000, 1}},
    {4, 3, 2, {2, 4, 5}, {10000, 2, 2}},
    {5, 3, 2, {2}, {95000}},
    {6, 3, 2, {3}, {390}},
    {7, 3, 2, {4}, {1}},
    {8, 3, 2, {1, 2}, {std::vector<int>{1, 2, 3, 4}, 10000}},
    {9, 3, 2, {4, 5, 2}, {2, 2, 5000}},
};

class PopupConfigTest : public content_test::LoadedTables {};

TEST_F(PopupConfigTest, EveryPackHoldsItsContents) {
    EXPECT_EQ(data_popupConfigs.ids(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    for (const auto& row : kPacks) {
        SCOPED_TRACE("pack " + std::to_string(row.id));
        const PopupConfig& p = data_popupConfigs[row.id];
        EXPECT_EQ(p.costtype, row.costtype);
        EXPECT_EQ(p.dollar, 0);
        EXPECT_EQ(p.gold, 0);
        EXPECT_EQ(p.type, row.type);
        ASSERT_TRUE(p.item.isLists());
        EXPECT_EQ(p.item.kinds().values(), row.kinds);
        ASSERT_EQ(p.item.size(), static_cast<int>(row.amounts.size()));
        for (int pos = 1; pos <= p.item.size(); ++pos) {
            EXPECT_EQ(amountOf(p.item.amount(pos)), row.amounts[pos - 1]) << "slot " << pos;
        }
    }
}

// The daily-login screen reads pack 1 as nine (kind, amount) slots.
TEST_F(PopupConfigTest, DailyLoginBoardHasNineSlotsInOrder) {
    const PopupContents& board = data_popupConfigs[1].item;
    ASSERT_EQ(board.size(), 9);
    EXPECT_EQ(board.kind(6), 4);
    EXPECT_EQ(board.amount(6).number(), 2);
    EXPECT_EQ(board.kind(9), 5);
    EXPECT_EQ(board.amount(9).number(), 3);
}

TEST_F(PopupConfigTest, UpgradePackHoldsNoLists) {
    const PopupConfig& upgrade = data_popupConfigs[2];
    EXPECT_EQ(upgrade.costtype, 3);
    EXPECT_FALSE(upgrade.item.isLists());
    EXPECT_FALSE(upgrade.item.text().empty());
    EXPECT_EQ(upgrade.item.size(), 0);

    eng::ConsoleCapture out;
    EXPECT_THROW(upgrade.item.kinds(), ContentError);
    EXPECT_TRUE(out.contains("data_popupConfigs[2].item holds no lists of kinds and amounts"));
    EXPECT_THROW(data_popupConfigs[3].item.text(), ContentError);
}

TEST_F(PopupConfigTest, HeroPackAmountIsAListOfSurvivors) {
    const PopupContents& heroes = data_popupConfigs[8].item;
    ASSERT_EQ(heroes.kind(1), 1);
    EXPECT_TRUE(heroes.amount(1).isList());
    EXPECT_EQ(heroes.amount(1).at(4), 4);

    eng::ConsoleCapture out;
    EXPECT_THROW(heroes.amount(1).number(), ContentError);
    EXPECT_TRUE(out.contains("data_popupConfigs[8].item amount 1 is a list, not a number"));
}

TEST_F(PopupConfigTest, AbsentPackOrSlotIsAClearError) {
    eng::ConsoleCapture out;
    EXPECT_THROW(data_popupConfigs[10], ContentError);
    EXPECT_TRUE(out.contains("data_popupConfigs has no record 10"));
    EXPECT_THROW(data_popupConfigs[1].item.kind(10), ContentError);
    EXPECT_TRUE(out.contains("data_popupConfigs[1].item kinds has no position 10 (it holds 9)"));
}

} // namespace
