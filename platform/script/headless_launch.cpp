#include "platform/script/headless_launch.h"

namespace ke {

HeadlessLaunch::HeadlessLaunch(const std::vector<std::string>& soundNames, const std::vector<std::string>& allowedUrls,
                               std::filesystem::path dataDir, StartGame start)
    : audio(soundNames, "bgSound"), urls(allowedUrls), dataDir_(std::move(dataDir)), start_(std::move(start)) {
    this->start();
}

void HeadlessLaunch::start() {
    // The old game goes inside start_, so its stores stay alive until then.
    auto fresh = std::make_unique<FileStoreProvider>(dataDir_);
    ads.detach();
    Services services{*fresh, audio, urls, ads, device};
    stage_ = &start_(services, art);
    stores_ = std::move(fresh);
    ads.attach(*stage_);
    art.skipPreparation();  // headless, pictures are drawn when first needed
    stage_->setFrameHook([this] { ads.onFrame(); });
}

void HeadlessLaunch::close() {
    if (stores_) stores_->closeAll();
}

void HeadlessLaunch::restart() {
    close();
    start();
}

bool HeadlessLaunch::restartAfterExit() {
    if (!device.exitRequested()) return false;
    device.clearExitRequest();
    restart();
    return true;
}

}  // namespace ke
