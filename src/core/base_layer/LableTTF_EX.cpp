/*
 * Wraps one text label and, when enabled, a second label attached to it as its shadow. make()
 * builds the main label and applies a definition to it; setters then write to that label directly.
 * The ones that change its text, font, size or alignment end in refresh(), which brings the shadow
 * and the mirroring back in line. Fill, stroke and shadow settings are kept in def_, while the
 * label itself holds the current text layout.
 */
#include "core/base_layer/LableTTF_EX.h"

#include "engine/Affine3.h"

#include <algorithm>

namespace {
constexpr int kShadowZ = -1;
}

std::shared_ptr<LableTTF_EX> LableTTF_EX::create(const std::string& text, const std::string& fontName, float fontSize,
                                                 eng::Size dimensions, eng::TextHAlignment h, eng::TextVAlignment v) {
    auto l = std::make_shared<LableTTF_EX>();
    l->initWithString(text, fontName, fontSize, dimensions, h, v);
    return l;
}

std::shared_ptr<LableTTF_EX> LableTTF_EX::createWithFontDefinition(const std::string& text, const FontDefinition& def) {
    auto l = std::make_shared<LableTTF_EX>();
    l->initWithStringAndTextDefinition(text, def);
    return l;
}

// Builds an empty label at once, so the other methods can use LabelTTF without a null check. The
// definition passed is def_ itself, which makes the copy in setTextDefinition() a self-assignment.
LableTTF_EX::LableTTF_EX() { make("", def_); }

bool LableTTF_EX::initWithString(const std::string& text, const std::string& fontName, float fontSize,
                                 eng::Size dimensions, eng::TextHAlignment h, eng::TextVAlignment v) {
    FontDefinition def;
    def.fontName = fontName;
    def.fontSize = fontSize;
    def.dimensions = dimensions;
    def.alignment = h;
    def.vertAlignment = v;
    make(text, def);
    return true;
}

bool LableTTF_EX::initWithStringAndTextDefinition(const std::string& text, const FontDefinition& def) {
    make(text, def);
    return true;
}

// Replaces the label object, so a pointer to the former label taken by a caller no longer leads to
// the one on screen. If the former label was in a tree, the new one takes over its parent, z
// order, position and anchor.
void LableTTF_EX::make(const std::string& text, const FontDefinition& def) {
    eng::LabelPtr old = LabelTTF;
    LabelTTF = eng::Label::createWithTTF(text, def.fontName, def.fontSize, def.dimensions, def.alignment,
                                         def.vertAlignment);
    // The old shadow is a child of the old label. Dropping it makes refresh() create one under the
    // new label.
    shadow_.reset();
    if (old && old->getParent()) {
        // Parent and z order are read before the removal, which cuts the link to the parent.
        eng::Node* parent = old->getParent();
        const int z = old->getLocalZOrder();
        LabelTTF->setPosition(old->getPosition());
        LabelTTF->setAnchorPoint(old->getAnchorPoint());
        old->removeFromParent();
        parent->addChild(LabelTTF, z);
    }
    setTextDefinition(def);
}

void LableTTF_EX::setTextDefinition(const FontDefinition& def) {
    def_ = def;
    LabelTTF->setFontName(def.fontName);
    LabelTTF->setFontSize(def.fontSize);
    LabelTTF->setAlignment(def.alignment, def.vertAlignment);
    LabelTTF->setDimensions(def.dimensions.width, def.dimensions.height);
    LabelTTF->setColor(def.fontFillColor);
    if (def.stroke.strokeEnabled) {
        const auto c = def.stroke.strokeColor;
        // The width is rounded to a whole number and is at least 1: 1.4 gives 1, 1.5 gives 2 and
        // 0.2 still gives 1.
        LabelTTF->enableOutline({c.r, c.g, c.b, 255}, std::max(1, int(def.stroke.strokeSize + 0.5f)));
    } else {
        LabelTTF->disableOutline();
    }
    refresh();
}

// Starts from def_ for colour, stroke and shadow, then overwrites the layout values from the
// label, because setters such as setFontSize() change the label and leave def_ as it was.
LableTTF_EX::FontDefinition LableTTF_EX::getTextDefinition() const {
    FontDefinition d = def_;
    d.fontName = LabelTTF->getFontName();
    d.fontSize = LabelTTF->getFontSize();
    d.alignment = LabelTTF->getHorizontalAlignment();
    d.vertAlignment = LabelTTF->getVerticalAlignment();
    d.dimensions = LabelTTF->getDimensions();
    return d;
}

