#pragma once
// The progress screen of a content download: a tinted full-screen layer with
// the layout uix/UpdateUIbg/UpdateUIbg.json (a percentage text, a loading
// bar, a confirm and a cancel button). The package downloader moves its bar;
// nothing in the game shows it. It is no screen of the registry but one
// global object that builds itself the first time it is reached.
//
// - create() makes the layer ((255, 44, 44) at opacity 40), loads the
//   layout anchored at its centre on the canvas centre, finds the widgets
//   under the layout's root (the layer's child with tag 1), plays the
//   layout's "Animation0" and shows "0%" with an empty bar.
// - Updata(percent): the label shows the percent and "%", the bar the
//   percent (held within 0..100). Unpacked(percent) does the same for the
//   unpacking that follows a download, the label reading "解压 N%"
//   (unpacking).
// - "Button_ok" runs ok_fun (nothing at first), "Button_no" close(), each when
//   a touch on it ends. close() switches the top-level state to "loading";
//   the screen stays where it is.
// - show() puts the layer on the root scene, over everything else, centred
//   on the canvas; a second show leaves it where it is.
// - distroy() stops the layout's animations, forgets the widgets and takes
//   the layout and the layer off their parents; later calls do nothing.
// - A missing layout or widget prints a line; the screen works with what is
//   there.
#include "engine/LayerColor.h"
#include "engine/ui/Button.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

#include <functional>

class updateUI {
public:
    static constexpr const char* kLayout = "uix/UpdateUIbg/UpdateUIbg.json";
    static constexpr const char* kAnimation = "Animation0";
    static constexpr int kRootTag = 1;
    // Above every layer of the game.
    static constexpr int kZOrder = 1000;

    static updateUI& getInstance();
    // Whether the object has been built (nothing builds it but a use).
    static bool exists();

    void __init();
    updateUI& create();

    void Updata(int percent);
    void Unpacked(int percent);
    void setok_fun(std::function<void()> fn);
    void close();
    void show();
    void distroy();

    eng::LayerColorPtr view;
    eng::ui::WidgetPtr _widget;
    eng::ui::Button* okbtn = nullptr;
    eng::ui::Button* closebtn = nullptr;
    eng::ui::Text* loadingtext = nullptr;
    eng::ui::LoadingBar* loanding = nullptr;
    std::function<void()> ok_fun;

    // Forgets the object; the next getInstance builds a new one.
    static void resetForTest();

private:
    updateUI() = default;
};
