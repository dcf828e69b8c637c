/*
 * Compares the three shipped weapon rows with a hand-written copy of the table, then checks the
 * rules that readers of the table rely on: list lengths, which fields are a number and which a
 * list, and the errors for a wrong id, position or kind. Lists are read by positions that start at
 * 1, while the expected vectors here are plain C++ vectors starting at 0.
 */
#include "config/GunConfig.h"

#include "ContentFixture.h"
#include "engine/Console.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using content_test::Shape;
using content_test::shapeOf;

// The expected form of one row. A Shape field may be a number or a list depending on the weapon,
// and `updatedollar` is optional because weapon 1 has none.
struct GunRow {
    int id;
    std::string name;
    double damage;
    std::vector<double> updatedamage;
    double speed, updatespeed, through;
    Shape updatethrough;
    double quantum, updatequantum, cd, updatecooldown;
    Shape Range, updaterange;
    std::vector<int> updatedollarArray, undategold;
    std::optional<std::vector<int>> updatedollar;
    double superheat, superheatcd;
    int unlockdollar, unlockgold;
    std::string Finalupdate;
};

// Shared by all three weapons as their expected `undategold`.
const std::vector<int> kGemPrices = {0, 2, 4, 8, 16, 32, 64, 128, 128, 128, 128};

// Plain numbers in the Shape columns carry a decimal point, so they are doubles already and select
// the number side of the variant without a conversion.
const GunRow kGuns[] = {
    {1, "重型机枪", 20, {0, 16, 32, 48, 64, 80, 96, 112, 128, 144, 144}, 2, 0.2, 0,
     std::vector<double>{1, 2, 3, 4, 5, 5}, 0, 0, 0, -5, 900.0, 0.0,
     {0, 1000, 2000, 4000, 8000, 16000, 32000, 64000, 128000, 128000, 256000}, kGemPrices, std::nullopt,
     10, 5, 0, 0, "子弹数量增加"},
    {2, "导弹塔", 100, {0, 6, 12, 18, 24, 30, 36, 42, 48, 54, 54}, 0, 0, 0, 0.0, 2, 2, 55, -5, 10000.0, 0.0,
     {0, 1000, 2000, 4000, 8000, 16000, 32000, 64000, 128000, 256000, 256000}, kGemPrices,
     std::vector<int>{0, 1000, 2000, 4000, 8000, 16000, 32000, 64000, 128000, 256000}, 0, 0, 75000, 150,
     "攻击范围扩大"},
    {3, "高能电磁炮", 150, {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 288}, 0, 0, 0, 0.0, 0, 0, 55, -5,
     std::vector<double>{200, 200}, std::vector<double>{40, 40},
     {0, 2000, 4000, 8000, 16000, 32000, 64000, 128000, 256000, 512000, 512000}, kGemPrices,
     std::vector<int>{0, 2000, 4000, 8000, 16000, 32000, 64000, 128000, 256000, 512000}, 0, 0, 75000, 150,
     "一次发射三枚炮弹"},
};

class GunConfigTest : public content_test::LoadedTables {};

TEST_F(GunConfigTest, EveryRowHoldsTheTableValues) {
    EXPECT_EQ(data_gunConfigs.ids(), (std::vector<int>{1, 2, 3}));
    for (const auto& row : kGuns) {
        SCOPED_TRACE("weapon " + std::to_string(row.id));
        const GunConfig& g = data_gunConfigs[row.id];
        EXPECT_EQ(g.id, row.id);
        EXPECT_EQ(g.name, row.name);
        EXPECT_EQ(g.damage, row.damage);
        EXPECT_EQ(g.updatedamage.values(), row.updatedamage);
        EXPECT_EQ(g.speed, row.speed);
        // Exact equality works even for 0.2, which has no exact binary form, as long as the table
        // and this row write the same decimal and both round to the same double.
        EXPECT_EQ(g.updatespeed, row.updatespeed);
        EXPECT_EQ(g.through, row.through);
        // Comparing variants also compares which side is held, so a one-entry list of 0 would not
        // pass for the number 0.
        EXPECT_EQ(shapeOf(g.updatethrough), row.updatethrough);
        EXPECT_EQ(g.quantum, row.quantum);
        EXPECT_EQ(g.updatequantum, row.updatequantum);
        EXPECT_EQ(g.cd, row.cd);
        EXPECT_EQ(g.updatecooldown, row.updatecooldown);
        EXPECT_EQ(shapeOf(g.Range), row.Range);
        EXPECT_EQ(shapeOf(g.updaterange), row.updaterange);
        EXPECT_EQ(g.updatedollarArray.values(), row.updatedollarArray);
        EXPECT_EQ(g.undategold.values(), row.undategold);
        // Presence is asserted first, so that the dereference below is reached only when both
        // sides hold a list.
        ASSERT_EQ(g.updatedollar.has_value(), row.updatedollar.has_value());
        if (row.updatedollar) {
            EXPECT_EQ(g.updatedollar->values(), *row.updatedollar);
        }
        EXPECT_EQ(g.superheat, row.superheat);
        EXPECT_EQ(g.superheatcd, row.superheatcd);
        EXPECT_EQ(g.unlockdollar, row.unlockdollar);
        EXPECT_EQ(g.unlockgold, row.unlockgold);
        EXPECT_EQ(g.Finalupdate, row.Finalupdate);
        EXPECT_EQ(g.info, "");
        EXPECT_EQ(g.model, "");
        EXPECT_EQ(g.Sound, "");
    }
}

