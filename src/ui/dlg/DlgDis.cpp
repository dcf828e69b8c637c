/*
 * Edits which survivor stands in which dispatch slot. The four pages share one flat list of slots
 * numbered from 1, each page owning a range of it. show copies the stored list into `list`; taps
 * change only that copy and call redraw, and confirm writes it back through HeroEquire::set.
 * `locked` means the page's crew is confirmed: picks, tabs, options and auto-fill then do nothing
 * until confirm is pressed again, which empties the page's slots.
 */
#include "ui/dlg/DlgDis.h"

#include <algorithm>
#include <cmath>

#include "config/SurvivorConfig.h"
#include "engine/CompositeActions.h"
#include "engine/Console.h"
#include "engine/EaseActions.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "manager/GameSceneManager.h"
#include "manager/GuideEvents.h"
#include "manager/UserManager.h"
#include "ui/ComponentUtil.h"
#include "ui/GameUIManager.h"

namespace {

// The slot ranges join without gap or overlap: 1-4, 5-12, 13-20, 21-28. Page 2 has eight slots but
// one row of four places, because its two tabs take turns on them. getDisDatas and placeRange
// repeat some of these bounds as plain numbers, so a changed range must be changed there too.
const std::array<DlgDis::PageInfo, DlgDis::kPages> kPageInfo{{
    {"碉堡派遣", 1, 4, 1, 4, 5, 2},
    {"城墙修葺", 5, 12, 1, 3, 7, 4},
    {"夺还前线", 13, 20, 2, 3, 6, 3},
    {"探索派遣", 21, 28, 2, 3, 8, 5},
}};

constexpr const char* kConfirmText = "确认派遣";
constexpr const char* kCancelText = "取消派遣";
constexpr const char* kMark = "uix/dis/mark.png";
constexpr const char* kDotOn = "uix/dis/dot_on.png";
constexpr const char* kDotOff = "uix/dis/dot_off.png";
constexpr const char* kTab = "uix/dis/tab.png";
constexpr const char* kTabOn = "uix/dis/tab_on.png";
constexpr float kLockTime = 0.5f;
constexpr float kIconSize = 96;
constexpr float kPlaceIconSize = 92;
constexpr float kIconPitchX = 130;
// The close after a confirm, stopped when the page shows again.
constexpr int kCloseActionTag = 5113;

struct Sums {
    int force = 0, explore = 0;
};

// Slots count from 1, hence the index slot - 1. A slot whose id has no row in the survivor table
// adds nothing.
Sums sumSlots(const HeroEquire::List& list, int first, int last) {
    Sums s;
    for (int slot = first; slot <= last; ++slot) {
        if (const auto* rec = data_survivorConfigs.find(list[slot - 1])) {
            s.force += rec->forcevalue;
            s.explore += rec->explorevalue;
        }
    }
    return s;
}

// Rounds down, so 100 means truly full: 999 of 1000 gives 99, and show still opens the front tab.
// A maximum of 0 gives 0 instead of a division by zero.
int percentOf(int cur, int max) {
    return max > 0 ? static_cast<int>(std::floor(100.0 * cur / max)) : 0;
}

void setText(eng::ui::Widget* w, const std::string& s) {
    if (auto* t = dynamic_cast<eng::ui::Text*>(w)) t->setString(s);
}

// The bars are fed raw force and explore sums that can pass 100, so the value is clamped here
// while the labels keep the full number.
void setBar(eng::ui::Widget* w, int percent) {
    if (auto* b = dynamic_cast<eng::ui::LoadingBar*>(w)) b->setPercent(static_cast<float>(std::clamp(percent, 0, 100)));
}

std::string iconFile(int survivorId) {
    const auto* rec = data_survivorConfigs.find(survivorId);
    return rec ? "uix/heroIco/" + rec->icon : std::string();
}

// Shows the survivor's icon on a place or a roster tile, fitted to the tile.
void fitIcon(eng::ui::ImageView* img, int survivorId, float side) {
    img->loadTexture(iconFile(survivorId));
    const auto size = img->getContentSize();
    // The longer side decides the scale: a 192 by 128 picture with side 96 gets 0.5 and shows as
    // 96 by 64. A picture without size keeps scale 1.
    const float longest = std::max(size.width, size.height);
    img->setScale(longest > 0 ? side / longest : 1.f);
}

} // namespace

