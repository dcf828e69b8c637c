/*
 * Turns the unlocked survivors into a number of card flips and pays out what a turned card shows.
 * create() builds the layout and initDlg() keeps the widgets; show() then clears the last visit
 * with reset() before updataUI() works out the new flips. A tap goes through btnListener() to
 * flop(), which draws the reward and starts the turn, and the end of the turn calls flop_settle()
 * to grant it. The two share search_count, the flips not yet settled, and turning_, the cards
 * still in motion; their difference is what may still be tapped.
 */
#include "ui/dlg/DlgSearchBack.h"

#include <algorithm>
#include <cmath>

#include "config/SurvivorConfig.h"
#include "core/AudioManager.h"
#include "engine/CompositeActions.h"
#include "engine/Console.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "engine/Label.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "manager/GameSceneManager.h"
#include "manager/UserManager.h"
#include "manager/gamePay.h"
#include "ui/ComponentUtil.h"
#include "utils/MathUtils.h"
#include "utils/Random.h"

namespace {

constexpr int kMaxFlips = 10;
constexpr int kCoinsPerCard = 100;
// Time of each half of a card's turn.
constexpr float kHalfTurn = 0.2f;
// Seconds for one step of the icon places in changeSur().
constexpr float kLoopMove = 0.4f;

// A null widget or one of another type is skipped, so lookups can be passed in unchecked.
void setText(eng::ui::Widget* w, const std::string& s) {
    if (auto* t = dynamic_cast<eng::ui::Text*>(w)) t->setString(s);
}

// Values above 100 are cut to a full bar, which updataUI() relies on when the flips exceed ten.
void setPercent(eng::ui::Widget* w, float p) {
    if (auto* b = dynamic_cast<eng::ui::LoadingBar*>(w)) b->setPercent(std::min(p, 100.0f));
}

eng::ui::Widget* child(eng::ui::Widget* parent, const char* name) {
    return parent ? eng::ui::LayoutReader::find(parent, name, DlgSearchBack::kLayout) : nullptr;
}

} // namespace

// initDlg() looks its widgets up in the built layout, so it has to come after buildFromLayout().
std::unique_ptr<Dlgbase> DlgSearchBack::create() {
    auto dlg = std::make_unique<DlgSearchBack>();
    dlg->buildFromLayout(kLayout, {0, 0, 0, 0});
    dlg->initDlg();
    return dlg;
}

DlgSearchBack::DlgSearchBack() { member(btn_check); }

eng::ui::Widget* DlgSearchBack::widget(const std::string& name) {
    return _widget ? eng::ui::LayoutReader::find(_widget.get(), name, kLayout) : nullptr;
}

// Goes through world space because the node may sit deeper in the layout than the view's own
// children. Gives the origin when the node or the view is absent.
eng::Vec2 DlgSearchBack::onView(const eng::Node* n) const {
    if (!n || !view) return {};
    return view->convertToNodeSpace(n->convertToWorldSpaceAR({0, 0}));
}

void DlgSearchBack::initDlg() {
    if (!_widget) return;
    // The cards are named poker1 to poker10 in the layout. One that is absent stays null, and the
    // later loops skip it.
    for (int i = 0; i < kCards; ++i) {
        auto* card = widget("poker" + std::to_string(i + 1));
        pokers[i] = card;
        if (!card) continue;
        card->addTouchEventListener([this](eng::ui::Widget* w, eng::ui::TouchEventType t) {
            if (t == eng::ui::TouchEventType::ENDED) btnListener(w);
        });
    }
    for (int i = 0; i < kPlaces; ++i) surs[i] = widget("sur" + std::to_string(i + 1));
    // The steps of changeSur() are measured from the layout: sur1 to sur2 gives the column width,
    // sur1 to sur8 the row height. They stay 0 if a place is absent.
    if (surs[0] && surs[1]) offsetX = surs[1]->getPositionX() - surs[0]->getPositionX();
    if (surs[0] && surs[7]) offsetY = surs[0]->getPositionY() - surs[7]->getPositionY();

    if (auto* leave = widget("btn_check")) {
        btn_check = ComponentUtil::createGUIbutton(leave, [this, leave] { btnListener(leave); });
    }

    // The layout's caption is hidden but still supplies the text and the position for the label
    // drawn in its stead.
    if (auto* caption = widget("Label_1")) {
        caption->setVisible(false);
        auto* text = dynamic_cast<eng::ui::Text*>(caption);
        text_zuozhan = ComponentUtil::CreateLabelTTF(text ? text->getString() : "", "宋体", 30,
                                                     eng::Color3B{255, 240, 0});
        if (text_zuozhan && text_zuozhan->view) {
            text_zuozhan->view->setPosition(onView(caption));
            view->addChild(text_zuozhan->view, 1);
        }
    }
}

