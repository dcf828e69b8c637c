#pragma once
// The "Survivor" window (幸存者): the eight heroes in two rows of four, grey
// while locked, the selected hero's picture, name, force and exploration
// values, skills and biography, its price with a buy button while locked, the
// player's coins and gems, and four entries on what heroes do.
//
// - Every show selects survivor 1 and reads the profile again; the gift
//   screen calls updateUI after each granted pack.
// - A buy pays through pvx::pay(): coins when the survivor has a coin price,
//   else gems; a shortfall opens the top-up pack with the purchase pending, and
//   the survivor unlocks only once that pack is confirmed and the price taken.
// - Once the roster has been introduced ("frist_survivor" cleared), every
//   third visit offers gift pack 8 until that pack is bought.
// - Back hides the roster by itself (no "hw_" event) and shows "Menu".
// - The examine pages, which nothing in the game opens: the unlocked
//   survivors in ascending id order, fifteen to a page (three rows of five),
//   on swipe pages under the holder (tag 681, moved from (243, -800) to
//   (243, 463)), with a row of page dots (the dot template, tag 1990, is our
//   layout's own); holding an icon shows the hero info panel beside it and
//   letting go hides it; the close button (tag 1980) or hiding the roster
//   takes the pages away and moves the holder back down.
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/PageView.h"
#include "engine/ui/Widget.h"
#include "entity/HeroInfo.h"
#include "ui/component/GUIbutton.h"
#include "ui/dlg/Dlgbase.h"

class DlgSurvivor : public Dlgbase {
public:
    static constexpr const char* kLayout = "uix/survivor_ui.json";
    // Store keys the roster keeps for itself.
    static constexpr const char* kVisitKey = "DlgSurvivor";
    static constexpr const char* kFirstKey = "frist_survivor";
    // The two rows of slots, by survivor id.
    static constexpr std::array<int, 4> kTopRow{1, 2, 3, 4};
    static constexpr std::array<int, 4> kBottomRow{6, 7, 8, 9};

    static std::unique_ptr<Dlgbase> create();
    DlgSurvivor();
    ~DlgSurvivor() override;
    void show() override;
    // Hides the roster and shows the window named by arg (a text), if any.
    void onhide(const ScreenData& arg = {}) override;
    bool hasUpdateUI() const override { return true; }
    void updateUI() override;

    void setShows();
    // A slot's touch: selects its survivor when the touch ends on it.
    void onTouchHero(eng::ui::Widget* slot, eng::ui::TouchEventType phase);
    void onBuyHero();
    void onhides();

    // The survivor a slot carries (0 for anything that is no slot).
    int heroOfSlot(const eng::ui::Widget* slot) const;

    static constexpr int kExaminePerPage = 15;
    void openExamine();
    void closeExamine();
    void onTouchExamineIcon(eng::ui::Widget* icon, eng::ui::TouchEventType phase);
    // The survivor an examine icon carries (0 for anything else).
    int heroOfExamineIcon(const eng::ui::Widget* icon) const;

    int selectIds = 0;
    std::map<int, eng::ui::Widget*> commtb;
    // The examine pages are never opened in the game.
    bool isexami = false;
    eng::ui::Widget* examineHolder = nullptr;
    std::shared_ptr<eng::ui::PageView> examinePages;
    std::vector<eng::ui::WidgetPtr> examineDots;
    std::map<const eng::ui::Widget*, int> examineIcons;
    std::unique_ptr<GUIbutton> btn_examineClose;

    std::unique_ptr<GUIbutton> btn_back;
    std::unique_ptr<GUIbutton> btnBuyHers;
    std::unique_ptr<HeroInfo> HEROINFOS;
    std::array<eng::ui::Widget*, 4> infoT{};

    eng::ui::Widget* imgHeros = nullptr;
    eng::ui::Widget* texnickname = nullptr;
    eng::ui::Widget* texforce = nullptr;
    eng::ui::Widget* texprobe = nullptr;
    eng::ui::Widget* fontSkill = nullptr;
    eng::ui::Widget* fontheroInfo = nullptr;
    eng::ui::Widget* byPanle = nullptr;
    eng::ui::Widget* buyType = nullptr;
    eng::ui::Widget* texByGold = nullptr;
    eng::ui::Widget* fontgoldMoney = nullptr;
    eng::ui::Widget* fontzuanMoney = nullptr;
    eng::ui::Widget* imgcommon = nullptr;

private:
    void initDlg();
    void setHeros();
    void setInfos();
    void offerPack();
    void showCounters();
    eng::ui::Widget* byTag(int tag) const;
    eng::ui::Widget* slotChild(int heroId, const std::string& name) const;
    void showPageDot();
};
