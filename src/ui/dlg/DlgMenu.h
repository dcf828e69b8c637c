#pragma once
// The "Menu" window: the lobby's hub. It shows the day to fight, the current
// line's hit points, coins, gems, unlocked survivors, the serum research
// towards day 30, the day's weather, red dots where something is affordable
// and a ticker of tips; its buttons lead to the other lobby screens.
//
// - Nothing is kept between refreshes: show and updateUI read the profile.
// - The first show of a fresh game ("frist_menu" set, tutorial step at most
//   20) opens the battle at once instead of the menu.
// - The campaign ends on day 30 or with the wall at 0 hit points; the panel
//   then shown starts a new cycle ("zhoumu" + 1) from day 1.
// - The back key acts while the menu's view is on screen: a first press
//   shows the exit line for a second and asks the native side; a second
//   press within that second leaves the game.
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Scheduler.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "ui/component/GUIbutton.h"
#include "ui/dlg/Dlgbase.h"

class DlgMenu : public Dlgbase {
public:
    static constexpr const char* kLayout = "uix/menu.json";
    static constexpr const char* kExitText = "再次点击退出游戏!";

    static std::unique_ptr<Dlgbase> create();
    DlgMenu();
    ~DlgMenu() override;
    void show() override;
    void onhide(const ScreenData& arg = {}) override;
    bool hasUpdateUI() const override { return true; }
    void updateUI() override;

    // The battle's outcome calls it; the menu has nothing to show for it.
    void showKuang() {}
    void hideKuang(int k);
    void change_xuetiao_qiangti(float percent);
    void changeWeather(int k);
    // 0 shows the campaign-end panel, anything else hides it.
    void showNextWeek(int v);
    void scrollMSG(const std::string& text);
    // The back key.
    void ExiteGame();
    void btnListener(const std::string& button);
    // Writes the day, line and currency texts from the profile.
    void resetAllText();
    // Calls nothing in the game makes.
    void start_fight();
    void scaleAction(eng::Node* node);
    void test();

    // Widgets by name under the layout (null when the layout lacks them).
    eng::ui::Widget* widget(const std::string& name) const;
    // The wrapper of a button the menu made, or null.
    GUIbutton* button(const std::string& name) const;

    int press_back_count = 0;
    std::vector<std::string> msgs;
    int curMSG = 1;
    eng::Scheduler::EntryId global_timer = 0;
    eng::NodePtr weather;
    eng::NodePtr heiye;
    std::array<eng::ui::Text*, 5> texts{};

private:
    void initDlg();
    void initArmatures();
    void updateRedDots();
    void startSerum(double s);
    void startShine();
    void newCycle();

    // Node-based, so the slots registered with member() stay put.
    std::map<std::string, std::unique_ptr<GUIbutton>> buttons_;
    std::unique_ptr<GUIbutton> btn_check_;
};
