/*
 * Builds the lists of addresses the game may open. Each list is a function-local static, made at
 * the first call and returned by reference afterwards. allowedAddresses() joins four fixed
 * addresses with both page lists, so a page added to either list is allowed without a further
 * edit.
 */
#include "promo/build_config.h"

namespace ke::config {

namespace {
std::string details(const char* id) { return std::string("https://store.example/store/apps/details?id=") + id; }
}  // namespace

// Position matters: a tile whose series setting is 2 opens pages[1], which is kStorePage.
const std::vector<std::string>& seriesPages() {
    static const std::vector<std::string> pages = {
        details("com.keyholegames.escape1"), kStorePage,
        details("com.keyholegames.escape3"), details("com.keyholegames.escape4"),
        details("com.keyholegames.escape5"),
    };
    return pages;
}

const std::vector<std::string>& promotionPages() {
    static const std::vector<std::string> pages = {
        details("com.keyholegames.lighthouse"), details("com.keyholegames.clocktower"),
        details("com.keyholegames.submarine"),  details("com.keyholegames.castle"),
        details("com.keyholegames.nighttrain"), details("com.keyholegames.museum"),
        details("com.keyholegames.greenhouse"), details("com.keyholegames.observatory"),
        details("com.keyholegames.library"),    details("com.keyholegames.ghostship"),
        details("com.keyholegames.bakery"),     details("com.keyholegames.snowcabin"),
        details("com.keyholegames.pyramid"),    details("com.keyholegames.windmill"),
        details("com.keyholegames.theatre"),    details("com.keyholegames.hospital"),
        details("com.keyholegames.laboratory"),
    };
    return pages;
}

}  // namespace ke::config

namespace ke {

// Holds 4 + 5 + 17 = 26 entries, 25 of them distinct, because kStorePage is also the second series
// page.
const std::vector<std::string>& allowedAddresses() {
    static const std::vector<std::string> all = [] {
        std::vector<std::string> a = {config::kStorePage, config::kMakerPage, config::kWalkthroughStage1,
                                      config::kWalkthroughStage2};
        for (const auto& p : config::seriesPages()) a.push_back(p);
        for (const auto& p : config::promotionPages()) a.push_back(p);
        return a;
    }();
    return all;
}

}  // namespace ke
