// Lines that describe the phone before it boots.
#include "Command.h"
#include "Simulator.h"

namespace sim {

namespace {

// Each word after "device" sets one part of the config and leaves the rest as it was, so "device
// tablet" keeps the screen size and the version. A later word of the same kind overrides an
// earlier one. An unknown word throws the usage.
void describeDevice(Simulator& simulator, const Command& command, const Words& words) {
    command.expectWords(words, 2, 4);
    platform::DeviceConfig& config = simulator.config();
    for (std::size_t i = 1; i < words.size(); ++i) {
        const std::string& word = words[i];
        if (word == "phone") config.idiom = platform::Idiom::phone;
        else if (word == "tablet") config.idiom = platform::Idiom::tablet;
        else if (word == "ios9") config.coreFoundationVersion = 1240.10;
        else if (word == "ios10") config.coreFoundationVersion = 1348.00;
        else if (word.starts_with("cf=")) config.coreFoundationVersion = parseNumber(word.substr(3), "cf");
        else if (auto x = word.find('x'); x != std::string::npos) {
            // The word splits at its first 'x', so "375x667" gives a width of 375 and a height of
            // 667. "x667" throws, because parseNumber refuses the empty width.
            const CGSize size{parseNumber(word.substr(0, x), "the screen width"),
                              parseNumber(word.substr(x + 1), "the screen height")};
            if (!platform::isUsableScreenSize(size))
                throw ScenarioError("each side of the screen must be from " +
                                    std::to_string(static_cast<int>(platform::kShortestScreenSide)) + " to " +
                                    std::to_string(static_cast<int>(platform::kLongestScreenSide)) + " points");
            // The size is stored only after both sides pass, so a refused size leaves the earlier
            // one in place.
            config.screenSize = size;
        } else {
            throw ScenarioError("usage: " + command.usage);
        }
    }
    // This is recomputed after the loop even when no version word was given. The system version
    // therefore always matches the Core Foundation version the config ends with, including one set
    // by an earlier device line.
    config.systemVersion = platform::DeviceConfig::systemVersionFor(config.coreFoundationVersion);
}

// Three or four words: the bundle identifier, the display name, and an optional badge. Only the
// identifier must be non-empty; the name may be "".
void installApplication(Simulator& simulator, const Command& command, const Words& words) {
    command.expectWords(words, 3, 4);
    expectName(words[1], "the bundle identifier");
    platform::InstalledApp app{words[1], words[2], std::nullopt};
    if (words.size() == 4) {
        if (!words[3].starts_with("badge=")) throw ScenarioError("usage: " + command.usage);
        // substr(6) drops "badge=". "badge=7" stores the number 7, "badge=07" the text "07", and a
        // bare "badge=" the empty text.
        app.badge = parseBadgeValue(words[3].substr(6));
    }
    simulator.addApplication(std::move(app));
}

}  // namespace

std::vector<Command> setUpCommands() {
    return {
        {"device", "device phone|tablet ios9|ios10|cf=NUMBER WIDTHxHEIGHT",
         "set-up: the kind of phone (default: phone ios10 375x667); any of the three, in any order",
         true, describeDevice},
        {"app", "app BUNDLE \"Name\" [badge=VALUE]",
         "set-up: an installed application, with a badge as the badge command takes it; the first app line "
         "replaces the default set",
         true,
         installApplication},
    };
}

}  // namespace sim
