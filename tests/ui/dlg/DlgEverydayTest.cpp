// The daily login board: when a claim is due, which slot each claim takes
// across skipped days and the turn of the board, what it grants, the deluxe
// pack offered after an automatic opening, and a broken save or board.
#include "ui/dlg/DlgEveryday.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "config/ContentReader.h"
#include "config/ContentTables.h"
#include "config/PopupConfig.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/TextBMFont.h"
#include "manager/UserManager.h"
#include "support/LayoutChecker.h"
#include "support/ScreenFixture.h"
#include "utils/Calendar.h"

namespace {

using Record = RecordingTelemetry::Record;

// A screen that notes its shows, its data and its refreshes.
class StubScreen : public Dlgbase {
public:
    // The stub keeps its counts in the fixture through three pointers, none of which may be null.
    // A window whose counts do not matter gets the shared throwaway counter.
    StubScreen(int* shows, ScreenData* data, int* refreshes) : shows_(shows), data_(data), refreshes_(refreshes) {}
    void show() override {
        ++*shows_;
        *data_ = data;
        isShowing = true;
    }
    // Declares that the stub can be refreshed, so a claim's refresh of the menu can be counted in
    // updateUI.
    bool hasUpdateUI() const override { return true; }
    void updateUI() override { ++*refreshes_; }

private:
    int* shows_;
    ScreenData* data_;
    int* refreshes_;
};

class DlgEverydayTest : public vtest::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        loadContentTables();
        // Pins today to day 100, so whether a claim is due does not depend on the date the tests
        // run.
        Calendar::setDayOfYearForTest(100);
        GameUIManager::registerWindow("gift", [this] { return std::make_unique<StubScreen>(&giftShows, &giftData, &unused); });
        GameUIManager::registerWindow("Menu", [this] { return std::make_unique<StubScreen>(&unused, &menuData, &menuRefreshes); });
        // The menu is built but not shown, so a claim finds a window to refresh.
        GameUIManager::create_window("Menu");
    }
    void TearDown() override {
        // An empty value removes the pinned day, so it does not leak into other tests.
        Calendar::setDayOfYearForTest(std::nullopt);
        // One test swaps pack 1 for a shorter board. Loading the tables again gives the next test
        // the shipped one.
        loadContentTables();
        ScreenFixture::TearDown();
    }

    static UserManager& user() { return UserManager::getInstance(); }
    static DlgEveryday* board() { return GameUIManager::find<DlgEveryday>("evenry"); }

    // Opened as the loading screen and the tutorial do (no data), or by the
    // menu's daily button (data 1).
    DlgEveryday* openAutomatically() {
        GameUIManager::show_window("evenry");
        return board();
    }
    DlgEveryday* openByButton() {
        GameUIManager::setshow_window("evenry", 1);
        return board();
    }
    void tap(eng::ui::Widget* w) {
        // The null check has to come first. A hidden button fails the test here, since a touch at
        // its place would prove nothing.
        ASSERT_TRUE(w && w->isVisible());
        const auto p = w->convertToWorldSpaceAR({0, 0});
        touch(eng::TouchPhase::Began, p);
        touch(eng::TouchPhase::Ended, p);
    }
    static bool claimShown() { return board()->btnOK->button->isVisible(); }
    // Each slot holds its own child of this name, so the search starts at the slot and not at the
    // board. A slot without the picture reads as not ticked.
    static bool ticked(int k) {
        auto* tick = eng::ui::LayoutReader::seekWidgetByName(board()->slot(k), "Image_22");
        return tick && tick->isVisible();
    }
    static std::vector<bool> ticks() {
        std::vector<bool> out;
        for (int k = 1; k <= DlgEveryday::kSlots; ++k) out.push_back(ticked(k));
        return out;
    }
    // The expected picture after n claims: firstTicked(2) is two true values followed by seven
    // false ones. n must not exceed the number of slots.
    static std::vector<bool> firstTicked(int n) {
        std::vector<bool> out(DlgEveryday::kSlots, false);
        for (int k = 0; k < n; ++k) out[static_cast<size_t>(k)] = true;
        return out;
    }

    // The defaulted comparison covers all four amounts, so a check on one grant also fails when
    // something else was granted besides.
    struct Stock {
        int gold, gems, ll, hz;
        bool operator==(const Stock&) const = default;
    };
    static Stock stock() { return {user().getGold(), user().getMineral(), user().getLLCount(), user().getHZCount()}; }
    // Second minus first, so a grant is positive: 500 gold before and 1500 after give 1000.
    static Stock delta(const Stock& a, const Stock& b) { return {b.gold - a.gold, b.gems - a.gems, b.ll - a.ll, b.hz - a.hz}; }

    int giftShows = 0;
    ScreenData giftData;
    int menuRefreshes = 0;
    ScreenData menuData;
    int unused = 0;
};

