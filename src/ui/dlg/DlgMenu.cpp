/*
 * Runs the lobby screen: it wires the layout's buttons, fills the labels and bars from
 * UserManager, and sends button presses on to other windows. create() builds the layout and calls
 * initDlg() once; after that show() refreshes everything through updateUI(), which newCycle() also
 * calls after resetting the campaign. Widgets are mostly looked up by name at the moment of use,
 * and a missing one is skipped. Three things keep running after a refresh: the serum timer held in
 * global_timer, the message line that restarts itself, and the weather nodes, which are replaced
 * on the next refresh.
 */
#include "ui/dlg/DlgMenu.h"

#include <algorithm>

#include "config/ContentError.h"
#include "config/GunConfig.h"
#include "config/ItemConfig.h"
#include "config/SurvivorConfig.h"
#include "config/TipList.h"
#include "core/AudioManager.h"
#include "core/GameWorld.h"
#include "engine/Armature.h"
#include "engine/ArmatureAnimation.h"
#include "engine/ArmatureDataManager.h"
#include "engine/CompositeActions.h"
#include "engine/Console.h"
#include "engine/Director.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "engine/KeyValueStore.h"
#include "engine/LayerColor.h"
#include "engine/ParticleSystem.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/LoadingBar.h"
#include "manager/GameSceneManager.h"
#include "manager/UserManager.h"
#include "manager/gamePay.h"
#include "ui/ComponentUtil.h"
#include "ui/dlg/DlgBattleHall.h"
#include "ui/GameUIManager.h"
#include "utils/Calendar.h"
#include "utils/KeypadMainLayer.h"
#include "utils/MathUtils.h"

namespace {

constexpr const char* kButtons[] = {"btn_begin",  "btn_zhihui", "btn_zuozhan",   "btn_xinchunzhe", "btn_shop",
                                    "btn_shezhi", "btn_mrdl",   "btn_xslb",      "btn_tuhaojin",   "btn_buy_jinbi",
                                    "btn_buy_baoshi", "btn_zengsong", "more"};
// The buildings that rise above their neighbours while pressed.
constexpr const char* kRaised[] = {"btn_zuozhan", "btn_xinchunzhe", "btn_shop", "btn_zhihui"};
// The values rise 2 < 5 < 8 < 9. Among siblings the night shade therefore covers a resting
// building, a pressed one comes out above the shade, and the armatures stay above both.
constexpr int kRestZ = 2;
constexpr int kPressedZ = 8;
constexpr int kWeatherShadeZ = 5;
constexpr int kArmatureZ = 9;
constexpr float kSerumInterval = 0.05f;
constexpr int kCampaignDays = 30;

// Stored numbers are clamped into int range, so an oversized value ends at the limit instead of
// wrapping.
int storedInt(const std::string& key, int fallback) {
    return MathUtils::clampToInt(eng::KeyValueStore::shared().getInt(key, fallback));
}

// Position i (from 1) of a chart list; absent items count as 0.
int chartAt(const UserManager::Chart& list, int i) {
    // The lower bound is tested first: a negative i would turn into a huge unsigned number in the
    // comparison that follows.
    if (i < 1 || static_cast<std::size_t>(i) > list.size()) return 0;
    return list[static_cast<std::size_t>(i - 1)].value_or(0);
}

// A dynamic_cast of null gives null, so asText() and setText() can take the result of widget()
// directly, and a missing label is a no-op.
eng::ui::Text* asText(eng::ui::Widget* w) { return dynamic_cast<eng::ui::Text*>(w); }

void setText(eng::ui::Widget* w, const std::string& text) {
    if (auto* t = asText(w)) t->setString(text);
}

} // namespace

std::unique_ptr<Dlgbase> DlgMenu::create() {
    auto dlg = std::make_unique<DlgMenu>();
    dlg->buildFromLayout(kLayout, {0, 0, 0, 0});
    dlg->initDlg();
    return dlg;
}

DlgMenu::DlgMenu() {
    uid = 3;
    // Indexing the map creates an empty slot for each button name, so the slots exist from
    // construction and initDlg() only fills them.
    for (const char* name : kButtons) member(buttons_[name]);
}

