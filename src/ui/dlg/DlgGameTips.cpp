/*
 * Fills one of two pages of the same layout, chosen by the screen data. create() builds the
 * widgets and then lets initDlg() look them up; show() picks the page at each opening.
 * fillBefore() works from the stored dispatch list, while fillAfter() works from what setDate1()
 * and setDate2() stored earlier. Both write their rows through the same helpers, which pass over
 * widgets that the layout lacks.
 */
#include "ui/dlg/DlgGameTips.h"

#include "config/SkillConfig.h"
#include "config/SurvivorConfig.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"
#include "manager/GameSceneManager.h"
#include "manager/HeroEquire.h"
#include "ui/ComponentUtil.h"
#include "ui/GameUIManager.h"
#include "ui/dlg/DlgDis.h"

namespace {

// Rows in screen order and the dispatch slots each reads.
struct RowInfo {
    const char* name;
    int first, last;
};
// fillBefore() pairs its texts with these rows by index, so both arrays must keep the same order.
// Slots count from 1.
constexpr std::array<RowInfo, DlgGameTips::kRows> kRowInfo{{
    {"row_bunker", 1, 4},
    {"row_repair", 5, 12},
    {"row_explore", 21, 28},
    {"row_retake", 13, 20},
}};
constexpr float kIconSide = 72;

// A null parent gives null, so lookups can be nested without a check between them.
eng::ui::Widget* child(eng::ui::Widget* parent, const std::string& name) {
    return parent ? eng::ui::LayoutReader::seekWidgetByName(parent, name) : nullptr;
}

void setText(eng::ui::Widget* w, const std::string& s) {
    if (auto* t = dynamic_cast<eng::ui::Text*>(w)) t->setString(s);
}

// Takes the survivors in slot order, skipping empty slots (0) and stopping at four. Slots 5 to 12
// holding 0, 7, 0, 3, 9, 0, 4, 8 give {7, 3, 9, 4}. The list must reach slot `last`, which is 28
// for the exploration row.
std::vector<int> crew(const HeroEquire::List& list, int first, int last) {
    std::vector<int> out;
    for (int slot = first; slot <= last && out.size() < 4; ++slot)
        if (list[slot - 1] != 0) out.push_back(list[slot - 1]);
    return out;
}

} // namespace

std::unique_ptr<Dlgbase> DlgGameTips::create() {
    auto dlg = std::make_unique<DlgGameTips>();
    dlg->buildFromLayout(kLayout, {255, 255, 255, 0});
    dlg->initDlg();
    return dlg;
}

DlgGameTips::DlgGameTips() {
    member(Button_42);
    member(Button_64_0);
    member(Button_183);
}

void DlgGameTips::initDlg() {
    if (!_widget) return;
    auto* root = _widget.get();
    Image_5 = eng::ui::LayoutReader::find(root, "Image_5", kLayout);
    Image_5_0 = eng::ui::LayoutReader::find(root, "Image_5_0", kLayout);
    auto toMenu = [] { GameSceneManager::getInstance().switchUI("gametip", "Menu"); };
    Button_42 = ComponentUtil::createGUIbutton(root, kLayout, "Button_42", toMenu);
    Button_64_0 = ComponentUtil::createGUIbutton(root, kLayout, "Button_64_0",
                                                 [] { GameSceneManager::getInstance().switchUI("gametip", "Fight"); });
    Button_183 = ComponentUtil::createGUIbutton(root, kLayout, "Button_183", toMenu);
}

// A survivor without a record or skills, or whose skill has no record, adds nothing, so there can
// be fewer names than survivors.
std::string DlgGameTips::skillNames(const std::vector<int>& survivors) {
    std::string out;
    for (int id : survivors) {
        const auto* s = data_survivorConfigs.find(id);
        if (!s || s->skillID.empty()) continue;
        if (const auto* skill = data_skillConfigs.find(s->skillID[1])) out += skill->name + ",";
    }
    return out;
}

void DlgGameTips::setIcons(eng::ui::Widget* row, const std::vector<int>& survivors) {
    for (int k = 0; k < 4; ++k) {
        auto* icon = dynamic_cast<eng::ui::ImageView*>(child(row, "icon_" + std::to_string(k + 1)));
        if (!icon) continue;
        // Positions past the end of the list and unknown ids both end as null, which hides the
        // icon. This also clears pictures left from an earlier opening.
        const auto* s = k < static_cast<int>(survivors.size()) ? data_survivorConfigs.find(survivors[k]) : nullptr;
        icon->setVisible(s != nullptr);
        if (!s) continue;
        icon->loadTexture("uix/heroIco/" + s->icon);
        const auto size = icon->getContentSize();
        // Scales the longer side to 72 and keeps the proportions: a 144 x 96 picture gets scale
        // 0.5. The size is read after the texture is loaded, and an empty picture keeps scale 1
        // instead of dividing by zero.
        const float side = std::max(size.width, size.height);
        icon->setScale(side > 0 ? kIconSide / side : 1.f);
    }
}

// Stores the numbers without touching the page; they appear when show() next fills it, so set them
// before opening.
void DlgGameTips::setDate1(int explore, int retake) {
    exploreResult = explore;
    retakeResult = retake;
}

void DlgGameTips::setDate2(std::vector<int> survivors) { bunkerSurvivors = std::move(survivors); }

void DlgGameTips::setShows2() { GameUIManager::setshow_window("gametip", 2); }

void DlgGameTips::show() {
    Dlgbase::show();
    // The page number may come as a bare value or as the first entry of a list.
    const bool after = data.asInt() == 2 || data.intAt(1) == 2;
    if (Image_5) Image_5->setVisible(!after);
    if (Image_5_0) Image_5_0->setVisible(after);
    if (after)
        fillAfter();
    else
        fillBefore();
}

void DlgGameTips::fillBefore() {
    const auto list = HeroEquire::get();
    const auto v = DlgDis::getDisDatas(list);
    const auto n = [](int x) { return std::to_string(x); };
    // The third text uses v[3] and the fourth v[2], because exploration stands above retake on
    // screen. The bunker figure is five times the force: 12 shows as 60.
    const std::array<std::string, kRows> values{
        n(5 * v[0].force) + "点  " + skillNames(crew(list, 1, 4)),
        "前线 " + n(v[1].frontExplore) + "  城墙 " + n(v[1].wallExplore),
        n(v[3].flips) + "次  安全 " + n(v[3].safety) + "%",
        n(v[2].force) + "%",
    };
    for (int r = 0; r < kRows; ++r) {
        auto* row = child(Image_5, kRowInfo[r].name);
        setIcons(row, crew(list, kRowInfo[r].first, kRowInfo[r].last));
        setText(child(row, "text_value"), values[r]);
    }
}

// The bunker text names every known survivor handed in, while the icons stop at four.
void DlgGameTips::fillAfter() {
    std::string names;
    for (int id : bunkerSurvivors)
        if (const auto* s = data_survivorConfigs.find(id)) names += s->name + "  ";
    auto* bunker = child(Image_5_0, "row_bunker");
    setIcons(bunker, bunkerSurvivors);
    setText(child(bunker, "text_value"), names);
    setText(child(child(Image_5_0, "row_explore"), "text_value"), std::to_string(exploreResult));
    setText(child(child(Image_5_0, "row_retake"), "text_value"), std::to_string(retakeResult));
}
