#pragma once
// Five stored flags and three fixed text colours. Every getter reads the
// key-value store at the moment of the call and every setter writes at once,
// so what the player profile writes under the same keys ("GameFirst",
// "BgSong") is seen here at the next read, and the reverse. A key never
// written reads false, "GameFirst" included (the profile reads it as true).
//
// The game service's login keeps two numbers here the same way:
// - "UserFightLife": stamina, 20 (full) until first written.
// - "Servertime": the last server time in seconds, 0 until first written.
#include "engine/Geometry.h"

#include <cstdint>

class GameManager {
public:
    static GameManager& getInstance();

    // Clears UINum; the world framework runs it once when it loads.
    void init();

    bool getflage() const;
    void setflag(bool value);
    bool getOpenGameFirst() const;
    void setOpenGameFirst(bool value);
    bool getBgSongState() const;
    void setBgSongState(bool value);
    bool getEffSongState() const;
    void setEffSongState(bool value);
    bool getOpened() const;
    // Always writes true; nothing clears "isOpened" again.
    void setOpened();

    static constexpr int kMaxFightLife = 20;
    // One stamina point comes back per this many seconds of server time.
    static constexpr int64_t kRefillSeconds = 1800;

    int getUserFightLife() const;
    void setUserFightLife(int value);
    int64_t getServertime() const;
    void setServertime(int64_t seconds);
    // The login refill: below full stamina one point per 1800 s of server
    // time since the last stored time, up to full; then stime is stored. A
    // server time before the stored one gives nothing back (and takes nothing).
    void refillFightLife(int64_t stime);

    void setUInum(int64_t value) { UINum = value; }
    int64_t getUInum() const { return UINum; }

    // The same record on every call.
    const eng::Color3B& getFontColor() const { return fontColor_; }
    const eng::Color3B& getFontColor2() const { return fontColor2_; }
    // A fresh record on every call.
    eng::Color3B getGray() const { return {128, 128, 128}; }

private:
    GameManager() = default;

    int64_t UINum = 0;
    const eng::Color3B fontColor_{0, 0, 0};
    const eng::Color3B fontColor2_{2, 90, 108};
};