DlgMenu::~DlgMenu() {
    // The timer callback captures this, so it must not outlive the window. Zero means that no
    // timer is running, and the scheduler itself may already be gone.
    if (global_timer != 0 && eng::Scheduler::current()) eng::Scheduler::current()->unscheduleGlobal(global_timer);
}

// Returns null both without a layout and for an unknown name; callers test the result before using
// it.
eng::ui::Widget* DlgMenu::widget(const std::string& name) const {
    if (!_widget) return nullptr;
    return eng::ui::LayoutReader::seekWidgetByName(_widget.get(), name);
}

GUIbutton* DlgMenu::button(const std::string& name) const {
    // find() is used instead of indexing so that asking for an unknown name does not add an entry
    // to the map.
    auto it = buttons_.find(name);
    return it == buttons_.end() ? nullptr : it->second.get();
}

void DlgMenu::initDlg() {
    // The messages are taken before the layout test, so msgs is filled even when there is no
    // widget tree.
    msgs = info.values();
    if (!_widget) return;

    const char* textNames[] = {"Label_10_1", "Label_10_0", "Label_10", "Label_10_2", "text_begin"};
    for (std::size_t i = 0; i < texts.size(); ++i) {
        texts[i] = asText(eng::ui::LayoutReader::find(_widget.get(), textNames[i], kLayout));
        // The first four labels are hidden here; the fifth, "text_begin", stays visible and gets
        // its day text in resetAllText().
        if (i < 4 && texts[i]) texts[i]->setVisible(false);
    }

    for (const char* name : kButtons) {
        const std::string key = name;
        GUIbutton::ActionPtr press;
        GUIbutton::Callback cancel;
        const bool raised = std::find(std::begin(kRaised), std::end(kRaised), key) != std::end(kRaised);
        if (raised) {
            // The handlers capture the name and look the widget up again when they run, so they
            // hold no widget pointer of their own.
            press = eng::CallFunc::create([this, key] {
                if (auto* w = widget(key)) w->setLocalZOrder(kPressedZ);
            });
            // A press that ends without a click never reaches the click handler, so the cancel
            // path has to lower the building as well; otherwise it would stay above its
            // neighbours.
            cancel = [this, key] {
                if (auto* w = widget(key)) w->setLocalZOrder(kRestZ);
            };
        }
        buttons_[key] = ComponentUtil::createGUIbutton(
            _widget.get(), kLayout, key,
            [this, key, raised] {
                btnListener(key);
                if (raised)
                    if (auto* w = widget(key)) w->setLocalZOrder(kRestZ);
            },
            press, nullptr, cancel);
    }

    // The results are dropped on purpose of later use: code that needs one of these widgets asks
    // widget() for it again.
    for (const char* name : {"xuetiao_qiangti", "text_days", "text_qiangti", "text_jinbi", "text_baoshi",
                             "text_survivor", "xueqing", "percent", "build1", "build2", "build4", "frame_tianqi",
                             "taiyang", "xuehua", "yueliang", "bg_star", "duang", "bg_star2", "mask", "msg",
                             "exit_msg", "img_faild", "keyword", "btn_check", "kuang1", "kuang2", "kuang3",
                             "kuang4"})
        eng::ui::LayoutReader::find(_widget.get(), name, kLayout);

    // A full bar is only the starting state; updateUI() replaces it with the real ratio on show.
    change_xuetiao_qiangti(100);
    initArmatures();
    if (auto* star = widget("bg_star")) star->setScale(0);
    if (auto* more = widget("more")) more->setVisible(false);
    setText(widget("exit_msg"), kExitText);

    KeypadMainLayer* keypad = GameWorld::getInstance().game_KeypadMainLayer();
    // The world's keypad layer is preferred and the singleton is the fallback. init() runs only
    // when no layer exists yet, so one that is already set up is left alone.
    if (!keypad) keypad = &KeypadMainLayer::getInstance();
    if (!keypad->getKeypadLayer()) keypad->init();
    keypad->addKeypadMainLayer(view, [this] { ExiteGame(); });
}

