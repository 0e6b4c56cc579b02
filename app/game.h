#pragma once
// One run of the game: the layouts, the classes, the pictures and the stage with the
// root "main", over the services a frontend hands in.
#include <cstdint>
#include <filesystem>
#include <memory>

#include "engine/stage.h"
#include "platform/services.h"
#include "platform/world_gate.h"

namespace ke {

// Where the layouts and art are read from when no --assets option is given.
std::filesystem::path defaultAssetsDir();

// Registers every class the game's layouts name.
void registerGameClasses(ClassRegistry& classes);

class Game {
public:
    using RegisterClasses = void (*)(ClassRegistry&);
    Game(const std::filesystem::path& assetsDir, Services services, std::uint64_t seed, ArtLibrary& art,
         RegisterClasses registerClasses = registerGameClasses);
    Stage& stage() { return *stage_; }
    Clip& root() { return *stage_->root(); }
    const Library& library() const { return library_; }

private:
    Library library_;
    ClassRegistry classes_;
    WorldGate world_;
    std::unique_ptr<Stage> stage_;
};

}  // namespace ke
