#pragma once
// Recording stand-ins for the device services, used by the headless script runner and tests.
#include <set>
#include <string>
#include <vector>

#include "platform/ad_service.h"
#include "platform/audio.h"
#include "platform/device.h"
#include "platform/url_opener.h"

namespace ke {

struct PlayCall {
    std::string name;
    double startMs = 0;
    int loops = 0;
};

class RecordingAudio final : public Audio {
public:
    // `musicName` is the one known sound that counts as the music loop.
    RecordingAudio(std::vector<std::string> knownSounds, std::string musicName);

    bool play(const std::string& name, double startMs, int loops) override;
    void stopAll() override;

    const std::vector<PlayCall>& plays() const { return plays_; }
    // Plays of `name` that are not the music.
    int effectCount(const std::string& name) const;
    int musicStarts() const { return musicStarts_; }
    int stopAllCount() const { return stopAllCount_; }
    // From a play of the music until the next stopAll.
    bool musicPlaying() const { return musicPlaying_; }

private:
    std::set<std::string> known_;
    std::string musicName_;
    std::vector<PlayCall> plays_;
    int musicStarts_ = 0;
    int stopAllCount_ = 0;
    bool musicPlaying_ = false;
};

class RecordingUrlOpener final : public UrlOpener {
public:
    explicit RecordingUrlOpener(std::vector<std::string> allowed);

    bool open(const std::string& url) override;

    const std::vector<std::string>& opened() const { return opened_; }
    const std::vector<std::string>& refused() const { return refused_; }

private:
    std::set<std::string> allowed_;
    std::vector<std::string> opened_;
    std::vector<std::string> refused_;
};

class RecordingDevice final : public Device {
public:
    void keepAwake(bool on) override;
    void setFullScreenStretch() override { ++fullScreenCount_; }
    void exit() override;
    // None unless a test says which: a play reads the same on every machine.
    std::vector<std::string> systemLanguages() const override { return systemLanguages_; }
    void setSystemLanguages(std::vector<std::string> tags) { systemLanguages_ = std::move(tags); }

    // Every keepAwake request in order; keptAwake() is the last one (false before any).
    const std::vector<bool>& keepAwakeCalls() const { return keepAwakeCalls_; }
    bool keptAwake() const { return !keepAwakeCalls_.empty() && keepAwakeCalls_.back(); }
    int fullScreenCount() const { return fullScreenCount_; }
    bool exitRequested() const { return exitRequested_; }
    void clearExitRequest() { exitRequested_ = false; }
    int exitCount() const { return exitCount_; }

private:
    std::vector<bool> keepAwakeCalls_;
    int fullScreenCount_ = 0;
    std::vector<std::string> systemLanguages_;
    int exitCount_ = 0;
    bool exitRequested_ = false;
};

struct BannerShow {
    std::string unitId;
    int width = 0;
    int height = 0;
    BannerPosition where = BannerPosition::BottomCenter;
};

// An interstitial is ready from the display frame after it was requested until it is shown.
class RecordingAdService final : public AdService {
public:
    void showBanner(const std::string& unitId, int width, int height, BannerPosition where) override;
    bool isInterstitialReady() override { return state_ == Interstitial::Ready; }
    void showInterstitial() override;
    void loadInterstitial(const std::string& unitId) override;

    // Called by the runner once per display frame.
    void onFrame();

    const std::vector<BannerShow>& banners() const { return banners_; }
    const std::vector<std::string>& loadRequests() const { return loadRequests_; }
    int loadCount() const { return static_cast<int>(loadRequests_.size()); }
    // Interstitials actually shown (the ad was ready).
    int showCount() const { return showCount_; }
    // Show requests made while no interstitial was ready; nothing was shown.
    int showsWhileNotReady() const { return showsWhileNotReady_; }

private:
    enum class Interstitial { None, Loading, Ready };
    std::vector<BannerShow> banners_;
    std::vector<std::string> loadRequests_;
    Interstitial state_ = Interstitial::None;
    int showCount_ = 0;
    int showsWhileNotReady_ = 0;
};

}  // namespace ke