// Adds child nodes directly to _widget, so it may only be called once the layout is known to
// exist; initDlg() has returned before this point otherwise. Each armature file is handled on its
// own, and a failed load leaves out just its own effects.
void DlgMenu::initArmatures() {
    auto& armatures = eng::ArmatureDataManager::getInstance();
    if (armatures.addArmatureFileInfo("uix/Armature/NewAnimation")) {
        const std::pair<const char*, const char*> onButtons[] = {
            {"btn_mrdl", "1"}, {"btn_xslb", "3"}, {"btn_tuhaojin", "4"}};
        for (const auto& [name, clip] : onButtons) {
            auto* holder = widget(name);
            auto arm = eng::Armature::create("NewAnimation");
            if (!holder || !arm) continue;
            arm->getAnimation()->play(clip);
            arm->setAnchorPoint({0.2f, 0});
            arm->setScale(1.5f);
            holder->addChild(arm);
        }
    }
    if (armatures.addArmatureFileInfo("uix/Armature/vhld_tx01")) {
        const std::pair<eng::Vec2, const char*> effects[] = {{{320, 568}, "vhld_jmtx1"}, {{355, 485}, "vhld_jmyw"},
                                                             {{398, 475}, "vhld_jmyw"},  {{451, 459}, "vhld_jmyw"},
                                                             {{499, 443}, "vhld_jmyw"}};
        for (const auto& [at, clip] : effects) {
            auto arm = eng::Armature::create("vhld_tx01");
            if (!arm) continue;
            arm->getAnimation()->play(clip);
            arm->setPosition(at);
            _widget->addChild(arm, kArmatureZ);
        }
    }
}

// --- show and refresh -----------------------------------------------------------------

void DlgMenu::show() {
    auto& store = eng::KeyValueStore::shared();
    // Both conditions must hold: the flag is still unset or true, and the stored guide step is at
    // most 20. A player at step 21 gets the lobby even with the flag untouched.
    if (store.getBool("frist_menu", true) && storedInt("guidestep", 0) <= 20) {
        // A fresh game goes straight into its first battle.
        store.setBool("frist_menu", false);
        // The flag is cleared before the switch, so the next show takes the normal path. This
        // branch returns before Dlgbase::show(), the music and the refresh.
        GameUIManager::hide_window("Menu");
        GameUIManager::show_window("Fight");
        return;
    }
    Dlgbase::show();
    AudioManager::getInstance().playBackgroundMusic("sounds/battle.mp3", true);
    updateUI();
    if (auto* more = widget("more")) more->setVisible(UserManager::getInstance().isShowMoreGame());
    startShine();
    auto& user = UserManager::getInstance();
    user.setEnterMenuCount(MathUtils::addClamped(user.getEnterMenuCount(), 1));
    curMSG = storedInt("info_index", 1);
    // The stored position counts from 1 and may come from a longer list; anything outside the
    // present list starts again at the first message.
    if (curMSG < 1 || curMSG > static_cast<int>(msgs.size())) curMSG = 1;
    if (!msgs.empty()) scrollMSG(msgs[static_cast<std::size_t>(curMSG - 1)]);
}

void DlgMenu::onhide(const ScreenData& arg) {
    Dlgbase::onhide(arg);
    // Clears the data of this showing so that a later one does not read it.
    data = ScreenData();
}

