#include "engine/ui/Button.h"

namespace eng::ui {

namespace {
constexpr Color3B kGreyed{128, 128, 128};
constexpr Color3B kDark{166, 166, 166};
} // namespace

std::shared_ptr<Button> Button::create() { return std::make_shared<Button>(); }

std::shared_ptr<Button> Button::create(const std::string& normal, const std::string& pressed,
                                       const std::string& disabled) {
    auto b = create();
    b->loadTextures(normal, pressed, disabled);
    return b;
}

Button::Button() {
    touchEnabled_ = true;
    face_ = Node::create();
    face_->setAnchorPoint({0.5f, 0.5f});
    face_->setCascadeOpacityEnabled(true);
    face_->setCascadeColorEnabled(true);
    addRenderer(face_);
}

void Button::loadTextures(const std::string& normal, const std::string& pressed,
                          const std::string& disabled) {
    loadTextureNormal(normal);
    loadTexturePressed(pressed);
    loadTextureDisabled(disabled);
}

void Button::loadTextureNormal(const std::string& file) {
    loadImage(0, file);
    // The normal image gives the button its size.
    if (images_[0]) setContentSize(images_[0]->getContentSize());
}

void Button::loadTexturePressed(const std::string& file) { loadImage(1, file); }
void Button::loadTextureDisabled(const std::string& file) { loadImage(2, file); }

void Button::loadImage(int which, const std::string& file) {
    files_[which] = file;
    if (images_[which]) face_->removeChild(images_[which].get());
    images_[which].reset();
    if (!file.empty()) {
        if (scale9_)
            images_[which] = Scale9Sprite::create(file, {insets_[0], insets_[1], insets_[2], insets_[3]});
        else
            images_[which] = Sprite::create(file);
        face_->addChild(images_[which], which - 10);
    }
    onSizeChanged();
}

void Button::setTitleText(const std::string& text) {
    if (!title_) {
        title_ = Label::createWithTTF(text, titleFont_, titleFontSize_, {}, TextHAlignment::CENTER,
                                      TextVAlignment::CENTER);
        title_->setAnchorPoint({0.5f, 0.5f});
        face_->addChild(title_, 1);
        setTitleColor(titleColor_);
        onSizeChanged();
        return;
    }
    title_->setString(text);
}

std::string Button::getTitleText() const { return title_ ? title_->getString() : std::string(); }

void Button::setTitleFontName(const std::string& font) {
    titleFont_ = font;
    if (title_) title_->setFontName(font);
}

void Button::setTitleFontSize(float size) {
    titleFontSize_ = size;
    if (title_) title_->setFontSize(size);
}

void Button::setTitleColor(Color3B c) {
    titleColor_ = c;
    if (title_) title_->setTextColor({c.r, c.g, c.b, 255});
}

void Button::setCapInsets(float left, float top, float right, float bottom) {
    insets_[0] = left; insets_[1] = top; insets_[2] = right; insets_[3] = bottom;
    scale9_ = true;
    Size s = contentSize_;
    for (int i = 0; i < 3; ++i) loadImage(i, files_[i]);
    setContentSize(s);
}

void Button::onSizeChanged() {
    Size s = contentSize_;
    face_->setContentSize(s);
    face_->setPosition(s.width / 2, s.height / 2);
    for (auto& img : images_)
        if (img) fitImage(img.get(), s);
    if (title_) title_->setPosition(s.width / 2, s.height / 2);
    updateLook();
}

int Button::getShownImage() const {
    if (!enabled_ && images_[2]) return 2;
    if (highlighted_ && images_[1]) return 1;
    return 0;
}

void Button::updateLook() {
    int shown = getShownImage();
    for (int i = 0; i < 3; ++i)
        if (images_[i]) images_[i]->setVisible(i == shown);
    // Without its own image, a disabled button is the normal one greyed.
    Color3B tint = Color3B::white();
    if (!enabled_ && shown != 2) tint = kGreyed;
    else if (!bright_) tint = kDark;
    face_->setColor(tint);
    bool zoom = highlighted_ && zoomOnPress_ && enabled_;
    face_->setScale(zoom ? kPressedZoom : 1.0f);
}

void Button::onPressStateChanged() { updateLook(); }
void Button::onStateChanged() { updateLook(); }

WidgetPtr Button::createCloneInstance() const { return create(); }

void Button::copyOwnProperties(const Widget* source) {
    auto* b = dynamic_cast<const Button*>(source);
    if (!b) return;
    std::copy(std::begin(b->insets_), std::end(b->insets_), insets_);
    scale9_ = b->scale9_;
    for (int i = 0; i < 3; ++i) loadImage(i, b->files_[i]);
    zoomOnPress_ = b->zoomOnPress_;
    titleFont_ = b->titleFont_;
    titleFontSize_ = b->titleFontSize_;
    titleColor_ = b->titleColor_;
    if (b->title_) setTitleText(b->title_->getString());
    updateLook();
}

} // namespace eng::ui
