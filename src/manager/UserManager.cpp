/*
 * Reads and writes the player's profile as single keys of the shared key-value store, so a getter
 * sees what the last setter wrote. Bounds are mostly applied on reading, while most setters store
 * what they are given. Some setters also send the new value to Telemetry or hand a sound switch to
 * AudioManager. At start-up init() asks firstRunPending() whether to write the starting values,
 * and then passes the stored sound switches on.
 */
#include "manager/UserManager.h"

#include "core/AudioManager.h"
#include "engine/Console.h"
#include "engine/KeyValueStore.h"
#include "manager/Telemetry.h"
#include "utils/Utils.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>

namespace {

eng::KeyValueStore& store() { return eng::KeyValueStore::shared(); }

// A value written by an older build or by hand may not fit an int.
int readInt(const char* key, int def) {
    // Read as 64 bits and clamped before the cast: a stored 3000000000 becomes 2147483647 instead
    // of wrapping to a negative number.
    int64_t v = store().getInt(key, def);
    return static_cast<int>(std::clamp<int64_t>(v, INT_MIN, INT_MAX));
}

// A stored day or count outside what the game can reach (a damaged save, an
// edit by hand) is read as the nearest value it can, so no caller's
// arithmetic starts from INT_MIN.
int readBounded(const char* key, int def, int lo, int hi) { return std::clamp(readInt(key, def), lo, hi); }
int readCount(const char* key, int def) { return readBounded(key, def, 0, INT_MAX); }

void writeInt(const char* key, int n) { store().setInt(key, n); }

// A piece of a chart list as a base-10 integer: optional blanks around an
// optional sign and digits; anything else (or a number out of range) is absent.
std::optional<int> readPiece(const std::string& piece) {
    const char* s = piece.c_str();
    while (std::isspace(static_cast<unsigned char>(*s))) ++s;
    // The sign is stepped over only to check that a digit follows; strtoll still parses from s, so
    // " -7 " gives -7, while "", "+" and "-x" are absent.
    const char* digits = s;
    if (*digits == '+' || *digits == '-') ++digits;
    if (!std::isdigit(static_cast<unsigned char>(*digits))) return std::nullopt;
    char* end = nullptr;
    // strtoll sets errno only on failure, so an ERANGE left by an earlier call would otherwise
    // reject a good number.
    errno = 0;
    long long v = std::strtoll(s, &end, 10);
    if (errno == ERANGE || v < INT_MIN || v > INT_MAX) return std::nullopt;
    while (std::isspace(static_cast<unsigned char>(*end))) ++end;
    // Parsing stops at the first character that is no digit; text left after the blanks, as in
    // "12abc" or "1.5", makes the whole piece absent.
    if (*end != '\0') return std::nullopt;
    return static_cast<int>(v);
}

int clampHP(int n, int max) {
    if (n > max) return max;
    if (n < 0) return 0;
    return n;
}

// Default for both the maximum and the current hit points, so a profile without these keys reads
// as a full line, 200 of 200.
constexpr int kLineHP = 200;

// The first-run lists: four buff flags, nine survivor and nine gift flags.
const UserManager::Chart kNoBuffs(4, 0);
const UserManager::Chart kNineLocked(9, 0);

// An absent argument leaves its key untouched, so one rating can be changed alone:
// setRocketRating(3, std::nullopt, std::nullopt) writes just "RocketDamageRating".
void setRating(const char* a, const char* b, const char* c, std::optional<int> x, std::optional<int> y,
               std::optional<int> z) {
    if (x) writeInt(a, *x);
    if (y) writeInt(b, *y);
    if (z) writeInt(c, *z);
}

UserManager::Rating getRating(const char* a, const char* b, const char* c) {
    return {readInt(a, 1), readInt(b, 1), readInt(c, 1)};
}

// Keys that only play writes. The first-run defaults, the sound switches, the
// telemetry queues and the native helper's switches are all written before
// the first run is over, so they tell nothing.
const char* const kProgressKeys[] = {
    "Days", "TypeID", "FrontMaxHP", "WallMaxHP", "FrontCurHP", "WallCurHP", "HZ", "LL", "everyDay", "useRocket",
    "useConon", "useKX", "useLL", "BugBuff1", "BugBuff2", "BugBuff3", "BugBuff4", "BugKX", "BugLL",
    "MachineGunDamageRating", "MachineGunSpeedRating", "MachineGunPenetrationRating", "RocketDamageRating",
    "RocketCountRating", "RocketCooldownRating", "ConnonDamageRating", "ConnonRangeRating", "ConnonCooldownRating",
    "menuCount", "guidestep", "frist_battlehall", "frist_survivor", "frist_readyfight", "frist_shop",
    "mg_first_superheat", "frist_menu", "DlgBattleHall", "DlgSurvivor", "levelupmg", "levelupro", "levelupco",
    "readyFightCount", "info_index", "zhoumu",
};

// An unreadable entry counts as 0, so a damaged list is no sign of progress by itself; any
// readable value other than 0 is.
bool anyFlagSet(const UserManager::Chart& list) {
    return std::any_of(list.begin(), list.end(), [](const std::optional<int>& v) { return v.value_or(0) != 0; });
}

// The first key showing that the player got past the first run: one only
// play writes, or a first-run default holding a value play gave it. Empty
// text when there is none.
std::string progressKey(const UserManager& user) {
    // The presence of a key is enough here, whatever its value.
    for (const char* key : kProgressKeys)
        if (store().has(key)) return key;
    // init() writes the keys from here on itself, so only a value that differs from its starting
    // one tells anything. The 2000 must match both init() and the default in getGold(): if just
    // init() were changed, an untouched profile would look like progress. Gold that happens to
    // stand at exactly 2000 again is not noticed, and another key has to show the progress.
    if (store().has("Gold") && user.getGold() != 2000) return "Gold";
    if (store().has("Mineral") && user.getMineral() != 0) return "Mineral";
    if (anyFlagSet(user.getBuffPro())) return "BuffPro";
    if (anyFlagSet(user.getHerolock())) return "herolock";
    if (anyFlagSet(user.getGiftLock())) return "GiftLock";
    if (user.getDaily() != 0) return "Daily";
    if (user.getGiftDay() != 0) return "giftday";
    return "";
}

} // namespace

