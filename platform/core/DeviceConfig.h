// What kind of phone the simulator boots: idiom, system version, screen, name and the
// applications installed on it. A device root keeps its description, so a later run of the
// same device sees the same phone.
#pragma once

#include "core/Geometry.h"

#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace platform {

enum class Idiom { phone, tablet };

// badgeNumberOrString: a number or a string.
using BadgeValue = std::variant<long long, std::string>;
std::string describeBadge(const BadgeValue& badge);

struct InstalledApp {
    std::string bundleIdentifier;
    std::string name;
    std::optional<BadgeValue> badge;
};

// The sides a screen may have, in points: below one point nothing of it can be drawn. The
// device command and a stored description are held to the same span.
inline constexpr double kShortestScreenSide = 1;
inline constexpr double kLongestScreenSide = 10000;
bool isUsableScreenSize(CGSize size);

struct DeviceConfig {
    Idiom idiom = Idiom::phone;
    double coreFoundationVersion = 1348.00;
    std::string systemVersion = "10.2";
    CGSize screenSize{375, 667};
    std::string deviceName = "iPhone";
    std::string hardwareModel = "iPhone9,3";
    // identifierForVendor; none while the system gives none.
    std::optional<std::string> vendorIdentifier;
    // Whether the phone has a taptic engine; none: as its kind has it (tapticEngineAvailable).
    std::optional<bool> hasTapticEngine;
    std::vector<InstalledApp> apps;

    // hasTapticEngine when set, else YES for a phone on iOS 10 and NO for anything else.
    bool tapticEngineAvailable() const;

    // The system version that goes with a CoreFoundation version number.
    static std::string systemVersionFor(double coreFoundationVersion);
    static std::vector<InstalledApp> defaultApps();

    const InstalledApp* app(const std::string& bundleIdentifier) const;
    InstalledApp* app(const std::string& bundleIdentifier);
};

// A random UUID string in the platform's upper-case form.
std::string makeUUIDString();

// Where a device root keeps its description.
inline constexpr const char* kDeviceConfigPath = ".simulator/device.plist";

// The device description kept in a device root; none when it is missing or unreadable, when
// any of its values is missing or not of the kind saveDeviceConfig writes (an idiom other than
// "phone" or "tablet", an application without a bundle identifier), or when it describes a
// screen of no usable size; `failure`, when given, then says why.
std::optional<DeviceConfig> loadDeviceConfig(const std::filesystem::path& root, std::string* failure = nullptr);
bool saveDeviceConfig(const std::filesystem::path& root, const DeviceConfig& config);

}  // namespace platform
