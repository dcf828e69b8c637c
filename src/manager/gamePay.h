#pragma once
// The economy: spends and credits coins ("Gold") and gems ("Mineral") through
// the player profile, and asks the native helper before the app exits.
// One object, reached as pvx::pay().
//
// Cost types: 0 free, 1 coins, 2 gems, 3 a pack granted on confirmation,
// which the spending operations refuse ("支付异常").
//
// - payGameGold is true when the purchase is paid; the caller then grants it
//   at once. On a shortfall nothing is deducted, the top-up pack (5 coins,
//   6 gems) is shown as "gift" with the data {pack, {grant, cost type, price}}
//   and the result is false: only the pending purchase may grant later.
// - completePendingPurchase is the gift screen's last step after it granted
//   the top-up pack: it pays the pending purchase and runs its grant. A pending
//   purchase without a grant is never paid, so coins are never taken for
//   nothing; neither is one whose price is still not affordable.
#include "ui/ScreenData.h"

#include <functional>
#include <vector>

class gamePay {
public:
    using Grant = std::function<void()>;

    static gamePay& getIntense();

    bool payGameGold(int costType, int price, Grant grant);
    // The same tests and deductions without the top-up pack.
    bool payGameGolds(int costType, int price);
    // Kind 1 coins, 2 gems; any other kind does nothing.
    void addGameGold(int kind, int amount);
    // Returns whether the purchase was paid (and its grant run).
    bool completePendingPurchase(const ScreenData& pending);

    // Asks the native helper "exit"; the reply is only printed.
    void preExitGame();
    // Ends the director's loop; on a Windows or Mac desktop also the process.
    void exitGame();

    // Operations nothing in the game calls.
    // Unlocks the survivors (ids 1-9) and stores the list once.
    void lockHeros(int id);
    void lockHeros(const std::vector<int>& ids);
    // Asks "music": the reply sets the music switch ("1" on, "2" off) and the
    // more-games flag ("1" on, else off), then sends "activate".
    void setMusic();
    void setActivate();
    void more();

private:
    gamePay() = default;
};

namespace pvx {
gamePay& pay();
// Start-up's economy step: the one object exists from here on.
void load();
} // namespace pvx
