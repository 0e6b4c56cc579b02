#pragma once
// Draws the stage's draw list: each picture as textured triangles through its affine
// transform, its glow first, blended with straight alpha.
#include <optional>
#include <vector>

#include <SDL.h>

#include "engine/stage.h"
#include "platform/sdl/texture_cache.h"

namespace ke {

struct QuadMesh {
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;  // triangles
};

// A raster's pixel rectangle mapped through `transform`, white at `alpha`. With
// `maxCellPixels` > 0 it is cut into a grid of cells no wider or taller than that on
// screen, for SDL 2.26's software renderer, which draws large triangles wrongly or
// crashes on them; with 0 it is one quad of two triangles.
QuadMesh quadMesh(const Raster& raster, const Affine& transform, double alpha, int maxCellPixels = 0);

// Where a picture lands when its transform neither rotates nor skews: the screen
// rectangle and the flips that negative scales ask for. Empty for any other transform.
struct AxisAlignedPlacement {
    SDL_FRect rect;
    SDL_RendererFlip flip;
};
std::optional<AxisAlignedPlacement> axisAlignedPlacement(const Raster& raster, const Affine& transform);

// SDL 2.26's software renderer draws triangles slowly and large ones wrongly, so there
// unrotated pictures are copied as rectangles and the rest cut into small cells.
struct DrawStyle {
    bool copyAxisAligned = false;
    int maxCellPixels = 0;
    static DrawStyle forRenderer(bool software) { return software ? DrawStyle{true, 256} : DrawStyle{}; }
};

// Draws the items in order, each only inside its own clip and `area` when given; does not
// clear or present. Returns the draw calls made.
unsigned long drawItems(SDL_Renderer* renderer, TextureCache& textures, const std::vector<DrawItem>& items,
                        DrawStyle style, const std::optional<SDL_Rect>& area = std::nullopt);

// Clears to black and draws the items in order; does not present. Returns the draw calls made.
// With `stageArea` the stage is drawn there and the rest of the output is bars.
unsigned long drawFrame(SDL_Renderer* renderer, TextureCache& textures, const std::vector<DrawItem>& items,
                        DrawStyle style = {}, const std::optional<SDL_Rect>& stageArea = std::nullopt);

}  // namespace ke
