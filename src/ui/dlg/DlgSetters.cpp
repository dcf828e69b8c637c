/*
 * Shows the outcome of a battle, pays its reward and leads on to the next screen. initDlg()
 * records where the moving parts rest; on show, setShowType() puts them at their starting places
 * and fills in the texts, and playEntrance() then moves them back to rest, so the two must run in
 * that order. The outcome comes from the data list: item 1 is 1 for a win, items 2 and 3 are a
 * pair of counts, 4 the seconds, 5 the coins and 6 decides whether a defeat leads to the ending.
 * The health comes from GameSceneManager.
 */
#include "ui/dlg/DlgSetters.h"

#include <cmath>
#include <cstdio>

#include "config/EndinfoConfig.h"
#include "config/SurvivorConfig.h"
#include "core/AudioManager.h"
#include "engine/CompositeActions.h"
#include "engine/Console.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"
#include "manager/GameSceneManager.h"
#include "manager/UserManager.h"
#include "manager/gamePay.h"
#include "ui/ComponentUtil.h"
#include "ui/GameUIManager.h"
#include "utils/MathUtils.h"
#include "utils/Random.h"

namespace {

// These tags belong to the layout file. A tag changed there must be changed here too, or byTag()
// logs it and returns null.
constexpr int kTagWin = 11295;
constexpr int kTagLost = 11301;
constexpr int kTagStars = 11297;
constexpr int kTagHalo = 11303;
constexpr int kTagHeroine = 11304;
constexpr int kTagText = 11306;
constexpr int kTagFullMark = 11308;
constexpr int kTagGlow = 11329;
constexpr int kTagGrade = 11309;
constexpr int kTagRows = 11307;
constexpr int kTagCoinLine = 11323;
constexpr int kTagCoinIcon = 11325;
constexpr int kTagCoins = 11326;
constexpr int kTagClose = 11327;
constexpr int kTagHeroinePanel = 11332;

// The music restart is found again by this tag when a new page starts.
constexpr int kMusicActionTag = 5110;
// The entrance's timed steps that run on the view, stopped when a new page starts.
constexpr int kEntranceActionTag = 5111;

constexpr const char* kWinHeroine = "uix/setter/bg_jiesuan_shenglinvshen.png";
constexpr const char* kLostHeroine = "uix/setter/bg_jiesuan_shibainvshen.png";
// The halo's rays: gold for a win, ember red for a defeat.
constexpr const char* kWinHalo = "uix/setter/bg_guanghuan.png";
constexpr const char* kLostHalo = "uix/setter/bg_guanghuan_lost.png";
// The S grade is for a win with untouched health, the A grade for the other wins.
constexpr const char* kGradeS = "uix/setter/ico_jiesuan_S.png";
constexpr const char* kGradeA = "uix/setter/ico_jiesuan_A.png";

// A line kept at or above this counts as untouched.
constexpr double kFullLine = 200;
// From this day on a win with a full line takes its text from another row.
constexpr int kLateDay = 20;

void setText(eng::ui::Widget* w, const std::string& s) {
    if (auto* t = dynamic_cast<eng::ui::Text*>(w)) t->setString(s);
}

void setImage(eng::ui::Widget* w, const std::string& file) {
    if (auto* i = dynamic_cast<eng::ui::ImageView*>(w)) i->loadTexture(file);
}

// The scale is taken without its sign, because a mirrored node has a negative one and would give a
// negative distance.
float drawnWidth(const eng::Node* n) { return n->getContentSize().width * std::fabs(n->getScaleX()); }
float drawnHeight(const eng::Node* n) { return n->getContentSize().height * std::fabs(n->getScaleY()); }

// Puts a wait in front of a step; the entrance builds its timeline from such delays, all counted
// from the same start.
eng::FiniteActionPtr after(float delay, eng::FiniteActionPtr step) {
    return eng::Sequence::create(eng::DelayTime::create(delay), std::move(step));
}

eng::FiniteActionPtr at(float delay, std::function<void()> fn) {
    return after(delay, eng::CallFunc::create(std::move(fn)));
}

// One of the first three texts of a result row; nothing when the row is absent.
std::string resultText(int row) {
    const auto* rec = data_endinfoConfigs.find(row);
    if (!rec || rec->info.empty()) {
        eng::Console::print("settle: no result texts in row " + std::to_string(row));
        return {};
    }
    const int pick = static_cast<int>(Random::shared().range(1, 3));
    // The pick is held to the row's length: in a row of two texts a pick of 3 becomes 2.
    return rec->info.at(std::min(pick, rec->info.size()));
}

} // namespace

std::unique_ptr<Dlgbase> DlgSetters::create() {
    auto dlg = std::make_unique<DlgSetters>();
    dlg->buildFromLayout(kLayout, {0, 0, 0, 128});
    dlg->initDlg();
    return dlg;
}

