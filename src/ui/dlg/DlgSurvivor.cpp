/*
 * Looks up the layout's widgets once, clones the slots from one template, and from then on redraws
 * everything from two sources: selectIds and the profile's unlock list. A tap on a slot changes
 * selectIds and calls updateUI; a completed purchase writes the unlock list and reaches updateUI
 * through the registry. Each show resets the selection before the gift pack is considered. Widget
 * pointers may be null when the layout lacks them, so changes to them go through helpers that
 * accept null. The examine pages are a separate set of clones, built on opening and dropped on
 * closing.
 */
#include "ui/dlg/DlgSurvivor.h"

#include "config/SkillConfig.h"
#include "config/SurvinfoConfig.h"
#include "config/SurvivorConfig.h"
#include "engine/Console.h"
#include "engine/KeyValueStore.h"
#include "engine/Sprite.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "manager/UserManager.h"
#include "manager/gamePay.h"
#include "ui/ComponentUtil.h"
#include "ui/GameUIManager.h"
#include "ui/component/Gray_node.h"
#include "utils/MathUtils.h"

namespace {

constexpr int kTagPicture = 2196, kTagName = 2222, kTagForce = 2228, kTagProbe = 2232;
constexpr int kTagSkills = 3037, kTagBiography = 2272;
constexpr int kTagPricePanel = 2237, kTagPriceIcon = 2241, kTagPrice = 2243, kTagBuy = 2254;
constexpr int kTagCoins = 3612, kTagGems = 3613;
constexpr int kTagSlot = 265, kTagInfoHolder = 9548;
// The examine pages: holder, page view, page and icon templates, close button,
// and the page-dot template of our layout.
constexpr int kTagExamine = 681, kTagPageView = 1944, kTagPage = 1963, kTagExamineIcon = 1978;
constexpr int kTagExamineClose = 1980, kTagPageDot = 1990;
const eng::Vec2 kExamineOpen{243, 463}, kExamineClosed{243, -800};

constexpr int kCoins = 1, kGems = 2;
constexpr const char* kCoinIcon = "uix/common/icon_jinbi.png";
constexpr const char* kGemIcon = "uix/common/icon_baoshi.png";
constexpr const char* kIconName = "herotext";
// The pack that unlocks survivors 1 to 4, offered on every third visit.
constexpr int kHeroPack = 8;

// Slot rows: scale and where column c (0 to 3) stands, from the template's size.
constexpr float kTopScale = 1.3f, kBottomScale = 1.0f;
// The step between columns is the scaled slot width plus a gap. With a template 100 wide, column 2
// of the top row stands at x = 132 + 2 * (130 + 17) = 426.
eng::Vec2 topSlotAt(int c, eng::Size s) { return {132 + c * (kTopScale * s.width + 17), 610}; }
eng::Vec2 bottomSlotAt(int c, eng::Size s) { return {130 + c * (s.width + 43), 600 - (s.height + 40)}; }

// Handles both kinds of text widget the layout may use. A null or other widget fails both casts
// and is left alone, so callers need no check of their own.
void setLabel(eng::ui::Widget* w, const std::string& s) {
    if (auto* t = dynamic_cast<eng::ui::Text*>(w)) {
        t->setString(s);
    } else if (auto* b = dynamic_cast<eng::ui::TextBMFont*>(w)) {
        b->setString(s);
    }
}

void setImage(eng::ui::Widget* w, const std::string& file) {
    if (auto* img = dynamic_cast<eng::ui::ImageView*>(w)) img->loadTexture(file);
}

void setShown(eng::Node* n, bool on) {
    if (n) n->setVisible(on);
}

struct Price {
    int costType = 0;
    int amount = 0;
};

// Coins when the survivor has a coin price, else gems; none when it has neither.
Price priceOf(const SurvivorConfig& hero) {
    // The coin price is tested first and wins when both are set: unlockdollar 300 with unlockgold
    // 20 gives {kCoins, 300}.
    if (hero.unlockdollar != 0) return {kCoins, hero.unlockdollar};
    if (hero.unlockgold != 0) return {kGems, hero.unlockgold};
    return {};
}

// Ids count from 1 and the list from 0, so survivor 6 is entry 5. An id beyond the end of the
// list, or an entry without a value, counts as locked.
bool isUnlocked(const UserManager::Chart& locks, int heroId) {
    return heroId >= 1 && static_cast<size_t>(heroId) <= locks.size() && locks[heroId - 1].value_or(0) == 1;
}

const SurvivorConfig* heroOf(int id) {
    const SurvivorConfig* hero = data_survivorConfigs.find(id);
    if (!hero) cclog("Survivor: no survivor %d in the survivor table", id);
    return hero;
}

// The purchase itself, run once the price is paid (at once, or later by the
// top-up pack). It unlocks the survivor whose price was asked and looks the
// roster up again, so a pending purchase never holds on to it.
void grantHero(int heroId) {
    // heroId must be at least 1, since it is used as heroId - 1 below.
    auto& user = UserManager::getInstance();
    UserManager::Chart locks = user.getHerolock();
    // A short list is padded with 0, which reads as locked. With 4 entries and survivor 7, the
    // list grows to 7, entries 4 and 5 stay 0 and entry 6 becomes 1.
    if (locks.size() < static_cast<size_t>(heroId)) locks.resize(static_cast<size_t>(heroId), 0);
    locks[static_cast<size_t>(heroId - 1)] = 1;
    // Stored before the roster is refreshed, because updateUI reads the list from the profile
    // again. If no roster is found, the unlock still stands.
    user.setHerolock(locks);
    if (auto* dlg = GameUIManager::find<DlgSurvivor>("Survivor")) dlg->updateUI();
}

} // namespace