UserManager& UserManager::getInstance() {
    static UserManager instance;
    return instance;
}

bool UserManager::firstRunPending() {
    // A readable mark decides at once, without a look at the progress keys; they are searched only
    // when there is no such value.
    if (auto first = store().findBool("GameFirst")) return *first;
    // Unreadable or lost: a first run only when the save holds no progress.
    const std::string kept = progressKey(*this);
    if (kept.empty()) return true;
    // Storing false repairs the mark, so the next start returns above and the notice is not
    // printed again.
    setOpenGameFirst(false);
    eng::Console::print("profile: \"GameFirst\" is unreadable but the save holds the player's progress (such as \"" +
                        kept + "\"); keeping it, the first run counts as done");
    return false;
}

void UserManager::init() {
    // The mark is not cleared here: while "GameFirst" reads true, another init() writes the
    // starting values again over the gold, minerals and lists already stored. It ends when
    // setOpenGameFirst(false) is called.
    if (firstRunPending()) {
        setBgSongState(true);
        setSoundState(true);
        setBuffPro(kNoBuffs);
        // This call, setGold() and setMineral() also send player events 30, 2 and 5, with the
        // values 0, 2000 and 0, to whatever sink is in the slot at this moment.
        setHerolock(kNineLocked);
        setGiftLock(kNineLocked);
        setDaily(0);
        setGiftDay(0);
        setGold(2000);
        setMineral(0);
    }
    // On later runs no setter has been called yet, so this is where the stored switches reach
    // AudioManager; after a first run it repeats what the setters passed.
    AudioManager::getInstance().set_is_play_music(getBgSongState());
    AudioManager::getInstance().set_play_sound_effect(getSoundState());
}

// --- chart lists ---------------------------------------------------------------

