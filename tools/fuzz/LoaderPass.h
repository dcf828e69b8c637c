#pragma once
// Runs one damaged asset through the game's own readers, headless: the layout
// reader (widgets built, animations played), the content, telemetry and
// tutorial tables, the frame-sheet model tables, meshes, armatures, particle
// files, bitmap fonts and the input script. A share of the cases also draws
// what was loaded.
//
// What counts as a fault here: an exception that escapes a reader (a content
// table's ContentError is its way of refusing a file, not a fault) and a
// refusal that printed no console line. Crashes, hangs and sanitizer reports
// end the program; main names the case.
#include <string>
#include <vector>

namespace fuzz {

enum class AssetKind { Layout, Content, ModelTable, Mesh, Armature, Particles, Font, InputScript };

const char* kindName(AssetKind kind);

class LoaderPass {
public:
    // `consoleLines` counts what the readers printed during the case.
    explicit LoaderPass(const int& consoleLines) : lines_(consoleLines) {}

    // Forgets every parsed asset and starts a fresh scene.
    void reset();
    // Loads the asset (an asset name, or for the input script a file path);
    // returns the faults found, empty when the readers coped.
    std::vector<std::string> run(AssetKind kind, const std::string& asset, bool draw);

    // The armature names of a shipped armature file, for creating them
    // after a damaged copy loads.
    void rememberArmatures(const std::string& asset, const std::string& shippedText);

private:
    void layout(const std::string& file, bool draw);
    void content(const std::string& file);
    void modelTable(const std::string& file, bool draw);
    void mesh(const std::string& file, bool draw);
    void armature(const std::string& file, bool draw);
    void particles(const std::string& file, bool draw);
    void font(const std::string& file, bool draw);
    void inputScript(const std::string& path, bool draw);
    // A refusal must say so on the console.
    void refused(const std::string& what);

    const int& lines_;
    int linesAtStart_ = 0;
    std::vector<std::string> faults_;
    std::vector<std::pair<std::string, std::vector<std::string>>> armatureNames_;
};

} // namespace fuzz
