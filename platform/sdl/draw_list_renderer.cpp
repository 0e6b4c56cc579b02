/*
 * Turns a draw list into SDL calls, one whole frame or just the items inside an area. A frame is
 * cleared and given its bars, then the items go through one at a time: the clip is set, then glow
 * and picture are drawn by the cheapest way that fits, which is a filled rectangle, a rectangle
 * copy or a triangle mesh. What to draw with, a texture or a plain colour, comes from the texture
 * cache. Viewport and clip are state of the renderer shared by these steps, so they are put back
 * to the whole output at the end.
 */
#include "platform/sdl/draw_list_renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/sdl/view_mapping.h"

namespace ke {

namespace {
// How many raster pixels fit in a cell that is at most `maxCellPixels` on screen.
int cellSize(const Raster& raster, const Affine& t, int maxCellPixels) {
    const int whole = std::max(raster.width, raster.height);
    if (maxCellPixels <= 0) return whole;
    // The longer of the two transformed pixel edges decides, so a cell keeps to the limit along
    // both: at scale 2 with a limit of 256, a cell is 128 raster pixels.
    const double screenPerPixel = std::max(std::hypot(t.a, t.b), std::hypot(t.c, t.d));
    // Written as a negation so that a NaN scale ends here too, as a zero one does, before the
    // division.
    if (!(screenPerPixel > 0)) return whole;
    return std::clamp(static_cast<int>(maxCellPixels / screenPerPixel), 1, whole);
}
}  // namespace

QuadMesh quadMesh(const Raster& raster, const Affine& transform, double alpha, int maxCellPixels) {
    QuadMesh mesh;
    // An empty mesh for an empty raster; past this point width and height are divisors.
    if (raster.empty()) return mesh;
    const auto a = static_cast<Uint8>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255.0));
    const int cell = cellSize(raster, transform, maxCellPixels);
    // Rounded up, so a narrower last cell takes the remainder: 300 pixels in cells of 128 make 3
    // columns, the last 44 wide. An uncut picture has a cell as large as its longer side, which
    // gives one column and one row.
    const int columns = (raster.width + cell - 1) / cell, rows = (raster.height + cell - 1) / cell;
    // A grid of (columns + 1) by (rows + 1) shared corners.
    for (int row = 0; row <= rows; ++row) {
        const int y = std::min(row * cell, raster.height);
        for (int column = 0; column <= columns; ++column) {
            const int x = std::min(column * cell, raster.width);
            const Point p = transform.apply({static_cast<double>(x), static_cast<double>(y)});
            mesh.vertices.push_back({{static_cast<float>(p.x), static_cast<float>(p.y)},
                                     {255, 255, 255, a},
                                     {static_cast<float>(x) / static_cast<float>(raster.width),
                                      static_cast<float>(y) / static_cast<float>(raster.height)}});
        }
    }
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            // Corners are numbered row by row. With one column and one row the triangles are 0, 1,
            // 2 and 2, 1, 3, sharing the diagonal.
            const int topLeft = row * (columns + 1) + column, bottomLeft = topLeft + columns + 1;
            for (int i : {topLeft, topLeft + 1, bottomLeft, bottomLeft, topLeft + 1, bottomLeft + 1})
                mesh.indices.push_back(i);
        }
    return mesh;
}

std::optional<AxisAlignedPlacement> axisAlignedPlacement(const Raster& raster, const Affine& t) {
    // The comparison is exact: the slightest turn goes to the mesh, and so does a quarter turn,
    // where a and d are zero.
    if (t.b != 0 || t.c != 0 || t.a == 0 || t.d == 0) return std::nullopt;
    const double w = t.a * raster.width, h = t.d * raster.height;
    // A negative scale extends left or up from the origin, so the corner moves: a = -2, width 10
    // and tx = 50 give a rectangle from 30 to 50, flipped horizontally.
    AxisAlignedPlacement p{{static_cast<float>(w < 0 ? t.tx + w : t.tx), static_cast<float>(h < 0 ? t.ty + h : t.ty),
                            static_cast<float>(std::abs(w)), static_cast<float>(std::abs(h))},
                           SDL_FLIP_NONE};
    if (w < 0) p.flip = static_cast<SDL_RendererFlip>(p.flip | SDL_FLIP_HORIZONTAL);
    if (h < 0) p.flip = static_cast<SDL_RendererFlip>(p.flip | SDL_FLIP_VERTICAL);
    return p;
}