TEST_F(DlgEverydayTest, LayoutAndTheBoardFromPackOne) {
    std::vector<std::string> names{"Button_6", "Button_8", "Image_7"};
    for (int k = 1; k <= 9; ++k) names.push_back("Image_26_" + std::to_string(k));
    expectWidgets(DlgEveryday::kLayout, names);
    // Created without being shown: the amounts and pictures are filled in when the board is built.
    auto* dlg = dynamic_cast<DlgEveryday*>(GameUIManager::create_window("evenry"));
    ASSERT_TRUE(dlg && dlg->btnhides && dlg->btnOK && dlg->imgGift);
    EXPECT_EQ(dlg->uid, 2);

    // The shipped board: amounts, and the charges' pictures on their slots.
    const char* amounts[] = {"X1000", "X10", "X1", "X3000", "X30", "X2", "X5000", "X50", "X3"};
    for (int k = 1; k <= 9; ++k) {
        SCOPED_TRACE(k);
        auto* s = dlg->slot(k);
        ASSERT_TRUE(s);
        EXPECT_EQ(eng::ui::LayoutReader::seekWidgetByName(dlg->imgGift, "Image_26_" + std::to_string(k)), s);
        auto* label = dynamic_cast<eng::ui::TextBMFont*>(eng::ui::LayoutReader::seekWidgetByName(s, "BitmapLabel_28"));
        ASSERT_TRUE(label);
        EXPECT_EQ(label->getString(), amounts[k - 1]);
        EXPECT_TRUE(eng::ui::LayoutReader::seekWidgetByName(s, "Image_22"));
    }
    auto image = [dlg](int k) { return dynamic_cast<eng::ui::ImageView*>(dlg->slot(k))->getImageFile(); };
    EXPECT_EQ(image(3), "uix/Readystrike/btn_buy_kongxi.png");
    EXPECT_EQ(image(9), "uix/Readystrike/btn_buy_kongxi.png");
    EXPECT_EQ(image(6), "uix/Readystrike/btn_buy_luolei.png");
    EXPECT_EQ(image(1).rfind("uix/Readystrike/", 0), std::string::npos) << "coins keep the layout's picture";
    EXPECT_EQ(image(2).rfind("uix/Readystrike/", 0), std::string::npos) << "gems keep the layout's picture";
    for (const auto& line : *lines_) EXPECT_EQ(line.find("layout"), std::string::npos) << line;
}

TEST_F(DlgEverydayTest, AClaimIsDueWhileTheStoredDayDiffersFromToday) {
    struct Case {
        int daily;
        int today;
        bool due;
    };
    // Only the day of the year counts: the same date a year on is no new day.
    for (const Case c : {Case{0, 100, true}, Case{99, 100, true}, Case{100, 100, false}, Case{366, 1, true},
                         Case{45, 45, false}}) {
        SCOPED_TRACE(testing::Message() << c.daily << " " << c.today);
        user().setDaily(c.daily);
        Calendar::setDayOfYearForTest(c.today);
        openAutomatically();
        EXPECT_EQ(claimShown(), c.due);
        // Each round opens the board again, so the claim button is worked out anew for the next
        // pair of days.
        GameUIManager::hide_window("evenry");
    }
}

