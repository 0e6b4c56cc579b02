#pragma once
// Draws the stage's draw list: each picture as a textured quad through its affine
// transform, its glow first, blended with straight alpha.
#include <array>
#include <vector>

#include <SDL.h>

#include "engine/stage.h"
#include "platform/sdl/texture_cache.h"

namespace ke {

// The corners of a raster's pixel rectangle mapped through `transform`, in the order
// top-left, top-right, bottom-left, bottom-right, with white colour at `alpha`.
std::array<SDL_Vertex, 4> quadVertices(const Raster& raster, const Affine& transform, double alpha);

// The two triangles of a quad from quadVertices.
inline constexpr std::array<int, 6> kQuadIndices{0, 1, 2, 2, 1, 3};

// Clears to black and draws the items in order; does not present.
void drawFrame(SDL_Renderer* renderer, TextureCache& textures, const std::vector<DrawItem>& items);

}  // namespace ke
