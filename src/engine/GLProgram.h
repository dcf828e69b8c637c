#pragma once
// A named draw mode of a node. The renderer draws through SDL, so a mode is
// a way of drawing a node's pictures, not a shader: "plain" draws them as
// they are, tinted by the node's colour and opacity; "grey" draws their
// BT.601 luma with the picture's own alpha and ignores the tint and opacity.
#include <memory>
#include <string>

namespace eng {

class GLProgram {
public:
    enum class Kind { Plain, Grey };
    static constexpr const char* PLAIN = "plain";
    static constexpr const char* GREY = "grey";

    // The mode of that name; an unknown name prints a console line and
    // yields the plain mode.
    static std::shared_ptr<GLProgram> getProgram(const std::string& name);
    static const std::shared_ptr<GLProgram>& plain();
    static const std::shared_ptr<GLProgram>& grey();

    GLProgram(std::string name, Kind kind) : name_(std::move(name)), kind_(kind) {}
    const std::string& getName() const { return name_; }
    Kind getKind() const { return kind_; }

private:
    std::string name_;
    Kind kind_;
};

using GLProgramPtr = std::shared_ptr<GLProgram>;

} // namespace eng
