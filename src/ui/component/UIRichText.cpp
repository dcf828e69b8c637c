/*
 * Keeps an ordered list of nodes and lays them out in one row inside a parent node. The add and
 * insert calls end in insert, which checks the index, attaches the node and calls layout;
 * removeElement detaches, erases and lays out again. The list order alone decides the positions,
 * so a change to elements_ must be followed by layout unless the list is left empty.
 */
#include "ui/component/UIRichText.h"

#include "engine/Console.h"
#include "engine/Label.h"

std::unique_ptr<UIRichText> UIRichText::create(eng::Size size, eng::Vec2 position) {
    auto r = std::make_unique<UIRichText>();
    r->view = eng::Node::create();
    r->view->setContentSize(size);
    r->view->setAnchorPoint({0.5f, 0.5f});
    r->view->setPosition(position.x, position.y);
    return r;
}

void UIRichText::insert(int index, Element e) {
    if (index < 0 || index > count()) {
        eng::Console::print("UIRichText: no place " + std::to_string(index) + " among " + std::to_string(count()));
        return;
    }
    // The node is attached before the element is moved into the list, since the move empties
    // e.node.
    view->addChild(e.node);
    elements_.insert(elements_.begin() + index, std::move(e));
    layout();
}

void UIRichText::addString(const std::string& text, const std::string& font, eng::Color3B colour, float size) {
    insertString(count(), text, font, colour, size);
}

void UIRichText::insertString(int index, const std::string& text, const std::string& font, eng::Color3B colour,
                              float size) {
    // Hands a bad index to insert for its message and leaves before the remembered style or the
    // tag counter changes.
    if (index < 0 || index > count()) return insert(index, {});
    font_ = font;
    colour_ = colour;
    size_ = size;
    auto label = eng::Label::createWithTTF(text, font, size);
    label->setTextColor({colour.r, colour.g, colour.b, 255});
    insert(index, {label, ++nextTag_});
}

void UIRichText::addImage(eng::NodePtr element) { insertImage(count(), std::move(element)); }

void UIRichText::insertImage(int index, eng::NodePtr element) {
    if (!element) {
        eng::Console::print("UIRichText: no image element");
        return;
    }
    insert(index, {std::move(element), 0});
}

void UIRichText::removeElement(int index) {
    if (index < 0 || index >= count()) {
        eng::Console::print("UIRichText: no element " + std::to_string(index) + " among " + std::to_string(count()));
        return;
    }
    // Detached while the list still holds the node; after the erase there would be no pointer left
    // to reach it by.
    elements_[size_t(index)].node->removeFromParent();
    elements_.erase(elements_.begin() + index);
    layout();
}

void UIRichText::removeAllElement() {
    for (auto& e : elements_) e.node->removeFromParent();
    elements_.clear();
}

void UIRichText::removeLastElement() {
    if (count() > 0) removeElement(count() - 1);
}

void UIRichText::removeFistElement() {
    if (count() > 0) removeElement(0);
}

// The tag counter runs on: if the last tag was 3, the replacing text gets 4. The remembered style
// survives the removal, so it can be passed back in.
void UIRichText::setString(const std::string& text) {
    removeAllElement();
    addString(text, font_, colour_, size_);
}

std::pair<float, float> UIRichText::getStingSize(const std::string& text, float size) {
    float width = 0;
    for (size_t i = 0; i < text.size();) {
        // At size 20, two ASCII letters and one 3-byte character give 10 + 10 + 20 = 40.
        if (static_cast<unsigned char>(text[i]) > 128) {
            width += size;
            i += 3;
        } else {
            width += size / 2;
            i += 1;
        }
    }
    return {width, size};
}

int UIRichText::tagAt(int index) const {
    return index >= 0 && index < count() ? elements_[size_t(index)].tag : 0;
}

eng::Node* UIRichText::elementAt(int index) const {
    return index >= 0 && index < count() ? elements_[size_t(index)].node.get() : nullptr;
}

void UIRichText::layout() {
    float x = 0;
    const float mid = view->getContentSize().height / 2;
    for (auto& e : elements_) {
        // Anchoring at the left middle makes x the element's left edge: widths of 30 and 50 put
        // the first at 0, the second at 30 and a third at 80.
        e.node->setAnchorPoint({0, 0.5f});
        e.node->setPosition(x, mid);
        x += e.node->getContentSize().width;
    }
}
