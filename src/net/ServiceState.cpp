/*
 * Keeps stamina and server time in the shared key-value store; refill ties the two together by
 * turning the time since the stored value into points.
 */
#include "net/ServiceState.h"

#include "engine/KeyValueStore.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr const char* kFightLifeKey = "UserFightLife";
constexpr const char* kServertimeKey = "Servertime";
} // namespace

int ServiceState::getUserFightLife() {
    return int(eng::KeyValueStore::shared().getInt(kFightLifeKey, kMaxFightLife));
}

void ServiceState::setUserFightLife(int value) { eng::KeyValueStore::shared().setInt(kFightLifeKey, value); }

int64_t ServiceState::getServertime() { return eng::KeyValueStore::shared().getInt(kServertimeKey, 0); }

void ServiceState::setServertime(int64_t seconds) { eng::KeyValueStore::shared().setInt(kServertimeKey, seconds); }

void ServiceState::refill(int64_t stime) {
    int life = getUserFightLife();
    if (life < kMaxFightLife) {
        double periods = double(stime - getServertime()) / double(kRefillSeconds);
        // The cap is tested on the double, so the int conversion below sees at most 20. With life
        // 18 and 5400 s passed, periods is 3 and min gives 20, not 21.
        if (periods > kMaxFightLife) {
            life = kMaxFightLife;
        } else if (periods > 0) {
            life = std::min(life + int(std::floor(periods)), kMaxFightLife);
        }
        setUserFightLife(life);
    }
    setServertime(stime);
}