void UserManager::setCharts(const Chart& list, const std::string& key) {
    // Absent entries are written as 0, so {1, absent, 3} is stored as "1,0,3" and the difference
    // is lost. An empty list is stored as empty text, which getListstring() reads back as an empty
    // list.
    std::string text;
    for (size_t i = 0; i < list.size(); ++i) {
        if (i) text += ',';
        text += std::to_string(list[i].value_or(0));
    }
    store().setString(key, text);
}

std::vector<std::string> UserManager::getListstring(const std::string& key) const {
    std::string text = store().getString(key, "");
    // Split gives one empty piece for empty text; an empty list has none.
    if (text.empty()) return {};
    return Utils::Split(text, ",");
}

UserManager::Chart UserManager::getCharts(const std::string& key) const {
    Chart list;
    // An unreadable piece stays in the list as an absent entry instead of being dropped, so the
    // entries after it keep their index: "1,x,0" gives {1, absent, 0}.
    for (const auto& piece : getListstring(key)) list.push_back(readPiece(piece));
    return list;
}

// --- currencies, day and line ----------------------------------------------------

int UserManager::getGold() const { return readInt("Gold", 2000); }
void UserManager::setGold(int n) {
    // Stored before it is reported, so a sink that reads the profile already sees the new total.
    // The event carries that total, not the change.
    writeInt("Gold", n);
    Telemetry::logPlayer(2, n);
}
int UserManager::getMineral() const { return readInt("Mineral", 0); }
void UserManager::setMineral(int n) {
    writeInt("Mineral", n);
    Telemetry::logPlayer(5, n);
}
int UserManager::getDays() const { return readBounded("Days", 1, 1, INT_MAX); }
// Written unbounded; a stored 0 or -4 is read back as day 1.
void UserManager::setDays(int n) { writeInt("Days", n); }
int UserManager::getTypeID() const { return readInt("TypeID", 1); }
void UserManager::setTypeID(int n) { writeInt("TypeID", n); }

// Play never writes the maxima; a line holds at least 1 at its most, so the
// line's own hit points keep a range to lie in.
int UserManager::getFrontMaxHP() const { return readBounded("FrontMaxHP", kLineHP, 1, INT_MAX); }
// Lowering the maximum does not rewrite the current hit points, which are limited on reading: with
// 180 stored and a maximum of 150 the getter gives 150, and 180 again once the maximum is back at
// 200.
void UserManager::setFrontMaxHP(int n) { writeInt("FrontMaxHP", n); }
int UserManager::getWallMaxHP() const { return readBounded("WallMaxHP", kLineHP, 1, INT_MAX); }
void UserManager::setWallMaxHP(int n) { writeInt("WallMaxHP", n); }
int UserManager::getFrontCurHP() const { return clampHP(readInt("FrontCurHP", kLineHP), getFrontMaxHP()); }
// Limited by the maximum stored at this moment, so when both grow the maximum must be set first:
// with a maximum of 200, setFrontCurHP(300) stores 200 and the rest is lost. The wall works the
// same way.
void UserManager::setFrontCurHP(int n) { writeInt("FrontCurHP", clampHP(n, getFrontMaxHP())); }
int UserManager::getWallCurHP() const { return clampHP(readInt("WallCurHP", kLineHP), getWallMaxHP()); }
void UserManager::setWallCurHP(int n) { writeInt("WallCurHP", clampHP(n, getWallMaxHP())); }

// init() does not write this key or "LL", so a new profile has 1 of each through the default; a
// negative stored value reads as 0.
int UserManager::getHZCount() const { return readCount("HZ", 1); }
void UserManager::setHZCount(int n) { writeInt("HZ", n); }
int UserManager::getLLCount() const { return readCount("LL", 1); }
void UserManager::setLLCount(int n) { writeInt("LL", n); }

// --- flag lists -------------------------------------------------------------------

