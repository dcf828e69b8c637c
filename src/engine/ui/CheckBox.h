#pragma once
// A box that a tap ticks or unticks. The tick image lies over the box image
// and shows while selected. Setting the state in code sends no event.
#include "engine/Sprite.h"
#include "engine/ui/Widget.h"

namespace eng::ui {

class CheckBox : public Widget {
public:
    enum class EventType { SELECTED, UNSELECTED };
    using Callback = std::function<void(CheckBox*, EventType)>;

    static std::shared_ptr<CheckBox> create();
    static std::shared_ptr<CheckBox> create(const std::string& box, const std::string& tick);
    CheckBox();

    void loadTextures(const std::string& box, const std::string& tick);
    const std::string& getBoxFile() const { return boxFile_; }
    const std::string& getTickFile() const { return tickFile_; }
    void setSelected(bool on);
    bool isSelected() const { return selected_; }
    void addEventListener(Callback cb) { callback_ = std::move(cb); }

protected:
    WidgetPtr createCloneInstance() const override;
    void copyOwnProperties(const Widget* source) override;
    void onSizeChanged() override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onStateChanged() override;

    std::string boxFile_, tickFile_;
    SpritePtr box_, tick_;
    bool selected_ = false;
    Callback callback_;
};

using CheckBoxPtr = std::shared_ptr<CheckBox>;

} // namespace eng::ui
