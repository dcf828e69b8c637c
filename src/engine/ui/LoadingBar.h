#pragma once
// A progress bar: the image is cut to the percent, growing from the left
// (LEFT) or from the right (RIGHT). Percent is kept within 0..100.
#include "engine/Texture.h"
#include "engine/ui/Widget.h"

namespace eng::ui {

class LoadingBar : public Widget {
public:
    enum class Direction { LEFT, RIGHT };

    static std::shared_ptr<LoadingBar> create();
    static std::shared_ptr<LoadingBar> create(const std::string& file, float percent = 0);

    void loadTexture(const std::string& file);
    const std::string& getImageFile() const { return file_; }
    void setPercent(float percent);
    float getPercent() const { return percent_; }
    void setDirection(Direction d) { direction_ = d; }
    Direction getDirection() const { return direction_; }
    // The part of the bar drawn, in the bar's own space.
    Rect getBarRect() const;

    void draw(Renderer& r, const Affine3& transform) override;

protected:
    WidgetPtr createCloneInstance() const override;
    void copyOwnProperties(const Widget* source) override;

    std::string file_;
    TexturePtr texture_;
    float percent_ = 0;
    Direction direction_ = Direction::LEFT;
};

using LoadingBarPtr = std::shared_ptr<LoadingBar>;

} // namespace eng::ui
