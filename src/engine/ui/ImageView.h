#pragma once
// One image. Without a size it takes the image's size; with one, the image is
// stretched over it.
#include "engine/Node.h"
#include "engine/ui/Widget.h"

namespace eng::ui {

class ImageView : public Widget {
public:
    static std::shared_ptr<ImageView> create();
    static std::shared_ptr<ImageView> create(const std::string& file);

    void loadTexture(const std::string& file);
    const std::string& getImageFile() const { return file_; }
    // Cap insets (left, top, right, bottom) in image pixels: the image is
    // drawn nine-sliced from then on.
    void setCapInsets(float left, float top, float right, float bottom);
    bool isScale9Enabled() const { return scale9_; }
    Node* getVirtualRenderer() const { return image_.get(); }

protected:
    WidgetPtr createCloneInstance() const override;
    void copyOwnProperties(const Widget* source) override;
    void onSizeChanged() override;

    std::string file_;
    NodePtr image_;
    float insets_[4] = {0, 0, 0, 0};
    bool scale9_ = false;
};

using ImageViewPtr = std::shared_ptr<ImageView>;

} // namespace eng::ui