// A failed layout load is not handled here: _widget stays null, initDlg returns at once, and
// brokenLayout() carries the failure to the registry.
std::unique_ptr<Dlgbase> DlgSurvivor::create() {
    auto dlg = std::make_unique<DlgSurvivor>();
    dlg->buildFromLayout(kLayout, {0, 0, 0, 0});
    dlg->initDlg();
    return dlg;
}

DlgSurvivor::DlgSurvivor() {
    member(btn_back);
    member(btnBuyHers);
}

DlgSurvivor::~DlgSurvivor() = default;

// A missing widget is logged and returned as null, so one gap in the layout leaves the rest of the
// screen working.
eng::ui::Widget* DlgSurvivor::byTag(int tag) const {
    auto* w = _widget ? eng::ui::LayoutReader::seekWidgetByTag(_widget.get(), tag) : nullptr;
    if (!w) cclog("layout %s: no widget tagged %d", kLayout, tag);
    return w;
}

void DlgSurvivor::initDlg() {
    if (!_widget) return;
    btn_back = ComponentUtil::createGUIbutton(_widget.get(), kLayout, "btn_back", [this] { onhides(); });

    imgHeros = byTag(kTagPicture);
    texnickname = byTag(kTagName);
    texforce = byTag(kTagForce);
    texprobe = byTag(kTagProbe);
    fontSkill = byTag(kTagSkills);
    fontheroInfo = byTag(kTagBiography);
    byPanle = byTag(kTagPricePanel);
    buyType = byTag(kTagPriceIcon);
    texByGold = byTag(kTagPrice);
    btnBuyHers = ComponentUtil::createGUIbutton(byTag(kTagBuy), [this] { onBuyHero(); });
    fontgoldMoney = byTag(kTagCoins);
    fontzuanMoney = byTag(kTagGems);
    imgcommon = byTag(kTagSlot);

    // Needs imgcommon, the slot template, so it must follow the lookups above.
    setHeros();
    setInfos();

    HEROINFOS = std::make_unique<HeroInfo>();
    HEROINFOS->setParn(_widget.get());

    examineHolder = byTag(kTagExamine);
    // Parked below the visible area until openExamine moves it up.
    if (examineHolder) examineHolder->setPosition(kExamineClosed);
    btn_examineClose = ComponentUtil::createGUIbutton(byTag(kTagExamineClose), [this] { closeExamine(); });
}

