#include "platform/sdl/draw_list_renderer.h"

#include <algorithm>
#include <cmath>

namespace ke {

std::array<SDL_Vertex, 4> quadVertices(const Raster& raster, const Affine& transform, double alpha) {
    const auto a = static_cast<Uint8>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255.0));
    const double w = raster.width, h = raster.height;
    auto corner = [&](double x, double y, float u, float v) {
        const Point p = transform.apply({x, y});
        return SDL_Vertex{{static_cast<float>(p.x), static_cast<float>(p.y)}, {255, 255, 255, a}, {u, v}};
    };
    return {corner(0, 0, 0, 0), corner(w, 0, 1, 0), corner(0, h, 0, 1), corner(w, h, 1, 1)};
}

namespace {
void drawRaster(SDL_Renderer* renderer, TextureCache& textures, const Raster& raster, const Affine& transform,
                double alpha) {
    SDL_Texture* texture = textures.texture(raster);
    if (!texture) return;
    const auto vertices = quadVertices(raster, transform, alpha);
    if (vertices[0].color.a == 0) return;
    SDL_RenderGeometry(renderer, texture, vertices.data(), static_cast<int>(vertices.size()), kQuadIndices.data(),
                       static_cast<int>(kQuadIndices.size()));
}
}  // namespace

void drawFrame(SDL_Renderer* renderer, TextureCache& textures, const std::vector<DrawItem>& items) {
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    for (const DrawItem& item : items) {
        if (item.glow && !item.glow->empty())
            drawRaster(renderer, textures, *item.glow, item.glowTransform, item.alpha);
        if (item.raster && !item.raster->empty()) drawRaster(renderer, textures, *item.raster, item.transform, item.alpha);
    }
}

}  // namespace ke
