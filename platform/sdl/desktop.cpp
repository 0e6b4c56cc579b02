#include "platform/sdl/desktop.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <utility>

#include "platform/house_ads.h"
#include "platform/sdl/desktop_loop.h"
#include "platform/sdl/mixer_audio.h"
#include "platform/sdl/sdl_device.h"
#include "platform/sdl/sdl_video.h"
#include "platform/sdl/sound_files.h"
#include "platform/sdl/texture_cache.h"
#include "platform/sdl/window_mode.h"
#include "platform/store.h"
#include "platform/system_url_opener.h"

namespace ke {

namespace {
// Lets the game go while the services it was built over still exist, however the run ends.
class EndGameGuard {
public:
    explicit EndGameGuard(const std::function<void()>& endGame) : endGame_(endGame) {}
    ~EndGameGuard() {
        if (!endGame_) return;
        try {
            endGame_();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "keyhole-escape: while ending the game: %s\n", e.what());
        }
    }
    EndGameGuard(const EndGameGuard&) = delete;
    EndGameGuard& operator=(const EndGameGuard&) = delete;

private:
    const std::function<void()>& endGame_;
};
}  // namespace

int runDesktop(const DesktopOptions& options, const StartGame& start) {
#ifdef __GLIBC__
    // Pictures come and go by the megabyte: each one's pixels get pages of their own, given
    // back when it goes, instead of glibc's raising this bound and keeping freed pictures in
    // its heap (some 15 MB at rest).
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
    FileStoreProvider stores(options.dataDir);
    Store& windowRecord = stores.open(kWindowRecord);
    const bool fullScreen = startsFullScreen(windowRecord, options.fullScreen);
    std::optional<SdlVideo> video;
    try {
        video.emplace(fullScreen);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "keyhole-escape: %s\n", e.what());
        return 1;
    }
    FrameLog log = FrameLog::fromEnvironment();
    MixerAudio audio(options.soundDir, soundFilesIn(options.soundDir), "bgSound");
    const char* soundDriver = audio.silent() ? nullptr : SDL_GetCurrentAudioDriver();
    log.note(std::string("sound ") + (soundDriver ? soundDriver : "silent"));
    SystemUrlOpener urls(options.allowedUrls);
    HouseAds ads;
    SdlDevice device(video->window(), fullScreen, [&](bool full) { keepFullScreen(windowRecord, full); });
    ArtLibrary art;
    TextureCache textures(video->renderer(), TextureCache::kBudgetBytes, &art);
    const Services services{stores, audio, urls, ads, device};

    const EndGameGuard endGame(options.endGame);
    Stage& stage = start(services, art);
    ads.attach(stage);
    std::optional<Screenshot> screenshot;
    if (!options.screenshotFile.empty()) screenshot = Screenshot{options.screenshotFile, options.screenshotAfterMs};
    DesktopLoop loop(*video, stage, textures, device, urls, {}, std::move(log));
    const int code = loop.run(screenshot);
    stores.closeAll();
    return code;
}

}  // namespace ke
