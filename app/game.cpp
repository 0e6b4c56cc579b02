/*
 * Assembles one run: layouts and classes are loaded first because the stage is built over both,
 * then the stage receives its services.
 */
#include "app/game.h"

#include "platform/data_root.h"

namespace ke {

std::filesystem::path defaultAssetsDir() { return gameDataRoot() / "assets"; }

Game::Game(const std::filesystem::path& assetsDir, Services services, std::uint64_t seed, ArtLibrary& art,
           RegisterClasses registerClasses)
    : world_(services) {
    library_.loadDirectory(assetsDir);
    registerClasses(classes_);
    stage_ = std::make_unique<Stage>(library_, classes_, art, seed);
    // The stage gets the services world_ hands out, not the caller's own.
    const Services& gated = world_.services();
    stage_->provide(gated.stores);
    stage_->provide(gated.audio);
    stage_->provide(gated.urls);
    stage_->provide(gated.ads);
    stage_->provide(gated.device);
    stage_->provide(world_);
    // Last, as the root's parts start while it is created.
    stage_->createRoot("main");
}

}  // namespace ke