void DlgMenu::updateUI() {
    auto& user = UserManager::getInstance();
    if (auto* daily = widget("btn_mrdl")) daily->setVisible(user.getDaily() != Calendar::dayOfYear());

    // Type 1 shows the front's hit points, any other type the wall's. A maximum of 0 gives 0
    // percent instead of a division by zero.
    const bool front = user.getTypeID() == 1;
    const int cur = front ? user.getFrontCurHP() : user.getWallCurHP();
    const int max = front ? user.getFrontMaxHP() : user.getWallMaxHP();
    change_xuetiao_qiangti(max > 0 ? static_cast<float>(cur) / static_cast<float>(max) * 100.f : 0.f);
    resetAllText();

    const int days = user.getDays();
    // The formula repeats 1, 2, 3, but the first days are fixed by hand. Days 1 to 7 give 1, 3, 1,
    // 1, 2, 3, 1, where 1 is sun, 2 is night and 3 is rain.
    int k = ((days - 1) % 3) + 1;
    if (days < 2) k = 1;
    else if (days == 2) k = 3;
    else if (days == 3) k = 1;
    changeWeather(k);

    // Day 15 gives 0.5 and day 30 or later gives 1.
    const double s = std::min(1.0, days / static_cast<double>(kCampaignDays));
    startSerum(s);
    // Zero is the signal that opens the end panel. It is passed when the campaign days are used
    // up, and also arises when the wall has no hit points left, whichever type is active above.
    showNextWeek(s >= 1.0 ? 0 : user.getWallCurHP());

    // This is a local copy, so a change to it counts only after setHerolock() writes it back.
    auto herolock = user.getHerolock();
    int unlocked = 0;
    // The comparison yields 0 or 1, so entries with any value other than 1 are not counted.
    for (int i = 1; i <= 9; ++i) unlocked += chartAt(herolock, i) == 1;
    setText(widget("text_survivor"), std::to_string(unlocked));

    const auto giftlock = user.getGiftLock();
    if (auto* w = widget("btn_tuhaojin")) w->setVisible(chartAt(giftlock, 4) != 1);
    if (auto* w = widget("btn_xslb")) w->setVisible(chartAt(giftlock, 3) != 1);

    // Survivor 8 joins on day 7 of the first cycle.
    if (days == 7 && storedInt("zhoumu", 1) == 1) {
        // A short list is padded with zeros up to position 8 first, as index 7 would otherwise lie
        // past its end.
        if (herolock.size() < 8) herolock.resize(8, 0);
        herolock[7] = 1;
        user.setHerolock(herolock);
    }
    if (auto* gift = widget("btn_zengsong")) {
        // The list is read again from the user data, so a survivor added just above already hides
        // the button.
        if (chartAt(user.getHerolock(), 8) == 1) gift->setVisible(false);
        gift->setTouchEnabled(chartAt(giftlock, 8) != 1);
    }

    updateRedDots();
}

void DlgMenu::resetAllText() {
    auto& user = UserManager::getInstance();
    const int days = user.getDays();
    // Uses the same choice between front and wall as the bar in updateUI(), so the number and the
    // bar describe the same hit points.
    const int cur = user.getTypeID() == 1 ? user.getFrontCurHP() : user.getWallCurHP();
    setText(widget("text_days"), "第" + std::to_string(days) + "天");
    setText(widget("text_qiangti"), std::to_string(cur));
    if (texts[4]) texts[4]->setString("进入第" + std::to_string(days) + "天");
    setText(widget("text_jinbi"), std::to_string(user.getGold()));
    setText(widget("text_baoshi"), std::to_string(user.getMineral()));
}

