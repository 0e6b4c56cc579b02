// The kept picture of the stage: only what changed is drawn again, and the window shows what a
// whole redraw would.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/sdl/frame_composer.h"
#include "platform/sdl/view_mapping.h"
#include "tests/support/solid_raster.h"

namespace ke {
namespace {

using test::solid;

// SDL's software renderer drawing into memory: no display needed.
struct Window {
    static constexpr int kW = 64, kH = 48;
    // RGBA32 lays the bytes out in memory as red, green, blue, alpha on either byte order, which
    // the byte arithmetic in the comparisons relies on.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    // Held by pointer so that the destructor can drop the textures at a moment of its choosing,
    // ahead of the renderer.
    std::unique_ptr<TextureCache> textures = std::make_unique<TextureCache>(renderer);
    ~Window() {
        // The order matters: the textures belong to the renderer, and the renderer draws into the
        // surface, so each goes before what it depends on.
        textures.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    // Copies the rows whole, pitch and all. At 4 bytes a pixel a row of 64 takes 256 bytes with no
    // padding, so byte i belongs to pixel i / 4.
    std::vector<std::uint8_t> pixels() const {
        const auto* p = static_cast<const std::uint8_t*>(surface->pixels);
        return {p, p + static_cast<std::size_t>(surface->pitch) * kH};
    }
};

// Blending into the kept picture may round a level apart from blending into the window.
void expectSamePicture(const Window& kept, const Window& whole) {
    // Alpha, the fourth byte of each pixel, is left out, since the test is about the colours seen.
    // The first differing byte ends the comparison, so one wrong area gives one failure instead of
    // thousands.
    const auto a = kept.pixels(), b = whole.pixels();
    for (std::size_t i = 0; i < a.size(); ++i)
        if (i % 4 != 3 && std::abs(a[i] - b[i]) > 1) {
            ADD_FAILURE() << "byte " << i << " (" << i / 4 % Window::kW << "," << i / 4 / Window::kW << ") "
                          << int(a[i]) << " vs " << int(b[i]);
            return;
        }
}

TEST(ChangedArea, CoversWhatWasAddedTakenOrChangedAndNothingKeptInOrder) {
    // A drawn item stands here for a 10 by 10 picture at x on the top row. The raster number is
    // its identity, so a different number at the same place means another picture.
    auto item = [](std::uint64_t raster, double x) {
        DrawnItem d;
        d.raster = raster;
        d.transform = Affine::translate(x, 0);
        d.bounds = {x, 0, 10, 10};
        return d;
    };
    const std::vector<DrawnItem> before{item(1, 0), item(2, 20), item(3, 40)};
    struct Case {
        const char* what;
        std::vector<DrawnItem> now;
        Rect area;
    };
    // A moved item dirties both its old and its new place: 20 to 30 joined with 25 to 35 gives x
    // 20, width 15. In the swap, items 2 and 3 still follow each other as before, so item 1 alone
    // counts as taken and added again, and its place at 0 is the whole area.
    for (const Case& c :
         {Case{"the same", before, {}},
          Case{"one picture changed", {item(1, 0), item(9, 20), item(3, 40)}, {20, 0, 10, 10}},
          Case{"one moved", {item(1, 0), item(2, 25), item(3, 40)}, {20, 0, 15, 10}},
          Case{"one taken", {item(1, 0), item(3, 40)}, {20, 0, 10, 10}},
          Case{"one added on top", {item(1, 0), item(2, 20), item(3, 40), item(4, 50)}, {50, 0, 10, 10}},
          Case{"two swapped", {item(2, 20), item(1, 0), item(3, 40)}, {0, 0, 10, 10}}}) {
        const Rect a = changedArea(before, c.now);
        EXPECT_EQ(a.empty(), c.area.empty()) << c.what;
        // An empty area has no position worth comparing.
        if (c.area.empty()) continue;
        // The items share one row and one height, so x and width tell the areas apart.
        EXPECT_DOUBLE_EQ(a.x, c.area.x) << c.what;
        EXPECT_DOUBLE_EQ(a.w, c.area.w) << c.what;
    }
}

// Kept in a texture, the picture is copied to the window each frame; kept on the window
// itself, only the changed rectangle is drawn and shown.
TEST(FrameComposer, RedrawsOnlyWhatChangedAndShowsWhatAWholeRedrawShows) {
    const Raster backdrop = solid(64, 48, {90, 60, 30, 255});
    const Raster lampOff = solid(6, 6, {40, 40, 40, 255});
    const Raster lampOn = solid(6, 6, {250, 220, 90, 200});
    const Raster glass = solid(20, 20, {200, 200, 255, 100});
    // From bottom to top: the backdrop, a lamp at 30,10 to 36,16, a glass from 25,5 to 45,25 that
    // lies over the lamp, and a second glass from 2,30 that does not touch it. The second glass is
    // the item a change of the lamp should leave alone.
    auto scene = [&](const Raster& lamp) {
        return std::vector<DrawItem>{{&backdrop, Affine{}, 1.0, nullptr, {}},
                                     {&lamp, Affine::translate(30, 10), 1.0, nullptr, {}},
                                     {&glass, Affine::translate(25, 5), 0.8, nullptr, {}},
                                     {&glass, Affine::translate(2, 30), 1.0, nullptr, {}}};
    };
    const DrawStyle style = DrawStyle::forRenderer(true);
    for (const bool onWindow : {false, true}) {
        SCOPED_TRACE(onWindow ? "kept on the window" : "kept in a texture");
        // A picture kept in a texture needs one more draw call, the copy to the window.
        const unsigned long copy = onWindow ? 0 : 1;
        Window kept, whole;
        FrameComposer composer(kept.renderer, onWindow);
        unsigned long calls = 0;
        // The result is the rectangle of the window that was brought up to date, or nothing when
        // there is no need to present. The count of draw calls is that of this one frame, not a
        // running total.
        std::optional<SDL_Rect> shown = composer.draw(*kept.textures, scene(lampOff), style, false, &calls);
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->w * shown->h, Window::kW * Window::kH) << "the first frame shows the whole window";
        EXPECT_EQ(calls, 4u + copy) << "the first frame draws everything";
        EXPECT_FALSE(composer.draw(*kept.textures, scene(lampOff), style, false, &calls)) << "nothing changed";
        // The lamp was off in the frame before, so each of these three differs from its
        // predecessor. The lit lamp is translucent: without the backdrop drawn again beneath it,
        // the unlit one would show through.
        for (const Raster* lamp : {&lampOn, &lampOff, &lampOn}) {
            shown = composer.draw(*kept.textures, scene(*lamp), style, false, &calls);
            ASSERT_TRUE(shown);
            SDL_RenderPresent(kept.renderer);
            EXPECT_EQ(calls, 3u + copy) << "the backdrop, the lamp and the glass over it";
            // The lamp covers 30 to 36 across and 10 to 16 down. One pixel of margin on each side
            // makes that 29 to 37 and 9 to 17, hence 8 by 8.
            if (onWindow) {
                // The glass over the lamp reaches from 25,5 to 45,25: the lamp's pixels and a margin.
                EXPECT_EQ(shown->x, 29);
                EXPECT_EQ(shown->y, 9);
                EXPECT_EQ(shown->w, 8);
                EXPECT_EQ(shown->h, 8);
            }
            // The second window is drawn from scratch every time and serves as the truth to
            // compare with.
            drawFrame(whole.renderer, *whole.textures, scene(*lamp), style);
            SDL_RenderPresent(whole.renderer);
            expectSamePicture(kept, whole);
        }
        // The scene is the one already shown, so the flag for an exposed window is the sole reason
        // to draw. The whole window must come back, since what it held may be lost.
        shown = composer.draw(*kept.textures, scene(lampOn), style, true, &calls);
        ASSERT_TRUE(shown) << "an exposed window is shown though nothing changed";
        EXPECT_EQ(shown->w * shown->h, Window::kW * Window::kH);
    }
}

// A close-up slides in over a veiled scene, under the bar: once it covers much of the window each
// frame draws the layers under it as one kept picture, then the close-up and the bar. Whatever
// changes among those layers mid-slide shows at once, and once the slide is over the layers'
// picture is not drawn from again.
TEST(FrameComposer, ASlideShowsEveryChangeToTheLayersUnderIt) {
    const Raster backdrop = test::patterned(64, 48);
    const Raster lampOff = solid(6, 6, {40, 40, 40, 255});
    const Raster lampOn = solid(6, 6, {250, 220, 90, 200});
    const Raster shelf = test::patterned(20, 8);
    const Raster vase = solid(5, 9, {180, 40, 60, 255});
    const Raster veil = solid(64, 48, {0, 0, 0, 120});
    const Raster closeUp = test::patterned(40, 36);
    const Raster bar = solid(64, 6, {30, 90, 160, 255});
    // The state of what lies under the close-up. Each case below changes one part of it against
    // the still state, so a failure points at one kind of change.
    struct Layers {
        const Raster* lamp;
        double shelfX, shelfAlpha;
        bool vase, veiled;
    };
    // Builds the scene from bottom to top, with the veil above the room and the close-up and bar
    // above the veil. Layers that come and go shift the positions of those after them in the list,
    // so the composer cannot match items by index alone.
    auto scene = [&](const Layers& l, double closeUpX) {
        std::vector<DrawItem> items{{&backdrop, Affine{}, 1.0, nullptr, {}},
                                    {l.lamp, Affine::translate(30, 10), 1.0, nullptr, {}},
                                    {&shelf, Affine::translate(l.shelfX, 30), l.shelfAlpha, nullptr, {}}};
        // The vase is 9 high and starts at 21, so it stands on the shelf's top edge at 30. It
        // follows the shelf sideways.
        if (l.vase) items.push_back({&vase, Affine::translate(l.shelfX + 4, 21), 1.0, nullptr, {}});
        if (l.veiled) items.push_back({&veil, Affine{}, 1.0, nullptr, {}});
        // At 0.9 the close-up lets a little of the layers beneath through, so a stale layer shows
        // under it as well as beside it.
        items.push_back({&closeUp, Affine::translate(closeUpX, 6), 0.9, nullptr, {}});
        items.push_back({&bar, Affine::translate(0, 42), 1.0, nullptr, {}});
        return items;
    };
    const Layers still{&lampOff, 4, 1.0, false, true};
    struct Case {
        const char* what;
        Layers changed;
    };
    // Eased in from the right edge; the layers change from the fifth frame on.
    const std::array<double, 9> slide{64, 50, 36, 24, 14, 8, 4, 2, 1};
    // Steps count from 0, so the change comes at step 4. By then the kept picture of the still
    // layers is in use, which is the moment when it could go stale.
    constexpr std::size_t kChangeAt = 4;
    const DrawStyle style = DrawStyle::forRenderer(true);
    for (const Case& c : {Case{"the lamp lit", {&lampOn, 4, 1.0, false, true}},
                          Case{"the shelf moved", {&lampOff, 9, 1.0, false, true}},
                          Case{"the shelf faded", {&lampOff, 4, 0.5, false, true}},
                          Case{"a vase put on the shelf", {&lampOff, 4, 1.0, true, true}},
                          Case{"the veil gone", {&lampOff, 4, 1.0, false, false}}}) {
        for (const bool onWindow : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (onWindow ? ", kept on the window" : ", kept in a texture"));
            const unsigned long copy = onWindow ? 0 : 1;
            Window kept, whole;
            FrameComposer composer(kept.renderer, onWindow);
            unsigned long calls = 0;
            // The close-up starts at 80, beyond the window's 64, so this first whole frame is out
            // of the way before the slide and later frames can be compared with one already kept.
            ASSERT_TRUE(composer.draw(*kept.textures, scene(still, 80), style, false, &calls));
            for (std::size_t step = 0; step < slide.size(); ++step) {
                const Layers& layers = step < kChangeAt ? still : c.changed;
                // The last frame is passed on as no longer sliding, although the close-up still
                // moves from 2 to 1 in it.
                const bool last = step + 1 == slide.size();  // the tween is over when it is drawn
                const std::vector<DrawItem> items = scene(layers, slide[step]);
                ASSERT_TRUE(composer.draw(*kept.textures, items, style, false, &calls, !last));
                SDL_RenderPresent(kept.renderer);
                // Called once the frame is presented, with the very items that frame drew, so the
                // picture made here can serve the next frame of the slide.
                composer.keepStillLayers(*kept.textures, items, style);
                // At step 3 the close-up at x 24 covers 40 by 36 of the 64 by 48 window, almost
                // half. Drawn one by one, the backdrop, lamp, shelf and veil would take four calls
                // instead of one, six in all with the close-up and the bar.
                if (step == 3) {
                    EXPECT_EQ(calls, 3u + copy) << "the still layers as one picture, the close-up, the bar";
                }
                drawFrame(whole.renderer, *whole.textures, scene(layers, slide[step]), style);
                SDL_RenderPresent(whole.renderer);
                SCOPED_TRACE("frame " + std::to_string(step + 1));
                expectSamePicture(kept, whole);
            }
            // The whole redraws made the same pictures' textures, and no more.
            EXPECT_EQ(kept.textures->bytesUsed() - whole.textures->bytesUsed(), std::size_t{Window::kW * Window::kH * 4})
                << "the still layers' picture counts in the textures' budget";
            // The picture kept last was made with the changed layers, and this frame has the
            // earlier ones back. Drawing from that picture again would therefore show the wrong
            // lamp, shelf, vase or veil. The sliding flag is left at its default here.
            ASSERT_TRUE(composer.draw(*kept.textures, scene(still, 1), style, false, &calls));
            SDL_RenderPresent(kept.renderer);
            drawFrame(whole.renderer, *whole.textures, scene(still, 1), style);
            SDL_RenderPresent(whole.renderer);
            SCOPED_TRACE("after the slide, the layers as they were before it");
            expectSamePicture(kept, whole);
        }
    }
}

// The window resized to another shape: the frame after it is whole, the stage centred between
// bars of the palette's dark, nothing left of the picture at the old size.
TEST(FrameComposer, AfterAResizeTheNextFrameIsWholeWithTheStageBetweenBars) {
    // This surface is there so that a renderer can exist. The frames go into target textures, of
    // which the largest sides are 80 and 60.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 96, 96, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    auto textures = std::make_unique<TextureCache>(renderer);
    const Raster backdrop = solid(64, 36, {90, 60, 30, 255});
    const Raster lamp = solid(6, 6, {250, 220, 90, 255});
    const std::vector<DrawItem> scene{{&backdrop, Affine{}, 1.0, nullptr, {}},
                                      {&lamp, Affine::translate(30, 10), 1.0, nullptr, {}}};
    // Reads from whatever the current render target is, so the target has to be the wanted texture
    // at the time of the call. The rows come out packed, w * 4 bytes each.
    auto pixels = [&](int w, int h) {
        std::vector<std::uint8_t> out(static_cast<std::size_t>(w * h * 4));
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, out.data(), w * 4);
        return out;
    };
    FrameComposer composer(renderer, true);
    struct Size {
        const char* what;
        int w, h;
    };
    // The window itself is a texture of each size in turn, drawn on as the window would be.
    for (const Size size : {Size{"16:9", 64, 36}, Size{"wide: pillarbox", 80, 36}, Size{"tall: letterbox", 64, 60},
                            Size{"narrow and short", 40, 30}, Size{"back to 16:9", 64, 36}}) {
        SCOPED_TRACE(size.what);
        SDL_Texture* window =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, size.w, size.h);
        SDL_Texture* whole = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, size.w, size.h);
        const SDL_Rect stage = ViewMapping{size.w, size.h, size.w, size.h}.stageArea();
        // A perfect 16:9 stage gives 0 here. At 40 by 30 the height of 22.5 is rounded to 23, and
        // 40 * 9 - 23 * 16 = -8. The limit of 16 is one whole pixel of height.
        EXPECT_LE(std::abs(stage.w * 9 - stage.h * 16), 16) << "the stage keeps its shape, to the pixel";
        const double scale = stage.w / 64.0;
        std::vector<DrawItem> scaled = scene;
        // The scale goes on the left so that it applies to the position too: at 40 / 64 the lamp's
        // 30 becomes 18.75. The offset of the bars is not in these transforms; both ways of
        // drawing get it through the stage rectangle.
        for (DrawItem& i : scaled) i.transform = Affine::scale(scale, scale) * i.transform;

        SDL_SetRenderTarget(renderer, window);
        // What was on the window before: nothing of it may show.
        SDL_SetRenderDrawColor(renderer, 255, 0, 255, 255);
        SDL_RenderClear(renderer);
        // Placing the stage has to come before the draw. A new size must make the composer give up
        // its kept picture, and for the last size, equal to the first, the picture of that earlier
        // round is no longer valid either.
        composer.placeStage(stage);
        const std::optional<SDL_Rect> shown = composer.draw(*textures, scaled, DrawStyle::forRenderer(true), false);
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->w * shown->h, size.w * size.h) << "the whole window is shown";
        const auto kept = pixels(size.w, size.h);

        SDL_SetRenderTarget(renderer, whole);
        // Same items, style and stage rectangle, drawn without any memory of earlier frames. The
        // comparison is exact here, with no level of rounding allowed.
        drawFrame(renderer, *textures, scaled, DrawStyle::forRenderer(true), stage);
        EXPECT_EQ(kept, pixels(size.w, size.h)) << "what a whole redraw at this size shows";
        // Where there are bars, the top left pixel lies in one of them, so it must hold the bar
        // colour and nothing of the magenta laid down before.
        if (stage.x > 0 || stage.y > 0) {
            const std::uint8_t* corner = kept.data();
            EXPECT_EQ(corner[0], kBarColour.r);
            EXPECT_EQ(corner[1], kBarColour.g);
            EXPECT_EQ(corner[2], kBarColour.b);
        }
        // The byte offset of the middle pixel's red: for 64 by 36 it is (18 * 64 + 32) * 4 = 4736.
        // The lamp ends above the middle at each of these sizes, so the backdrop's red of 90 is
        // expected.
        const std::size_t middle = (static_cast<std::size_t>(size.h / 2) * size.w + size.w / 2) * 4;
        EXPECT_EQ(kept[middle], 90) << "the stage in the middle";
        // The renderer is turned away from the textures before they are destroyed, so it is not
        // left aiming at one that is gone.
        SDL_SetRenderTarget(renderer, nullptr);
        SDL_DestroyTexture(window);
        SDL_DestroyTexture(whole);
    }
    // The textures go while their renderer still lives, and the surface goes last because the
    // renderer draws into it.
    textures.reset();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

}  // namespace
}  // namespace ke
