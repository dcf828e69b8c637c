#pragma once
// "CSettlement", the raid's settlement screen: the result, the kills, the
// seconds the raid lasted and its reward table, and a close button that
// leaves the raid for the screens that showed before it. It is not one of
// the registry's sixteen windows; the raid scene registers it. Layout:
// uix/raid_settle.json.
//
// - show reads everything again from the raid scene and its manager: end
//   code 0 "副本完成", any other "副本失败"; rewards by item name from the
//   item table ("道具<id>" for an item it lacks), "无" when there are none.
#include "engine/ui/Text.h"
#include "ui/component/GUIbutton.h"
#include "ui/dlg/Dlgbase.h"

class DlgCSettlement : public Dlgbase {
public:
    static constexpr const char* kName = "CSettlement";
    static constexpr const char* kLayout = "uix/raid_settle.json";
    static std::unique_ptr<Dlgbase> create();
    DlgCSettlement();

    void show() override;

    eng::ui::Text* result = nullptr;
    eng::ui::Text* kills = nullptr;
    eng::ui::Text* seconds = nullptr;
    eng::ui::Text* rewards = nullptr;
    std::unique_ptr<GUIbutton> closeButton;

private:
    void initViews();
};
