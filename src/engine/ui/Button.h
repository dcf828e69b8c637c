#pragma once
// A push button: normal, pressed and disabled images and a title. While
// pressed it shows the pressed image (or zooms the normal one to 1.1); a
// disabled button shows its disabled image, or the normal one greyed.
// Without a size it takes the normal image's size; with one, the images are
// stretched over it.
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "engine/ui/Widget.h"

namespace eng::ui {

class Button : public Widget {
public:
    static constexpr float kPressedZoom = 1.1f;

    static std::shared_ptr<Button> create();
    static std::shared_ptr<Button> create(const std::string& normal, const std::string& pressed = "",
                                          const std::string& disabled = "");
    Button();

    void loadTextures(const std::string& normal, const std::string& pressed,
                      const std::string& disabled);
    void loadTextureNormal(const std::string& file);
    void loadTexturePressed(const std::string& file);
    void loadTextureDisabled(const std::string& file);
    const std::string& getNormalFile() const { return files_[0]; }
    const std::string& getPressedFile() const { return files_[1]; }
    const std::string& getDisabledFile() const { return files_[2]; }

    void setTitleText(const std::string& text);
    std::string getTitleText() const;
    void setTitleFontName(const std::string& font);
    void setTitleFontSize(float size);
    void setTitleColor(Color3B c);
    Label* getTitleRenderer() const { return title_.get(); }

    void setZoomOnPress(bool on) { zoomOnPress_ = on; }
    bool isZoomOnPress() const { return zoomOnPress_; }
    // The scale the images and title are drawn at (kPressedZoom while pressed).
    float getFaceScale() const { return face_->getScaleX(); }
    // The image shown now: 0 normal, 1 pressed, 2 disabled.
    int getShownImage() const;
    // Cap insets (left, top, right, bottom) in image pixels: the images are
    // drawn nine-sliced from then on.
    void setCapInsets(float left, float top, float right, float bottom);
    bool isScale9Enabled() const { return scale9_; }
    // The normal image's node (a Sprite, or a Scale9Sprite once nine-sliced).
    Node* getRendererNormal() const { return images_[0].get(); }

protected:
    WidgetPtr createCloneInstance() const override;
    void copyOwnProperties(const Widget* source) override;
    void onSizeChanged() override;
    void onPressStateChanged() override;
    void onStateChanged() override;

    void loadImage(int which, const std::string& file);
    void updateLook();

    // Holds the images and title, centred on the button, so that one scale zooms them.
    NodePtr face_;
    NodePtr images_[3];
    std::string files_[3];
    LabelPtr title_;
    std::string titleFont_;
    float titleFontSize_ = 24;
    Color3B titleColor_;
    bool zoomOnPress_ = true;
    float insets_[4] = {0, 0, 0, 0};
    bool scale9_ = false;
};

using ButtonPtr = std::shared_ptr<Button>;

} // namespace eng::ui