UserManager::Chart UserManager::getBuffPro() const { return getCharts("BuffPro"); }
void UserManager::setBuffPro(const Chart& list) { setCharts(list, "BuffPro"); }
UserManager::Chart UserManager::getHerolock() const { return getCharts("herolock"); }
void UserManager::setHerolock(const Chart& list) {
    setCharts(list, "herolock");
    // Only entries equal to 1 are counted, so {1, 0, absent, 2, 1} reports 2. anyFlagSet() is
    // wider and takes any value other than 0.
    int unlocked = static_cast<int>(std::count(list.begin(), list.end(), std::optional<int>(1)));
    Telemetry::logPlayer(30, unlocked);
}
UserManager::Chart UserManager::getGiftLock() const { return getCharts("GiftLock"); }
void UserManager::setGiftLock(const Chart& list) { setCharts(list, "GiftLock"); }

// --- daily login and counters -------------------------------------------------------

// A day of the year.
int UserManager::getDaily() const { return readBounded("Daily", 0, 0, 366); }
// Stored without a bound, so a 400 written here reads back as 366.
void UserManager::setDaily(int n) { writeInt("Daily", n); }
// Not bounded like "Daily": a negative value comes through as it is, and anything but 0 counts as
// progress in progressKey().
int UserManager::getGiftDay() const { return readInt("giftday", 0); }
void UserManager::setGiftDay(int n) { writeInt("giftday", n); }
int UserManager::getEveryDayCount() const { return readCount("everyDay", 0); }
void UserManager::setEveryDayCount(int n) {
    writeInt("everyDay", n);
    Telemetry::logPlayer(1, n);
}

int UserManager::getUseRocketCount() const { return readCount("useRocket", 0); }
// Takes the new total, not an increment. With 4 stored, a caller adding one passes 5, and event 11
// goes out with the value 5. The counters below follow the same pattern, each with its own fixed
// event number.
void UserManager::setUseRocketCount(int n) {
    writeInt("useRocket", n);
    Telemetry::logPlayer(11, n);
}
int UserManager::getUseCononCount() const { return readCount("useConon", 0); }
void UserManager::setUseCononCount(int n) {
    writeInt("useConon", n);
    Telemetry::logPlayer(12, n);
}
int UserManager::getUseKXCount() const { return readCount("useKX", 0); }
void UserManager::setUseKXCount(int n) {
    writeInt("useKX", n);
    Telemetry::logPlayer(16, n);
}
int UserManager::getUseLLCount() const { return readCount("useLL", 0); }
void UserManager::setUseLLCount(int n) {
    writeInt("useLL", n);
    Telemetry::logPlayer(17, n);
}

// The key of this and the other counters is in kProgressKeys, so the first write, even of 0, marks
// the save as played. A new counter that only play writes belongs in that list too.
int UserManager::getBugBuff1Count() const { return readCount("BugBuff1", 0); }
void UserManager::setBugBuff1Count(int n) {
    writeInt("BugBuff1", n);
    Telemetry::logPlayer(31, n);
}
int UserManager::getBugBuff2Count() const { return readCount("BugBuff2", 0); }
void UserManager::setBugBuff2Count(int n) {
    writeInt("BugBuff2", n);
    Telemetry::logPlayer(32, n);
}
int UserManager::getBugBuff3Count() const { return readCount("BugBuff3", 0); }
void UserManager::setBugBuff3Count(int n) {
    writeInt("BugBuff3", n);
    Telemetry::logPlayer(33, n);
}
int UserManager::getBugBuff4Count() const { return readCount("BugBuff4", 0); }
void UserManager::setBugBuff4Count(int n) {
    writeInt("BugBuff4", n);
    Telemetry::logPlayer(34, n);
}
int UserManager::getBugKXCount() const { return readCount("BugKX", 0); }
void UserManager::setBugKXCount(int n) {
    writeInt("BugKX", n);
    Telemetry::logPlayer(35, n);
}
int UserManager::getBugLLCount() const { return readCount("BugLL", 0); }
void UserManager::setBugLLCount(int n) {
    writeInt("BugLL", n);
    Telemetry::logPlayer(36, n);
}

// --- weapon ratings ------------------------------------------------------------------

