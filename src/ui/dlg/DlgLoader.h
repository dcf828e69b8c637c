#pragma once
// The "load" window: the first screen of every run. Behind a bar that rises
// one point a frame it builds, one per frame at fixed bar values, the screens
// the lobby and the battle need; when the bar is full it hands over to "Menu"
// (after a 5-second logo on the first run, which a tap cuts short), opens the
// daily login when it is due and marks the first run as finished.
//
// - Data {1} selects the start-up loading over "gift", "Menu", "Fight",
//   "Survivor", "SearchBack", "readyfight" (built at 4, 20, 36, 52, 68, 84).
// - Any other data {window, data} shows that window on the first frame.
// - The hand-over runs once: hiding "load" stops the logo's pending wait.
// - Hiding it frees its images' pixels (read from their files when drawn again).
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/LoadingBar.h"
#include "engine/ui/Widget.h"
#include "ui/dlg/Dlgbase.h"

class DlgLoader : public Dlgbase {
public:
    static constexpr const char* kLayout = "uix/loader.json";
    static constexpr int kTagBar = 3618;
    static constexpr int kTagFront = 3619;
    static constexpr int kTagLogo = 3891;
    // Seconds the first-run logo stays before the hand-over.
    static constexpr float kLogoSeconds = 5;

    static std::unique_ptr<Dlgbase> create();
    DlgLoader();
    void show() override;
    // Hidden, the screen lets go of its images' pixels: it is shown again
    // only behind a change of screen, where reading them back does not show.
    void onhide(const ScreenData& arg = {}) override;

    // The loading over any number of window names (none: a console line).
    void loadingUi(eng::ui::LoadingBar* bar, const std::vector<std::string>& names);
    void setscenceLoadershow(eng::ui::LoadingBar* bar, const std::string& window, const ScreenData& windowData);

    eng::ui::LoadingBar* loaderprogress = nullptr;
    eng::ui::Widget* imgLogo = nullptr;

private:
    void initDlg();
    // tapped: the logo was touched, which relaxes the tutorial test of the gate.
    void handOver(bool tapped);
    void finishLoading();

    std::vector<std::string> names_;
    int next_ = 1;
    int threshold_ = 0;
    int step_ = 0;
};
