#pragma once
// The game over the real layouts, recording services and the house adverts, in a data
// folder of its own that is removed afterwards.
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>

#include "app/game.h"
#include "app/main_root.h"
#include "platform/fakes.h"
#include "platform/house_ads.h"
#include "rooms/room.h"
#include "rooms/room_host.h"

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

    HeadlessGame() : HeadlessGame([](HeadlessGame&) {}) {}
    // `beforeStart` sets up what the game finds as it starts: its records, the system's languages.
    explicit HeadlessGame(const std::function<void(HeadlessGame&)>& beforeStart) {
        beforeStart(*this);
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
    // Room N on the room screen, entered from the room list.
    Room& enterRoom(int number) {
        Main& main = stage().get<Main>();
        main.gotoAndStop("level_page2");
        main.rooms().lev = number;
        main.gotoAndStop("gamepage2");
        auto* room = dynamic_cast<Room*>(main.bgClip());
        if (!room) throw std::runtime_error("no room " + std::to_string(number));
        return *room;
    }
};

}  // namespace ke::test
