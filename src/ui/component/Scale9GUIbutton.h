#pragma once
// The button wrapper for nine-slice layout buttons with a bitmap-font title:
// the button grows to fit its title.
//
// - Size: (title width + 100, button height), or (title width + 100, title
//   height + 40) when the title is higher than the button height minus 15;
//   the title sits at (width / 2, height / 2 + 5). resetlanguage() resizes
//   by the same rule against the full button height, unless setButtonSize()
//   fixed the size.
// - A touch that begins runs the press effect and plays the click sound,
//   under "sounds/", while the stored effect switch "EffSong" is on (off until
//   first written); the release runs the click action; a cancel does nothing.
// - The badge, press zoom, effects, setNUM and the setTouchEnabled tints are
//   those of GUIbutton.
// - The title row of `languages` is read in the language remembered when the
//   wrapper was made; onEnter replays the show effect and reloads the title
//   when the stored "language" has changed since.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/Action.h"
#include "engine/LabelBMFont.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

class Scale9GUIbutton {
public:
    using Callback = std::function<void()>;
    using ActionPtr = std::shared_ptr<eng::Action>;

    static std::unique_ptr<Scale9GUIbutton> create(eng::ui::Widget* button, Callback clickAction,
                                                   const std::string& fontFile, const std::string& title,
                                                   const std::string& clickSound = "",
                                                   ActionPtr pressEffect = nullptr, ActionPtr showEffect = nullptr);
    explicit Scale9GUIbutton(eng::ui::Widget* button);
    ~Scale9GUIbutton();
    Scale9GUIbutton(const Scale9GUIbutton&) = delete;
    Scale9GUIbutton& operator=(const Scale9GUIbutton&) = delete;

    void setTouchClickFun(Callback clickAction);
    void setTouchClickEffectAction(ActionPtr action) { Action = std::move(action); }
    void setShowEffcectAction(ActionPtr action);
    void onEnter();
    void setTouchEnabled(bool on);
    void setNUM(int count);
    void setPosition(float x, float y);
    void setVisible(bool on);
    void setTitileID(int row) { titileID = row; }
    void setButtonSize(eng::Size size);
    void resetlanguage();

    eng::ui::Widget* button = nullptr;
    std::shared_ptr<eng::LabelBMFont> title;
    ActionPtr Action;
    ActionPtr onEnterAction;
    std::shared_ptr<eng::ui::Text> num;
    std::shared_ptr<eng::ui::ImageView> numBg;
    std::string pathMusic;
    int languageID = 0;
    int titileID = 0;

private:
    void fit(float limit);
    void place();
    void runEffect(const ActionPtr& effect);

    std::shared_ptr<eng::Node> hold_;
    float layoutHeight_ = 0;
    std::optional<eng::Size> fixed_;
};
