#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/sdl/draw_list_renderer.h"
#include "platform/sdl/texture_cache.h"
#include "tests/support/solid_raster.h"

namespace ke {
namespace {

using Rgba = std::array<std::uint8_t, 4>;

using test::patterned;
using test::solid;

// SDL's software renderer drawing into memory: no display needed.
class DesktopDrawing : public ::testing::Test {
protected:
    static constexpr int kW = 64, kH = 48;
    void SetUp() override {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface_, nullptr) << SDL_GetError();
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_NE(renderer_, nullptr) << SDL_GetError();
        textures_ = std::make_unique<TextureCache>(renderer_);
    }
    void TearDown() override {
        textures_.reset();
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
    }
    Rgba at(int x, int y) const {
        const auto* p = static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    void draw(const std::vector<DrawItem>& items, DrawStyle style) {
        drawFrame(renderer_, *textures_, items, style);
        SDL_RenderPresent(renderer_);
    }

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<TextureCache> textures_;
};

const DrawStyle kStyles[] = {DrawStyle{}, DrawStyle::forRenderer(true)};

bool near(Rgba a, Rgba b, int tolerance = 2) {
    for (int i = 0; i < 3; ++i)
        if (std::abs(a[i] - b[i]) > tolerance) return false;
    return true;
}

TEST_F(DesktopDrawing, DrawsPicturesWhereTheirTransformPutsThemInTheirOwnColours) {
    // Two columns of different colours show the byte order and the mapping at once.
    Raster r = solid(4, 2, {200, 40, 10, 255});
    for (int y = 0; y < 2; ++y)
        for (int x = 2; x < 4; ++x) {
            std::uint8_t* p = &r.rgba[static_cast<std::size_t>((y * 4 + x) * 4)];
            p[0] = 10, p[1] = 60, p[2] = 220;
        }
    r.stamp();
    // Scaled 5x, placed at (10, 8): red covers x 10..20, blue 20..30, y 8..18.
    const Affine t{5, 0, 0, 5, 10, 8};
    for (const DrawStyle& style : kStyles) {
        SCOPED_TRACE(style.copyAxisAligned);
        draw({{&r, t, 1.0, nullptr, {}}}, style);
        EXPECT_TRUE(near(at(12, 10), {200, 40, 10, 255}));
        EXPECT_TRUE(near(at(27, 16), {10, 60, 220, 255}));
        EXPECT_TRUE(near(at(5, 5), {0, 0, 0, 255})) << "cleared to black";
        EXPECT_TRUE(near(at(33, 12), {0, 0, 0, 255}));
        EXPECT_TRUE(near(at(15, 20), {0, 0, 0, 255}));
    }
}

TEST_F(DesktopDrawing, BlendsStraightAlphaAndItemAlpha) {
    const Raster half = solid(8, 8, {200, 100, 40, 128});  // straight: colour not premultiplied
    const Raster opaque = solid(8, 8, {200, 100, 40, 255});
    for (const DrawStyle& style : kStyles) {
        SCOPED_TRACE(style.copyAxisAligned);
        // The same texture at two alphas in one frame: each item keeps its own.
        draw({{&half, Affine::translate(0, 0), 1.0, nullptr, {}},
              {&opaque, Affine::translate(20, 0), 0.5, nullptr, {}},
              {&opaque, Affine::translate(40, 0), 1.0, nullptr, {}},
              {&opaque, Affine::translate(20, 20), 0.0, nullptr, {}}},
             style);
        EXPECT_TRUE(near(at(4, 4), {100, 50, 20, 255}, 3));
        EXPECT_TRUE(near(at(24, 4), {100, 50, 20, 255}, 3));
        EXPECT_TRUE(near(at(44, 4), {200, 100, 40, 255}));
        EXPECT_TRUE(near(at(24, 24), {0, 0, 0, 255})) << "invisible";
    }
}

TEST_F(DesktopDrawing, DrawsTheGlowBeneathThePicture) {
    const Raster picture = solid(4, 4, {250, 250, 250, 255});
    const Raster glow = solid(12, 12, {0, 200, 0, 255});
    for (const DrawStyle& style : kStyles) {
        SCOPED_TRACE(style.copyAxisAligned);
        draw({{&picture, Affine::translate(20, 20), 1.0, &glow, Affine::translate(16, 16)}}, style);
        EXPECT_TRUE(near(at(21, 21), {250, 250, 250, 255})) << "picture on top";
        EXPECT_TRUE(near(at(17, 17), {0, 200, 0, 255})) << "glow around it";
    }
}

TEST_F(DesktopDrawing, FlipsMirroredPictures) {
    Raster r = solid(2, 1, {255, 0, 0, 255});
    r.rgba[4] = 0, r.rgba[6] = 255;  // left red, right blue
    r.stamp();
    const Affine mirrored{-10, 0, 0, 10, 40, 10};  // x runs 40 down to 20
    for (const DrawStyle& style : kStyles) {
        SCOPED_TRACE(style.copyAxisAligned);
        draw({{&r, mirrored, 1.0, nullptr, {}}}, style);
        EXPECT_TRUE(near(at(36, 14), {255, 0, 0, 255}));
        EXPECT_TRUE(near(at(24, 14), {0, 0, 255, 255}));
    }
}

TEST(DesktopAxisAlignedPlacement, GivesRectanglesAndFlipsOnlyForUnrotatedTransforms) {
    const Raster r = solid(10, 4, {0, 0, 0, 255});
    const auto plain = axisAlignedPlacement(r, {2, 0, 0, 3, 5, 6});
    ASSERT_TRUE(plain);
    EXPECT_FLOAT_EQ(plain->rect.x, 5);
    EXPECT_FLOAT_EQ(plain->rect.y, 6);
    EXPECT_FLOAT_EQ(plain->rect.w, 20);
    EXPECT_FLOAT_EQ(plain->rect.h, 12);
    EXPECT_EQ(plain->flip, SDL_FLIP_NONE);
    const auto upsideDown = axisAlignedPlacement(r, {-1, 0, 0, -1, 50, 40});
    ASSERT_TRUE(upsideDown);
    EXPECT_FLOAT_EQ(upsideDown->rect.x, 40);
    EXPECT_FLOAT_EQ(upsideDown->rect.y, 36);
    EXPECT_EQ(upsideDown->flip, SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL);
    EXPECT_FALSE(axisAlignedPlacement(r, Affine::clip(0, 0, 1, 1, 30)));
    EXPECT_FALSE(axisAlignedPlacement(r, {0, 0, 0, 1, 0, 0})) << "squashed to nothing";
}

TEST(DesktopQuadMesh, MapsTheCornersThroughTheTransform) {
    const Raster r = solid(100, 50, {0, 0, 0, 255});
    const Affine t = Affine::clip(300, 200, 2, 1, 90);
    const QuadMesh one = quadMesh(r, t, 0.5);
    ASSERT_EQ(one.vertices.size(), 4u);
    EXPECT_EQ(one.indices, (std::vector<int>{0, 1, 2, 2, 1, 3}));
    const Point corners[] = {{0, 0}, {100, 0}, {0, 50}, {100, 50}};
    for (int i = 0; i < 4; ++i) {
        const Point p = t.apply(corners[i]);
        EXPECT_NEAR(one.vertices[i].position.x, p.x, 1e-3);
        EXPECT_NEAR(one.vertices[i].position.y, p.y, 1e-3);
        EXPECT_FLOAT_EQ(one.vertices[i].tex_coord.x, static_cast<float>(corners[i].x / 100));
        EXPECT_FLOAT_EQ(one.vertices[i].tex_coord.y, static_cast<float>(corners[i].y / 50));
        EXPECT_EQ(one.vertices[i].color.a, 128);
    }
}

TEST(DesktopQuadMesh, CutsIntoCellsNoLargerThanAskedOnScreen) {
    const Raster r = solid(1000, 300, {0, 0, 0, 255});
    const Affine t = Affine::clip(0, 0, 2, 2, 30);  // 2 screen pixels per raster pixel
    const QuadMesh mesh = quadMesh(r, t, 1.0, 256);
    // 128 raster pixels a cell: 8 columns by 3 rows, the last ones shorter.
    ASSERT_EQ(mesh.vertices.size(), 9u * 4u);
    EXPECT_EQ(mesh.indices.size(), 8u * 3u * 6u);
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
        for (int k = 0; k < 3; ++k) {
            const auto& a = mesh.vertices[static_cast<std::size_t>(mesh.indices[i + k])].position;
            const auto& b = mesh.vertices[static_cast<std::size_t>(mesh.indices[i + (k + 1) % 3])].position;
            EXPECT_LE(std::hypot(a.x - b.x, a.y - b.y), 256 * std::sqrt(2.0) + 1e-3);
        }
    }
    const auto& last = mesh.vertices.back();
    const Point far = t.apply({1000, 300});
    EXPECT_NEAR(last.position.x, far.x, 1e-2);
    EXPECT_NEAR(last.position.y, far.y, 1e-2);
    EXPECT_FLOAT_EQ(last.tex_coord.x, 1);
    EXPECT_FLOAT_EQ(last.tex_coord.y, 1);
}

TEST_F(DesktopDrawing, CachesTexturesByRasterIdAndEvictsTheLeastRecentlyUsed) {
    TextureCache cache(renderer_, 3 * 16 * 16 * 4);  // room for three 16x16 pictures
    Raster a = patterned(16, 16), b = patterned(16, 16), c = patterned(16, 16), d = patterned(16, 16);
    SDL_Texture* ta = cache.look(a).texture;
    ASSERT_NE(ta, nullptr);
    EXPECT_EQ(cache.look(a).texture, ta) << "same raster, same texture";
    cache.look(b);
    cache.look(c);
    cache.look(a);  // a is now the most recent; b the least
    cache.look(d);
    EXPECT_EQ(cache.size(), 4u) << "nothing goes mid-frame";
    cache.trim();
    EXPECT_EQ(cache.size(), 3u);
    EXPECT_EQ(cache.bytesUsed(), 3u * 16 * 16 * 4);
    EXPECT_EQ(cache.look(a).texture, ta) << "kept: recently used";
    EXPECT_EQ(cache.size(), 3u);
    cache.look(b);  // made again
    EXPECT_EQ(cache.size(), 4u);
    cache.clear();
    EXPECT_EQ(cache.size(), 0u);
    EXPECT_EQ(cache.bytesUsed(), 0u);
}

// What the window shows stays; pictures prepared ahead for the screens that may come next
// rank behind it in the order they were prepared, ahead of older ones; a picture the budget
// cannot hold as well is refused, and when a round of preparation is over the rest goes.
TEST_F(DesktopDrawing, KeepsWhatIsShownThenWhatWasPreparedInOrder) {
    TextureCache cache(renderer_, 3 * 16 * 16 * 4);  // room for three 16x16 pictures
    std::vector<Raster> p;
    for (int i = 0; i < 5; ++i) p.push_back(patterned(16, 16));
    Raster &shown = p[0], &old = p[1], &first = p[2], &second = p[3], &third = p[4];
    auto holds = [&](std::vector<const Raster*> want) {
        std::vector<const Raster*> held;
        for (const Raster& r : p)
            if (cache.holds(r)) held.push_back(&r);
        std::sort(want.begin(), want.end());
        return held == want;
    };
    cache.look(shown);
    cache.look(old);
    cache.showing({&shown, &shown});  // drawn twice
    cache.startRound();
    EXPECT_TRUE(cache.prepare(first));
    EXPECT_TRUE(cache.prepare(second));
    EXPECT_TRUE(holds({&shown, &first, &second})) << "the older picture goes before anything prepared";
    EXPECT_FALSE(cache.prepare(third)) << "no room beside what is shown and prepared before it";
    EXPECT_TRUE(holds({&shown, &first, &second}));
    // The next screen shows the second: what was prepared before and not shown now ranks last.
    cache.showing({&second});
    cache.startRound();
    EXPECT_TRUE(cache.prepare(third));
    EXPECT_TRUE(holds({&shown, &second, &third}));
    // Prepared again for the screen after, a picture it holds moves up the ranking.
    cache.showing({&third});
    cache.startRound();
    EXPECT_TRUE(cache.prepare(shown));
    EXPECT_TRUE(cache.prepare(first));
    EXPECT_TRUE(holds({&shown, &first, &third}));
    EXPECT_EQ(cache.bytesUsed(), 3u * 16 * 16 * 4);
    // A round that prepares one picture ends: what it did not ask for goes.
    cache.startRound();
    EXPECT_TRUE(cache.prepare(first));
    cache.dropRest();
    EXPECT_TRUE(holds({&first, &third}));
    EXPECT_EQ(cache.bytesUsed(), 2u * 16 * 16 * 4);
}

// A veil of one colour needs no texture: it is drawn as a rectangle, and looks as the same
// picture drawn from a texture does, moved, stretched, turned, faded or clipped.
TEST_F(DesktopDrawing, APictureOfOneColourIsDrawnWithoutATextureAsItsTextureWouldBe) {
    const Raster veil = solid(20, 12, {200, 100, 40, 140});
    Raster marked = veil;  // one corner pixel apart: kept as a texture
    marked.rgba[0] = 0;
    marked.stamp();
    const Affine turned = Affine::clip(30, 20, 1, 1, 30);
    const Raster backdrop = patterned(kW, kH);
    struct Case {
        const char* what;
        Affine transform;
        double alpha;
        std::optional<Rect> clip;
    };
    for (const DrawStyle& style : kStyles) {
        for (const Case& c : {Case{"moved", Affine::translate(10.5, 7.25), 1.0, {}},
                              Case{"stretched", Affine{2.5, 0, 0, 3, 3, 2}, 1.0, {}},
                              Case{"turned", turned, 1.0, {}}, Case{"faded", Affine::translate(8, 8), 0.5, {}},
                              Case{"clipped", Affine{2, 0, 0, 2, 4, 4}, 1.0, Rect{10, 10, 7, 5}}}) {
            SCOPED_TRACE(c.what);
            SCOPED_TRACE(style.copyAxisAligned);
            auto frame = [&](const Raster& r) {
                draw({{&backdrop, Affine{}, 1.0, nullptr, {}}, {&r, c.transform, c.alpha, nullptr, {}, c.clip}},
                     style);
                std::vector<Rgba> out;
                for (int y = 0; y < kH; ++y)
                    for (int x = 0; x < kW; ++x) out.push_back(at(x, y));
                return out;
            };
            const std::vector<Rgba> fromTexture = frame(marked), asColour = frame(veil);
            // The marked corner pixel, and what filtering spreads of it, lie near the origin.
            const Point corner = c.transform.apply({0, 0});
            for (int y = 0; y < kH; ++y)
                for (int x = 0; x < kW; ++x) {
                    if (std::abs(x - corner.x) < 4 && std::abs(y - corner.y) < 4) continue;
                    const std::size_t i = static_cast<std::size_t>(y * kW + x);
                    ASSERT_TRUE(near(asColour[i], fromTexture[i], 1)) << x << "," << y;
                }
        }
    }
    EXPECT_EQ(textures_->size(), 3u);
    EXPECT_EQ(textures_->bytesUsed(), (kW * kH + 20u * 12) * 4) << "the backdrop's and the marked picture's textures";
}

TEST_F(DesktopDrawing, APictureThatCannotBeATextureIsSkipped) {
    Raster broken;
    broken.width = 8;
    broken.height = 8;
    broken.rgba.resize(10);  // fewer bytes than its size
    broken.stamp();
    EXPECT_FALSE(textures_->look(broken).drawable());
    EXPECT_FALSE(textures_->look(Raster{}).drawable());
    const Raster fine = solid(4, 4, {9, 9, 9, 255});
    draw({{&broken, Affine{}, 1.0, nullptr, {}}, {&fine, Affine::translate(10, 10), 1.0, nullptr, {}}}, DrawStyle{});
    EXPECT_TRUE(near(at(11, 11), {9, 9, 9, 255}));
    EXPECT_EQ(textures_->size(), 1u);
}

}  // namespace
}  // namespace ke

