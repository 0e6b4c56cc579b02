#pragma once
// Values fixed when the game is built: the addresses the game may open and the
// advertising identifiers.
#include <string>
#include <vector>

namespace ke::config {

inline const std::string kStorePage = "https://store.example/store/apps/details?id=com.keyholegames.escape2";
inline const std::string kMakerPage = "https://store.example/store/apps/developer?id=Keyhole+Games";
inline const std::string kWalkthroughStage1 = "https://video.example/watch?v=ke2StageOne";
inline const std::string kWalkthroughStage2 = "https://video.example/watch?v=ke2StageTwo";

// The five games of the series, in the order of the series tiles; the second is this game.
const std::vector<std::string>& seriesPages();
// The 17 other games of the maker, in the order of the promotion panel's entries.
const std::vector<std::string>& promotionPages();

// Advertising identifiers (the network's account prefix, publisher number, unit numbers).
inline const std::string kAdAppId = "ca-app-pub-4817305529164082~5190736482";
inline const std::string kAdBannerUnit = "ca-app-pub-4817305529164082/3318046025";
inline const std::string kAdInterstitialUnit = "ca-app-pub-4817305529164082/8260914437";
inline const std::string kAdVideoUnit = "ca-app-pub-4817305529164082/6954782210";

}  // namespace ke::config

namespace ke {

// Every address above: the only ones the game may open outside itself.
const std::vector<std::string>& allowedAddresses();

}  // namespace ke