DlgSetters::DlgSetters() { member(btnhide); }

// Logs a tag that is not found and returns null, so callers check the result before use.
eng::ui::Widget* DlgSetters::byTag(int tag) {
    auto* w = _widget ? eng::ui::LayoutReader::seekWidgetByTag(_widget.get(), tag) : nullptr;
    if (!w) eng::Console::print(std::string("layout ") + kLayout + ": no widget tagged " + std::to_string(tag));
    return w;
}

void DlgSetters::initDlg() {
    if (!_widget) return;
    winpng = byTag(kTagWin);
    lostpng = byTag(kTagLost);
    if (lostpng) lostpng->setLocalZOrder(50);
    if (auto* stars = byTag(kTagStars)) {
        // The stars are named Image_5 to Image_7, from first to last.
        for (int i = 0; i < 3; ++i) {
            winStar[i] = eng::ui::LayoutReader::find(stars, "Image_" + std::to_string(5 + i), kLayout);
        }
    }
    imgquan = byTag(kTagHalo);
    beawonman = byTag(kTagHeroine);
    textTip = byTag(kTagText);
    imgWinPng2 = byTag(kTagFullMark);
    imgwinSPng = byTag(kTagGlow);
    imgWinPng3 = byTag(kTagGrade);
    panles = byTag(kTagRows);
    if (panles) {
        for (int i = 0; i < 3; ++i) {
            infoTb[i] = eng::ui::LayoutReader::find(panles, "Image_17_" + std::to_string(i + 1), kLayout);
            // Relative to the panel, so the rows can slide on their own while the panel itself
            // moves.
            if (infoTb[i]) rowHome[i] = infoTb[i]->getPosition();
        }
        panlesHome = panles->getPosition();
        lostMark = eng::ui::LayoutReader::find(panles, "Image_lostmark", kLayout);
    }
    lab = byTag(kTagCoinLine);
    if (lab) labImage = eng::ui::LayoutReader::find(lab, "Image_31", kLayout);
    Smoney = byTag(kTagCoinIcon);
    labMoneyNum = byTag(kTagCoins);
    pan2 = byTag(kTagHeroinePanel);
    // The rest positions are read once, before a show has moved anything. Read later, they could
    // be taken from a part still off screen or on its way.
    if (winpng) winpngHome = winpng->getPosition();
    if (lostpng) lostpngHome = lostpng->getPosition();
    if (pan2) pan2Home = pan2->getPosition();
    if (auto* close = byTag(kTagClose)) btnhide = ComponentUtil::createGUIbutton(close, [this] { onhides(); });
}

void DlgSetters::show() {
    Dlgbase::show();
    if (!view) return;

    // The next screen brings its own music if the player leaves within 6 s.
    auto& audio = AudioManager::getInstance();
    audio.stopBackgroundMusic();
    // Removes the restart of an earlier show, so that two shows in a row don't leave two timers
    // behind.
    view->stopActionByTag(kMusicActionTag);
    auto restart = at(kMusicDelay, [] { AudioManager::getInstance().playBackgroundMusicNoCover(kMusic, true); });
    restart->setTag(kMusicActionTag);
    view->runAction(restart);

    // Anything other than 1 counts as a defeat.
    const bool win = data.intAt(1) == 1;
    setShowType(data.intAt(1));
    playEntrance(win);
}

// Picks the text row for a win; row 3 is the defeat's. Health below 200 gives row 2 on any day.
// From 200 up, day 19 gives row 1 and day 20 gives row 4.
int DlgSetters::winTextRow(double curHP, int storedDay) {
    if (curHP < kFullLine) return 2;
    return storedDay < kLateDay ? 1 : 4;
}

std::string DlgSetters::formatBattleTime(double seconds) {
    // Written as a negation so that a value that is not a number also becomes 0.
    if (!(seconds >= 0)) seconds = 0;
    // Minutes run on past an hour. 125.7 seconds gives 2 minutes and floor(5.7) = 5, shown as
    // "2:05 "; 3725 seconds gives "62:05 ".
    const double m = std::floor(seconds / 60);
    const double s = std::floor(seconds - 60 * m);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d:%02d ", static_cast<int>(m), static_cast<int>(s));
    return buf;
}

std::string DlgSetters::formatHealth(double curHP, double maxHP) {
    // Rounded down, so 100% is not shown for less than full health: 199 of 200 is 99.5 and reads
    // 99%. A maximum of 0 gives 0% instead of a division by zero.
    const int percent = maxHP > 0 ? static_cast<int>(std::floor(curHP / maxHP * 100)) : 0;
    return std::to_string(percent) + "%";
}