namespace ke {
namespace {

// The engine fixtures' one-frame disc, as a symbol of its own: a picture that needs a texture.
Symbol discSymbol() {
    Symbol disc;
    disc.name = "Disc";
    disc.art = std::string(KE_SOURCE_DIR) + "/tests/fixtures/engine/art/Disc.svg";
    disc.frames.resize(1);
    return disc;
}

// A picture of the art library keeps no pixels once it is a texture; when the texture has
// to be made again (evicted, or the renderer lost it) the picture is drawn again for it.
TEST_F(DesktopDrawing, APictureBecomesATextureAndIsDrawnAgainWhenItsTextureIsMadeAgain) {
    const Symbol disc = discSymbol();
    ArtLibrary art;
    TextureCache cache(renderer_, TextureCache::kBudgetBytes, &art);
    const Raster& picture = *art.frame(disc, 1, 0.25, 0.25);
    const std::vector<std::uint8_t> pixels = picture.rgba;
    ASSERT_FALSE(pixels.empty());
    for (const char* when : {"first made", "made again"}) {
        ASSERT_NE(cache.look(picture).texture, nullptr) << when;
        EXPECT_TRUE(picture.rgba.empty()) << when;
        EXPECT_EQ(art.bytesUsed(), picture.bytes()) << "its hit mask alone: " << when;
        drawFrame(renderer_, cache, {{&picture, Affine{}, 1.0, nullptr, {}}});
        const int cx = picture.width / 2, cy = picture.height / 2;  // inside the disc, opaque
        const std::uint8_t* middle = &pixels[static_cast<std::size_t>((cy * picture.width + cx) * 4)];
        EXPECT_TRUE(near(at(cx, cy), {middle[0], middle[1], middle[2], middle[3]})) << when;
        cache.clear();
    }
    EXPECT_EQ(art.rendered(), 2u);
}

// A picture whose texture goes is let go by the art library too, hit mask and all, and is
// drawn again when next shown.
TEST_F(DesktopDrawing, APictureGoesWithItsTexture) {
    const Symbol disc = discSymbol();
    ArtLibrary art;
    TextureCache cache(renderer_, 0, &art);  // no room: every texture goes at the next trim
    ASSERT_NE(cache.look(*art.frame(disc, 1, 0.25, 0.25)).texture, nullptr);
    EXPECT_GT(art.bytesUsed(), 0u);
    cache.trim();
    EXPECT_EQ(cache.size(), 0u);
    EXPECT_EQ(art.bytesUsed(), 0u);
    const std::size_t drawn = art.rendered();
    ASSERT_NE(art.frame(disc, 1, 0.25, 0.25), nullptr);
    EXPECT_EQ(art.rendered(), drawn + 1);
}

// Preparing a picture the budget cannot hold lets it go at once, the picture with it: the cache
// answers from what it kept, never from the picture it has just let go.
TEST_F(DesktopDrawing, APicturePreparedPastTheBudgetIsLetGoAndReportedSo) {
    const Symbol disc = discSymbol();
    ArtLibrary art;
    TextureCache cache(renderer_, 0, &art);
    EXPECT_FALSE(cache.prepare(*art.frame(disc, 1, 0.25, 0.25)));
    EXPECT_EQ(cache.size(), 0u);
    EXPECT_EQ(art.bytesUsed(), 0u);
}

}  // namespace
}  // namespace ke
