/*
 * Builds the start-up window from its layout and runs it from a per-frame callback scheduled on
 * the loading bar. show() reads the window data and picks one of two callbacks: one builds a list
 * of windows while the bar climbs, the other shows a single target window at once. The first keeps
 * its progress in names_, next_, threshold_ and step_, and ends in finishLoading(), which reaches
 * handOver() directly, after a delay, or through a tap on the logo. create() has to run initDlg()
 * before the object is shown, because that is where the bar and logo pointers are found.
 */
#include "ui/dlg/DlgLoader.h"

#include "core/AudioManager.h"
#include "core/GameStartup.h"
#include "engine/CompositeActions.h"
#include "engine/Console.h"
#include "engine/Director.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "engine/KeyValueStore.h"
#include "engine/Sprite.h"
#include "engine/ui/LayoutReader.h"
#include "manager/UserManager.h"
#include "ui/GameUIManager.h"
#include "utils/Calendar.h"

namespace {

// Both loading callbacks are scheduled under this one key, and each removes itself by it.
constexpr const char* kBarUpdate = "loader_bar";
constexpr const char* kLogoImage = "uix/logo.png";

// Every image the screen draws, its own and its layout's.
void collectTextures(const eng::Node* node, std::vector<eng::Texture*>& out) {
    // The walk is depth first and accepts a null node. The pointers it collects are borrowed: the
    // sprites still own the textures while onhide() goes through the list.
    if (!node) return;
    if (const auto* sprite = dynamic_cast<const eng::Sprite*>(node); sprite && sprite->getTexture())
        out.push_back(sprite->getTexture().get());
    for (const auto& child : node->getChildren()) collectTextures(child.get(), out);
}

} // namespace

std::unique_ptr<Dlgbase> DlgLoader::create() {
    auto dlg = std::make_unique<DlgLoader>();
    dlg->buildFromLayout(kLayout, {0, 0, 0, 255});
    if (dlg->_widget) {
        auto logo = eng::Sprite::create(kLogoImage);
        if (logo) {
            logo->setPosition(eng::Director::getInstance().getWinSize().width / 2, 240);
            dlg->_widget->addChild(logo, 1);
        }
        // The front panel (bar and caption) draws above the game's logo.
        if (auto* front = eng::ui::LayoutReader::seekWidgetByTag(dlg->_widget.get(), kTagFront))
            front->setLocalZOrder(2);
    }
    dlg->initDlg();
    return dlg;
}

DlgLoader::DlgLoader() { uid = 1; }

void DlgLoader::initDlg() {
    if (!_widget) return;
    // The cast leaves loaderprogress null both when the tag is absent and when the widget is of
    // another type, so one test covers both.
    loaderprogress =
        dynamic_cast<eng::ui::LoadingBar*>(eng::ui::LayoutReader::seekWidgetByTag(_widget.get(), kTagBar));
    imgLogo = eng::ui::LayoutReader::seekWidgetByTag(_widget.get(), kTagLogo);
    if (!loaderprogress) {
        // Without its bar the screen can never hand over: start-up cannot go on.
        eng::Console::print(std::string("layout ") + kLayout + ": no loading bar tagged 3618");
        markLayoutBroken(kLayout);
    }
    if (!imgLogo) {
        eng::Console::print(std::string("layout ") + kLayout + ": no logo tagged 3891");
        return;
    }
    // The logo stays hidden until finishLoading() decides that this run shows it; the touch
    // handler is ready before that.
    imgLogo->setVisible(false);
    imgLogo->setTouchEnabled(true);
    imgLogo->addTouchEventListener([this](eng::ui::Widget*, eng::ui::TouchEventType type) {
        if (type == eng::ui::TouchEventType::ENDED) handOver(true);
    });
}

void DlgLoader::show() {
    Dlgbase::show();
    AudioManager::getInstance().playBackgroundMusic("sounds/battle.mp3", true);
    if (!loaderprogress) {
        eng::Console::print("DlgLoader: no loading bar, nothing to load");
        return;
    }
    loaderprogress->setPercent(0);
    if (data.intAt(1) == 1) {
        loadingUi(loaderprogress, {"gift", "Menu", "Fight", "Survivor", "SearchBack", "readyfight"});
    } else {
        setscenceLoadershow(loaderprogress, data.textAt(1), data.at(2));
    }
}