void DlgMenu::updateRedDots() {
    // Indexed by building number; slots 0 and 3 stay null. Each dot is searched inside its own
    // building because they all share the name "hongdian", and all start hidden.
    eng::ui::Widget* dots[5] = {};
    for (int b : {1, 2, 4}) {
        if (auto* build = widget("build" + std::to_string(b))) {
            dots[b] = eng::ui::LayoutReader::seekWidgetByName(build, "hongdian");
            if (dots[b]) dots[b]->setVisible(false);
        }
    }
    auto& user = UserManager::getInstance();
    const int c = user.getGold();
    const int g = user.getMineral();
    // A ContentError ends the rest of the work. The dots are set in the order 4, 2, 1, so one that
    // was already decided keeps its state and the later ones stay hidden.
    try {
        const auto buffs = user.getBuffPro();
        bool item = false;
        for (int i = 1; i <= 4 && !item; ++i) {
            if (chartAt(buffs, i) != 0) continue;
            const auto& rec = data_itemConfigs.at(i);
            // The config names run across the user's: "dollar" prices are paid from getGold() and
            // "gold" prices from getMineral(). Only item 4 is priced in the latter; the same
            // crossing applies to the survivors and guns below.
            item = i == 4 ? rec.gold <= g : rec.dollar <= c;
        }
        if (dots[4]) dots[4]->setVisible(item);

        const auto heroes = user.getHerolock();
        bool hero = false;
        for (int id = 1; id <= 9 && !hero; ++id) {
            // Survivor 5 never lights the dot. Numbers 1 to 4 are compared with minerals, 6 to 9
            // with gold, and one affordable locked survivor is enough.
            if (id == 5 || chartAt(heroes, id) != 0) continue;
            const auto& rec = data_survivorConfigs.at(id);
            hero = id <= 4 ? rec.unlockgold <= g : rec.unlockdollar <= c;
        }
        if (dots[2]) dots[2]->setVisible(hero);

        const UserManager::Rating ratings[3] = {user.getMachineGunRating(), user.getRocketRating(),
                                                user.getConnonRating()};
        bool upgrade = false;
        for (int w = 1; w <= 3 && !upgrade; ++w) {
            const auto& gun = data_gunConfigs.at(w);
            // The three ratings are unpacked into an array so that the stat can be chosen by
            // index.
            const auto [r1, r2, r3] = ratings[w - 1];
            const int levels[3] = {r1, r2, r3};
            for (int r = 0; r < 3 && !upgrade; ++r) {
                // A stat at its cap has nothing left to buy.
                if (levels[r] >= DlgBattleHall::caps(w)[static_cast<size_t>(r)]) continue;
                const int n = levels[r] + 1;
                // Machine-gun penetration turns to gems after level 2, the rest after 5.
                const int coinLevels = (w == 1 && r == 2) ? 2 : 5;
                // n is the level being bought, not the one held. Machine-gun stat 2 at level 2
                // gives n = 3, past its 2 coin levels, so entry 3 of undategold is compared with
                // minerals; another stat at level 2 still compares its coin price.
                upgrade = n <= coinLevels ? gun.updatedollarArray.at(n) <= c : gun.undategold.at(n) <= g;
            }
        }
        if (dots[1]) dots[1]->setVisible(upgrade);
    } catch (const ContentError& e) {
        eng::Console::print(std::string("DlgMenu: red dots left off: ") + e.what());
    }
}

void DlgMenu::change_xuetiao_qiangti(float percent) {
    auto* bar = dynamic_cast<eng::ui::LoadingBar*>(widget("xuetiao_qiangti"));
    if (!bar) return;
    bar->setPercent(percent);
    // Both limits are inclusive: 25 is red, 26 is yellow, and 60 is already green.
    if (percent <= 25)
        bar->setColor({255, 0, 0});
    else if (percent >= 60)
        bar->setColor({0, 255, 0});
    else
        bar->setColor({255, 255, 0});
}

void DlgMenu::changeWeather(int k) {
    // The old nodes go first, since every refresh comes through here and would otherwise add
    // another shade or rain on top.
    if (weather) {
        weather->removeFromParent();
        weather.reset();
    }
    if (heiye) {
        heiye->removeFromParent();
        heiye.reset();
    }
    if (auto* w = widget("taiyang")) w->setVisible(k == 1);
    if (auto* w = widget("yueliang")) w->setVisible(k == 2);
    if (auto* w = widget("xuehua")) w->setVisible(k == 3);
    const auto size = eng::Director::getInstance().getWinSize();
    if (k == 2 && _widget) {
        // The shade is black at alpha 180 of 255, so the lobby stays visible beneath it.
        heiye = eng::LayerColor::create({0, 0, 0, 180}, size.width, size.height);
        _widget->addChild(heiye, kWeatherShadeZ);
    } else if (k == 3 && view) {
        // The rain hangs on view and not on _widget, starting at the top edge of the screen. If
        // the particles cannot be made, weather simply stays null.
        auto rain = eng::ParticleSystem::create("Particles/rain.json");
        if (!rain) {
            eng::Console::print("DlgMenu: no rain particles");
            return;
        }
        rain->setSpeed(130);
        rain->setScale(2);
        rain->setPosition(320, size.height);
        view->addChild(rain);
        weather = rain;
    }
}

