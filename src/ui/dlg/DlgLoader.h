#pragma once
// The "load" window (加载中): for now a panel with its title and a button
// that closes it through the registry.
#include <memory>

#include "ui/component/GUIbutton.h"
#include "ui/dlg/Dlgbase.h"

class DlgLoader : public Dlgbase {
public:
    static constexpr const char* kLayout = "uix/loader.json";

    static std::unique_ptr<Dlgbase> create();
    DlgLoader();
    void show() override;

    std::unique_ptr<GUIbutton> btn_close;

private:
    void initDlg();
};
