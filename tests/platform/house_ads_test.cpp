// House adverts: the banner at the bottom centre, an interstitial ready a moment after
// it is asked for, shown over the game and closed by its button.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/stage.h"
#include "platform/house_ads.h"

namespace ke {
namespace {

// Members are destroyed in reverse order: the adverts go first, then the stage, then the libraries
// it was built from.
struct HouseAdsTest : ::testing::Test {
    Library library;
    ClassRegistry classes;
    ArtLibrary art;
    std::unique_ptr<Stage> stage;
    HouseAds ads;

    HouseAdsTest() {
        const auto file = std::filesystem::temp_directory_path() / "ke-house-ads.json";
        // The stream is a temporary, closed at the end of this statement, so the text is on disk
        // before loadFile reads it.
        std::ofstream(file) << R"({"symbols": {
            "main": {},
            "HouseBanner": {},
            "HouseInterstitial": {"children": [{"name": "close_btn", "text": "x", "width": 80, "height": 80}]}
        }})";
        library.loadFile(file);
        std::filesystem::remove(file);
        stage = std::make_unique<Stage>(library, classes, art);
        stage->createRoot("main");
    }
    // Null while no interstitial is on the overlay, which the tests use to tell shown from closed.
    Clip* interstitial() { return stage->overlay().child("house_interstitial"); }
};

TEST_F(HouseAdsTest, BannerAskedForBeforeTheStageIsPlacedAtTheBottomCentre) {
    ads.showBanner("unit", 320, 50, BannerPosition::BottomCenter);
    // Without a stage the request is only remembered; attach then places the banner.
    EXPECT_TRUE(stage->overlay().children().empty());
    ads.attach(*stage);
    Clip* banner = stage->overlay().child("house_banner");
    ASSERT_NE(banner, nullptr);
    // Centred on a stage 1280 wide: (1280 - 320) / 2 = 480. Its foot is on the lower edge: 720 -
    // 50 = 670.
    EXPECT_DOUBLE_EQ(banner->x, 480);
    EXPECT_DOUBLE_EQ(banner->y, 670);
    ads.showBanner("unit", 320, 50, BannerPosition::BottomCenter);
    EXPECT_EQ(stage->overlay().children().size(), 1u) << "one banner for the run";
}

TEST_F(HouseAdsTest, InterstitialReadyAMomentAfterLoadingThenShownAndClosed) {
    ads.attach(*stage);
    ads.showInterstitial();
    EXPECT_EQ(interstitial(), nullptr) << "nothing is shown before one has loaded";
    ads.loadInterstitial("unit");
    // Loading takes stage time, not real time: still pending after 1100 ms, ready by 1200.
    stage->advance(1100);
    EXPECT_FALSE(ads.isInterstitialReady());
    stage->advance(100);
    EXPECT_TRUE(ads.isInterstitialReady());
    ads.showInterstitial();
    ASSERT_NE(interstitial(), nullptr);
    EXPECT_FALSE(ads.isInterstitialReady()) << "each advert is shown once";
    // The middle of the 80 by 80 button, converted because pointerDown takes stage coordinates.
    const Point p = interstitial()->child("close_btn")->localToGlobal({40, 40});
    stage->pointerDown(p.x, p.y);
    EXPECT_EQ(interstitial(), nullptr);
}

}  // namespace
}  // namespace ke