void DlgMenu::startSerum(double s) {
    auto* bar = dynamic_cast<eng::ui::LoadingBar*>(widget("xueqing"));
    if (bar) bar->setPercent(0);
    setText(widget("percent"), "0%");
    auto& scheduler = eng::Director::getInstance().getScheduler();
    // A refresh can come while the last count-up is still running; without this, two timers would
    // write to the same bar and label.
    if (global_timer != 0) scheduler.unscheduleGlobal(global_timer);
    // The elapsed time lives on the heap because the callback captures by value; each start gets a
    // fresh counter.
    auto elapsed = std::make_shared<double>(0);
    global_timer = scheduler.scheduleGlobal(
        [this, s, elapsed](float dt) {
            *elapsed = std::min(1.0, *elapsed + dt);
            // The count-up takes one second whatever the target. With s = 0.5 the bar stands at
            // 12.5 after a quarter of a second and stops at 50.
            const double value = s * 100 * *elapsed;
            if (auto* b = dynamic_cast<eng::ui::LoadingBar*>(widget("xueqing")))
                b->setPercent(static_cast<float>(value));
            setText(widget("percent"), MathUtils::point(value, 2) + "%");
            if (*elapsed >= 1.0) {
                eng::Director::getInstance().getScheduler().unscheduleGlobal(global_timer);
                global_timer = 0;
            }
        },
        kSerumInterval);
}

void DlgMenu::showNextWeek(int v) {
    auto* panel = widget("img_faild");
    if (!panel) return;
    // Any value other than 0 closes the panel, which is how a refresh after newCycle() keeps it
    // shut.
    if (v != 0) {
        panel->setVisible(false);
        return;
    }
    if (auto* image = dynamic_cast<eng::ui::ImageView*>(panel)) image->loadTexture("uix/loading.jpg");
    panel->setVisible(true);
    setText(eng::ui::LayoutReader::seekWidgetByName(panel, "keyword"),
            "第" + std::to_string(UserManager::getInstance().getDays()) + "天");
    // The button is made the first time the panel opens and kept, so reopening does not attach a
    // second handler.
    if (!btn_check_)
        btn_check_ = ComponentUtil::createGUIbutton(panel, kLayout, "btn_check", [this] { newCycle(); });
}

void DlgMenu::newCycle() {
    if (auto* panel = widget("img_faild")) panel->setVisible(false);
    auto& user = UserManager::getInstance();
    // Hit points and day must be reset before updateUI() runs: with day 30 or an empty wall still
    // stored, the refresh would open the panel again.
    user.setWallCurHP(user.getWallMaxHP());
    user.setFrontCurHP(user.getFrontMaxHP());
    user.setTypeID(1);
    user.setDays(1);
    // The cycle counter goes from its default 1 to 2, so the day-7 survivor grant in updateUI() no
    // longer applies.
    eng::KeyValueStore::shared().setInt("zhoumu", MathUtils::addClamped(storedInt("zhoumu", 1), 1));
    updateUI();
}

void DlgMenu::startShine() { ComponentUtil::startShine(widget("bg_star"), widget("bg_star2")); }

void DlgMenu::scrollMSG(const std::string& text) {
    auto* msg = asText(widget("msg"));
    if (!msg) return;
    // Stops a message still on its way, so showing the window again does not leave two moves
    // running on one label.
    msg->stopAllActions();
    msg->setString(text);
    // The width is read after the new text is set, because the distance depends on it. A text 200
    // wide moves 420 units in 10 seconds and ends at x = -200.
    const float w = msg->getContentSize().width;
    msg->setPositionX(220);
    msg->runAction(eng::Sequence::create(eng::MoveBy::create((200 + w) / 40, {-(220 + w), 0}),
                                         eng::CallFunc::create([this] {
                                             if (msgs.empty()) return;
                                             // With three messages the position runs 1, 2, 3 and
                                             // back to 1.
                                             curMSG = curMSG >= static_cast<int>(msgs.size()) ? 1 : curMSG + 1;
                                             scrollMSG(msgs[static_cast<std::size_t>(curMSG - 1)]);
                                             eng::KeyValueStore::shared().setInt("info_index", curMSG);
                                         })));
}