// All four templates are checked before anything is built, so a missing one leaves the screen
// unchanged. The isexami test keeps a second call from stacking another set of pages on the first.
void DlgSurvivor::openExamine() {
    if (isexami || !examineHolder) return;
    auto* viewTemplate = dynamic_cast<eng::ui::PageView*>(byTag(kTagPageView));
    auto* pageTemplate = byTag(kTagPage);
    auto* iconTemplate = byTag(kTagExamineIcon);
    auto* dotTemplate = byTag(kTagPageDot);
    if (!viewTemplate || !pageTemplate || !iconTemplate || !dotTemplate) return;

    const auto locks = UserManager::getInstance().getHerolock();
    std::vector<int> owned;
    for (int id : data_survivorConfigs.ids())
        if (isUnlocked(locks, id)) owned.push_back(id);

    // The template itself is never filled, only its clone, so the pages can be built afresh at
    // each opening.
    examinePages = std::dynamic_pointer_cast<eng::ui::PageView>(viewTemplate->clone());
    if (!examinePages) return;
    examinePages->setVisible(true);
    examinePages->addEventListener([this](eng::ui::PageView*, eng::ui::PageView::EventType) { showPageDot(); });
    examineHolder->addChild(examinePages, 1);

    const eng::Size page = pageTemplate->getContentSize();
    // Rounds up: 15 owned give (15 + 14) / 15 = 1 page, 16 give 2. With none owned there are 0
    // pages and neither loop below runs.
    const size_t pages = (owned.size() + kExaminePerPage - 1) / kExaminePerPage;
    for (size_t p = 0; p < pages; ++p) {
        auto sheet = pageTemplate->clone();
        sheet->setVisible(true);
        // The second condition ends the last page early. With 16 owned, page 1 takes index 15 at k
        // = 0 and stops at k = 1.
        for (size_t k = 0; k < kExaminePerPage && p * kExaminePerPage + k < owned.size(); ++k) {
            const int heroId = owned[p * kExaminePerPage + k];
            auto icon = iconTemplate->clone();
            icon->setVisible(true);
            // Three rows of five, left to right from the top.
            const float col = float(k % 5), row = float(k / 5);
            // Icons sit at the odd tenths of the width and the odd sixths of the height, counted
            // down from the top. Icon 7 is column 2, row 1, so it lands at 5/10 and 3/6, the
            // middle of the page.
            icon->setPosition(page.width / 10 * (2 * col + 1), page.height / 6 * (5 - 2 * row));
            if (const SurvivorConfig* hero = heroOf(heroId))
                setImage(eng::ui::LayoutReader::find(icon.get(), "Image_76", kLayout), "uix/heroIco/" + hero->icon);
            icon->setTouchEnabled(true);
            icon->addTouchEventListener(
                [this](eng::ui::Widget* w, eng::ui::TouchEventType type) { onTouchExamineIcon(w, type); });
            // Keyed by the clone's address, which is what the touch handler receives. The entry is
            // valid only while the icon exists, so closeExamine has to clear the map.
            examineIcons[icon.get()] = heroId;
            sheet->addChild(icon);
        }
        examinePages->addPage(sheet);
    }

    // The dots, 26 apart, centred under the pages.
    const eng::Size holder = examineHolder->getContentSize();
    for (size_t p = 0; p < pages; ++p) {
        auto dot = dotTemplate->clone();
        dot->setVisible(true);
        // Offsets are symmetric about the middle: two pages put their dots at -13 and +13, three
        // at -26, 0 and +26.
        dot->setPosition(holder.width / 2 + (float(p) - float(pages - 1) / 2) * 26, 36);
        examineHolder->addChild(dot, 2);
        examineDots.push_back(dot);
    }
    showPageDot();
    examineHolder->setPosition(kExamineOpen);
    isexami = true;
}

