#pragma once
// The game over the real layouts, recording services and the house adverts, in a data
// folder of its own that is removed afterwards.
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "app/game.h"
#include "platform/fakes.h"
#include "platform/house_ads.h"

namespace ke::test {

struct HeadlessGame {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("ke-game-" + std::to_string(std::random_device{}()));
    FileStoreProvider stores{dir};
    RecordingAudio audio{{"bgSound"}, "bgSound"};
    RecordingUrlOpener urls{{}};
    HouseAds ads;
    RecordingDevice device;
    ArtLibrary art;
    std::unique_ptr<Game> game;

    HeadlessGame() {
        game = std::make_unique<Game>(defaultAssetsDir(), Services{stores, audio, urls, ads, device}, 1, art);
        art.skipPreparation();
        ads.attach(game->stage());
    }
    ~HeadlessGame() {
        game.reset();
        std::filesystem::remove_all(dir);
    }
    Stage& stage() { return game->stage(); }
    Clip& root() { return game->root(); }
    // Shows a screen and lets its labels fill themselves.
    void show(const std::string& screen) {
        root().gotoAndStop(screen);
        stage().advance(50);
    }
};

}  // namespace ke::test