// The hall reads one level above the top rating, hence one entry more.
TEST_F(GunConfigTest, RatingListsReachOneAboveTheTopRating) {
    for (int id : {1, 2, 3}) {
        const GunConfig& g = data_gunConfigs[id];
        EXPECT_EQ(g.updatedamage.size(), 11);
        EXPECT_EQ(g.updatedollarArray.size(), 11);
        EXPECT_EQ(g.undategold.size(), 11);
        // The extra entry repeats the top one, so the level above adds no damage: weapon 1 has 144
        // at both positions. Prices need not repeat, as its dollar list goes from 128000 to
        // 256000.
        EXPECT_EQ(g.updatedamage[11], g.updatedamage[10]);
    }
    // This list is shorter, with six entries, but ends the same way: positions 5 and 6 both hold
    // 5.
    EXPECT_EQ(data_gunConfigs[1].updatethrough.list().size(), 6);
    EXPECT_EQ(data_gunConfigs[1].updatethrough.at(6), 5);
    // Unlike `updatedollarArray`, this list has no entry above the top rating and ends at position
    // 10.
    EXPECT_EQ(data_gunConfigs[2].updatedollar->size(), 10);
}

TEST_F(GunConfigTest, OnlyTheCannonHasARangePair) {
    EXPECT_FALSE(data_gunConfigs[1].Range.isList());
    EXPECT_FALSE(data_gunConfigs[2].Range.isList());
    const GunConfig& cannon = data_gunConfigs[3];
    // Asserted rather than expected, because reading a position from a plain number throws, as the
    // weapon 1 case below shows.
    ASSERT_TRUE(cannon.Range.isList());
    EXPECT_EQ(cannon.Range.at(1), 200);
    EXPECT_EQ(cannon.Range.at(2), 200);
    EXPECT_EQ(cannon.updaterange.at(1), 40);

    eng::ConsoleCapture out;
    EXPECT_THROW(data_gunConfigs[1].Range.at(1), ContentError);
    EXPECT_TRUE(out.contains("data_gunConfigs[1].Range is a number, not a list"));
    EXPECT_THROW(cannon.Range.number(), ContentError);
    EXPECT_TRUE(out.contains("data_gunConfigs[3].Range is a list, not a number"));
}

TEST_F(GunConfigTest, AbsentWeaponOrRatingIsAClearError) {
    eng::ConsoleCapture out;
    EXPECT_THROW(data_gunConfigs[4], ContentError);
    EXPECT_TRUE(out.contains("data_gunConfigs has no record 4"));
    EXPECT_EQ(data_gunConfigs.find(4), nullptr);

    // The two nearest positions outside the valid 1 to 11, one on each side; 0 being refused
    // confirms that counting starts at 1.
    for (int pos : {0, 12}) {
        out.clear();
        EXPECT_THROW(data_gunConfigs[1].updatedamage[pos], ContentError);
        EXPECT_TRUE(out.contains("data_gunConfigs[1].updatedamage has no position " + std::to_string(pos) +
                                 " (it holds 11)"));
    }
}

} // namespace
