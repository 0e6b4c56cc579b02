#include "platform/fakes.h"

#include <climits>

#include <gtest/gtest.h>

namespace ke {
namespace {

TEST(RecordingAudio, RecordsKnownSoundsAndTracksTheMusic) {
    // The first argument lists the names that can be played; the second picks which of them counts
    // as the music.
    RecordingAudio audio({"bgSound", "click", "door"}, "bgSound");
    EXPECT_FALSE(audio.musicPlaying());

    // An unknown name is refused and leaves no trace in the list of plays.
    EXPECT_FALSE(audio.play("nosuch", 0, 0));
    EXPECT_TRUE(audio.plays().empty());

    EXPECT_TRUE(audio.play("bgSound", 250, INT_MAX));
    EXPECT_TRUE(audio.play("click", 0, 0));
    EXPECT_TRUE(audio.play("click", 10, 2));
    EXPECT_TRUE(audio.musicPlaying());
    EXPECT_EQ(audio.musicStarts(), 1);
    EXPECT_EQ(audio.effectCount("click"), 2);
    EXPECT_EQ(audio.effectCount("door"), 0);
    EXPECT_EQ(audio.effectCount("bgSound"), 0);  // the music is not an effect
    ASSERT_EQ(audio.plays().size(), 3u);
    EXPECT_EQ(audio.plays()[0].name, "bgSound");
    // The start offset and the loop count are recorded as given, with INT_MAX kept unchanged.
    EXPECT_EQ(audio.plays()[0].startMs, 250);
    EXPECT_EQ(audio.plays()[0].loops, INT_MAX);
    EXPECT_EQ(audio.plays()[2].startMs, 10);
    EXPECT_EQ(audio.plays()[2].loops, 2);

    audio.stopAll();
    EXPECT_FALSE(audio.musicPlaying());
    // stopAll ends the music but does not erase the history, so musicStarts goes on from 1 to 2
    // below.
    EXPECT_EQ(audio.stopAllCount(), 1);

    // Effects alone do not restart the music; playing it again does.
    audio.play("door", 0, 0);
    EXPECT_FALSE(audio.musicPlaying());
    audio.play("bgSound", 0, INT_MAX);
    EXPECT_TRUE(audio.musicPlaying());
    EXPECT_EQ(audio.musicStarts(), 2);
}

TEST(RecordingUrlOpener, OpensOnlyTheAllowedAddresses) {
    RecordingUrlOpener opener({"https://example.test/more-games", "market://details?id=ke2"});
    EXPECT_TRUE(opener.open("https://example.test/more-games"));
    // Addresses must match exactly: one extra slash at the end is enough for a refusal.
    EXPECT_FALSE(opener.open("https://example.test/more-games/"));
    EXPECT_FALSE(opener.open("https://evil.test/"));
    EXPECT_TRUE(opener.open("market://details?id=ke2"));
    EXPECT_EQ(opener.opened(),
              (std::vector<std::string>{"https://example.test/more-games", "market://details?id=ke2"}));
    // Refused addresses are kept apart from the opened ones, each list in the order of the calls.
    EXPECT_EQ(opener.refused(), (std::vector<std::string>{"https://example.test/more-games/", "https://evil.test/"}));
}

TEST(RecordingDevice, RecordsRequestsAndLetsTheRunnerClearAnExit) {
    RecordingDevice device;
    EXPECT_FALSE(device.keptAwake());
    device.keepAwake(true);
    device.keepAwake(false);
    EXPECT_EQ(device.keepAwakeCalls(), (std::vector<bool>{true, false}));
    // The state follows the last call, while keepAwakeCalls keeps the whole sequence.
    EXPECT_FALSE(device.keptAwake());

    device.setFullScreenStretch();
    EXPECT_EQ(device.fullScreenCount(), 1);

    EXPECT_FALSE(device.exitRequested());
    device.exit();
    EXPECT_TRUE(device.exitRequested());
    // Clearing drops only the pending request. The count goes on, so the second exit below makes
    // it 2.
    device.clearExitRequest();
    EXPECT_FALSE(device.exitRequested());
    device.exit();
    EXPECT_EQ(device.exitCount(), 2);
}

TEST(RecordingAdService, InterstitialIsReadyFromTheFrameAfterItsLoadUntilShown) {
    RecordingAdService ads;
    ads.onFrame();
    EXPECT_FALSE(ads.isInterstitialReady());  // frames alone load nothing

    ads.loadInterstitial("unit-1");
    EXPECT_FALSE(ads.isInterstitialReady());  // not in the frame of the request
    // Showing too early is counted separately and does not cancel the pending load, which still
    // becomes ready at the next onFrame.
    ads.showInterstitial();
    EXPECT_EQ(ads.showCount(), 0);
    EXPECT_EQ(ads.showsWhileNotReady(), 1);

    ads.onFrame();
    EXPECT_TRUE(ads.isInterstitialReady());
    ads.onFrame();
    ads.loadInterstitial("unit-1");  // asking again keeps the loaded one
    EXPECT_TRUE(ads.isInterstitialReady());

    ads.showInterstitial();
    EXPECT_EQ(ads.showCount(), 1);
    EXPECT_FALSE(ads.isInterstitialReady());
    ads.onFrame();
    EXPECT_FALSE(ads.isInterstitialReady());  // shown ads are used up

    ads.loadInterstitial("unit-2");
    ads.onFrame();
    EXPECT_TRUE(ads.isInterstitialReady());
    // The repeated request for unit-1 changed nothing that was loaded but is still counted and
    // listed, hence three loads for two shown or ready adverts.
    EXPECT_EQ(ads.loadCount(), 3);
    EXPECT_EQ(ads.loadRequests(), (std::vector<std::string>{"unit-1", "unit-1", "unit-2"}));
}

TEST(RecordingAdService, RecordsBanners) {
    RecordingAdService ads;
    ads.showBanner("banner-unit", 320, 50, BannerPosition::BottomCenter);
    // An assert, not an expect, because the lines below index the first element.
    ASSERT_EQ(ads.banners().size(), 1u);
    EXPECT_EQ(ads.banners()[0].unitId, "banner-unit");
    EXPECT_EQ(ads.banners()[0].width, 320);
    EXPECT_EQ(ads.banners()[0].height, 50);
    EXPECT_EQ(ads.banners()[0].where, BannerPosition::BottomCenter);
}

}  // namespace
}  // namespace ke