TEST_F(DlgEverydayTest, TheFirstClaimOfAFreshProfile) {
    const Stock before = stock();
    // Opened by the button, the board offers no pack when it closes, so the claim's own effects
    // can be checked alone.
    auto* dlg = openByButton();
    ASSERT_TRUE(claimShown());
    EXPECT_EQ(ticks(), firstTicked(0));
    // Drops what opening the board may have recorded, so the list checked below starts with the
    // claim.
    telemetry_->records.clear();

    tap(dlg->btnOK->button);

    EXPECT_EQ(delta(before, stock()), (Stock{1000, 0, 0, 0}));
    EXPECT_EQ(user().getGiftDay(), 1);
    EXPECT_EQ(user().getEveryDayCount(), 1);
    // The claim stores the pinned day, which is what makes the second opening below find nothing
    // due.
    EXPECT_EQ(user().getDaily(), 100);
    EXPECT_FALSE(dlg->isBeShowing());
    EXPECT_FALSE(GameUIManager::get_win_status("evenry"));
    EXPECT_FALSE(claimShown());
    EXPECT_TRUE(ticked(1));
    EXPECT_EQ(menuRefreshes, 1);
    // Coins through the economy (event 2), then the claim count (event 1).
    const std::vector<Record> wanted{{Record::Player, 2, before.gold + 1000}, {Record::Player, 1, 1}};
    std::vector<Record> player;
    for (const auto& r : telemetry_->records)
        if (r.kind == Record::Player) player.push_back(r);
    EXPECT_EQ(player, wanted);

    // Opened again the same day: the claim is gone, the ticks stay.
    openByButton();
    EXPECT_FALSE(claimShown());
    EXPECT_EQ(ticks(), firstTicked(1));
}

// Claims on scattered days take the slots in order; after the ninth the board
// shows no ticks and the next claim takes slot 1 again.
TEST_F(DlgEverydayTest, ClaimsWalkTheBoardAndTurnOverAfterTheNinth) {
    struct Claim {
        int day;
        Stock granted;
    };
    // The gaps, from day 2 to 5 or from 32 to 200, cost no slot: the claim on day 5 still takes
    // slot 3. The tenth claim gets slot 1's 1000 coins again.
    const Claim claims[] = {
        {1, {1000, 0, 0, 0}},  {2, {0, 10, 0, 0}},  {5, {0, 0, 0, 1}},  {6, {3000, 0, 0, 0}},
        {30, {0, 30, 0, 0}},   {31, {0, 0, 2, 0}},  {32, {5000, 0, 0, 0}}, {200, {0, 50, 0, 0}},
        {201, {0, 0, 0, 3}},   {202, {1000, 0, 0, 0}},
    };
    int n = 0;
    for (const Claim& c : claims) {
        SCOPED_TRACE(c.day);
        Calendar::setDayOfYearForTest(c.day);
        auto* dlg = openAutomatically();
        ASSERT_TRUE(claimShown());
        // The ticks are read before the claim. At the tenth claim n is 9 and 9 % 9 is 0, so the
        // full board shows as empty.
        EXPECT_EQ(ticks(), firstTicked(n % 9));
        const Stock before = stock();
        dlg->onbtnOK();
        EXPECT_EQ(delta(before, stock()), c.granted);
        ++n;
        // The stored slot runs from 1 to 9 and then back to 1: the ninth claim stores 9 and the
        // tenth (10 - 1) % 9 + 1 = 1. The total of claims does not turn over and reaches 10.
        EXPECT_EQ(user().getGiftDay(), (n - 1) % 9 + 1);
        EXPECT_EQ(user().getEveryDayCount(), n);
        EXPECT_EQ(user().getDaily(), c.day);
    }
    // The full board's 9 stays stored until the next claim; the board reads it as empty.
    user().setGiftDay(9);
    Calendar::setDayOfYearForTest(300);
    openAutomatically();
    EXPECT_EQ(user().getGiftDay(), 9);
    EXPECT_EQ(ticks(), firstTicked(0));
}

