/*
 * Keeps one shared object per built-in draw mode and looks modes up by name. plain() and grey()
 * build theirs on first use; getProgram() hands out those same objects, so equal names give equal
 * pointers.
 */
#include "engine/GLProgram.h"

#include "engine/Console.h"

namespace eng {

const std::shared_ptr<GLProgram>& GLProgram::plain() {
    static const auto p = std::make_shared<GLProgram>(PLAIN, Kind::Plain);
    return p;
}

const std::shared_ptr<GLProgram>& GLProgram::grey() {
    static const auto p = std::make_shared<GLProgram>(GREY, Kind::Grey);
    return p;
}

std::shared_ptr<GLProgram> GLProgram::getProgram(const std::string& name) {
    if (name == PLAIN) return plain();
    if (name == GREY) return grey();
    Console::print("no draw program named " + name + ": drawing plain");
    return plain();
}

} // namespace eng