// Clamping keeps at() from throwing: page 0 gives the row of page 1, page 9 that of page 4.
const DlgDis::PageInfo& DlgDis::pageInfo(int page) { return kPageInfo.at(std::clamp(page, 1, kPages) - 1); }

// Works on the list it is given, not the stored one, so the page can preview picks before they are
// confirmed. Only the HP figures come from the profile. Entry page - 1 belongs to a page, and
// `option` affects the last entry alone.
std::array<DlgDis::DisValues, DlgDis::kPages> DlgDis::getDisDatas(const HeroEquire::List& list, int option) {
    const auto& user = UserManager::getInstance();
    std::array<DisValues, kPages> out{};

    const auto bunker = sumSlots(list, 1, 4);
    out[0].force = bunker.force;
    out[0].explore = bunker.explore;

    // Slots 5-8 hold the front line's crew and 9-12 the wall's; they are summed apart because each
    // tab shows its own repair value.
    const auto front = sumSlots(list, 5, 8);
    const auto wall = sumSlots(list, 9, 12);
    out[1].force = front.force + wall.force;
    out[1].explore = front.explore + wall.explore;
    out[1].frontExplore = front.explore;
    out[1].wallExplore = wall.explore;
    out[1].frontHP = percentOf(user.getFrontCurHP(), user.getFrontMaxHP());
    out[1].wallHP = percentOf(user.getWallCurHP(), user.getWallMaxHP());

    const auto retake = sumSlots(list, 13, 20);
    out[2].force = retake.force;
    out[2].explore = retake.explore;

    const auto explore = sumSlots(list, 21, 28);
    out[3].force = explore.force;
    out[3].explore = explore.explore;
    // One flip for each full 10 points of explore, at most 10: 47 gives 4, 130 gives 10.
    out[3].flips = std::min(explore.explore / 10, 10);
    // Option 1 takes nothing off the safety, option 2 takes 20 and option 3 takes 50. A force of
    // 35 leaves 15 with option 2 and, held at zero, 0 with option 3.
    const int risk = option == 3 ? 50 : option == 2 ? 20 : 0;
    out[3].safety = std::max(explore.force - risk, 0);
    return out;
}

std::unique_ptr<Dlgbase> DlgDis::create() {
    auto dlg = std::make_unique<DlgDis>();
    dlg->buildFromLayout(kLayout, {255, 255, 255, 0});
    dlg->initDlg();
    return dlg;
}

DlgDis::DlgDis() {
    member(btn_close);
    member(btn_gift);
    member(btn_auto);
    member(btn_confirm);
}

void DlgDis::initDlg() {
    if (!_widget) return;
    auto* root = _widget.get();
    auto find = [root](const std::string& name) { return eng::ui::LayoutReader::find(root, name, kLayout); };
    text_title = find("text_title");
    img_gift = find("img_gift");
    img_lock_l = find("img_lock_l");
    img_lock_r = find("img_lock_r");
    page_survivors = find("page_survivors");
    panel_dots = find("panel_dots");
    // Layout names count from 1, the arrays from 0: "place_1" is places[0].
    for (int i = 0; i < kPlaces; ++i) places[i] = find("place_" + std::to_string(i + 1));
    for (int i = 0; i < 3; ++i) rows[i] = find("row_" + std::to_string(i + 1));

    auto button = [root](const std::string& name, GUIbutton::Callback action) {
        return ComponentUtil::createGUIbutton(root, kLayout, name, std::move(action));
    };
    btn_close = button("btn_close", [this] { close(); });
    btn_gift = button("btn_gift", [this] { GameUIManager::setshow_window("gift", ScreenData{pageInfo(page).pack}); });
    btn_auto = button("btn_auto", [this] { autoFill(); });
    btn_confirm = button("btn_confirm", [this] { confirm(); });
    btn_tab[0] = button("btn_tab_front", [this] { selectTab(1); });
    btn_tab[1] = button("btn_tab_wall", [this] { selectTab(2); });
    // `i` is captured by value because the tap comes long after the loop has ended.
    for (int i = 0; i < 3; ++i) btn_option[i] = button("btn_option_" + std::to_string(i + 1), [this, i] { selectOption(i + 1); });

    for (int i = 0; i < kPlaces; ++i) {
        if (!places[i]) continue;
        places[i]->addClickEventListener([this, i](eng::ui::Widget*) { touchPlace(i + 1); });
    }
    if (auto* pv = dynamic_cast<eng::ui::PageView*>(page_survivors))
        pv->addEventListener([this](eng::ui::PageView*, eng::ui::PageView::EventType) { showDots(); });
}

