/*
 * Shows an error text to the user, or hands it to a sink when one is set. The sink takes the place
 * of both the console line and the box.
 */
#include "engine/SystemMessageBox.h"

#include "engine/Console.h"
#include "engine/Director.h"

#include <SDL.h>

namespace eng {

namespace {
SystemMessageBox::Sink& sink() {
    static SystemMessageBox::Sink s;
    return s;
}
} // namespace

void SystemMessageBox::show(const std::string& title, const std::string& text) {
    if (sink()) {
        sink()(title, text);
        return;
    }
    Console::print("message box: " + title + ": " + text);
    // A box would wait for a click nobody can give on an offscreen driver.
    const char* driver = SDL_GetCurrentVideoDriver();
    // No driver at all counts as offscreen; that test comes first because a std::string can't be
    // built from null.
    bool offscreen = !driver || std::string(driver) == "offscreen" || std::string(driver) == "dummy";
    if (Director::getInstance().hasWindow() && !offscreen)
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr);
}

SystemMessageBox::Sink SystemMessageBox::setSink(Sink s) {
    Sink old = std::move(sink());
    sink() = std::move(s);
    // Handing back the former sink lets a caller put it back afterwards.
    return old;
}

} // namespace eng