namespace {
// A picture of one colour, blended as its texture would be: a rectangle where it is not turned.
unsigned long drawColour(SDL_Renderer* renderer, const Raster& raster, const Affine& transform, SDL_Color colour,
                         Uint8 alphaByte, DrawStyle style) {
    // Adding 127 rounds to the nearest step, and a factor of 255 leaves the colour's own alpha as
    // it was.
    colour.a = static_cast<Uint8>((colour.a * alphaByte + 127) / 255);
    if (colour.a == 0) return 0;
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);  // an untextured draw blends by this
    if (const auto placed = axisAlignedPlacement(raster, transform)) {
        SDL_SetRenderDrawColor(renderer, colour.r, colour.g, colour.b, colour.a);
        SDL_RenderFillRectF(renderer, &placed->rect);
        return 1;
    }
    // The mesh's white and its alpha are overwritten below, since the item's alpha is already in
    // the colour.
    QuadMesh mesh = quadMesh(raster, transform, 1.0, style.maxCellPixels);
    for (SDL_Vertex& v : mesh.vertices) v.color = colour;
    SDL_RenderGeometry(renderer, nullptr, mesh.vertices.data(), static_cast<int>(mesh.vertices.size()),
                       mesh.indices.data(), static_cast<int>(mesh.indices.size()));
    return 1;
}

// Returns the draw calls made.
unsigned long drawRaster(SDL_Renderer* renderer, TextureCache& textures, const Raster& raster, const Affine& transform,
                         double alpha, DrawStyle style) {
    const auto alphaByte = static_cast<Uint8>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255.0));
    // Alpha below half a step of 255 rounds to nothing, and the cache is not even asked for the
    // picture.
    if (alphaByte == 0) return 0;
    const TextureCache::Look look = textures.look(raster);
    if (!look.drawable()) return 0;
    if (look.colour) return drawColour(renderer, raster, transform, *look.colour, alphaByte, style);
    if (style.copyAxisAligned) {
        if (const auto placed = axisAlignedPlacement(raster, transform)) {
            // The alpha is taken into the queued copy, so a shared texture can differ per item.
            SDL_SetTextureAlphaMod(look.texture, alphaByte);
            SDL_RenderCopyExF(renderer, look.texture, nullptr, &placed->rect, 0, nullptr, placed->flip);
            SDL_SetTextureAlphaMod(look.texture, 255);
            return 1;
        }
    }
    // Here the alpha travels in the vertex colours, so the texture's own alpha is left alone.
    const QuadMesh mesh = quadMesh(raster, transform, alpha, style.maxCellPixels);
    SDL_RenderGeometry(renderer, look.texture, mesh.vertices.data(), static_cast<int>(mesh.vertices.size()),
                       mesh.indices.data(), static_cast<int>(mesh.indices.size()));
    return 1;
}
}  // namespace

unsigned long drawItems(SDL_Renderer* renderer, TextureCache& textures, const std::vector<DrawItem>& items,
                        DrawStyle style, const std::optional<SDL_Rect>& area) {
    unsigned long calls = 0;
    for (const DrawItem& item : items) {
        std::optional<SDL_Rect> clip = area;
        if (item.clip) {
            const SDL_Rect own{static_cast<int>(std::floor(item.clip->x)), static_cast<int>(std::floor(item.clip->y)),
                               static_cast<int>(std::ceil(item.clip->w)), static_cast<int>(std::ceil(item.clip->h))};
            SDL_Rect both = own;
            // An item whose clip lies wholly outside the area is skipped, glow included, and adds
            // no calls.
            if (area && !SDL_IntersectRect(&own, &*area, &both)) continue;
            clip = both;
        }
        // Set anew for each item, because the previous item's clip would otherwise still hold;
        // null turns clipping off.
        SDL_RenderSetClipRect(renderer, clip ? &*clip : nullptr);
        if (item.glow && !item.glow->empty())
            calls += drawRaster(renderer, textures, *item.glow, item.glowTransform, item.alpha, style);
        if (item.raster && !item.raster->empty())
            calls += drawRaster(renderer, textures, *item.raster, item.transform, item.alpha, style);
    }
    SDL_RenderSetClipRect(renderer, nullptr);
    return calls;
}

unsigned long drawFrame(SDL_Renderer* renderer, TextureCache& textures, const std::vector<DrawItem>& items,
                        DrawStyle style, const std::optional<SDL_Rect>& stageArea) {
    SDL_RenderSetViewport(renderer, nullptr);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_RenderClear(renderer);
    if (!stageArea) return drawItems(renderer, textures, items, style);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    // The bars are measured in the whole output, so they come before the viewport narrows to the
    // stage.
    drawBars(renderer, w, h, *stageArea);
    // From here item positions and clips count from the stage's corner: with the stage at x = 100,
    // an item at 0 lands at 100.
    SDL_RenderSetViewport(renderer, &*stageArea);
    const unsigned long calls = drawItems(renderer, textures, items, style);
    SDL_RenderSetViewport(renderer, nullptr);
    // Counts the items' calls only, not the clear or the bars.
    return calls;
}

}  // namespace ke