// The slots that the visible places stand for. On page 2 this is the open tab's four, not the
// page's eight, so picks and auto-fill touch one tab while confirm works on both.
std::pair<int, int> DlgDis::placeRange() const {
    const auto& info = pageInfo(page);
    if (page == 2) return tab == 1 ? std::pair{5, 8} : std::pair{9, 12};
    return {info.first, info.last};
}

void DlgDis::show() {
    Dlgbase::show();
    if (!view) return;
    // Without this, a page reopened within half a second of a confirm would be shut by the earlier
    // visit's delayed close.
    view->stopActionByTag(kCloseActionTag);

    // The page number arrives either alone or as entry 1 of a list.
    const int asked = data.isList() ? data.intAt(1) : data.asInt();
    page = asked;
    if (page < 1 || page > kPages) {
        eng::Console::print("dis: no dispatch page " + std::to_string(asked) + "; showing page 1");
        page = 1;
    }
    const auto& info = pageInfo(page);
    list = HeroEquire::get();
    option = 1;
    // The wall's crew is the one that matters once the front line is whole.
    tab = getDisDatas(list)[1].frontHP >= 100 ? 2 : 1;

    setText(text_title, info.title);
    if (auto* img = dynamic_cast<eng::ui::ImageView*>(img_gift))
        img->loadTexture("uix/gift/icon/" + std::to_string(info.giftIcon) + ".png");
    const auto giftLock = UserManager::getInstance().getGiftLock();
    const bool packBought = giftLock.size() >= static_cast<std::size_t>(info.pack) && giftLock[info.pack - 1].value_or(0) == 1;

    // Four places to a row: two rows show the first eight places and hide the rest.
    for (int i = 0; i < kPlaces; ++i)
        if (places[i]) places[i]->setVisible(i < 4 * info.rowsOfPlaces);
    for (auto& b : btn_tab)
        if (b && b->button) b->button->setVisible(page == 2);
    for (auto& b : btn_option)
        if (b && b->button) b->button->setVisible(page == 4);

    // The lock is not stored but read off the saved list: edits are saved only by confirm, so a
    // filled slot means a confirmed crew. On page 2 a crew on either tab locks both.
    locked = HeroEquire::countFilled(list, info.first, info.last) > 0;
    setLock(locked, false);
    buildRoster();
    redraw();

    // Opened last, over a page that is already drawn, and again on every show until the page's
    // pack is bought.
    if (!packBought) GameUIManager::setshow_window("gift", ScreenData{info.pack});
}

// Redraws the figures alone, leaving the roster and unconfirmed picks as they are. A hidden page
// can skip it because show draws everything anew.
void DlgDis::updateUI() {
    if (isShowing) drawValues();
}

