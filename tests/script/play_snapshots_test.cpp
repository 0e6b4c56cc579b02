// A play's snapshot shows the window as the player sees it, the house adverts over the game;
// `snapshot stage` leaves them out. An interstitial stays up until the play presses on.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "promo/build_config.h"
#include "tests/support/game_play.h"
#include "tests/support/png_io.h"

namespace ke {
namespace {

// Reads the whole file in one go. A file that can't be opened gives an empty text and no failure
// here, so the caller's expectations have to catch it.
std::string fileText(const char* relative) {
    std::ifstream in(std::string(KE_SOURCE_DIR) + "/" + relative);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Rgb {
    int r, g, b;
};

// When there is no picture, the test is marked failed and goes on with -1 in each channel. That
// colour is more than 3 away from the advert's purple, so it can't pass for the advert.
Rgb pixel(const std::filesystem::path& file, int x, int y) {
    const auto image = test::readPng(file);
    if (!image) {
        ADD_FAILURE() << "no picture at " << file;
        return {-1, -1, -1};
    }
    // Rows lie one after another, four bytes to a pixel. In a picture 1280 wide, the point 580,716
    // starts at byte (716 * 1280 + 580) * 4 = 3668240. The point must lie inside the picture.
    const std::uint8_t* p = &image->rgba[(static_cast<std::size_t>(y) * image->width + x) * 4];
    return {p[0], p[1], p[2]};
}

// Each channel may differ by 3 on its own: a red of 0x3a (58) accepts 55 to 61.
bool near(Rgb a, Rgb b) { return std::abs(a.r - b.r) <= 3 && std::abs(a.g - b.g) <= 3 && std::abs(a.b - b.b) <= 3; }

struct PlaySnapshots : ::testing::Test {
    test::TempDir dir;

    // The space before the 0 matters: without it, a summary ending in "10 failed" would match too.
    void play(const std::string& text) {
        const std::string out = test::playTheGame(text, "snapshots.play", allowedAddresses());
        EXPECT_NE(out.find(" 0 failed"), std::string::npos) << out;
    }
    std::filesystem::path shot(const char* name) const { return dir.path() / name; }
};

// The banner's face (its own purple, below the caption) and the interstitial's card.
constexpr Rgb kAdvertPurple{0x3a, 0x2e, 0x47};
constexpr int kBannerX = 580, kBannerY = 716;
constexpr int kCardX = 292, kCardY = 420;

TEST_F(PlaySnapshots, ShowTheBannerOverEveryScreenAndLeaveItOutOnRequest) {
    // The screen is taken with and without the adverts at the same moment, so the two pictures
    // should differ by the adverts alone. The file names hold a space, which the path at the end
    // of a snapshot line keeps.
    play("wait 3000\n"
         "snapshot " + shot("start.png").string() + "\n"
         "snapshot stage " + shot("start stage.png").string() + "\n"
         "tap play_btn\n"
         "tap coml/comlevel/stage1\n"
         "tap lev1\n"
         "snapshot " + shot("door.png").string() + "\n"
         "snapshot stage " + shot("door stage.png").string() + "\n");
    for (const char* screen : {"start", "door"}) {
        const std::string name = screen;
        EXPECT_TRUE(near(pixel(shot((name + ".png").c_str()), kBannerX, kBannerY), kAdvertPurple)) << screen;
        EXPECT_FALSE(near(pixel(shot((name + " stage.png").c_str()), kBannerX, kBannerY), kAdvertPurple)) << screen;
    }
}

TEST_F(PlaySnapshots, AnInterstitialIsShownUntilThePlayPressesBeneathIt) {
    // Door 1 finished twice: the second success shows the advert the first one loaded.
    std::string text = fileText("tests/plays/door01_again.play");
    // The added lines go on in the same play, while the advert that its last success brought up is
    // still showing.
    text += "snapshot " + shot("advert.png").string() + "\n";
    text += "snapshot stage " + shot("advert stage.png").string() + "\n";
    text += "wait 1000\nsnapshot " + shot("advert later.png").string() + "\n";
    // The tap names the door beneath the advert. It has to do two things: take the advert down and
    // still open the door, which the change to level2 proves.
    text += "tap door/doorhit\nexpect screen level2\nsnapshot " + shot("next door.png").string() + "\n";
    play(text);
    EXPECT_TRUE(near(pixel(shot("advert.png"), kCardX, kCardY), kAdvertPurple));
    EXPECT_TRUE(near(pixel(shot("advert later.png"), kCardX, kCardY), kAdvertPurple)) << "it waits for the player";
    EXPECT_FALSE(near(pixel(shot("advert stage.png"), kCardX, kCardY), kAdvertPurple));
    EXPECT_FALSE(near(pixel(shot("next door.png"), kCardX, kCardY), kAdvertPurple));
    EXPECT_TRUE(near(pixel(shot("next door.png"), kBannerX, kBannerY), kAdvertPurple)) << "the banner stays";
}

TEST_F(PlaySnapshots, TheInterstitialsOwnButtonsTakeThePlaysPresses) {
    std::string text = fileText("tests/plays/door01_again.play");
    // These presses go by position, not by path, so they land on whatever lies on top at that
    // point, here the advert's own buttons.
    text += "press 796 480\nexpect count url:escape4 1\n";
    text += "snapshot " + shot("after play.png").string() + "\n";
    text += "press 1020 120\nsnapshot " + shot("closed.png").string() + "\n";
    play(text);
    EXPECT_TRUE(near(pixel(shot("after play.png"), kCardX, kCardY), kAdvertPurple)) << "still up after its button";
    EXPECT_FALSE(near(pixel(shot("closed.png"), kCardX, kCardY), kAdvertPurple)) << "closed by its close button";
}

}  // namespace
}  // namespace ke
