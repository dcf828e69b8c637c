#pragma once
// A draw mode with its values: what a node draws with. The values are named
// numbers kept for the mode; the built-in modes read none.
#include "engine/GLProgram.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace eng {

class GLProgramState {
public:
    // Null program: the plain one.
    static std::shared_ptr<GLProgramState> create(GLProgramPtr program);
    explicit GLProgramState(GLProgramPtr program);

    const GLProgramPtr& getGLProgram() const { return program_; }
    void setUniformFloat(const std::string& name, float value) { values_[name] = value; }
    std::optional<float> getUniformFloat(const std::string& name) const;
    const std::map<std::string, float>& getValues() const { return values_; }

private:
    GLProgramPtr program_;
    std::map<std::string, float> values_;
};

using GLProgramStatePtr = std::shared_ptr<GLProgramState>;

} // namespace eng
