#pragma once
// A rectangular container: an optional background colour and image under its
// children, and optional rectangular clipping of everything it draws. Panels
// are anchored at their bottom left and take no touches unless asked.
#include "engine/LayerColor.h"
#include "engine/Sprite.h"
#include "engine/ui/Widget.h"

namespace eng::ui {

class Panel : public Widget {
public:
    static std::shared_ptr<Panel> create();
    Panel();

    // The colour is drawn only once set.
    void setBackGroundColor(Color3B c);
    void removeBackGroundColor();
    bool hasBackGroundColor() const { return bgColorLayer_ != nullptr; }
    Color3B getBackGroundColor() const { return bgColor_; }
    void setBackGroundColorOpacity(uint8_t o);
    uint8_t getBackGroundColorOpacity() const { return bgOpacity_; }
    // The image is stretched over the panel; an empty name removes it.
    void setBackGroundImage(const std::string& file);
    const std::string& getBackGroundImageFile() const { return bgImageFile_; }

    void setClippingEnabled(bool on) { clipping_ = on; }
    bool isClippingEnabled() const override { return clipping_; }
    // The panel's rectangle in design points as the current camera sees it.
    Rect getClippingRect(const Affine3& world, const Affine3& view) const;

    void visit(Renderer& r, const Affine3& parentTransform) override;

protected:
    WidgetPtr createCloneInstance() const override;
    void copyOwnProperties(const Widget* source) override;
    void onSizeChanged() override;

    Color3B bgColor_;
    LayerColorPtr bgColorLayer_;
    uint8_t bgOpacity_ = 255;
    std::string bgImageFile_;
    SpritePtr bgImage_;
    bool clipping_ = false;
};

using PanelPtr = std::shared_ptr<Panel>;

} // namespace eng::ui
