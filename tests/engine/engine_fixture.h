#pragma once
// A stage over the engine's own test layout, with a log the test classes write to.
#include <memory>
#include <string>
#include <vector>

#include "engine/stage.h"

namespace ke::test {

inline std::vector<std::string>& log() {
    static std::vector<std::string> lines;
    return lines;
}

// Logs each frame script with whether the frame's children already exist.
class Recorder : public Clip {
protected:
    void onCreate() override { log().push_back("create " + std::to_string(currentFrame())); }
    void frameScript(int frame) override {
        log().push_back("frame " + std::to_string(frame) + (child("probe") ? " probe" : "") +
                        (child("only2") ? " only2" : ""));
    }
};

class Probe : public Clip {
public:
    int taps = 0;
    void tapped(Event&) { ++taps; }

protected:
    void onCreate() override { log().push_back("probe item " + std::to_string(settings().value("item", 0))); }
};

struct EngineFixture {
    Library library;
    ClassRegistry classes;
    ArtLibrary art;
    std::unique_ptr<Stage> stage;

    explicit EngineFixture(const std::string& rootSymbol, std::uint64_t seed = 1) {
        log().clear();
        library.loadFile(std::string(KE_SOURCE_DIR) + "/tests/fixtures/engine/layout.json");
        classes.add<Recorder>("Recorder");
        classes.add<Probe>("Probe");
        stage = std::make_unique<Stage>(library, classes, art, seed);
        stage->createRoot(rootSymbol);
    }
    Clip& root() { return *stage->root(); }
};

}  // namespace ke::test