TEST_F(DlgEverydayTest, AnAutomaticOpeningOffersTheDeluxePackOnCloseOrClaim) {
    struct Case {
        bool byButton;
        bool packGranted;
        bool claim;
        bool offers;
    };
    // The six cases come down to one rule: the offer appears if the opening was automatic and the
    // pack is not granted. Claiming or merely closing makes no difference.
    const Case cases[] = {
        {false, false, false, true}, {false, false, true, true},  {false, true, false, false},
        {false, true, true, false},  {true, false, false, false}, {true, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.byButton << c.packGranted << c.claim);
        // A fresh run: the board built anew, nothing claimed yet.
        GameUIManager::destroy_window("evenry");
        user().setGiftDay(0);
        user().setDaily(0);
        user().setGiftLock({0, 0, 0, c.packGranted ? 1 : 0, 0, 0, 0, 0, 0});
        auto* dlg = c.byButton ? openByButton() : openAutomatically();
        // Cleared after the opening and before the tap, so what is counted belongs to the closing
        // of the board.
        giftShows = 0;
        giftData = {};

        tap(c.claim ? dlg->btnOK->button : dlg->btnhides->button);

        EXPECT_FALSE(dlg->isBeShowing());
        EXPECT_EQ(user().getGiftDay(), c.claim ? 1 : 0);
        ASSERT_EQ(giftShows, c.offers ? 1 : 0);
        if (c.offers) {
            EXPECT_EQ(giftData.size(), 1u);
            EXPECT_EQ(giftData.intAt(1), 4);
        }
    }
}

TEST_F(DlgEverydayTest, AfterOneOpeningByTheButtonLaterOpeningsOfferNoPack) {
    openByButton();
    tap(board()->btnhides->button);
    // The tutorial opens it later in the same run.
    openAutomatically();
    tap(board()->btnhides->button);
    EXPECT_EQ(giftShows, 0);
}

TEST_F(DlgEverydayTest, ABrokenClaimCountStartsTheBoardAfresh) {
    // A stored count must lie in 0 to 9; the two values fall off either end.
    for (int stored : {12, -3}) {
        SCOPED_TRACE(stored);
        user().setGiftDay(stored);
        user().setDaily(0);
        lines_->clear();
        auto* dlg = openByButton();
        EXPECT_EQ(dlg->getNum, 0);
        EXPECT_EQ(ticks(), firstTicked(0));
        EXPECT_TRUE(printed("evenry: giftday " + std::to_string(stored) +
                            " is no count of claims; the board starts afresh"));
        const Stock before = stock();
        dlg->onbtnOK();
        EXPECT_EQ(delta(before, stock()), (Stock{1000, 0, 0, 0}));
        // The claim stores 1 over the broken number, so the save is in order again from here on.
        EXPECT_EQ(user().getGiftDay(), 1);
    }
}

// A board shorter than nine slots: the slots it lacks stay unclaimable and no
// day or count is spent on them.
TEST_F(DlgEverydayTest, ASlotTheBoardDoesNotDescribeCannotBeClaimed) {
    // The two items describe slots 1 and 2. With two claims already stored the next one would take
    // slot 3, which this board lacks.
    const auto record = nlohmann::json::parse(
        R"({"id": 1, "costtype": 0, "dollar": 0, "gold": 0, "type": 1, "name": "", "popupinfo": "", "png": "",
            "item": [[2, 3], [100, 5]]})");
    popupConfig(PopupConfig::read(ContentReader("test", "data_popupConfigs", record, 1)));
    user().setGiftDay(2);
    auto* dlg = openAutomatically();
    EXPECT_TRUE(printed("evenry: the board has no slot 3"));
    // The day alone would make a claim due, since 0 is stored and today is 100. The missing slot
    // is what hides the button.
    EXPECT_FALSE(claimShown());
    const Stock before = stock();

    // Called directly, past the hidden button, to show that the method itself refuses and leaves
    // stock, day and counts as they were.
    dlg->onbtnOK();

    EXPECT_EQ(stock(), before);
    EXPECT_EQ(user().getGiftDay(), 2);
    EXPECT_EQ(user().getDaily(), 0);
    EXPECT_EQ(user().getEveryDayCount(), 0);
    // A successful claim closes the board; a refused one must leave it open.
    EXPECT_TRUE(dlg->isBeShowing());
    // Its close still works.
    tap(dlg->btnhides->button);
    EXPECT_FALSE(dlg->isBeShowing());
}

} // namespace
