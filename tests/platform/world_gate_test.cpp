// The gate between the game and the world: open, every call reaches the world; shut (in a copy
// of the game that looks ahead), nothing is written, played, opened, asked for or set.
#include "platform/world_gate.h"

#include <gtest/gtest.h>

#include "platform/fakes.h"
#include "tests/support/temp_dir.h"

namespace ke {

namespace {

struct World {
    test::TempDir dir{"ke-gate"};
    FileStoreProvider stores{dir.path()};
    RecordingAudio audio{{"click"}, "music"};
    RecordingUrlOpener urls{{"https://example.org/"}};
    RecordingAdService ads;
    RecordingDevice device;
    Services services{stores, audio, urls, ads, device};

    // Does one of everything through the gate.
    void useAll(const Services& s) {
        Store& levels = s.stores.open("levels");
        levels.set("a", std::int64_t{3});
        EXPECT_TRUE(levels.commit());
        EXPECT_TRUE(s.audio.play("click", 0, 0));
        s.urls.open("https://example.org/");
        s.ads.showBanner("unit", 320, 50, BannerPosition::BottomCenter);
        s.ads.loadInterstitial("unit");
        s.device.keepAwake(true);
        s.device.setFullScreenStretch();
    }
};

}  // namespace

TEST(WorldGate, OpenPassesEverythingOnAndShutLetsNothingOut) {
    for (const bool shut : {false, true}) {
        SCOPED_TRACE(shut ? "shut" : "open");
        World world;
        WorldGate gate(world.services);
        if (shut) gate.shut();
        world.useAll(gate.services());
        const int reached = shut ? 0 : 1;
        EXPECT_EQ(peekStoredValue(world.dir.path(), "levels", "a").has_value(), !shut);
        EXPECT_EQ(static_cast<int>(world.audio.plays().size()), reached);
        EXPECT_EQ(static_cast<int>(world.urls.opened().size()), reached);
        EXPECT_EQ(static_cast<int>(world.ads.banners().size()), reached);
        EXPECT_EQ(world.ads.loadCount(), reached);
        EXPECT_EQ(static_cast<int>(world.device.keepAwakeCalls().size()), reached);
        EXPECT_EQ(world.device.fullScreenCount(), reached);
        // What the copy set, it reads back: its game plays on as the player's would.
        EXPECT_EQ(readWholeNumber(gate.services().stores.open("levels"), "a"), 3);
    }
}

}  // namespace ke
