/*
 * Keeps one process-wide pointer to the platform helper, null until setCurrent() stores one.
 */
#include "engine/NativeHelper.h"

namespace eng {

namespace {
NativeHelper*& slot() {
    static NativeHelper* helper = nullptr;
    return helper;
}
} // namespace

NativeHelper* NativeHelper::current() { return slot(); }

void NativeHelper::setCurrent(NativeHelper* helper) { slot() = helper; }

} // namespace eng
