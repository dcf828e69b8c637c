/*
 * Runs the slots from local copies, so a running slot may replace itself or drop its component.
 */
#include "ui/component/BaseComponent.h"

bool BaseComponent::click() {
    if (!touchEnabled_ || !onClick_) return false;
    auto run = onClick_;
    run(this);
    return true;
}

bool BaseComponent::doubleClick() {
    if (!touchEnabled_ || !onDoubleClick_) return false;
    auto run = onDoubleClick_;
    run(this);
    return true;
}