void DlgSearchBack::show() {
    Dlgbase::show();
    AudioManager::getInstance().playBackgroundMusic("sounds/battle.mp3", true);
    // Stops turns left from an earlier visit and zeroes turning_, which flop() subtracts from the
    // new flips.
    reset();
    const int driverTimes = GameSceneManager::getInstance().rewordTimes;
    times = driverTimes >= 1 ? driverTimes : 1;
    // Comes last because it may leave for the menu at once.
    updataUI();
}

// Adding 0.5 before the floor rounds halves up: 34 gives floor(3.9) = 3 and 35 gives floor(4.0) =
// 4.
int DlgSearchBack::flipsOf(int exploreSum) {
    return static_cast<int>(std::floor(exploreSum / 10.0 + 0.5));
}

// A first draw above the safety makes the card empty; at safety 100 no draw from 1 to 100 is. The
// second draw then splits 39 coins, 21 gem, 20 thunder strike and 20 air raid in 100.
int DlgSearchBack::kindOfDraws(int safe, int first, int second) {
    if (safe < first) return kEmpty;
    if (second <= 39) return kCoins;
    if (second <= 60) return kGem;
    if (second <= 80) return kThunder;
    return kAirRaid;
}

const char* DlgSearchBack::faceImage(int kind) {
    switch (kind) {
    case kCoins: return "uix/search/icon_qian.png";
    case kGem: return "uix/search/icon_baoshi.png";
    case kThunder: return "uix/fight_ui/btn_dazhao_luolei.png";
    case kAirRaid: return "uix/fight_ui/btn_dazhao_kongjiang.png";
    default: return "uix/search/icon_die.png";
    }
}

void DlgSearchBack::reset() {
    turning_ = 0;
    for (auto* card : pokers) {
        if (!card) continue;
        // Also drops the pending flop_settle() of a card in mid-turn, which is why turning_ can be
        // zeroed above.
        card->stopAllActions();
        card->setTouchEnabled(true);
        card->setRotation3D({0, 0, 0});
        if (auto* front = child(card, "front")) front->setVisible(false);
        if (auto* back = child(card, "back")) back->setVisible(true);
    }
}

// Both values are summed over the unlocked survivors, and only the exploration sum decides the
// flips.
void DlgSearchBack::updataUI() {
    const auto locks = UserManager::getInstance().getHerolock();
    survivors.clear();
    int force = 0;
    int explore = 0;
    for (int id = 1; id <= 9; ++id) {
        const std::size_t at = static_cast<std::size_t>(id - 1);
        // Survivor ids start at 1 and the lock list at 0. A list shorter than nine leaves the rest
        // locked.
        if (at >= locks.size() || locks[at].value_or(0) == 0) continue;
        const auto* s = data_survivorConfigs.find(id);
        if (!s) {
            eng::Console::print("SearchBack: no survivor " + std::to_string(id));
            continue;
        }
        force += s->forcevalue;
        explore += s->explorevalue;
        survivors.push_back(id);
    }
    setText(widget("wuli_total"), std::to_string(force));
    setText(widget("tansuo_total"), std::to_string(explore));

    // Kept uncapped until the bar is set. An exploration sum of 134 gives 13 flips, a bar cut from
    // 130 to 100, and then 10 usable flips.
    search_count = flipsOf(explore);
    search_safe = 100;
    setPercent(widget("wuli_jindu"), static_cast<float>(search_safe));
    // The bar is full from ten flips up, before the cap.
    setPercent(widget("tansuo_jindu"), static_cast<float>(search_count * 10));
    search_count = std::min(search_count, kMaxFlips);
    setText(widget("text_aqd"), "可探索安全度" + std::to_string(force) + "%");
    setText(widget("text_fpcs"), std::to_string(search_count) + "次");

    // signs counts places from 1, so place surs[k] is signs[k + 1] and signs[0] stays unused.
    signs.fill(0);
    for (int k = 0; k < kPlaces; ++k) {
        auto* icon = child(surs[k], "sur");
        if (!icon) continue;
        if (k < static_cast<int>(survivors.size())) {
            const auto& s = data_survivorConfigs.at(survivors[k]);
            if (auto* img = dynamic_cast<eng::ui::ImageView*>(icon)) img->loadTexture("uix/heroIco/" + s.icon);
            icon->setVisible(true);
            signs[k + 1] = 1;
        } else {
            icon->setVisible(false);
        }
    }

    // Without survivors no place is filled, and flop() would refuse every card.
    if (survivors.empty()) backToMenu();
}

