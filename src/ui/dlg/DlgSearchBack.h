#pragma once
// The "SearchBack" window (探索): for now a panel with its title and a button
// that closes it through the registry.
#include <memory>

#include "ui/component/GUIbutton.h"
#include "ui/dlg/Dlgbase.h"

class DlgSearchBack : public Dlgbase {
public:
    static constexpr const char* kLayout = "uix/search_back.json";

    static std::unique_ptr<Dlgbase> create();
    DlgSearchBack();
    void show() override;

    std::unique_ptr<GUIbutton> btn_close;

private:
    void initDlg();
};
