/*
 * Feeds one asset at a time to the reader for its kind and collects faults: an exception that
 * escapes, or a refusal that left no console line. run() picks the method by kind and returns what
 * was gathered, but it does not clear caches, so reset() belongs before each case. Visual assets
 * that load can also be placed in the running scene and stepped, which exercises data that loading
 * alone does not touch. Armature cases depend on rememberArmatures() having been given the shipped
 * text beforehand.
 */
#include "LoaderPass.h"

#include "config/ContentError.h"
#include "config/ContentTables.h"
#include "config/LogTables.h"
#include "core/Model.h"
#include "engine/Animate3D.h"
#include "engine/Armature.h"
#include "engine/ArmatureAnimation.h"
#include "engine/ArmatureDataManager.h"
#include "engine/BMFont.h"
#include "engine/Director.h"
#include "engine/InputScript.h"
#include "engine/LabelBMFont.h"
#include "engine/Mesh3D.h"
#include "engine/ModelTable.h"
#include "engine/ParticleSystem.h"
#include "engine/Scene.h"
#include "engine/Sprite3D.h"
#include "engine/ui/LayoutReader.h"
#include "manager/GuideTables.h"

#include <nlohmann/json.hpp>

#include <exception>

namespace fuzz {

using eng::Director;

const char* kindName(AssetKind kind) {
    switch (kind) {
    case AssetKind::Layout: return "layout";
    case AssetKind::Content: return "content table";
    case AssetKind::ModelTable: return "model table";
    case AssetKind::Mesh: return "mesh";
    case AssetKind::Armature: return "armature";
    case AssetKind::Particles: return "particles";
    case AssetKind::Font: return "bitmap font";
    case AssetKind::InputScript: return "input script";
    }
    // A value without a case still gets printable text, never null.
    return "?";
}

namespace {

// The model name of "models/NAME.json".
std::string modelName(const std::string& file) {
    // Cuts at the first slash and then drops five characters without checking them, so the name
    // must end in ".json": "models/a/b.json" gives "a/b".
    std::string name = file.substr(file.find('/') + 1);
    return name.substr(0, name.size() - 5);
}

// The pointer is dereferenced unchecked, so a scene must be running before a reader method adds to
// it.
eng::Scene& scene() { return *Director::getInstance().getRunningScene(); }

} // namespace

// Returns the director, the caches and the tables to a fresh start. A cached entry left from an
// earlier case could otherwise answer a load, and the damaged file would not be read at all.
void LoaderPass::reset() {
    auto& d = Director::getInstance();
    d.resetForTest();
    eng::ui::LayoutReader::clearCache();
    eng::ModelTable::clearCache();
    eng::BMFont::clearCache();
    eng::Mesh3D::clearCache();
    eng::ArmatureDataManager::getInstance().clear();
    clearContentTables();
    clearLogTables();
    clearGuideTables();
    // Comes last, so the new scene is created after the old state and caches are gone.
    d.runWithScene(eng::Scene::create());
}

// Takes the names from the shipped text because a damaged file may no longer yield them. Call it
// once per asset: a second call appends a second entry, and armature() would then build each
// figure twice.
void LoaderPass::rememberArmatures(const std::string& asset, const std::string& shippedText) {
    std::vector<std::string> names;
    // The last argument turns parse exceptions off; bad text gives a discarded document, which is
    // passed on to parseFile().
    auto doc = nlohmann::json::parse(shippedText, nullptr, false);
    for (const auto& a : eng::ArmatureData::parseFile(doc, asset)) names.push_back(a->getName());
    armatureNames_.emplace_back(asset, std::move(names));
}

// An empty result means no fault was recorded, not that the asset loaded: a refusal that printed a
// line is an accepted outcome.
std::vector<std::string> LoaderPass::run(AssetKind kind, const std::string& asset, bool draw) {
    faults_.clear();
    // Marks the console line count so that refused() can tell whether this run has printed
    // anything.
    linesAtStart_ = lines_;
    Director::getInstance().setDrawEnabled(draw);
    try {
        switch (kind) {
        case AssetKind::Layout: layout(asset, draw); break;
        case AssetKind::Content: content(asset); break;
        case AssetKind::ModelTable: modelTable(asset, draw); break;
        case AssetKind::Mesh: mesh(asset, draw); break;
        case AssetKind::Armature: armature(asset, draw); break;
        case AssetKind::Particles: particles(asset, draw); break;
        case AssetKind::Font: font(asset, draw); break;
        case AssetKind::InputScript: inputScript(asset, draw); break;
        }
    } catch (const std::exception& e) {
        // Readers are expected to refuse through their return value, so an exception that gets
        // this far is itself a fault.
        faults_.push_back(std::string("exception escaped the reader: ") + e.what());
    } catch (...) {
        faults_.push_back("unknown exception escaped the reader");
    }
    // Both catch clauses fall through to here, so a run without drawing does not leave drawing off
    // for the next one.
    Director::getInstance().setDrawEnabled(true);
    return faults_;
}

void LoaderPass::refused(const std::string& what) {
    // If the count was 7 at the start and is still 7, the refusal was silent and becomes a fault;
    // at 8 it does not. Any line since the start of the run counts, so in content() a line from
    // one reader also covers a later refusal.
    if (lines_ == linesAtStart_) faults_.push_back(what + " refused without a console line");
}

void LoaderPass::layout(const std::string& file, bool draw) {
    auto root = eng::ui::LayoutReader::load(file);
    // Asked for before the null check, so the animation reader runs on a refused layout too.
    auto animations = eng::ui::LayoutReader::animationNames(file);
    if (!root) return refused("layout");
    scene().addChild(root);
    // Each animation gets one step before the next begins, so they start on top of whatever state
    // the previous one left.
    for (const auto& name : animations) {
        eng::ui::LayoutReader::playAnimation(root.get(), file, name);
        Director::getInstance().step(1);
    }
    // Drawn (or only updated) once more after the last animation began.
    Director::getInstance().step(1);
    (void)draw;
}

void LoaderPass::content(const std::string& file) {
    // Every table reader runs; each reads its own files, the damaged one among them.
    try {
        // Only ContentError counts as a refusal; anything else passes up to run() and is recorded
        // as escaped.
        loadContentTables();
    } catch (const ContentError&) {
        refused("content tables");
    }
    // Still tried after the content tables refuse, so one run covers all three groups.
    if (!loadLogTables()) refused("telemetry tables");
    if (!loadGuideTables()) refused("tutorial tables");
    (void)file;
}

void LoaderPass::modelTable(const std::string& file, bool draw) {
    const std::string name = modelName(file);
    auto table = eng::ModelTable::load(name);
    if (!table) return refused("model table");
    table->preloadSheets();
    // The result is dropped on purpose: the lookup itself is what is being exercised, once per
    // frame name.
    for (const auto& [n, frame] : table->frames()) table->spriteFrame(n);
    std::string first;
    for (const auto& [action, frames] : table->actionMap()) {
        // Every action is built even when nothing is drawn; the first one with a non-empty name is
        // kept for play() below.
        Model::buildAnimation(name, action, 0.1f);
        if (first.empty()) first = action;
    }
    if (!draw || first.empty()) return;
    Model body(name);
    // scene() gives only a reference, so the shared pointer for the parent is taken from the scene
    // itself.
    body.set_parent(Director::getInstance().getRunningScene()->shared_from_this());
    body.set_position(320, 568);
    body.play(first);
    Director::getInstance().step(3);
    // body is a local object, so it is destroyed explicitly before it goes out of scope while the
    // scene lives on.
    body.destroy();
}

void LoaderPass::mesh(const std::string& file, bool draw) {
    auto mesh = eng::Mesh3D::load(file);
    if (!mesh) return refused("mesh");
    auto sprite = eng::Sprite3D::createWithMesh(mesh);
    sprite->setPosition(eng::Vec2{320, 568});
    scene().addChild(sprite);
    if (mesh->hasAnimation())
        sprite->runAction(eng::Animate3D::create(sprite, 0, mesh->getAnimationDuration()));
    // Steps at least once without drawing too, so the new sprite and its animation still get an
    // update.
    Director::getInstance().step(draw ? 3 : 1);
}

void LoaderPass::armature(const std::string& file, bool draw) {
    auto& manager = eng::ArmatureDataManager::getInstance();
    if (!manager.addArmatureFileInfo(file)) return refused("armature file");
    manager.preloadTextures(file);
    // A file with no remembered names creates no figures; only its loading and its textures are
    // then exercised.
    for (const auto& [asset, names] : armatureNames_) {
        if (asset != file) continue;
        for (const auto& name : names) {
            auto a = eng::Armature::create(name);
            a->setPosition(eng::Vec2{320, 568});
            scene().addChild(a);
            // The names come from the shipped file, so the damaged one may lack the data or its
            // movements. Index 0 is played only when a first movement exists.
            if (a->getArmatureData() && !a->getArmatureData()->getMovements().empty())
                a->getAnimation()->playWithIndex(0);
        }
    }
    Director::getInstance().step(draw ? 4 : 2);
}

void LoaderPass::particles(const std::string& file, bool draw) {
    auto p = eng::ParticleSystem::create(file);
    if (!p) return refused("particle file");
    p->setPosition(eng::Vec2{320, 568});
    scene().addChild(p);
    Director::getInstance().step(draw ? 6 : 3);
}

void LoaderPass::font(const std::string& file, bool draw) {
    auto f = eng::BMFont::load(file);
    if (!f) return refused("bitmap font");
    // The loaded font serves only as the refusal check; the label looks it up again by file name.
    // Its text mixes letters, digits, punctuation and a line break to reach varied glyphs.
    auto label = eng::LabelBMFont::create("Day 12 - 0123456789 x%\nzombies", file, draw ? 120.0f : 0.0f,
                                          eng::TextHAlignment::CENTER);
    label->setPosition(eng::Vec2{320, 568});
    scene().addChild(label);
    Director::getInstance().step(1);
}

void LoaderPass::inputScript(const std::string& path, bool draw) {
    auto script = eng::InputScript::load(path);
    if (!script) return refused("input script");
    // Without drawing, the case ends once the script has been read.
    if (!draw) return;
    // Played on a real screen layout, so that touches reach buttons.
    if (auto root = eng::ui::LayoutReader::load("uix/menu.json")) scene().addChild(root);
    auto& d = Director::getInstance();
    // The script gets 40 steps and is then detached, so that steps in a later case do not go on
    // playing it.
    d.setInputScript(script);
    d.step(40);
    d.setInputScript(nullptr);
}

} // namespace fuzz