void DlgDis::buildRoster() {
    // `icons` holds plain pointers to images that the sheets own, so it is emptied before the old
    // pages go.
    icons.clear();
    auto* pv = dynamic_cast<eng::ui::PageView*>(page_survivors);
    if (!pv) return;
    while (pv->getPageCount() > 0) pv->removePageAtIndex(pv->getPageCount() - 1);

    const auto survivors = HeroEquire::unlockedSurvivors();
    const int perPage = 4 * pageInfo(page).iconRows;
    // Rounds up: with three rows a sheet takes 12, so 13 survivors need (13 + 11) / 12 = 2 sheets.
    // With nobody unlocked one empty sheet remains.
    const int pages = std::max<int>(1, (static_cast<int>(survivors.size()) + perPage - 1) / perPage);
    const auto size = pv->getContentSize();
    // Rows share the page's height; icons shrink to fit four rows.
    const float pitchY = size.height / static_cast<float>(pageInfo(page).iconRows);
    // The 8 keeps a gap between rows. A page 360 high with four rows has a pitch of 90 and icons
    // of 82; with three rows the pitch is 120 and the 96 limit applies.
    const float side = std::min(kIconSize, pitchY - 8);
    for (int p = 0; p < pages; ++p) {
        auto sheet = eng::ui::Panel::create();
        sheet->setContentSize(size);
        for (int k = 0; k < perPage; ++k) {
            const std::size_t at = static_cast<std::size_t>(p * perPage + k);
            if (at >= survivors.size()) break;
            const int id = survivors[at];
            const int col = k % 4, row = k / 4;
            auto icon = eng::ui::ImageView::create();
            fitIcon(icon.get(), id, side);
            // Columns lie around the middle at -195, -65, 65 and 195. Rows are counted from the
            // top while y grows upwards, hence the subtraction from the height.
            icon->setPosition({size.width / 2 + (col - 1.5f) * kIconPitchX, size.height - pitchY * (static_cast<float>(row) + 0.5f)});
            icon->setTouchEnabled(true);
            icon->addClickEventListener([this, id](eng::ui::Widget*) { touchSurvivor(id); });
            auto mark = eng::ui::ImageView::create(kMark);
            // redraw finds the mark by this name.
            mark->setName("mark");
            const auto isz = icon->getContentSize();
            mark->setPosition({isz.width * 0.85f, isz.height * 0.85f});
            // A child inherits its parent's scale, so the inverse keeps the mark at its own size:
            // an icon at 0.5 gets a mark at 2. The 0.01 floor guards the division.
            mark->setScale(1.f / std::max(icon->getScaleX(), 0.01f));
            icon->addChild(mark, 2);
            sheet->addChild(icon);
            icons.emplace_back(id, icon.get());
        }
        pv->addPage(sheet);
    }
    pv->setCurrentPageIndex(0);
    showDots();
}

void DlgDis::showDots() {
    auto* pv = dynamic_cast<eng::ui::PageView*>(page_survivors);
    if (!panel_dots || !pv) return;
    panel_dots->removeAllChildren();
    const std::size_t n = pv->getPageCount();
    const float pitch = 28;
    // Centres the row of dots: three of them lie at -28, 0 and 28 from the middle, a single one
    // exactly on it.
    const float x0 = panel_dots->getContentSize().width / 2 - pitch * (static_cast<float>(n) - 1) / 2;
    for (std::size_t i = 0; i < n; ++i) {
        auto d = eng::ui::ImageView::create(i == pv->getCurrentPageIndex() ? kDotOn : kDotOff);
        d->setPosition({x0 + pitch * static_cast<float>(i), panel_dots->getContentSize().height / 2});
        panel_dots->addChild(d);
    }
}

// Only shows the lock; it does not change `locked`, which callers must set themselves.
void DlgDis::setLock(bool shut, bool animate) {
    const std::array<std::pair<eng::ui::Widget*, float>, 2> halves{
        {{img_lock_l, shut ? kLockShutL : kLockOpenL}, {img_lock_r, shut ? kLockShutR : kLockOpenR}}};
    for (const auto& [half, x] : halves) {
        if (!half) continue;
        // A move still running would go on and override the new position.
        half->stopAllActions();
        if (animate)
            half->runAction(eng::EaseElasticOut(eng::MoveTo::create(kLockTime, {x, kLockY})));
        else
            half->setPosition({x, kLockY});
    }
    // Only auto-fill is switched off. The confirm button stays live, since pressing it again is
    // the way to unlock.
    if (btn_auto) btn_auto->setTouchEnabled(!shut);
    if (btn_confirm)
        if (auto* b = dynamic_cast<eng::ui::Button*>(btn_confirm->button)) b->setTitleText(shut ? kCancelText : kConfirmText);
}

