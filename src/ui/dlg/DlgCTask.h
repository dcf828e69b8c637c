#pragma once
// "CTask", the raid task screen, as far as the older raid scene needs it: the
// free gun a task hands out for one raid (0: none), given back when that
// raid is left. It has no view. It is not one of the registry's sixteen
// windows; the raid scene registers it.
#include "ui/dlg/Dlgbase.h"

class DlgCTask : public Dlgbase {
public:
    static constexpr const char* kName = "CTask";
    static std::unique_ptr<Dlgbase> create();

    int getFreeGun() const { return freeGun_; }
    void setFreeGun(int gun) { freeGun_ = gun; }

private:
    int freeGun_ = 0;
};