// Only a lock value of exactly 1 counts here. List index i belongs to survivor id i + 1, and an id
// without a record adds nothing.
int DlgSetters::unlockedExploreSum() {
    const auto locks = UserManager::getInstance().getHerolock();
    int sum = 0;
    for (std::size_t i = 0; i < locks.size(); ++i) {
        if (locks[i].value_or(0) != 1) continue;
        if (const auto* s = data_survivorConfigs.find(static_cast<int>(i) + 1)) sum += s->explorevalue;
    }
    return sum;
}

// Called on every show, and a screen may be shown again with the battle it has already paid for.
void DlgSetters::grantOnce(bool win) {
    // The same list handed in again is the same battle: grant nothing twice.
    if (data.isList() && granted_.isList() && &data.items() == &granted_.items()) return;
    // The comparison above goes by the list's address and not its contents, so two battles with
    // equal numbers are both paid.
    granted_ = data;
    auto& user = UserManager::getInstance();
    if (win) {
        // After a win the survivors' exploration sum is added to the health of the line in use,
        // the front for type 1 and the wall otherwise.
        const int repair = unlockedExploreSum();
        if (user.getTypeID() == 1)
            user.setFrontCurHP(MathUtils::addClamped(user.getFrontCurHP(), repair));
        else
            user.setWallCurHP(MathUtils::addClamped(user.getWallCurHP(), repair));
    }
    // Coins are paid after a defeat as well.
    pvx::pay().addGameGold(1, data.intAt(5));
}

// Sets everything the other outcome may have changed, since the same widgets serve wins and
// defeats.
void DlgSetters::setShowType(int result) {
    const bool win = result == 1;
    const auto& driver = GameSceneManager::getInstance();
    auto& audio = AudioManager::getInstance();
    // The halo, coin and glow turn without end. Without this stop, a second show would add another
    // rotation to the first.
    for (auto* w : {winpng, lostpng, imgquan, beawonman, imgWinPng2, imgwinSPng, imgWinPng3, panles, lab, labImage,
                    Smoney, labMoneyNum, pan2}) {
        if (w) w->stopAllActions();
    }
    for (auto* w : winStar)
        if (w) w->stopAllActions();
    for (auto* w : infoTb)
        if (w) w->stopAllActions();
    if (btnhide && btnhide->button) btnhide->button->stopAllActions();

    if (win) {
        audio.playEffect("sounds/win.mp3");
        for (auto* w : {winpng, imgWinPng2, imgwinSPng, imgWinPng3})
            if (w) w->setVisible(true);
        if (lostpng) lostpng->setVisible(false);
        // Raised by its own height and 200 more, so that it can drop in from above.
        if (winpng) winpng->setPosition(winpngHome + eng::Vec2(0, drawnHeight(winpng) + 200));
        for (auto* star : winStar)
            if (star) star->setScale(0);
        setImage(beawonman, kWinHeroine);
        setImage(imgquan, kWinHalo);
        if (lostMark) lostMark->setVisible(false);

        setText(textTip, resultText(winTextRow(driver.curHP, UserManager::getInstance().getDays())));

        // True only when current and maximum health are equal; the check on the maximum avoids a
        // division by zero.
        const bool full = driver.maxHP > 0 && driver.curHP / driver.maxHP == 1;
        setImage(imgWinPng3, full ? kGradeS : kGradeA);
        // Overrides the visibility set above: the full mark shows only for untouched health, and
        // the glow waits for the grade step.
        if (imgWinPng2) imgWinPng2->setVisible(full);
        if (imgwinSPng) imgwinSPng->setVisible(false);
        if (imgWinPng3) imgWinPng3->setScale(0);
    } else {
        audio.playEffect("sounds/lose.mp3");
        for (auto* w : {winpng, imgWinPng2, imgwinSPng, imgWinPng3})
            if (w) w->setVisible(false);
        if (lostpng) {
            lostpng->setPosition(lostpngHome + eng::Vec2(0, drawnHeight(lostpng) + 200));
            lostpng->setVisible(true);
        }
        setText(textTip, resultText(3));
        setImage(beawonman, kLostHeroine);
        setImage(imgquan, kLostHalo);
        if (lostMark) lostMark->setVisible(true);
    }

    // Measured after the heroine's picture is loaded, because the new picture may have another
    // width.
    if (pan2) pan2->setPosition(pan2Home - eng::Vec2((beawonman ? drawnWidth(beawonman) : 0) + 200, 0));
    if (panles) panles->setPosition(panlesHome + eng::Vec2(drawnWidth(panles) + 200, 0));
    for (int i = 0; i < 3; ++i)
        if (infoTb[i]) infoTb[i]->setPosition(rowHome[i] - eng::Vec2(2000, 0));

    // The three rows are the counts as "a/b", the battle time and the remaining health.
    const std::string rows[3] = {std::to_string(data.intAt(2)) + "/" + std::to_string(data.intAt(3)),
                                 formatBattleTime(data.doubleAt(4)), formatHealth(driver.curHP, driver.maxHP)};
    for (int i = 0; i < 3; ++i) {
        if (infoTb[i]) setText(eng::ui::LayoutReader::find(infoTb[i], "Label_19", kLayout), rows[i]);
    }

    // The close button takes touches while still invisible: an early close loses nothing.
    if (btnhide && btnhide->button) btnhide->button->setOpacity(0);
    if (Smoney) Smoney->setVisible(false);
    setText(labMoneyNum, std::to_string(data.intAt(5)));
    if (labMoneyNum) labMoneyNum->setVisible(false);
    if (lab) lab->setOpacity(0);
    if (labImage) labImage->setVisible(false);

    // Paid as the screen opens, so the reward doesn't depend on the entrance running to its end.
    grantOnce(win);
}

