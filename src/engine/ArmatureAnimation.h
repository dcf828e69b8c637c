#pragma once
// Plays the clips of one armature. Time advances through the armature's
// update by the frame's dt, in frames at the armature's frame rate times the
// speed scale, so pausing the node pauses the clip.
// - A clip played once stops on its last frame and reports COMPLETE once, on
//   the update where its duration is reached. A looping clip reports
//   LOOP_COMPLETE at every wrap. START comes on the first update of a clip.
// - A frame event fires once per pass when playback reaches its frame, also
//   when one update jumps over several frames. The clip's events belong to
//   no bone in particular: the bone passed is the armature's first (null
//   when it has none).
// - Callbacks may play, stop or pause the clip, or remove the armature: what
//   was still due from the same update is then dropped.
#include "engine/ArmatureData.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace eng {

class Armature;
class Bone;

enum class MovementEventType { START, COMPLETE, LOOP_COMPLETE };

class ArmatureAnimation {
public:
    using MovementEventFunc =
        std::function<void(Armature*, MovementEventType, const std::string& movementID)>;
    using FrameEventFunc = std::function<void(Bone*, const std::string& event, int originFrame,
                                              int currentFrame)>;

    explicit ArmatureAnimation(Armature* armature);

    // durationTo: frames over which the pose blends from the current one
    // (-1 = the clip's default, none). loop: -1 = the clip's default, 0 once,
    // 1 looping. An unknown clip gives a console line and changes nothing.
    void play(const std::string& movementID, int durationTo = -1, int loop = -1);
    void playWithIndex(int index, int durationTo = -1, int loop = -1);
    // Ends playback where it is, without reporting.
    void stop();
    void pause();
    void resume();
    // Shows the current clip at a frame and holds it there; resume() goes on from it.
    void gotoAndPause(int frame);
    void gotoAndPlay(int frame);

    void setSpeedScale(float scale);
    float getSpeedScale() const { return speedScale_; }
    const std::string& getCurrentMovementID() const { return movementID_; }
    // The current time in frames of the current clip.
    float getCurrentFrame() const { return float(time_); }
    bool isPlaying() const { return movement_ && playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    bool isComplete() const { return movement_ && !playing_; }
    int getMovementCount() const;
    std::vector<std::string> getMovementNames() const;

    void setMovementEventCallFunc(MovementEventFunc fn) { movementFn_ = std::move(fn); }
    void setFrameEventCallFunc(FrameEventFunc fn) { frameFn_ = std::move(fn); }

    // Advances by dt seconds (called by the armature's update).
    void update(float dt);

private:
    struct Due {
        enum Kind { EVENT, LOOP, COMPLETE } kind;
        const FrameEventData* event;
    };
    void start(const MovementData* m, int durationTo, int loop);
    void collectEvents(double from, double to, bool inclusive, std::vector<Due>& out) const;
    void applyPose();
    void report(MovementEventType type);

    Armature* armature_;
    const MovementData* movement_ = nullptr;
    std::string movementID_;
    double time_ = 0;
    bool loop_ = false;
    bool playing_ = false;
    bool paused_ = false;
    bool startPending_ = false;
    bool passStart_ = false;
    float speedScale_ = 1;
    int durationTo_ = 0;
    double blendElapsed_ = 0;
    std::vector<BonePose> blendFrom_;
    uint64_t generation_ = 0;
    MovementEventFunc movementFn_;
    FrameEventFunc frameFn_;
};

} // namespace eng
