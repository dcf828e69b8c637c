/*
 * Holds what Animate reads while it plays: the frames, their common delay, the loop count and the
 * restore flag. Nothing here advances time.
 */
#pragma once
// A list of sprite frames shown one after another, each for the same time.
#include "engine/SpriteFrame.h"

#include <memory>
#include <vector>

namespace eng {

class Animation {
public:
    static std::shared_ptr<Animation> create(std::vector<SpriteFramePtr> frames, float delayPerUnit,
                                             int loops = 1);
    const std::vector<SpriteFramePtr>& getFrames() const { return frames_; }
    float getDelayPerUnit() const { return delay_; }
    int getLoops() const { return loops_; }
    void setRestoreOriginalFrame(bool r) { restore_ = r; }
    bool getRestoreOriginalFrame() const { return restore_; }
    // One pass only, as Animate multiplies by the loops: 4 frames of 0.1 s give 0.4 s.
    float getDuration() const { return float(frames_.size()) * delay_; }

private:
    std::vector<SpriteFramePtr> frames_;
    float delay_ = 0.1f;
    int loops_ = 1;
    // Animate reads this when it stops, so a change also affects actions already running.
    bool restore_ = false;
};

using AnimationPtr = std::shared_ptr<Animation>;

} // namespace eng