// Expects the starting places from setShowType(). Widgets run their own moves, while steps that
// touch several widgets run on the view.
void DlgSetters::playEntrance(bool win) {
    using namespace eng;
    if (imgquan) imgquan->runAction(RepeatForever::create(RotateBy::create(16, 360)));
    if (win && winpng) winpng->runAction(MoveTo::create(0.3f, winpngHome));
    if (!win && lostpng) lostpng->runAction(MoveTo::create(0.3f, lostpngHome));
    if (pan2) pan2->runAction(MoveTo::create(0.4f, pan2Home));

    if (win) {
        for (int i = 0; i < 3; ++i) {
            auto* star = winStar[i];
            if (!star) continue;
            // The stars start at 0.6, 0.9 and 1.2 s. Each jumps from scale 0 to 10 and shrinks to
            // 1 in 0.3 s, so one lands just as the next appears.
            star->runAction(Sequence::create(DelayTime::create(0.3f + 0.3f * (i + 1)),
                                             CallFunc::create([star] { star->setScale(10); }),
                                             ScaleTo::create(0.3f, 1)));
        }
    }

    if (panles) panles->runAction(after(0.4f, MoveTo::create(0.5f, panlesHome)));
    if (lab) lab->runAction(after(0.4f, FadeTo::create(1, 255)));
    for (int i = 0; i < 3; ++i) {
        // The panel arrives at 0.9 s; the rows then start at 1.2, 1.3 and 1.4 s and the last one
        // lands at 1.7 s.
        if (infoTb[i]) infoTb[i]->runAction(after(0.9f + 0.3f + 0.1f * i, MoveTo::create(0.3f, rowHome[i])));
    }

    if (view) {
        // Goes by tag because the music restart also runs on the view and has to survive. The
        // stops in setShowType() cover the widgets only.
        view->stopAllActionsByTag(kEntranceActionTag);
        auto coins = at(1.4f, [this] {
            if (labImage) labImage->setVisible(true);
            if (Smoney) {
                Smoney->setVisible(true);
                Smoney->runAction(RepeatForever::create(RotateBy::create(2, 360)));
            }
            if (labMoneyNum) labMoneyNum->setVisible(true);
            if (btnhide && btnhide->button) btnhide->button->runAction(FadeTo::create(1, 255));
        });
        coins->setTag(kEntranceActionTag);
        view->runAction(coins);
        if (win) {
            // Runs one second after the coins appear, when the close button has finished fading
            // in.
            auto grade = at(2.4f, [this] {
                if (imgwinSPng) {
                    imgwinSPng->setVisible(true);
                    imgwinSPng->runAction(RepeatForever::create(RotateBy::create(3, 360)));
                }
                if (imgWinPng3) {
                    imgWinPng3->setScale(10);
                    imgWinPng3->runAction(ScaleTo::create(0.2f, 1));
                }
            });
            grade->setTag(kEntranceActionTag);
            view->runAction(grade);
        }
    }
}

// A win leads to the exploration screen. A defeat leads to the ending if item 6 is 1, and
// otherwise to the menu.
void DlgSetters::onhides() {
    // Read before the data is forgotten.
    const int result = data.intAt(1);
    const int line = data.intAt(6);
    if (result == 1) {
        GameUIManager::show_window("SearchBack");
    } else if (line == 1) {
        GameUIManager::show_window("ends");
    } else {
        GameUIManager::show_window("Menu");
        const auto gifts = UserManager::getInstance().getGiftLock();
        // Index 1 is pack 2. A list too short to hold it counts as not seen, so the pack is
        // offered.
        const bool packTwoSeen = gifts.size() >= 2 && gifts[1].value_or(0) != 0;
        if (!packTwoSeen) GameUIManager::setshow_window("gift", {2});
    }
    // Only the screen's data is cleared; granted_ stays, so the same list shown again is still not
    // paid twice.
    data = ScreenData();
    GameUIManager::hide_window("settle");
    GameUIManager::hide_window("Fight");
}