UserManager::Rating UserManager::getMachineGunRating() const {
    return getRating("MachineGunDamageRating", "MachineGunSpeedRating", "MachineGunPenetrationRating");
}
void UserManager::setMachineGunRating(std::optional<int> damage, std::optional<int> speed,
                                      std::optional<int> penetration) {
    // The keys stand in the same order as in the getter, because getRating() fills the Rating by
    // position; swapping two in one place would exchange the ratings.
    setRating("MachineGunDamageRating", "MachineGunSpeedRating", "MachineGunPenetrationRating", damage, speed,
              penetration);
}
UserManager::Rating UserManager::getRocketRating() const {
    return getRating("RocketDamageRating", "RocketCountRating", "RocketCooldownRating");
}
void UserManager::setRocketRating(std::optional<int> damage, std::optional<int> count,
                                  std::optional<int> cooldown) {
    setRating("RocketDamageRating", "RocketCountRating", "RocketCooldownRating", damage, count, cooldown);
}
UserManager::Rating UserManager::getConnonRating() const {
    // Saves hold these keys in this spelling. Changing it would make existing ratings read as 1,
    // and kProgressKeys names the same keys.
    return getRating("ConnonDamageRating", "ConnonRangeRating", "ConnonCooldownRating");
}
void UserManager::setConnonRating(std::optional<int> damage, std::optional<int> range,
                                  std::optional<int> cooldown) {
    setRating("ConnonDamageRating", "ConnonRangeRating", "ConnonCooldownRating", damage, range, cooldown);
}

// --- switches and flags -----------------------------------------------------------------

bool UserManager::isShowMoreGame() const { return store().getBool("more", true); }
void UserManager::setMoreGame(bool b) { store().setBool("more", b); }
// Reads the mark alone, so with the key lost it gives true even over a save with progress, until
// init() has let firstRunPending() store false.
bool UserManager::getOpenGameFirst() const { return store().getBool("GameFirst", true); }
void UserManager::setOpenGameFirst(bool b) { store().setBool("GameFirst", b); }
// The default is off, and sound starts on only because a first run stores true; a save that has
// lost this key stays silent until the switch is set.
bool UserManager::getBgSongState() const { return store().getBool("BgSong", false); }
void UserManager::setBgSongState(bool b) {
    store().setBool("BgSong", b);
    // Passed on at once, so the change takes effect without another init().
    AudioManager::getInstance().set_is_play_music(b);
}
bool UserManager::getSoundState() const { return store().getBool("Sound", false); }
void UserManager::setSoundState(bool b) {
    store().setBool("Sound", b);
    AudioManager::getInstance().set_play_sound_effect(b);
}

int UserManager::getEnterMenuCount() const { return readCount("menuCount", 0); }
void UserManager::setEnterMenuCount(int n) { writeInt("menuCount", n); }

bool UserManager::isTipPic() const { return store().getBool("TipPic", false); }
void UserManager::setTipPic(bool b) { store().setBool("TipPic", b); }
bool UserManager::IsShowTip() const { return store().getBool("IsShowTip", false); }
void UserManager::setIsShowTip(bool b) { store().setBool("IsShowTip", b); }
bool UserManager::isShowGift() const { return store().getBool("isShowGift", true); }
void UserManager::setisShowGift(bool b) { store().setBool("isShowGift", b); }

// The "raid" keys are neither written by init() nor listed in kProgressKeys, so a first run leaves
// them as they are and they do not count as progress.
int UserManager::getFireSensitivity() const { return readInt("raidSensitivity", 0); }
int UserManager::getArmor() const { return readInt("raidArmor", 0); }
void UserManager::setArmor(int n) { writeInt("raidArmor", n); }
UserManager::Chart UserManager::getSecondGun() const {
    // Tells a key that was never written, which gives {1, 0}, from a stored empty list, which
    // stays empty.
    if (!store().has("raidSecondGun")) return {1, 0};
    return getCharts("raidSecondGun");
}
int UserManager::getUseGun() const { return readInt("raidUseGun", 1); }
void UserManager::setUseGun(int n) { writeInt("raidUseGun", n); }
int UserManager::getMercenary() const { return readInt("raidMercenary", 0); }
