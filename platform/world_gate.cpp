/*
 * Wraps each of the world's services in a forwarding object that obeys one shared flag. The
 * wrappers hold a reference to the gate's shut_, not a copy, so a single shut() takes effect in
 * all of them at once, including stores opened earlier. Reads and changes to records pass through
 * in either state. While shut, the other effects are dropped, and a caller that expects a result
 * gets one its game can go on with.
 */
#include "platform/world_gate.h"

namespace ke {

namespace {

// A record read and changed as the world's, but written only while the gate is open.
class GatedStore final : public Store {
public:
    GatedStore(Store& world, const bool& shut) : world_(world), shut_(shut) {}
    std::optional<StoreValue> get(const std::string& key) const override { return world_.get(key); }
    void set(const std::string& key, StoreValue value) override { world_.set(key, std::move(value)); }
    // A copy goes on as if saved: its game must play on as the player's would.
    bool commit() override { return shut_ || world_.commit(); }
    void dropUnreadable(const std::string& key) override {
        if (!shut_) world_.dropUnreadable(key);
    }

private:
    Store& world_;
    const bool& shut_;
};

}  // namespace

class WorldGate::Stores final : public StoreProvider {
public:
    Stores(StoreProvider& world, const bool& shut) : world_(world), shut_(shut) {}
    Store& open(const std::string& name) override {
        // The first request for a name inserts an empty slot, which is then filled, so later
        // requests get the same wrapper and do not reach the world's open() again. The wrapper
        // lives on the heap, so the reference handed out stays valid as the map grows.
        auto& gated = opened_[name];
        if (!gated) gated = std::make_unique<GatedStore>(world_.open(name), shut_);
        return *gated;
    }
    void closeAll() override {
        if (!shut_) world_.closeAll();
    }
    void onNotice(StoreNoticeListener listener) override { world_.onNotice(std::move(listener)); }

private:
    StoreProvider& world_;
    const bool& shut_;
    std::map<std::string, std::unique_ptr<GatedStore>> opened_;
};

class WorldGate::Sound final : public Audio {
public:
    Sound(Audio& world, const bool& shut) : world_(world), shut_(shut) {}
    bool play(const std::string& name, double startMs, int loops) override {
        // Reports success while shut, so the caller goes on as if the sound had started.
        return shut_ || world_.play(name, startMs, loops);
    }
    void stopAll() override {
        if (!shut_) world_.stopAll();
    }

private:
    Audio& world_;
    const bool& shut_;
};

class WorldGate::Addresses final : public UrlOpener {
public:
    Addresses(UrlOpener& world, const bool& shut) : world_(world), shut_(shut) {}
    // False while shut, unlike play(): UrlOpener already uses false for an address that could not
    // be opened, so callers need no extra case.
    bool open(const std::string& url) override { return !shut_ && world_.open(url); }

private:
    UrlOpener& world_;
    const bool& shut_;
};

// A copy asks for no advert: none is ever ready in it.
class WorldGate::Adverts final : public AdService {
public:
    Adverts(AdService& world, const bool& shut) : world_(world), shut_(shut) {}
    void showBanner(const std::string& unitId, int width, int height, BannerPosition where) override {
        if (!shut_) world_.showBanner(unitId, width, height, where);
    }
    // With false here, a caller such as Main::interAdFun turns to loadInterstitial(), which is
    // dropped as well.
    bool isInterstitialReady() override { return !shut_ && world_.isInterstitialReady(); }
    void showInterstitial() override {
        if (!shut_) world_.showInterstitial();
    }
    void loadInterstitial(const std::string& unitId) override {
        if (!shut_) world_.loadInterstitial(unitId);
    }

private:
    AdService& world_;
    const bool& shut_;
};

class WorldGate::Hardware final : public Device {
public:
    Hardware(Device& world, const bool& shut) : world_(world), shut_(shut) {}
    void keepAwake(bool on) override {
        if (!shut_) world_.keepAwake(on);
    }
    void setFullScreenStretch() override {
        if (!shut_) world_.setFullScreenStretch();
    }
    void exit() override {
        if (!shut_) world_.exit();
    }
    std::vector<std::string> systemLanguages() const override { return world_.systemLanguages(); }

private:
    Device& world_;
    const bool& shut_;
};

// Members are built in the order the header declares them: shut_ comes first because the wrappers
// bind to it, and gated_ last because it dereferences their pointers. Its values are positional,
// so they must follow the order of the fields in Services.
WorldGate::WorldGate(const Services& world)
    : stores_(std::make_unique<Stores>(world.stores, shut_)),
      sound_(std::make_unique<Sound>(world.audio, shut_)),
      urls_(std::make_unique<Addresses>(world.urls, shut_)),
      ads_(std::make_unique<Adverts>(world.ads, shut_)),
      device_(std::make_unique<Hardware>(world.device, shut_)),
      gated_{*stores_, *sound_, *urls_, *ads_, *device_} {}

// Defined here because the header only declares the nested classes, and unique_ptr needs their
// full definitions to delete them.
WorldGate::~WorldGate() = default;

}  // namespace ke
