#pragma once
// The dispatch pages ("dis"): one page per duty, with the data the page
// number 1 to 4. The player puts unlocked survivors into the duty's dispatch
// places, by touch or all at once, and confirms; a confirmed page is locked
// behind a shutter until the dispatch is cancelled.
//
//   page 1 碉堡派遣 bunker        slots 1-4
//   page 2 城墙修葺 wall repair   slots 5-8 (front line tab), 9-12 (wall tab)
//   page 3 夺还前线 retake        slots 13-20
//   page 4 探索派遣 exploration   slots 21-28
//
// - Changes live on the page until confirm stores them; closing an
//   unconfirmed page forgets them.
// - A survivor stands in at most one slot of the whole list.
// - A page number outside 1..4 prints a line and shows page 1.
// - Every redraw of page 1 raises the guide event "go".
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Widget.h"
#include "manager/HeroEquire.h"
#include "ui/component/GUIbutton.h"
#include "ui/dlg/Dlgbase.h"

class DlgDis : public Dlgbase {
public:
    static constexpr const char* kLayout = "uix/_baseDisPath.json";
    static constexpr int kPages = 4;
    static constexpr int kPlaces = 8;

    struct PageInfo {
        const char* title;
        int first, last;   // slot range of the whole duty
        int rowsOfPlaces;  // rows of four dispatch places
        int iconRows;      // rows of survivor icons per swipe page
        int pack;          // gift pack offered
        int giftIcon;      // uix/gift/icon/N.png
    };
    static const PageInfo& pageInfo(int page);

    // The numbers each page shows. F is the summed forcevalue, E the summed
    // explorevalue of the survivors in the page's slots.
    struct DisValues {
        int force = 0;
        int explore = 0;
        int frontExplore = 0;  // page 2, slots 5-8
        int wallExplore = 0;   // page 2, slots 9-12
        int frontHP = 0;       // whole percent of the line's maximum
        int wallHP = 0;
        int flips = 0;         // page 4: floor(E / 10), at most 10
        int safety = 0;        // page 4: F, F - 20 or F - 50, never below 0
    };
    // Values of pages 1 to 4 (index 0 to 3) for the list and the exploration option.
    static std::array<DisValues, kPages> getDisDatas(const HeroEquire::List& list, int option = 1);

    static std::unique_ptr<Dlgbase> create();
    DlgDis();
    void show() override;
    bool hasUpdateUI() const override { return true; }
    void updateUI() override;

    // The page's operations, as the touches run them.
    void touchSurvivor(int survivorId);
    void touchPlace(int place);  // 1-based dispatch place
    void autoFill();
    void selectTab(int tab);     // 1 front line, 2 wall (page 2)
    void selectOption(int option);  // 1 to 3 (page 4)
    void confirm();
    void close();
    // Empties every slot but the bunker's and stores the list.
    void Cancel();

    int page = 1;
    bool locked = false;
    int tab = 1;
    int option = 1;
    HeroEquire::List list{};

    eng::ui::Widget* text_title = nullptr;
    eng::ui::Widget* img_gift = nullptr;
    eng::ui::Widget* img_lock_l = nullptr;
    eng::ui::Widget* img_lock_r = nullptr;
    eng::ui::Widget* page_survivors = nullptr;
    eng::ui::Widget* panel_dots = nullptr;
    std::array<eng::ui::Widget*, kPlaces> places{};
    std::array<eng::ui::Widget*, 3> rows{};
    std::unique_ptr<GUIbutton> btn_close;
    std::unique_ptr<GUIbutton> btn_gift;
    std::unique_ptr<GUIbutton> btn_auto;
    std::unique_ptr<GUIbutton> btn_confirm;
    std::array<std::unique_ptr<GUIbutton>, 2> btn_tab;
    std::array<std::unique_ptr<GUIbutton>, 3> btn_option;
    // The survivor icons of the swipe pages, by survivor id.
    std::vector<std::pair<int, eng::ui::Widget*>> icons;

    // Where the shutter halves stand open and closed.
    static constexpr float kLockY = 464;
    static constexpr float kLockOpenL = -143, kLockOpenR = 783;
    static constexpr float kLockShutL = 183, kLockShutR = 468;

private:
    void initDlg();
    // The slot range the places show now (page 2: the selected tab's).
    std::pair<int, int> placeRange() const;
    void buildRoster();
    void showDots();
    void setLock(bool shut, bool animate);
    void redraw();
    void drawValues();
    void setRow(int row, const std::string& name, const std::string& a, const std::string& b, int percent);
};
