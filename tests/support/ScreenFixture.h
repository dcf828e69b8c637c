/*
 * Puts the screen registry on top of a running scene, with its outside effects captured for the
 * test to read. SetUp builds from the bottom: scene, audio, store, layers, recorders, then the
 * registry that uses them. TearDown starts with the registry and leaves the scene to the base
 * class at the end, so screens go while what they use is still in place.
 */
#pragma once
// For screen and registry tests: the engine fixture plus the layer stack on
// the test's scene, a freshly initialised screen registry, recorders in the
// tutorial, telemetry and audio slots, an in-memory store, and the console's
// lines.
#include <memory>
#include <string>
#include <vector>

#include "core/AudioManager.h"
#include "core/LayerManager.h"
#include "engine/AudioEngine.h"
#include "engine/Console.h"
#include "engine/KeyValueStore.h"
#include "engine/RecordingAudioEngine.h"
#include "manager/GuideEvents.h"
#include "manager/Telemetry.h"
#include "support/EngineFixture.h"
#include "ui/GameUIManager.h"
#include "ui/component/Gray_node.h"

namespace vtest {

class ScreenFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        auto rec = std::make_unique<eng::RecordingAudioEngine>(false);
        // The shared slot owns the recorder; this pointer just watches it and must not be used
        // after TearDown.
        audio_ = rec.get();
        eng::AudioEngine::setShared(std::move(rec));
        AudioManager::getInstance().reset();
        eng::KeyValueStore::setShared(eng::KeyValueStore::openInMemory());
        LayerManager::getInstance().resetForTest();
        LayerManager::getInstance().init(scenePtr());
        guide_ = GuideEvents::record();
        telemetry_ = Telemetry::record();
        lines_ = std::make_shared<std::vector<std::string>>();
        // A local copy is captured so the sink holds the vector itself instead of reaching it
        // through the fixture.
        auto lines = lines_;
        oldSink_ = eng::Console::setSink([lines](const std::string& l) { lines->push_back(l); });
        // __init on a filled registry just prints a line, which would land in lines_, so the reset
        // comes first.
        GameUIManager::resetForTest();
        GameUIManager::__init();
    }

    void TearDown() override {
        GameUIManager::resetForTest();
        Gray_node::getInstance().resetForTest();
        eng::Console::setSink(oldSink_);
        GuideEvents::setSink(nullptr);
        Telemetry::setSink(nullptr);
        LayerManager::getInstance().resetForTest();
        AudioManager::getInstance().reset();
        eng::AudioEngine::setShared(nullptr);
        EngineFixture::TearDown();
    }

    bool printed(const std::string& line) const {
        for (const auto& l : *lines_)
            if (l == line) return true;
        return false;
    }
    int countPrinted(const std::string& line) const {
        int n = 0;
        for (const auto& l : *lines_) n += l == line;
        return n;
    }

    eng::RecordingAudioEngine* audio_ = nullptr;
    std::shared_ptr<RecordingGuideEvents> guide_;
    std::shared_ptr<RecordingTelemetry> telemetry_;
    std::shared_ptr<std::vector<std::string>> lines_;

private:
    eng::Console::Sink oldSink_;
};

} // namespace vtest