// Puts the survivor in the first free slot of the visible range, or does nothing when that range
// is full. slotOf searches the whole list, so someone posted on another page or tab is refused and
// nobody fills two slots.
void DlgDis::touchSurvivor(int survivorId) {
    if (locked || HeroEquire::slotOf(list, survivorId) != 0) return;
    const auto [first, last] = placeRange();
    for (int slot = first; slot <= last; ++slot) {
        if (list[slot - 1] == 0) {
            list[slot - 1] = survivorId;
            redraw();
            return;
        }
    }
}

void DlgDis::touchPlace(int place) {
    const auto [first, last] = placeRange();
    // On the wall tab place 2 is slot 9 + 2 - 1 = 10. The bounds are tested before the list is
    // read, so a place beyond the range never reaches the index.
    const int slot = first + place - 1;
    if (locked || place < 1 || slot > last || list[slot - 1] == 0) return;
    list[slot - 1] = 0;
    redraw();
}

// Fills the free slots in roster order and keeps those already taken. `next` only moves forward:
// each pick enters the list at once, so survivors already passed are all posted. It stops early
// when the roster runs out.
void DlgDis::autoFill() {
    if (locked) return;
    const auto [first, last] = placeRange();
    const auto survivors = HeroEquire::unlockedSurvivors();
    auto next = survivors.begin();
    for (int slot = first; slot <= last; ++slot) {
        if (list[slot - 1] != 0) continue;
        while (next != survivors.end() && HeroEquire::slotOf(list, *next) != 0) ++next;
        if (next == survivors.end()) break;
        list[slot - 1] = *next++;
    }
    redraw();
}

void DlgDis::selectTab(int t) {
    if (locked || page != 2 || (t != 1 && t != 2)) return;
    tab = t;
    redraw();
}

// Changes only the safety figure on show; confirm does not store the option, and show sets it back
// to 1.
void DlgDis::selectOption(int o) {
    if (locked || page != 4 || o < 1 || o > 3) return;
    option = o;
    redraw();
}

// One button does two jobs, told apart by `locked`: it saves the picks and closes, or dissolves
// the crew and stays open for new picks.
void DlgDis::confirm() {
    const auto& info = pageInfo(page);
    if (!locked) {
        locked = true;
        setLock(true, true);
        HeroEquire::set(list);
        if (view) {
            // The wait equals the lock's travel time, so the lock is seen to shut before the page
            // goes.
            auto later = eng::Sequence::create(eng::DelayTime::create(kLockTime), eng::CallFunc::create([this] { close(); }));
            later->setTag(kCloseActionTag);
            view->runAction(later);
        }
        return;
    }
    locked = false;
    setLock(false, true);
    // Clears the page's full range, both tabs on page 2. Other pages' slots keep what show loaded,
    // so saving the whole list leaves their crews in place.
    for (int slot = info.first; slot <= info.last; ++slot) list[slot - 1] = 0;
    HeroEquire::set(list);
    redraw();
}

void DlgDis::close() {
    // Leaving by hand during the wait after a confirm must not be followed by a second switch.
    if (view) view->stopActionByTag(kCloseActionTag);
    // What was not confirmed is forgotten: the next show reads the stored list.
    if (!locked) list = HeroEquire::get();
    GameSceneManager::getInstance().switchUI("dis", "CommandCenter");
}

// Clears all but the bunker crew in slots 1 to 4. It starts from the stored list rather than
// `list`, so unconfirmed picks are not saved by accident.
void DlgDis::Cancel() {
    auto stored = HeroEquire::get();
    for (int slot = 5; slot <= HeroEquire::kSlots; ++slot) stored[slot - 1] = 0;
    HeroEquire::set(stored);
    list = stored;
}

