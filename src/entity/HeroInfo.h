#pragma once
// The hero info panel: one survivor's name, force and exploration values and
// up to three skills with their descriptions, popped up beside a widget. The
// roster makes one and hangs it on its layout; it starts hidden.
//
// - show places the panel to the right of the anchor, or to its left when it
//   would leave the window, centred on the anchor's bottom edge, then fades
//   it in over 2 seconds.
// - A survivor or skill missing from the tables prints a line; the panel is
//   then not shown (a missing skill only leaves its two texts empty).
#include <memory>

#include "engine/Node.h"
#include "engine/ui/Widget.h"

class HeroInfo {
public:
    static constexpr const char* kLayout = "uix/heroInfo.json";
    static constexpr float kFadeSeconds = 2.0f;
    static constexpr int kPanelZ = 5000;

    // Loads the panel, hidden.
    HeroInfo();
    ~HeroInfo();
    HeroInfo(const HeroInfo&) = delete;
    HeroInfo& operator=(const HeroInfo&) = delete;

    void setParn(eng::Node* parent);
    void show(eng::ui::Widget* anchor, int heroId);
    void hide();

    eng::ui::WidgetPtr view;
    eng::ui::Widget* name = nullptr;
    eng::ui::Widget* force = nullptr;
    eng::ui::Widget* probe = nullptr;
    // Name and description of skills 1 to 3 at [0] to [2].
    eng::ui::Widget* skillName[3] = {};
    eng::ui::Widget* skillInfo[3] = {};
};
