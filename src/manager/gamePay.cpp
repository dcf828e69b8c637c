/*
 * Checks prices against the balances in the player profile, deducts or credits them, and sends a
 * few named requests to SdkMgr. A purchase that can be paid is deducted and left for the caller to
 * grant. One that cannot is packed, with its grant, cost type and price, into the data of the gift
 * window. completePendingPurchase later unpacks that data by position, so the order in which it is
 * built and read must stay the same. The object holds no balance itself, so each check reads the
 * stored one again.
 */
#include "manager/gamePay.h"

#include "engine/Console.h"
#include "engine/Director.h"
#include "manager/UserManager.h"
#include "sdk/SdkMgr.h"
#include "ui/GameUIManager.h"
#include "utils/MathUtils.h"

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

namespace {

constexpr int kCoins = 1;
constexpr int kGems = 2;
constexpr int kPackGrant = 3;
constexpr int kCoinPack = 5;
constexpr int kGemPack = 6;

UserManager& user() { return UserManager::getInstance(); }

// Any type but 1 is read as gems, and setBalance writes by the same rule, so callers must rule out
// other types first.
int balanceOf(int costType) { return costType == kCoins ? user().getGold() : user().getMineral(); }

void setBalance(int costType, int n) {
    if (costType == kCoins)
        user().setGold(n);
    else
        user().setMineral(n);
}

// The balance after paying, or nothing when it would fall below 0. Wide
// arithmetic: a price from a broken table must not overflow.
std::optional<int> afterPaying(int costType, int price) {
    // With 100 coins and a price of 150, left is -50 and there is no result; with a price of 100
    // it is 0, which still pays.
    int64_t left = static_cast<int64_t>(balanceOf(costType)) - price;
    if (left < 0 || left > INT_MAX) return std::nullopt;
    return static_cast<int>(left);
}

void printReply(const char* query, const std::vector<std::string>& args) {
    std::string line = std::string("gamePay ") + query + " reply:";
    for (const auto& a : args) line += " " + a;
    eng::Console::print(line);
}

} // namespace

gamePay& gamePay::getIntense() {
    static gamePay instance;
    return instance;
}

bool gamePay::payGameGold(int costType, int price, Grant grant) {
    if (costType == kPackGrant) {
        eng::Console::print("支付异常");
        return false;
    }
    // A free purchase succeeds without touching a balance, and the grant passed in is not run: as
    // with a paid one, the caller grants on true.
    if (costType == 0) return true;
    if (costType != kCoins && costType != kGems) return false;
    if (auto left = afterPaying(costType, price)) {
        setBalance(costType, *left);
        return true;
    }
    // An empty grant still takes the first place as an empty ScreenData, so the cost type and
    // price stay at positions 2 and 3. A 150 coin purchase that falls short opens "gift" with {5,
    // {grant, 1, 150}}.
    ScreenData pending{grant ? ScreenData(ScreenData::Callback(std::move(grant))) : ScreenData(), costType, price};
    GameUIManager::setshow_window("gift", ScreenData{costType == kCoins ? kCoinPack : kGemPack, pending});
    return false;
}

bool gamePay::payGameGolds(int costType, int price) {
    if (costType == kPackGrant) {
        eng::Console::print("支付异常");
        return false;
    }
    if (costType == 0) return true;
    if (costType != kCoins && costType != kGems) return false;
    auto left = afterPaying(costType, price);
    if (!left) return false;
    setBalance(costType, *left);
    return true;
}

// Checks all three parts before paying, so a false result means that nothing was deducted.
bool gamePay::completePendingPurchase(const ScreenData& pending) {
    ScreenData::Callback grant = pending.at(1).asCallback();
    // Paying without a grant would take the coins and give nothing back.
    if (!grant) return false;
    // Only a shortfall of coins or gems makes a pending purchase; anything
    // else here is broken data and must not grant for free.
    int costType = pending.at(2).asInt(-1);
    if (!pending.at(2).isNumber() || (costType != kCoins && costType != kGems)) return false;
    if (!pending.at(3).isNumber()) return false;
    // Uses the variant without the top-up pack: a balance that is still short returns false here
    // instead of opening the gift window again. The grant runs only after the deduction.
    if (!payGameGolds(costType, pending.intAt(3))) return false;
    grant();
    return true;
}

// The kind is tested first because the balance helpers would credit any unknown kind as gems.
void gamePay::addGameGold(int kind, int amount) {
    if (kind != kCoins && kind != kGems) return;
    setBalance(kind, MathUtils::addClamped(balanceOf(kind), amount));
}

void gamePay::preExitGame() {
    SdkMgr::getInstance().pay("exit", [](const std::vector<std::string>& args) { printReply("exit", args); });
}

void gamePay::exitGame() {
    eng::Director::getInstance().end();
#if defined(_WIN32) || (defined(__APPLE__) && TARGET_OS_OSX)
    // Desktop builds there have no loop owner to return to.
    std::exit(0);
#endif
}

void gamePay::lockHeros(int id) { lockHeros(std::vector<int>{id}); }

void gamePay::lockHeros(const std::vector<int>& ids) {
    UserManager::Chart list = user().getHerolock();
    for (int id : ids) {
        if (id < 1 || id > 9) continue;
        // Missing places are filled with 0 (locked): id 3 on an empty list gives 0,0,1. Entries
        // already stored are kept.
        if (list.size() < static_cast<size_t>(id)) list.resize(id, 0);
        list[id - 1] = 1;
    }
    // Stored after the loop, so the player event that the setter reports is sent once a call, not
    // once an id.
    user().setHerolock(list);
}

void gamePay::setMusic() {
    SdkMgr::getInstance().pay("music", [this](const std::vector<std::string>& args) {
        // A reply may be short, so a missing argument counts as empty text. Then the music switch
        // keeps its value, while the more-games flag is turned off.
        std::string music = args.size() > 0 ? args[0] : "";
        std::string moreGames = args.size() > 1 ? args[1] : "";
        if (music == "1")
            user().setBgSongState(true);
        else if (music == "2")
            user().setBgSongState(false);
        user().setMoreGame(moreGames == "1");
        setActivate();
    });
}

void gamePay::setActivate() { SdkMgr::getInstance().stat("activate"); }

void gamePay::more() {
    SdkMgr::getInstance().pay("more", [](const std::vector<std::string>& args) { printReply("more", args); });
}

namespace pvx {
gamePay& pay() { return gamePay::getIntense(); }
void load() { gamePay::getIntense(); }
} // namespace pvx