void DlgDis::redraw() {
    const auto [first, last] = placeRange();
    for (int i = 0; i < kPlaces; ++i) {
        if (!places[i]) continue;
        const int slot = first + i;
        // A place beyond the range counts as empty, which hides its icon instead of reading
        // another page's slot.
        const int id = slot <= last ? list[slot - 1] : 0;
        auto* icon = dynamic_cast<eng::ui::ImageView*>(eng::ui::LayoutReader::seekWidgetByName(places[i], "icon"));
        if (!icon) continue;
        icon->setVisible(id != 0);
        if (id != 0) fitIcon(icon, id, kPlaceIconSize);
    }
    // A survivor posted on any page carries the mark, which is also why touchSurvivor refuses a
    // tap on that icon.
    for (auto& [id, icon] : icons)
        if (auto mark = icon->getChildByName("mark")) mark->setVisible(HeroEquire::slotOf(list, id) != 0);
    if (page == 2) {
        for (int t = 0; t < 2; ++t)
            if (auto* b = btn_tab[t] ? dynamic_cast<eng::ui::Button*>(btn_tab[t]->button) : nullptr)
                b->loadTextureNormal(tab == t + 1 ? kTabOn : kTab);
    }
    if (page == 4) {
        for (int o = 0; o < 3; ++o)
            if (auto* b = btn_option[o] ? dynamic_cast<eng::ui::Button*>(btn_option[o]->button) : nullptr)
                b->loadTextureNormal(option == o + 1 ? kTabOn : kTab);
    }
    drawValues();
    // Comes with every redraw of page 1, the one in show included, not only with a pick.
    if (page == 1) GuideEvents::raise("go");
}

// `row` counts from 1. The row is made visible here because drawValues hides all three first, so
// rows a page does not set stay hidden.
void DlgDis::setRow(int row, const std::string& name, const std::string& a, const std::string& b, int percent) {
    auto* w = rows[row - 1];
    if (!w) return;
    w->setVisible(true);
    setText(eng::ui::LayoutReader::seekWidgetByName(w, "text_name"), name);
    setText(eng::ui::LayoutReader::seekWidgetByName(w, "text_a"), a);
    setText(eng::ui::LayoutReader::seekWidgetByName(w, "text_b"), b);
    setBar(eng::ui::LayoutReader::seekWidgetByName(w, "bar"), percent);
}

void DlgDis::drawValues() {
    for (auto* r : rows)
        if (r) r->setVisible(false);
    // Computed from the edited copy, so each pick shows its effect before it is confirmed.
    const auto v = getDisDatas(list, option)[page - 1];
    const auto n = [](int x) { return std::to_string(x); };
    switch (page) {
    case 1:
        // A force of 12 reads "60点", while the bar takes the plain 12.
        setRow(1, "碉堡火力", n(v.force), n(5 * v.force) + "点", v.force);
        break;
    case 2: {
        // The first row follows the open tab; the two below it show front and wall together
        // whichever tab is open.
        const int sum = tab == 1 ? v.frontExplore : v.wallExplore;
        setRow(1, tab == 1 ? "前线修复" : "城墙修复", n(sum), n(sum) + "%", sum);
        setRow(2, "前线", n(v.frontExplore), n(v.frontHP) + "%", v.frontHP);
        setRow(3, "城墙", n(v.wallExplore), n(v.wallHP) + "%", v.wallHP);
        break;
    }
    case 3:
        setRow(1, "夺还战力", n(v.force), n(v.force) + "%", v.force);
        break;
    // This is page 4, since show lets no page outside 1 to 4 through.
    default:
        setRow(1, "探索", n(v.explore), n(v.flips) + "次", v.explore);
        // Only the percentage has the option's cost taken off; the number beside it and the bar
        // show the full force.
        setRow(2, "安全", n(v.force), n(v.safety) + "%", v.force);
        break;
    }
}
