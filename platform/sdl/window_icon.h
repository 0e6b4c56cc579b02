#pragma once
// The game's icon on its window, drawn from the same SVG as the menu entry's icon.
#include <filesystem>

#include <SDL.h>

namespace ke {

// The icon's SVG: installed beside the game's data under share/icons/hicolor, else in the source tree.
std::filesystem::path windowIconFile();
// False (and the window left with the system's icon) when the file cannot be drawn.
bool setWindowIcon(SDL_Window* window, const std::filesystem::path& svg);

}  // namespace ke
