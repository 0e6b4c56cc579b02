/*
 * Keeps lists and counts of what the game asks of its sound, links, device and adverts, so that a
 * script can check them afterwards. Sounds and addresses are tested against sets given at
 * construction, and a refused request returns false. An interstitial goes from None to Loading on
 * a request, to Ready at the next onFrame() and back to None when shown.
 */
#include "platform/fakes.h"

#include <algorithm>
#include <utility>

namespace ke {

RecordingAudio::RecordingAudio(std::vector<std::string> knownSounds, std::string musicName)
    : known_(knownSounds.begin(), knownSounds.end()), musicName_(std::move(musicName)) {}

bool RecordingAudio::play(const std::string& name, double startMs, int loops) {
    // An unknown sound leaves no record, so plays_ holds known names only.
    if (!known_.contains(name)) return false;
    plays_.push_back({name, startMs, loops});
    if (name == musicName_) {
        ++musicStarts_;
        musicPlaying_ = true;
    }
    return true;
}

void RecordingAudio::stopAll() {
    ++stopAllCount_;
    musicPlaying_ = false;
}

int RecordingAudio::effectCount(const std::string& name) const {
    // The music is counted by musicStarts_ instead.
    if (name == musicName_) return 0;
    return static_cast<int>(
        std::count_if(plays_.begin(), plays_.end(), [&](const PlayCall& call) { return call.name == name; }));
}

RecordingUrlOpener::RecordingUrlOpener(std::vector<std::string> allowed) : allowed_(allowed.begin(), allowed.end()) {}

bool RecordingUrlOpener::open(const std::string& url) {
    if (!allowed_.contains(url)) {
        refused_.push_back(url);
        return false;
    }
    opened_.push_back(url);
    return true;
}

void RecordingDevice::keepAwake(bool on) { keepAwakeCalls_.push_back(on); }

void RecordingDevice::exit() {
    ++exitCount_;
    // The flag can be cleared for the next run, while exitCount_ keeps its total.
    exitRequested_ = true;
}

void RecordingAdService::showBanner(const std::string& unitId, int width, int height, BannerPosition where) {
    banners_.push_back({unitId, width, height, where});
}

void RecordingAdService::showInterstitial() {
    if (state_ != Interstitial::Ready) {
        ++showsWhileNotReady_;
        return;
    }
    ++showCount_;
    state_ = Interstitial::None;
}

void RecordingAdService::loadInterstitial(const std::string& unitId) {
    loadRequests_.push_back(unitId);
    // An ad already loaded stays ready; a new request starts the one-frame wait.
    if (state_ == Interstitial::None) state_ = Interstitial::Loading;
}

void RecordingAdService::onFrame() {
    if (state_ == Interstitial::Loading) state_ = Interstitial::Ready;
}

}  // namespace ke
