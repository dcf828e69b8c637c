#pragma once
// Factories for the widgets the screens build on.
//
// - createGUIbutton on an absent widget prints "guiObj is not null
//   .............." and gives no wrapper; the by-name form prints the layout
//   and the widget it lacks. Screens check the result.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Armature.h"
#include "engine/Geometry.h"
#include "ui/component/ExtLabelTTF.h"
#include "ui/component/ExMenuItemImage.h"
#include "ui/component/ExtScale9Sprite.h"
#include "ui/component/ExtSimpleButton.h"
#include "ui/component/ExtLabelFont.h"
#include "ui/component/LabelText.h"
#include "ui/component/Scale9GUIbutton.h"
#include "ui/component/ScrollBar.h"
#include "ui/component/GUIbutton.h"
#include "ui/component/tabBtn.h"

namespace ComponentUtil {

std::unique_ptr<GUIbutton> createGUIbutton(eng::ui::Widget* widget, GUIbutton::Callback clickAction,
                                           GUIbutton::ActionPtr pressEffect = nullptr,
                                           GUIbutton::ActionPtr showEffect = nullptr,
                                           GUIbutton::Callback cancelAction = nullptr);
// Finds the widget by name under layoutRoot; layoutFile names it in the error.
std::unique_ptr<GUIbutton> createGUIbutton(eng::Node* layoutRoot, const std::string& layoutFile,
                                           const std::string& widgetName, GUIbutton::Callback clickAction,
                                           GUIbutton::ActionPtr pressEffect = nullptr,
                                           GUIbutton::ActionPtr showEffect = nullptr,
                                           GUIbutton::Callback cancelAction = nullptr);

// Black text when no colour is given.
std::unique_ptr<ExtLabelTTF> CreateLabelTTF(const std::string& text, const std::string& font, float size,
                                            std::optional<eng::Color3B> colour = std::nullopt);

// The shine on a lobby button: `star` (a glint) at scale 0 and `sweep` (a
// streak under a clipping panel) at (-41, 92); then for ever: the streak
// crosses by 350 in 0.8 s and jumps back, the glint swells to 1.2 over 0.8 s
// and shrinks away over 0.8 s, and 1.6 s pass. A cycle lasts 2.4 s. Nothing
// happens without either node.
void startShine(eng::Node* star, eng::Node* sweep);

// The gift glow "NewAnimation" playing `clip` on a pack button, at the given
// anchor and scale, placed so that the middle of its glow (the armature's own
// origin) sits on the middle of the button whatever the anchor. Null when the
// animation file is missing.
eng::ArmaturePtr addButtonGlow(eng::Node* button, const std::string& clip, eng::Vec2 anchor, float scale);

// Widgets no screen builds yet: a menu item from images or from sprites, and
// a row of tabs.
std::unique_ptr<ExtMenuItemImage> createMenuItemImage(const std::string& normal, const std::string& pressed,
                                                      const std::string& disabled = "");
std::unique_ptr<ExtMenuItemImage> createMenuItemImageWithFrame(eng::SpritePtr normal, eng::SpritePtr pressed,
                                                               eng::SpritePtr disabled = nullptr);
std::unique_ptr<tabBtn> createTabBtn(const std::string& normal, const std::string& selected,
                                     const std::vector<std::string>& titles);
// Labels whose text (and font file) come from a row of `languages` in the
// stored "language"; the row is remembered for a change of language.
std::unique_ptr<ExtLabelFont> CreateLabelBMFont(std::shared_ptr<eng::ui::TextBMFont> label, int row);
std::unique_ptr<LabelText> CreateLabelText(std::shared_ptr<eng::ui::Text> label, int row);
std::unique_ptr<ScrollBar> createScrollBar(std::shared_ptr<eng::ui::ScrollView> scrollView);
// A nine-slice button titled by a row of `languages` (font file and text).
std::unique_ptr<Scale9GUIbutton> createScale9GUIbutton(eng::ui::Widget* button, Scale9GUIbutton::Callback clickAction,
                                                       int titleRow, Scale9GUIbutton::ActionPtr pressEffect = nullptr,
                                                       Scale9GUIbutton::ActionPtr showEffect = nullptr);
// The button of the "common" UI sheet (frames 10, 11 and 12) and its
// nine-slice panel (frame 13, middle 41 x 41 at (10, 10)).
std::unique_ptr<ExtSimpleButton> createFastRed1();
std::unique_ptr<ExtScale9Sprite> createScale9Sprite1();

} // namespace ComponentUtil