// Can be called repeatedly: the shadow label is made once and then updated in place, and the
// mirror is worked out anew from the current content size.
void LableTTF_EX::refresh() {
    if (def_.shadow.shadowEnabled) {
        if (!shadow_) {
            shadow_ = eng::Label::create();
            LabelTTF->addChild(shadow_, kShadowZ);
        }
        shadow_->setFontName(LabelTTF->getFontName());
        shadow_->setFontSize(LabelTTF->getFontSize());
        shadow_->setAlignment(LabelTTF->getHorizontalAlignment(), LabelTTF->getVerticalAlignment());
        const eng::Size dims = LabelTTF->getDimensions();
        shadow_->setDimensions(dims.width, dims.height);
        shadow_->setString(LabelTTF->getString());
        shadow_->setColor({0, 0, 0});
        // Clamped first, so the result fits a byte; 0.5 gives 127.5 + 0.5 = 128.
        shadow_->setOpacity(uint8_t(std::clamp(def_.shadow.shadowOpacity, 0.f, 1.f) * 255.f + 0.5f));
        shadow_->setPosition(def_.shadow.shadowOffset);
    } else if (shadow_) {
        shadow_->removeFromParent();
        shadow_.reset();
    }
    if (flippedX_ || flippedY_) {
        const eng::Size s = LabelTTF->getContentSize();
        // The scale mirrors about the origin and the translation moves the result back over the
        // label: at width 100, x = 30 goes to -30 and then to 70. An axis that is not flipped
        // keeps scale 1 and shift 0.
        eng::Affine3 mirror = eng::Affine3::translation(flippedX_ ? s.width : 0, flippedY_ ? s.height : 0) *
                              eng::Affine3::scale(flippedX_ ? -1.f : 1.f, flippedY_ ? -1.f : 1.f);
        LabelTTF->setAdditionalTransform(mirror);
    } else if (LabelTTF->hasAdditionalTransform()) {
        LabelTTF->clearAdditionalTransform();
    }
}

void LableTTF_EX::enableShadow(eng::Vec2 offset, float opacity, float blur) {
    // Filled by position, with blur before opacity, the reverse of the parameter order; swapping
    // them would still compile.
    def_.shadow = {true, offset, blur, opacity};
    refresh();
}
void LableTTF_EX::disableShadow() {
    def_.shadow.shadowEnabled = false;
    refresh();
}
void LableTTF_EX::enableStroke(eng::Color3B color, float size) {
    def_.stroke = {true, color, size};
    // Set here because refresh() does not touch the outline.
    LabelTTF->enableOutline({color.r, color.g, color.b, 255}, std::max(1, int(size + 0.5f)));
    refresh();
}
void LableTTF_EX::disableStroke() {
    def_.stroke.strokeEnabled = false;
    LabelTTF->disableOutline();
    refresh();
}
// Needs no refresh(), as the shadow is black whatever the fill is.
void LableTTF_EX::setFontFillColor(eng::Color3B color) {
    def_.fontFillColor = color;
    LabelTTF->setColor(color);
}

// The mirror shift depends on the content size, so a flipped label needs the refresh after a size
// change.
void LableTTF_EX::setDimensions(eng::Size s) {
    LabelTTF->setDimensions(s.width, s.height);
    refresh();
}
eng::Size LableTTF_EX::getDimensions() const { return LabelTTF->getDimensions(); }
void LableTTF_EX::setFontSize(float size) {
    LabelTTF->setFontSize(size);
    refresh();
}
float LableTTF_EX::getFontSize() const { return LabelTTF->getFontSize(); }
void LableTTF_EX::setString(const std::string& text) {
    LabelTTF->setString(text);
    refresh();
}
std::string LableTTF_EX::getString() const { return LabelTTF->getString(); }
void LableTTF_EX::setFontName(const std::string& name) {
    LabelTTF->setFontName(name);
    refresh();
}
std::string LableTTF_EX::getFontName() const { return LabelTTF->getFontName(); }
void LableTTF_EX::setHorizontalAlignment(eng::TextHAlignment h) {
    // The label takes both alignments in one call, so the other one is read back to keep it.
    LabelTTF->setAlignment(h, LabelTTF->getVerticalAlignment());
    refresh();
}
eng::TextHAlignment LableTTF_EX::getHorizontalAlignment() const { return LabelTTF->getHorizontalAlignment(); }
void LableTTF_EX::setVerticalAlignment(eng::TextVAlignment v) {
    LabelTTF->setAlignment(LabelTTF->getHorizontalAlignment(), v);
    refresh();
}
eng::TextVAlignment LableTTF_EX::getVerticalAlignment() const { return LabelTTF->getVerticalAlignment(); }
// Only the flag changes here; refresh() combines both flags, so a vertical flip stays in force.
void LableTTF_EX::setFlippedX(bool f) {
    flippedX_ = f;
    refresh();
}
void LableTTF_EX::setFlippedY(bool f) {
    flippedY_ = f;
    refresh();
}