// Dot i belongs to page i, so after every page view event the one dot matching the current page is
// lit and the others are put out.
void DlgSurvivor::showPageDot() {
    const size_t current = examinePages ? examinePages->getCurrentPageIndex() : 0;
    for (size_t i = 0; i < examineDots.size(); ++i)
        setShown(eng::ui::LayoutReader::seekWidgetByName(examineDots[i].get(), "Image_dot_on"), i == current);
}

// Can be called when nothing is open, since each step accepts missing parts. The info panel goes
// first because it was shown for an icon that is about to be removed. Pages and dots are detached
// from the holder before their references are dropped; otherwise the holder would keep them as
// children.
void DlgSurvivor::closeExamine() {
    if (HEROINFOS) HEROINFOS->hide();
    if (examinePages) examinePages->removeFromParent();
    examinePages.reset();
    for (auto& dot : examineDots) dot->removeFromParent();
    examineDots.clear();
    examineIcons.clear();
    if (examineHolder) examineHolder->setPosition(kExamineClosed);
    isexami = false;
}

int DlgSurvivor::heroOfExamineIcon(const eng::ui::Widget* icon) const {
    auto it = examineIcons.find(icon);
    return it == examineIcons.end() ? 0 : it->second;
}

// The panel appears on BEGAN and stays through MOVED; any other phase hides it, so it cannot
// outlast the hold. Widgets that are not in examineIcons give 0 and are ignored.
void DlgSurvivor::onTouchExamineIcon(eng::ui::Widget* icon, eng::ui::TouchEventType phase) {
    const int heroId = heroOfExamineIcon(icon);
    if (heroId == 0 || !HEROINFOS) return;
    if (phase == eng::ui::TouchEventType::BEGAN) HEROINFOS->show(icon, heroId);
    else if (phase != eng::ui::TouchEventType::MOVED) HEROINFOS->hide();
}

// Eight copies of the slot template, each with its survivor's head icon.
void DlgSurvivor::setHeros() {
    // The selection mark and the owned and locked marks are hidden on the template before it is
    // cloned; setShows and updateUI then turn them on per slot.
    if (!imgcommon) return;
    for (const char* name : {"Image_191", "Label_14", "Image_14"})
        setShown(eng::ui::LayoutReader::find(imgcommon, name, kLayout), false);
    imgcommon->setVisible(false);
    const eng::Size size = imgcommon->getContentSize();

    struct Row {
        const std::array<int, 4>& ids;
        float scale;
        eng::Vec2 (*at)(int, eng::Size);
    };
    for (const Row& row : {Row{kTopRow, kTopScale, topSlotAt}, Row{kBottomRow, kBottomScale, bottomSlotAt}}) {
        for (int c = 0; c < 4; ++c) {
            const int heroId = row.ids[static_cast<size_t>(c)];
            auto slot = imgcommon->clone();
            // The template was made invisible above, so each copy is switched on explicitly.
            slot->setVisible(true);
            slot->setScale(row.scale);
            slot->setPosition(row.at(c, size));
            slot->setTouchEnabled(true);
            slot->addTouchEventListener(
                [this](eng::ui::Widget* w, eng::ui::TouchEventType type) { onTouchHero(w, type); });
            if (const SurvivorConfig* hero = heroOf(heroId)) {
                auto icon = eng::Sprite::create("uix/heroIco/" + hero->icon);
                // The name is how updateUI finds the icon again to grey it or restore it. A
                // survivor missing from the table still gets a slot, only without an icon.
                icon->setName(kIconName);
                icon->setAnchorPoint({0, 0});
                icon->setScale(0.9f);
                icon->setPosition(7, 7);
                // Above the slot's own image, below its marks.
                slot->addChild(icon, 1);
            }
            _widget->addChild(slot);
            // A plain pointer: the slot is kept alive by _widget, its parent, not by this map.
            commtb[heroId] = slot.get();
        }
    }
}

