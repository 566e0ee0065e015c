/*
 * Describes the simulated phone and keeps that description in a property list under the device
 * root. saveDeviceConfig writes each field under a fixed key, optional ones only when set, and the
 * apps as numbered dictionaries. loadDeviceConfig reads the same keys back through StoredValues
 * readers that share one fault, so every value is read before any recorded problem makes the load
 * fail. A screen size outside the usable span is refused after that.
 */
#include "core/DeviceConfig.h"

#include "core/PropertyList.h"
#include "core/StoredValues.h"

#include <cstdio>
#include <random>
#include <sstream>
#include <utility>

namespace platform {

std::string describeBadge(const BadgeValue& badge) {
    // A number badge reads as its decimal text, 3 as "3"; a string badge is returned as it stands.
    if (const auto* number = std::get_if<long long>(&badge)) return std::to_string(*number);
    return std::get<std::string>(badge);
}

bool isUsableScreenSize(CGSize size) {
    // Both sides must lie from 1 to 10000 points inclusive, so 0 x 667 or 375 x 20000 is unusable.
    auto usable = [](double side) { return side >= kShortestScreenSide && side <= kLongestScreenSide; };
    return usable(size.width) && usable(size.height);
}

std::string DeviceConfig::systemVersionFor(double cf) {
    // Checked from the highest version down: 1348 or more gives "10.2", 1300 gives "9.3.3", and
    // anything under 1240.1, 0 included, gives "8.4".
    if (cf >= 1348.0) return "10.2";
    if (cf >= 1240.1) return "9.3.3";
    return "8.4";
}

std::vector<InstalledApp> DeviceConfig::defaultApps() {
    return {{"com.apple.mobilesafari", "Safari", std::nullopt},
            {"com.apple.MobileSMS", "Messages", BadgeValue{3LL}},
            {"com.apple.mobilenotes", "Notes", std::nullopt},
            {"com.apple.Maps", "Maps", std::nullopt},
            {"com.apple.mobilemail", "Mail", BadgeValue{12LL}},
            {"com.apple.Music", "Music", std::nullopt},
            {"com.apple.Preferences", "Settings", std::nullopt}};
}

bool DeviceConfig::tapticEngineAvailable() const {
    if (hasTapticEngine) return *hasTapticEngine;
    // The default comes from coreFoundationVersion, not the stored systemVersion text: a phone at
    // 1348 has one, while a phone at 1300 or any tablet does not.
    return idiom == Idiom::phone && systemVersionFor(coreFoundationVersion).starts_with("10.");
}

const InstalledApp* DeviceConfig::app(const std::string& bundleIdentifier) const {
    for (const auto& app : apps)
        if (app.bundleIdentifier == bundleIdentifier) return &app;
    return nullptr;
}

InstalledApp* DeviceConfig::app(const std::string& bundleIdentifier) {
    // Reuses the const search; the pointer is into apps and stays valid only while apps is not
    // resized or reassigned.
    return const_cast<InstalledApp*>(std::as_const(*this).app(bundleIdentifier));
}

std::string makeUUIDString() {
    std::random_device source;
    std::uniform_int_distribution<int> byte(0, 255);
    unsigned char b[16];
    for (auto& value : b) value = static_cast<unsigned char>(byte(source));
    b[6] = (b[6] & 0x0F) | 0x40;  // version 4
    b[8] = (b[8] & 0x3F) | 0x80;  // RFC 4122 variant
    char text[37];
    std::snprintf(text, sizeof text,
                  "%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X", b[0],
                  b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13],
                  b[14], b[15]);
    return text;
}

