/*
 * Builds one run in order of dependency: layouts, classes, stage, services, then the root clip.
 */
#include "app/game.h"

#include "platform/data_root.h"

namespace ke {

std::filesystem::path defaultAssetsDir() { return gameDataRoot() / "assets"; }

Game::Game(const std::filesystem::path& assetsDir, Services services, std::uint64_t seed, ArtLibrary& art,
           RegisterClasses registerClasses)
    : services_(services) {
    library_.loadDirectory(assetsDir);
    registerClasses(classes_);
    stage_ = std::make_unique<Stage>(library_, classes_, art, seed);
    stage_->provide(services_.stores);
    stage_->provide(services_.audio);
    stage_->provide(services_.urls);
    stage_->provide(services_.ads);
    stage_->provide(services_.device);
    // Last, because the root's start-up asks the stage for services, such as the device
    // ExitDialog::start fetches.
    stage_->createRoot("main");
}

}  // namespace ke
