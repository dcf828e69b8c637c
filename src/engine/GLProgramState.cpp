/*
 * Pairs a draw mode with its named numbers. The constructor swaps a null program for the plain
 * one, so program_ starts out non-null.
 */
#include "engine/GLProgramState.h"

namespace eng {

std::shared_ptr<GLProgramState> GLProgramState::create(GLProgramPtr program) {
    return std::make_shared<GLProgramState>(std::move(program));
}

GLProgramState::GLProgramState(GLProgramPtr program)
    : program_(program ? std::move(program) : GLProgram::plain()) {}

// Nullopt means the name was never set, which a caller can tell apart from a stored 0.
std::optional<float> GLProgramState::getUniformFloat(const std::string& name) const {
    auto it = values_.find(name);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

} // namespace eng
