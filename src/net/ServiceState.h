#pragma once
// What the game service's replies keep between runs: the stamina count and
// the last server time, in eng::KeyValueStore::shared(). Read and written at
// every call, nothing cached.
//
// - "UserFightLife": stamina, 20 (full) until first written.
// - "Servertime": the last server time in seconds, 0 until first written.
#include <cstdint>

class ServiceState {
public:
    static constexpr int kMaxFightLife = 20;
    // One stamina point comes back per this many seconds of server time.
    static constexpr int64_t kRefillSeconds = 1800;

    static int getUserFightLife();
    static void setUserFightLife(int value);
    static int64_t getServertime();
    static void setServertime(int64_t seconds);

    // The login refill: below full stamina one point per 1800 s of server
    // time since the last stored time, up to full; then stime is stored. A
    // server time before the stored one gives nothing back (and takes nothing).
    static void refill(int64_t stime);
};
