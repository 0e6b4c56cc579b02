#pragma once
// What a headless game stands on: recording services, the pictures, and the stores of one
// data directory; launched again, as an exit and a new start would, on the same data.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/art_library.h"
#include "engine/stage.h"
#include "platform/fakes.h"
#include "platform/script/play_ads.h"
#include "platform/services.h"
#include "platform/store.h"

namespace ke {

class HeadlessLaunch {
public:
    HeadlessLaunch(const std::vector<std::string>& soundNames, const std::vector<std::string>& allowedUrls,
                   std::filesystem::path dataDir, StartGame start);
    ~HeadlessLaunch() { close(); }
    HeadlessLaunch(const HeadlessLaunch&) = delete;
    HeadlessLaunch& operator=(const HeadlessLaunch&) = delete;

    Stage& stage() { return *stage_; }
    FileStoreProvider& stores() { return *stores_; }
    const std::filesystem::path& dataDir() const { return dataDir_; }

    // Ends the run as an exit does (the stores closed) and starts anew on the same data.
    void restart();
    // Restarts when the game asked to exit; true when it did.
    bool restartAfterExit();
    // Closes the stores, as an exit does.
    void close();

    RecordingAudio audio;
    RecordingUrlOpener urls;
    RecordingDevice device;
    PlayAds ads;
    ArtLibrary art;

private:
    void start();

    std::filesystem::path dataDir_;
    StartGame start_;
    std::unique_ptr<FileStoreProvider> stores_;
    Stage* stage_ = nullptr;
};

}  // namespace ke