void DlgSearchBack::btnListener(eng::ui::Widget* sender) {
    if (!sender) return;
    if (btn_check && sender == btn_check->button) {
        backToMenu();
        return;
    }
    flop(sender);
}

// Refuses a tap when the flips left are all taken by turning cards, while changeSur() is moving
// the places, or when no place is filled. With 2 flips left and 2 cards turning, 2 - 2 = 0 and a
// third tap does nothing.
void DlgSearchBack::flop(eng::ui::Widget* card) {
    if (!card || !card->isTouchEnabled()) return;
    const bool anyPlace = std::any_of(signs.begin() + 1, signs.end(), [](int s) { return s == 1; });
    if (search_count - turning_ <= 0 || !isFlop || !anyPlace) return;
    // Stays off until the next reset(), so a card turns once per visit.
    card->setTouchEnabled(false);
    ++turning_;

    const int first = static_cast<int>(Random::shared().upTo(100));
    const int second = search_safe < first ? 0 : static_cast<int>(Random::shared().upTo(100));
    // The kind is settled before the turn starts, so the face shown and the grant in flop_settle()
    // agree.
    const int kind = kindOfDraws(search_safe, first, second);

    auto* front = child(card, "front");
    auto* back = child(card, "back");
    if (auto* img = dynamic_cast<eng::ui::ImageView*>(front)) {
        img->loadTexture(faceImage(kind));
        // The card ends turned by 180 degrees: mirror the face so it reads the right way round.
        img->setScaleX(-std::fabs(img->getScaleX()));
    }
    const eng::Vec2 at = onView(card);
    using namespace eng;
    // The faces are swapped at 85 degrees, when the card is almost edge-on and the change hardly
    // shows. The second half covers the other 95 degrees to reach 180.
    card->runAction(Sequence::create(OrbitCamera::create(kHalfTurn, 1, 0, 0, -85, 0, 0),
                                     CallFunc::create([front, back] {
                                         if (front) front->setVisible(true);
                                         if (back) back->setVisible(false);
                                     }),
                                     OrbitCamera::create(kHalfTurn, 1, 0, -85, -95, 0, 0),
                                     CallFunc::create([this, kind, at] { flop_settle(kind, at.x, at.y); })));
}

void DlgSearchBack::flop_settle(int kind, float x, float y) {
    AudioManager::getInstance().playEffect("sounds/getaward.mp3");
    auto& user = UserManager::getInstance();
    // The labels name the base amount, also when the reward is doubled.
    switch (kind) {
    case kCoins:
        // The first argument picks the currency, 1 for coins and 2 for gems. With times at 2 this
        // pays 200.
        pvx::pay().addGameGold(1, kCoinsPerCard * times);
        showReword("金币X" + std::to_string(kCoinsPerCard), x, y);
        break;
    case kGem:
        pvx::pay().addGameGold(2, times);
        showReword("宝石X1", x, y);
        break;
    case kThunder:
        user.setLLCount(MathUtils::addClamped(user.getLLCount(), times));
        showReword("灭世轰雷X1", x, y);
        break;
    case kAirRaid:
        user.setHZCount(MathUtils::addClamped(user.getHZCount(), times));
        showReword("终极武力X1", x, y);
        break;
    default: break;
    }
    // Both counters drop together, so settling a card frees no extra tap: 5 left with 2 turning
    // allows 3 more, and so does 4 left with 1 turning.
    turning_ = std::max(0, turning_ - 1);
    search_count = std::max(0, search_count - 1);
    showFlips();
    // The wait equals the life of the reward label, so the last reward can be read before the menu
    // comes.
    if (search_count == 0 && view) {
        view->runAction(eng::Sequence::create(eng::DelayTime::create(1), eng::CallFunc::create([this] {
                                                  backToMenu();
                                                  UserManager::getInstance().setBuffPro({0, 0, 0, 0});
                                              })));
    }
}

