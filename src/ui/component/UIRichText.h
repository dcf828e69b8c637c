#pragma once
// A line of rich text: text and image elements side by side in `view`, left
// to right from its left edge, centred on its middle. Text elements get a
// running tag (1, 2, ... for the object's life); the count follows every
// change.
//
// - Indices count from 0. insert at 0..count; remove at 0..count-1; any
//   other index prints a line and changes nothing.
// - getStingSize(text, size) estimates a width: a byte above 128 starts a
//   3-byte character as wide as size, any other byte is half as wide. It
//   gives the width and the size.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Node.h"

class UIRichText {
public:
    static std::unique_ptr<UIRichText> create(eng::Size size, eng::Vec2 position);

    void addString(const std::string& text, const std::string& font, eng::Color3B colour, float size);
    void insertString(int index, const std::string& text, const std::string& font, eng::Color3B colour, float size);
    void addImage(eng::NodePtr element);
    void insertImage(int index, eng::NodePtr element);
    void removeElement(int index);
    void removeAllElement();
    void removeLastElement();
    void removeFistElement();
    // Everything replaced by one text, in the font, colour and size of the
    // last text added (宋体, white, 20 before any).
    void setString(const std::string& text);

    static std::pair<float, float> getStingSize(const std::string& text, float size);

    int count() const { return int(elements_.size()); }
    // The tag of a text element, 0 for an image.
    int tagAt(int index) const;
    eng::Node* elementAt(int index) const;

    eng::NodePtr view;

private:
    struct Element {
        eng::NodePtr node;
        int tag = 0;
    };
    void insert(int index, Element e);
    void layout();

    std::vector<Element> elements_;
    int nextTag_ = 0;
    std::string font_ = "宋体";
    eng::Color3B colour_{255, 255, 255};
    float size_ = 20;
};
