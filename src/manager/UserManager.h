#pragma once
// The player profile. Every getter reads eng::KeyValueStore::shared() at the
// call and every setter writes it at once: nothing is kept in memory, so a
// value one screen writes is seen at once by all others.
//
// - Integers are stored as given (negative ones too); callers check before
//   they spend. The day and the counts read back within their range (the
//   day from 1, counts from 0, "Daily" 0..366).
// - Line hit points are clamped to 0..maximum both when written and when read.
// - Chart lists are stored as decimal numbers joined by ",". An absent item is
//   written as 0 so later positions never shift; a stored piece that is no
//   number reads back as an absent item (callers treat it like 0).
// - Some setters report a player event (Telemetry::logPlayer) or switch the
//   audio (AudioManager) right after storing.
#include <optional>
#include <string>
#include <tuple>
#include <vector>

class UserManager {
public:
    using Chart = std::vector<std::optional<int>>;
    // Three upgrade levels of one gun, in the order of its setter.
    using Rating = std::tuple<int, int, int>;

    static UserManager& getInstance();

    // Once per start: the first-run defaults while "GameFirst" is still set,
    // then the stored sound switches handed to AudioManager. A "GameFirst"
    // that is unreadable or gone beside the player's progress is written
    // back as done (with a console line) and the progress is kept.
    void init();

    // Chart lists under any key.
    void setCharts(const Chart& list, const std::string& key);
    std::vector<std::string> getListstring(const std::string& key) const;
    Chart getCharts(const std::string& key) const;

    int getGold() const;
    void setGold(int n);
    int getMineral() const;
    void setMineral(int n);
    int getDays() const;
    void setDays(int n);
    int getTypeID() const;
    void setTypeID(int n);

    int getFrontMaxHP() const;
    void setFrontMaxHP(int n);
    int getWallMaxHP() const;
    void setWallMaxHP(int n);
    int getFrontCurHP() const;
    void setFrontCurHP(int n);
    int getWallCurHP() const;
    void setWallCurHP(int n);

    int getHZCount() const;
    void setHZCount(int n);
    int getLLCount() const;
    void setLLCount(int n);

    Chart getBuffPro() const;
    void setBuffPro(const Chart& list);
    Chart getHerolock() const;
    // Also reports event 30 with the number of survivors unlocked.
    void setHerolock(const Chart& list);
    Chart getGiftLock() const;
    void setGiftLock(const Chart& list);

    int getDaily() const;
    void setDaily(int n);
    int getGiftDay() const;
    void setGiftDay(int n);
    int getEveryDayCount() const;
    void setEveryDayCount(int n);

    int getUseRocketCount() const;
    void setUseRocketCount(int n);
    int getUseCononCount() const;
    void setUseCononCount(int n);
    int getUseKXCount() const;
    void setUseKXCount(int n);
    int getUseLLCount() const;
    void setUseLLCount(int n);

    int getBugBuff1Count() const;
    void setBugBuff1Count(int n);
    int getBugBuff2Count() const;
    void setBugBuff2Count(int n);
    int getBugBuff3Count() const;
    void setBugBuff3Count(int n);
    int getBugBuff4Count() const;
    void setBugBuff4Count(int n);
    int getBugKXCount() const;
    void setBugKXCount(int n);
    int getBugLLCount() const;
    void setBugLLCount(int n);

    // Only the levels given are stored; absent ones keep their stored value.
    Rating getMachineGunRating() const;
    void setMachineGunRating(std::optional<int> damage, std::optional<int> speed = std::nullopt,
                             std::optional<int> penetration = std::nullopt);
    Rating getRocketRating() const;
    void setRocketRating(std::optional<int> damage, std::optional<int> count = std::nullopt,
                         std::optional<int> cooldown = std::nullopt);
    Rating getConnonRating() const;
    void setConnonRating(std::optional<int> damage, std::optional<int> range = std::nullopt,
                         std::optional<int> cooldown = std::nullopt);

    bool isShowMoreGame() const;
    void setMoreGame(bool b);
    bool getOpenGameFirst() const;
    void setOpenGameFirst(bool b);
    // The music switch also gates the button click sound.
    bool getBgSongState() const;
    void setBgSongState(bool b);
    bool getSoundState() const;
    void setSoundState(bool b);

    int getEnterMenuCount() const;
    void setEnterMenuCount(int n);

    bool isTipPic() const;
    void setTipPic(bool b);
    bool IsShowTip() const;
    void setIsShowTip(bool b);
    bool isShowGift() const;
    void setisShowGift(bool b);

    // For the older raid scene, which nothing starts; each under a key of
    // its own. Sensitivity of map dragging (0 by default), the raid armour
    // value (0), the second-gun list (gun 1 first, no second: "1,0"), the gun
    // in use (1) and the mercenary index (0: none).
    int getFireSensitivity() const;
    int getArmor() const;
    void setArmor(int n);
    Chart getSecondGun() const;
    int getUseGun() const;
    void setUseGun(int n);
    int getMercenary() const;

private:
    UserManager() = default;
    bool firstRunPending();
};