// The four entries on what heroes do, from the survivor-information rows.
void DlgSurvivor::setInfos() {
    auto* holder = byTag(kTagInfoHolder);
    if (!holder) return;
    for (size_t i = 0; i < infoT.size(); ++i) {
        infoT[i] = eng::ui::LayoutReader::find(holder, "Image_97_" + std::to_string(i), kLayout);
        // Widget names count from 0 but table rows from 1, so Image_97_2 shows row 3. A missing
        // widget or row skips that entry alone.
        const SurvinfoConfig* row = data_survinfoConfigs.find(static_cast<int>(i) + 1);
        if (!row) cclog("Survivor: no row %d in the survivor-information table", static_cast<int>(i) + 1);
        if (!infoT[i] || !row) continue;
        setImage(eng::ui::LayoutReader::find(infoT[i], "Image_100", kLayout), "uix/survivor_ui/" + row->png);
        setLabel(eng::ui::LayoutReader::find(infoT[i], "Label_101", kLayout), row->name);
        setLabel(eng::ui::LayoutReader::find(infoT[i], "Label_102", kLayout), row->info);
    }
}

// Returns null for an id without a slot, such as the initial selectIds of 0; setShown accepts
// that.
eng::ui::Widget* DlgSurvivor::slotChild(int heroId, const std::string& name) const {
    auto it = commtb.find(heroId);
    return it == commtb.end() ? nullptr : eng::ui::LayoutReader::seekWidgetByName(it->second, name);
}

int DlgSurvivor::heroOfSlot(const eng::ui::Widget* slot) const {
    for (const auto& [id, w] : commtb)
        if (slot && w == slot) return id;
    return 0;
}

void DlgSurvivor::show() {
    Dlgbase::show();
    // The roster is selected and drawn before offerPack may ask for the gift window.
    setShows();
    offerPack();
}

void DlgSurvivor::setShows() {
    showCounters();
    // The old mark must be hidden before selectIds is overwritten, or its slot could no longer be
    // found and two slots would look selected.
    setShown(slotChild(selectIds, "Image_191"), false);
    selectIds = kTopRow[0];
    setShown(slotChild(selectIds, "Image_191"), true);
    updateUI();
}

void DlgSurvivor::offerPack() {
    const auto locks = UserManager::getInstance().getGiftLock();
    // Pack ids count from 1 as well, so pack 8 is entry 7. A list too short to hold it means the
    // pack is not bought yet.
    if (locks.size() >= kHeroPack && locks[kHeroPack - 1].value_or(0) == 1) return;
    auto& store = eng::KeyValueStore::shared();
    // The roster's tutorial runs on the first visit; it clears the flag.
    if (store.getBool(kFirstKey, true)) return;
    const int visits = MathUtils::clampToInt(store.getInt(kVisitKey, 0));
    // Tests the count before this visit is added: counts 0, 3 and 6 make the offer, 1 and 2 do
    // not. Visits that return early above are not counted.
    if (visits % 3 == 0) GameUIManager::setshow_window("gift", ScreenData{kHeroPack});
    store.setInt(kVisitKey, MathUtils::addClamped(visits, 1));
}

void DlgSurvivor::showCounters() {
    auto& user = UserManager::getInstance();
    setLabel(fontgoldMoney, std::to_string(user.getGold()));
    setLabel(fontzuanMoney, std::to_string(user.getMineral()));
}

