#include "engine/ui/ImageView.h"

#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"

namespace eng::ui {

std::shared_ptr<ImageView> ImageView::create() { return std::make_shared<ImageView>(); }

std::shared_ptr<ImageView> ImageView::create(const std::string& file) {
    auto v = create();
    v->loadTexture(file);
    return v;
}

void ImageView::loadTexture(const std::string& file) {
    file_ = file;
    if (image_) removeChild(image_.get());
    if (scale9_)
        image_ = Scale9Sprite::create(file, {insets_[0], insets_[1], insets_[2], insets_[3]});
    else
        image_ = Sprite::create(file);
    addRenderer(image_);
    // The image's own size, until a size is given.
    Node::setContentSize(image_->getContentSize());
    fitImage(image_.get(), contentSize_);
}

void ImageView::setCapInsets(float left, float top, float right, float bottom) {
    insets_[0] = left; insets_[1] = top; insets_[2] = right; insets_[3] = bottom;
    scale9_ = true;
    if (file_.empty()) return;
    Size s = contentSize_;
    loadTexture(file_);
    setContentSize(s);
}

void ImageView::onSizeChanged() {
    if (image_) fitImage(image_.get(), contentSize_);
}

WidgetPtr ImageView::createCloneInstance() const { return create(); }

void ImageView::copyOwnProperties(const Widget* source) {
    auto* v = dynamic_cast<const ImageView*>(source);
    if (!v) return;
    std::copy(std::begin(v->insets_), std::end(v->insets_), insets_);
    scale9_ = v->scale9_;
    if (!v->file_.empty()) loadTexture(v->file_);
}

} // namespace eng::ui
