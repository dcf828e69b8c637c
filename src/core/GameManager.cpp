/*
 * Reads and writes small player settings straight through the shared key-value store, keeping only
 * UINum in memory. Stamina and the last server time are stored the same way, and refillFightLife
 * turns the time between two calls into stamina points.
 */
#include "core/GameManager.h"

#include "engine/KeyValueStore.h"

#include <algorithm>
#include <cmath>

namespace {
eng::KeyValueStore& store() { return eng::KeyValueStore::shared(); }
constexpr const char* kFightLifeKey = "UserFightLife";
constexpr const char* kServertimeKey = "Servertime";
} // namespace

GameManager& GameManager::getInstance() {
    static GameManager m;
    return m;
}

void GameManager::init() { UINum = 0; }

bool GameManager::getflage() const { return store().getBool("bool", false); }
void GameManager::setflag(bool value) { store().setBool("bool", value); }
bool GameManager::getOpenGameFirst() const { return store().getBool("GameFirst", false); }
void GameManager::setOpenGameFirst(bool value) { store().setBool("GameFirst", value); }
bool GameManager::getBgSongState() const { return store().getBool("BgSong", false); }
void GameManager::setBgSongState(bool value) { store().setBool("BgSong", value); }
bool GameManager::getEffSongState() const { return store().getBool("EffSong", false); }
void GameManager::setEffSongState(bool value) { store().setBool("EffSong", value); }
bool GameManager::getOpened() const { return store().getBool("isOpened", false); }
void GameManager::setOpened() { store().setBool("isOpened", true); }

int GameManager::getUserFightLife() const { return int(store().getInt(kFightLifeKey, kMaxFightLife)); }
void GameManager::setUserFightLife(int value) { store().setInt(kFightLifeKey, value); }
int64_t GameManager::getServertime() const { return store().getInt(kServertimeKey, 0); }
void GameManager::setServertime(int64_t seconds) { store().setInt(kServertimeKey, seconds); }

void GameManager::refillFightLife(int64_t stime) {
    int life = getUserFightLife();
    // Stamina at or above the maximum is left alone, so a stored value over 20 is not cut down
    // here.
    if (life < kMaxFightLife) {
        // In doubles: a stored time from a damaged save must not overflow.
        double periods = (double(stime) - double(getServertime())) / double(kRefillSeconds);
        // Tested before the cast below, since converting a double too large for int is undefined.
        // With a stored time of 0 and a present-day clock, this branch simply fills up.
        if (periods > kMaxFightLife) {
            life = kMaxFightLife;
        } else if (periods > 0) {
            // Stored time 1000, stime 5000 and life 5 give 4000 / 1800 = 2.2 periods, so life
            // becomes 7. The sum cannot overflow, as periods is at most 20 here.
            life = std::min(life + int(std::floor(periods)), kMaxFightLife);
        }
        setUserFightLife(life);
    }
    // Stored even at full stamina, so time spent full does not count as refill later.
    setServertime(stime);
}