// Needs no cap, since search_count is at most 10 here; one settled card takes 10 points off the
// bar.
void DlgSearchBack::showFlips() {
    setText(widget("text_fpcs"), std::to_string(search_count) + "次");
    setPercent(widget("tansuo_jindu"), static_cast<float>(search_count * 10));
}

void DlgSearchBack::showReword(const std::string& text, float x, float y) {
    if (!view) return;
    auto label = eng::Label::createWithTTF(text, "宋体", 24);
    label->setTextColor({255, 240, 0, 255});
    // A dark rim keeps the yellow readable over the light card face.
    label->enableOutline({0, 0, 0, 255}, 2);
    label->setPosition(x, y);
    // The label keeps its size 24 but is scaled down to stay on its card,
    // clear of the neighbouring ones.
    if (pokers[0]) {
        // A card 120 wide at scale 1 leaves 112, so a label 140 wide is drawn at 112 / 140 = 0.8.
        const float room = pokers[0]->getContentSize().width * pokers[0]->getScaleX() - kRewordMargin;
        const float wide = label->getContentSize().width;
        if (wide > room && room > 0) label->setScale(room / wide);
    }
    view->addChild(label, 10);
    label->runAction(eng::Sequence::create(eng::DelayTime::create(1), eng::RemoveSelf::create()));
}

void DlgSearchBack::backToMenu() { GameSceneManager::getInstance().switchUI("SearchBack", "Menu", -1); }

// Shifts the eight places one step around a loop of two rows of four. Counted from curSur, the
// head drops to the lower row, the next three move left, the fifth rises to the upper row and the
// last three move right.
void DlgSearchBack::changeSur() {
    if (offsetX == 0 && offsetY == 0) return;
    isFlop = false;
    using namespace eng;
    // The two places that change rows swing half a column sideways and back, so their sideways
    // moves cancel out.
    const float wiggle = offsetX / 2;
    const int head = curSur;
    for (int k = 0; k < kPlaces; ++k) {
        auto* place = surs[(head - 1 + k) % kPlaces];
        if (!place) continue;
        FiniteActionPtr move;
        if (k == 0 || k == 4) {
            const float dy = k == 0 ? -offsetY : offsetY;
            const float dx = k == 0 ? wiggle : -wiggle;
            move = Spawn::create(MoveBy::create(kLoopMove, {0, dy}),
                                 Sequence::create(MoveBy::create(kLoopMove / 2, {dx, 0}),
                                                  MoveBy::create(kLoopMove / 2, {-dx, 0})));
        } else {
            move = MoveBy::create(kLoopMove, {k < 4 ? -offsetX : offsetX, 0});
        }
        // Only the head carries the end step, so it runs once per shift. By then curSur names the
        // new head; if that place is empty while another is filled, the loop shifts again,
        // otherwise flips are allowed again.
        if (k == 0) {
            move = Sequence::create(move, CallFunc::create([this] {
                                        const bool anyFilled = std::any_of(signs.begin() + 1, signs.end(),
                                                                           [](int s) { return s == 1; });
                                        if (anyFilled && signs[curSur] == 0)
                                            changeSur();
                                        else
                                            isFlop = true;
                                    }));
        }
        place->runAction(move);
    }
    // Runs on from 8 to 1: 8 % 8 + 1 = 1.
    curSur = curSur % kPlaces + 1;
}
