#pragma once
// A radio group over check-box widgets. The selected state marks the boxes
// that are NOT chosen: the chosen box is the one unticked. Boxes count from 1.
//
// - Initer(): chooses the first box.
// - RadioButtons(callback): needs at least two boxes (else false); from then
//   on a tap on a box chooses it and calls the callback with its index.
// - setMode(index, callback): chooses the box by index and calls the
//   callback with it; an index outside the group prints a line and changes
//   nothing.
#include <functional>
#include <memory>
#include <vector>

#include "engine/ui/CheckBox.h"
#include "ui/component/AbstractNode.h"

class CheckBox : public AbstractNode {
public:
    using Callback = std::function<void(int index)>;

    static std::unique_ptr<CheckBox> create() { return std::make_unique<CheckBox>(); }

    void AddObj(std::shared_ptr<eng::ui::CheckBox> box);
    int GetLongs() const { return int(boxes_.size()); }
    void Initer();
    bool RadioButtons(Callback callback);
    void setMode(int index, const Callback& callback = nullptr);
    // The chosen box, 0 before any.
    int chosen() const { return chosen_; }

private:
    void choose(int index);

    std::vector<std::shared_ptr<eng::ui::CheckBox>> boxes_;
    int chosen_ = 0;
};