std::optional<DeviceConfig> loadDeviceConfig(const std::filesystem::path& root, std::string* failure) {
    auto stored = PlistDictionary::readFromFile(root / kDeviceConfigPath, failure);
    if (!stored) return std::nullopt;
    // Every value is the kind saveDeviceConfig writes: one that is not would be rewritten as
    // something else at the next boot.
    using Presence = StoredValues::Presence;
    std::optional<std::string> fault;
    // Every reader records into the same fault instead of returning, and that fault is checked
    // only once all values are read.
    StoredValues values(*stored, "", fault);
    DeviceConfig config;
    const auto idiom = values.string("idiom");
    if (idiom && *idiom != "phone" && *idiom != "tablet")
        values.refuse("idiom", "is neither \"phone\" nor \"tablet\"");
    // Only "tablet" yields a tablet; a missing or refused idiom falls back to phone here.
    config.idiom = idiom == "tablet" ? Idiom::tablet : Idiom::phone;
    config.coreFoundationVersion = values.number("coreFoundationVersion").value_or(0);
    config.systemVersion = values.string("systemVersion").value_or("");
    config.screenSize = {values.number("screenWidth").value_or(0), values.number("screenHeight").value_or(0)};
    config.deviceName = values.string("deviceName").value_or("");
    config.hardwareModel = values.string("hardwareModel").value_or("");
    config.vendorIdentifier = values.string("vendorIdentifier", Presence::optional);
    config.hasTapticEngine = values.boolean("hasTapticEngine", Presence::optional);
    if (auto apps = values.dictionary("apps")) {
        StoredValues entries(*apps, "\"apps\" / ", fault);
        for (const std::string& key : apps->keys()) {
            // Entries are named by their position, the third key read being "entry 3", not by the
            // key text.
            const std::string place = "entry " + std::to_string(config.apps.size() + 1);
            const auto entry = entries.dictionary(key, place);
            if (!entry) break;
            StoredValues app(*entry, "\"apps\" / " + place + " / ", fault);
            const auto bundleIdentifier = app.string("bundleIdentifier");
            if (bundleIdentifier && bundleIdentifier->empty()) app.refuse("bundleIdentifier", "is empty");
            InstalledApp installed{bundleIdentifier.value_or(""), app.string("name").value_or(""),
                                   std::nullopt};
            const auto text = app.string("badgeString", Presence::optional);
            const auto number = app.integer("badgeNumber", Presence::optional);
            // Both badge kinds at once are refused; otherwise the string would win below.
            if (text && number) app.refuse("badgeNumber", "stands beside a \"badgeString\"");
            if (text) installed.badge = *text;
            else if (number) installed.badge = *number;
            config.apps.push_back(std::move(installed));
        }
    }
    if (fault) {
        if (failure) *failure = *fault;
        return std::nullopt;
    }
    // Checked after the kinds of values, so a wrongly typed value is reported ahead of a bad
    // screen size. A message reads, for example, "describes a screen of 0 x 667 points (each side
    // from 1 to 10000)".
    if (!isUsableScreenSize(config.screenSize)) {
        if (failure) {
            std::ostringstream why;
            why << "describes a screen of " << config.screenSize.width << " x " << config.screenSize.height
                << " points (each side from " << kShortestScreenSide << " to " << kLongestScreenSide << ")";
            *failure = why.str();
        }
        return std::nullopt;
    }
    return config;
}

bool saveDeviceConfig(const std::filesystem::path& root, const DeviceConfig& config) {
    PlistDictionary stored;
    stored.setString("idiom", config.idiom == Idiom::tablet ? "tablet" : "phone");
    stored.setReal("coreFoundationVersion", config.coreFoundationVersion);
    stored.setString("systemVersion", config.systemVersion);
    stored.setReal("screenWidth", config.screenSize.width);
    stored.setReal("screenHeight", config.screenSize.height);
    stored.setString("deviceName", config.deviceName);
    stored.setString("hardwareModel", config.hardwareModel);
    // Optional values are written only when set, matching their optional reading in
    // loadDeviceConfig, so an unset one stays none across a save and a load.
    if (config.vendorIdentifier) stored.setString("vendorIdentifier", *config.vendorIdentifier);
    if (config.hasTapticEngine) stored.setBool("hasTapticEngine", *config.hasTapticEngine);
    PlistDictionary apps;
    for (std::size_t i = 0; i < config.apps.size(); ++i) {
        const InstalledApp& app = config.apps[i];
        PlistDictionary entry;
        entry.setString("bundleIdentifier", app.bundleIdentifier);
        entry.setString("name", app.name);
        // At most one badge key is written per app, never the pair that loadDeviceConfig refuses.
        if (app.badge) {
            if (const auto* number = std::get_if<long long>(&*app.badge))
                entry.setInteger("badgeNumber", *number);
            else
                entry.setString("badgeString", std::get<std::string>(*app.badge));
        }
        char key[32];
        // Four-digit zero-padded keys, "0000", "0001" and on, sort as text in list order for the
        // first 10000 apps.
        std::snprintf(key, sizeof key, "%04zu", i);
        apps.setDictionary(key, entry);
    }
    stored.setDictionary("apps", apps);
    std::error_code error;
    // Its error code is not checked; only the result of writeToFile is returned.
    std::filesystem::create_directories(root / ".simulator", error);
    return stored.writeToFile(root / kDeviceConfigPath, true);
}

}  // namespace platform
