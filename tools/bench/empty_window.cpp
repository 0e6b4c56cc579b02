// The benchmark's floor: the game's own window and renderer with nothing in them. It clears
// and presents once, then sleeps on SDL's event queue until it is closed. With
// `--frames N` it presents N frames of one window-sized picture instead, prints the 99th
// percentile and the longest frame time (the cost of a frame that draws almost nothing) and ends.
// With KE_FRAME_LOG it notes when its window was mapped, as the game does.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <SDL.h>

#include "platform/sdl/frame_log.h"
#include "platform/sdl/sdl_video.h"

namespace {

double realMs() {
    return static_cast<double>(SDL_GetPerformanceCounter()) * 1000.0 /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

void presentFrames(SDL_Renderer* renderer, int count) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    SDL_Texture* picture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
    std::vector<Uint32> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0xFF806040u);
    SDL_UpdateTexture(picture, nullptr, pixels.data(), w * 4);
    std::vector<double> costs;
    for (int i = 0; i < count; ++i) {
        SDL_Delay(16);  // one frame apart, as an animation is drawn: presenting never queues up
        const double start = realMs();
        SDL_RenderClear(renderer);
        SDL_SetTextureAlphaMod(picture, static_cast<Uint8>(128 + i % 128));
        SDL_RenderCopy(renderer, picture, nullptr, nullptr);
        SDL_RenderPresent(renderer);
        costs.push_back(realMs() - start);
    }
    SDL_DestroyTexture(picture);
    std::sort(costs.begin(), costs.end());
    if (costs.empty()) return;
    const std::size_t p99 = std::min(costs.size() - 1, costs.size() * 99 / 100);
    std::printf("frames %zu p99 %.2f max %.2f median %.2f\n", costs.size(), costs[p99], costs.back(),
                costs[costs.size() / 2]);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    int frames = 0;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) frames = std::atoi(argv[++i]);
    try {
        ke::SdlVideo video(false);  // windowed, as the bench runs the game
        SDL_SetWindowTitle(video.window(), "floor");
        SDL_RenderClear(video.renderer());
        SDL_RenderPresent(video.renderer());
        if (frames > 0) {
            presentFrames(video.renderer(), frames);
            return 0;
        }
        ke::FrameLog log = ke::FrameLog::fromEnvironment();
        for (SDL_Event e; SDL_WaitEvent(&e);) {
            if (e.type == SDL_QUIT) break;
            if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SHOWN) log.mapped(e.window.timestamp);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "empty-window: %s\n", e.what());
        return 1;
    }
    return 0;
}
