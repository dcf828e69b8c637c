/*
 * Keeps the group single-choice by rewriting the selected state of every box on each choice;
 * Initer, setMode and taps all go through choose.
 */
#include "ui/component/CheckBox.h"

#include "engine/Console.h"

void CheckBox::AddObj(std::shared_ptr<eng::ui::CheckBox> box) {
    if (box) boxes_.push_back(std::move(box));
}

void CheckBox::choose(int index) {
    chosen_ = index;
    // With three boxes and index 2, box 2 is set unselected and boxes 1 and 3 selected.
    for (size_t i = 0; i < boxes_.size(); ++i) boxes_[i]->setSelected(int(i + 1) != index);
}

void CheckBox::Initer() {
    if (!boxes_.empty()) choose(1);
}

bool CheckBox::RadioButtons(Callback callback) {
    if (boxes_.size() < 2) return false;
    for (size_t i = 0; i < boxes_.size(); ++i) {
        const int index = int(i + 1);
        boxes_[i]->addEventListener([this, index, callback](eng::ui::CheckBox*, eng::ui::CheckBox::EventType) {
            // The group is rewritten before the callback, which can then read chosen().
            choose(index);
            if (callback) callback(index);
        });
    }
    return true;
}

void CheckBox::setMode(int index, const Callback& callback) {
    if (index < 1 || index > GetLongs()) {
        eng::Console::print("CheckBox: no box " + std::to_string(index));
        return;
    }
    choose(index);
    if (callback) callback(index);
}
