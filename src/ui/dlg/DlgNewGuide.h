#pragma once
// The "guide" window, the tutorial overlay. Its view is built in code (no
// layout); for now an empty layer that the tutorial's sequences will fill.
// Hiding runs the callback handed to onhide and clears the data, then
// detaches.
#include <memory>

#include "ui/dlg/Dlgbase.h"

class DlgNewGuide : public Dlgbase {
public:
    static std::unique_ptr<Dlgbase> create();
    void show() override;
    void onhide(const ScreenData& arg = {}) override;
};