void DlgMenu::ExiteGame() {
    auto* line = widget("exit_msg");
    // The plate behind the message shows and fades with it, so the line reads
    // over the buildings.
    auto* plate = widget("exit_plate");
    // The first press makes this 1 and starts a one-second fade whose end sets it back to 0. A
    // second press within that second finds the action running, skips the block below and reaches
    // 2, which exits.
    ++press_back_count;
    if (line) line->setVisible(true);
    if (plate) plate->setVisible(true);
    if (!line || line->getNumberOfRunningActions() == 0) {
        pvx::pay().preExitGame();
        if (line) {
            line->setOpacity(255);
            line->runAction(eng::Sequence::create(eng::FadeOut::create(1),
                                                  eng::CallFunc::create([this] { press_back_count = 0; })));
        }
        if (plate) {
            // The plate's own fade is stopped first so that its opacity starts at 255 together
            // with the line.
            plate->stopAllActions();
            plate->setOpacity(255);
            plate->runAction(eng::FadeOut::create(1));
        }
    }
    if (press_back_count >= 2) {
        press_back_count = 0;
        pvx::pay().exitGame();
    }
}

// Leads from a button name to its window. Main screens go through GameSceneManager::switchUI(),
// while pop-ups are shown directly and leave "Menu" open.
void DlgMenu::btnListener(const std::string& name) {
    auto& driver = GameSceneManager::getInstance();
    if (name == "btn_begin") {
        // The last argument is what separates the two ways into "readyfight": 0 from here, 1 from
        // "btn_zhihui".
        driver.switchUI("Menu", "readyfight", 0);
    } else if (name == "btn_zhihui") {
        hideKuang(4);
        driver.switchUI("Menu", "readyfight", 1);
    } else if (name == "btn_zuozhan") {
        hideKuang(2);
        driver.switchUI("Menu", "BattleHall");
    } else if (name == "btn_xinchunzhe") {
        hideKuang(1);
        driver.switchUI("Menu", "Survivor");
    } else if (name == "btn_shop") {
        hideKuang(3);
        driver.switchUI("Menu", "Shop");
    } else if (name == "btn_shezhi") {
        GameUIManager::setshow_window("tip", ScreenData{2, 1});
    } else if (name == "btn_mrdl") {
        GameUIManager::setshow_window("evenry", 1);
    } else if (name == "btn_xslb") {
        GameUIManager::setshow_window("gift", ScreenData{3});
    } else if (name == "btn_tuhaojin") {
        GameUIManager::setshow_window("gift", ScreenData{4});
    } else if (name == "btn_buy_jinbi") {
        GameUIManager::setshow_window("gift", ScreenData{5});
    } else if (name == "btn_buy_baoshi") {
        GameUIManager::setshow_window("gift", ScreenData{6});
    } else if (name == "btn_zengsong") {
        GameUIManager::setshow_window("gift", ScreenData{8});
    }
}

void DlgMenu::hideKuang(int k) {
    // Only "kuang1" to "kuang4" exist, so other numbers are ignored. A frame hidden here is not
    // brought back by updateUI().
    if (k < 1 || k > 4) return;
    if (auto* w = widget("kuang" + std::to_string(k))) w->setVisible(false);
}

void DlgMenu::start_fight() {
    // The "gift" window is closed first, as switchUI() is told only about "Menu" and "Fight".
    GameUIManager::hide_window("gift");
    GameSceneManager::getInstance().switchUI("Menu", "Fight");
}

void DlgMenu::scaleAction(eng::Node* node) {
    if (!node) return;
    // Tag 1 marks the pulse, so calling this twice replaces the running one instead of stacking a
    // second. One full pulse takes two seconds, between scales 1.1 and 0.9.
    node->stopActionByTag(1);
    auto pulse = eng::RepeatForever::create(
        eng::Sequence::create(eng::ScaleTo::create(1, 1.1f), eng::ScaleTo::create(1, 0.9f)));
    pulse->setTag(1);
    node->runAction(pulse);
}

void DlgMenu::test() { eng::Console::print("DlgMenu test"); }
