#pragma once
// "CSettlement", the raid's settlement screen, as far as the older raid scene
// needs it: a dark panel saying the raid is over. It is not one of the
// registry's sixteen windows; the raid scene registers it.
#include "engine/Label.h"
#include "ui/dlg/Dlgbase.h"

class DlgCSettlement : public Dlgbase {
public:
    static constexpr const char* kName = "CSettlement";
    static std::unique_ptr<Dlgbase> create();
    DlgCSettlement();

    eng::LabelPtr title;
};
