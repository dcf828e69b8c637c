#pragma once
// A text label with a black outline of 2 points drawn once into a render
// texture behind it. Changing the text later keeps the first outline.
#include <memory>
#include <string>

#include "engine/Geometry.h"
#include "engine/Label.h"
#include "engine/RenderTexture.h"
#include "ui/component/AbstractNode.h"

class ExtLabelTTF : public AbstractNode {
public:
    static constexpr int kStrokeRadius = 2;

    static std::unique_ptr<ExtLabelTTF> create(const std::string& text, const std::string& font, float size,
                                               eng::Color3B colour);
    void setString(const std::string& text);
    // The outline texture for label; the colour is not used (always black).
    static eng::RenderTexturePtr createStroke(const eng::Label& label, int radius, eng::Color3B colour);

    eng::LabelPtr labelTTF;
    eng::RenderTexturePtr stroke;
};