void DlgSurvivor::updateUI() {
    // Nothing is selected until the first show, and a refresh may be asked for before that.
    if (selectIds == 0) return;
    const auto locks = UserManager::getInstance().getHerolock();

    // A survivor missing from the table leaves the detail area as it was; the slots and counters
    // below are still refreshed.
    if (const SurvivorConfig* hero = heroOf(selectIds)) {
        setImage(imgHeros, "uix/heroIco/half/" + hero->png);
        setLabel(texnickname, hero->name);
        setLabel(texforce, std::to_string(hero->forcevalue));
        setLabel(texprobe, std::to_string(hero->explorevalue));
        setLabel(fontheroInfo, hero->info);

        std::string skills;
        for (int id : hero->skillID) {
            if (const SkillConfig* skill = data_skillConfigs.find(id)) {
                skills += skill->name + "  ";
            } else {
                cclog("Survivor: survivor %d names no skill %d", hero->id, id);
            }
        }
        setLabel(fontSkill, skills);

        const bool locked = !isUnlocked(locks, selectIds);
        const Price price = priceOf(*hero);
        // The price panel needs both a lock and a price, while the button needs only the lock. For
        // a locked survivor without a price, onBuyHero returns before any payment.
        setShown(byPanle, locked && price.costType != 0);
        if (locked && price.costType != 0) {
            setImage(buyType, price.costType == kCoins ? kCoinIcon : kGemIcon);
            setLabel(texByGold, std::to_string(price.amount));
        }
        if (btnBuyHers) setShown(btnBuyHers->button, locked);
    }

    auto& grey = Gray_node::getInstance();
    // Every slot is set in both directions at each refresh, so a survivor bought since the last
    // one loses its grey and its locked mark here.
    for (const auto& [id, slot] : commtb) {
        const bool owned = isUnlocked(locks, id);
        setShown(slotChild(id, "Label_14"), owned);
        setShown(slotChild(id, "Image_14"), !owned);
        if (auto icon = slot->getChildByName(kIconName)) {
            if (owned) {
                grey.Gray_to_Normal(icon.get());
            } else {
                grey.Normal_to_Gray(icon.get());
            }
        }
    }

    showCounters();
}

void DlgSurvivor::onTouchHero(eng::ui::Widget* slot, eng::ui::TouchEventType phase) {
    if (phase != eng::ui::TouchEventType::ENDED) return;
    const int heroId = heroOfSlot(slot);
    if (heroId == 0 || heroId == selectIds) return;
    // Both marks are switched while selectIds still names the old slot; updateUI then reads the
    // new value.
    setShown(slotChild(selectIds, "Image_191"), false);
    setShown(slotChild(heroId, "Image_191"), true);
    selectIds = heroId;
    updateUI();
}

void DlgSurvivor::onBuyHero() {
    const SurvivorConfig* hero = heroOf(selectIds);
    if (!hero) return;
    // An owned survivor is never paid for twice.
    if (isUnlocked(UserManager::getInstance().getHerolock(), selectIds)) return;
    const Price price = priceOf(*hero);
    if (price.costType == 0) return;
    // Bound to the survivor selected now: the pack may be confirmed after
    // another one has been selected.
    const int heroId = selectIds;
    auto grant = [heroId] { grantHero(heroId); };
    // A true result means the price is already taken, so the unlock runs now. Otherwise grant has
    // been handed over and runs later, if the payment goes through.
    if (pvx::pay().payGameGold(price.costType, price.amount, grant)) grant();
}

void DlgSurvivor::onhides() { onhide(ScreenData("Menu")); }

void DlgSurvivor::onhide(const ScreenData& arg) {
    // Hidden by itself, not through the registry: no "hw_" event for it.
    Dlgbase::onhide(arg);
    if (isexami) closeExamine();
    // Read as a window name; the default argument gives an empty text and opens nothing. The next
    // window is opened last, once the roster is detached and the examine pages are gone.
    const std::string next = arg.asText();
    if (!next.empty()) GameUIManager::show_window(next);
}