void DlgLoader::onhide(const ScreenData& arg) {
    Dlgbase::onhide(arg);
    if (!view) return;
    std::vector<eng::Texture*> textures;
    collectTextures(view.get(), textures);
    for (eng::Texture* t : textures) t->releasePixels();
}

void DlgLoader::loadingUi(eng::ui::LoadingBar* bar, const std::vector<std::string>& names) {
    if (!bar || names.empty()) {
        eng::Console::print("DlgLoader: loadingUi needs a bar and at least one window name");
        return;
    }
    // The remainder is taken off first so that the last threshold lands exactly on 100. With 6
    // names r is 4 and step_ is 16, so 4 + 6 * 16 = 100; with 3 names r is 1 and step_ is 33,
    // giving builds at 1, 34 and 67.
    const int n = static_cast<int>(names.size());
    const int r = 100 % n;
    names_ = names;
    step_ = (100 - r) / n;
    threshold_ = r;
    next_ = 1;
    bar->schedule(
        [this, bar](float) {
            const int p = static_cast<int>(bar->getPercent());
            if (p < threshold_) {
                bar->setPercent(static_cast<float>(p + 1));
                return;
            }
            // next_ counts from 1. Once it passes the last name, threshold_ is 100, so the bar
            // fills up before this test fails and the loading ends.
            if (next_ <= static_cast<int>(names_.size())) {
                // One screen a frame, and the bar rests while it is built.
                // These screens are part of the start-up: one that cannot be
                // built stops it, as an error in the entry sequence does.
                try {
                    GameUIManager::create_window(names_[static_cast<std::size_t>(next_ - 1)]);
                } catch (const std::exception& e) {
                    // next_ has not moved at this point, so a callback left scheduled would try
                    // the same window again on the next frame.
                    bar->unschedule(kBarUpdate);
                    GameStartup::fail(e.what());
                    return;
                }
                ++next_;
                threshold_ += step_;
                return;
            }
            bar->unschedule(kBarUpdate);
            finishLoading();
        },
        0, kBarUpdate);
}

void DlgLoader::finishLoading() {
    // Without a logo there is nothing to wait on, so the hand-over follows at once even on a first
    // run.
    if (!imgLogo) {
        handOver(false);
        return;
    }
    imgLogo->setVisible(false);
    if (!UserManager::getInstance().getOpenGameFirst()) {
        // No wait on a later start: the hand-over happens on this frame.
        handOver(false);
        return;
    }
    imgLogo->setVisible(true);
    imgLogo->runAction(eng::Sequence::create(eng::DelayTime::create(kLogoSeconds),
                                             eng::CallFunc::create([this] { handOver(false); })));
}

void DlgLoader::handOver(bool tapped) {
    auto& user = UserManager::getInstance();
    if (imgLogo) imgLogo->setVisible(false);
    GameUIManager::hide_window("load");
    GameUIManager::show_window("Menu");
    const int guidestep = static_cast<int>(eng::KeyValueStore::shared().getInt("guidestep", 0));
    // With guidestep 5 on day 1, a tap opens "evenry" (5 > 1) but the timed hand-over does not (5
    // > 20 fails). From day 3 on the gate no longer matters, and in either case a day already
    // recorded in getDaily() keeps it closed.
    const int stepGate = tapped ? 1 : 20;
    if ((user.getDays() > 2 || guidestep > stepGate) && user.getDaily() != Calendar::dayOfYear())
        GameUIManager::show_window("evenry");
    user.setOpenGameFirst(false);
}

void DlgLoader::setscenceLoadershow(eng::ui::LoadingBar* bar, const std::string& window, const ScreenData& windowData) {
    if (!bar) return;
    // The window name and its data are captured by value, because the callback runs after this
    // call has returned.
    bar->schedule(
        [bar, window, windowData](float) {
            bar->setPercent(1);
            bar->unschedule(kBarUpdate);
            GameUIManager::setshow_window(window, windowData);
            GameUIManager::hide_window("load");
        },
        0, kBarUpdate);
}
