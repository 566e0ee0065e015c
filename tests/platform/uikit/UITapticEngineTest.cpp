// The taptic engine: which devices have one, that the device description keeps the choice,
// and that every feedback is traced.
#include "TemporaryDirectory.h"

#include "device/Phone.h"
#include "runtime/Process.h"
#include "uikit/UIScreen.h"
#include "uikit/UITapticEngine.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr double kIOS9 = 1240.10, kIOS10 = 1348.00;

struct Phone {
    explicit Phone(platform::DeviceConfig config) : device(root.path(), std::move(config)) {
        device.setSpringBoard(std::make_unique<platform::Process>(device, "com.apple.springboard", "SpringBoard",
                                                                  std::vector<std::string>{"com.apple.springboard"}));
    }
    Ref<UIDevice> currentDevice() { return UIDevice::currentDevice(*device.springBoard()); }

    sim::TemporaryDirectory root;
    platform::Phone device;
};

TEST(TapticEngine, PhonesOnIOS10HaveOneUnlessTheDescriptionSaysOtherwise) {
    const struct {
        const char* name;
        platform::Idiom idiom;
        double coreFoundation;
        std::optional<bool> hasTapticEngine;
        bool engine;
    } cases[] = {
        {"phone, iOS 10", platform::Idiom::phone, kIOS10, std::nullopt, true},
        {"phone, iOS 9", platform::Idiom::phone, kIOS9, std::nullopt, false},
        {"tablet, iOS 10", platform::Idiom::tablet, kIOS10, std::nullopt, false},
        {"phone, iOS 10, without", platform::Idiom::phone, kIOS10, false, false},
        {"tablet, iOS 9, with", platform::Idiom::tablet, kIOS9, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform::DeviceConfig config;
        config.idiom = c.idiom;
        config.coreFoundationVersion = c.coreFoundation;
        config.hasTapticEngine = c.hasTapticEngine;
        Phone phone(config);
        const Ref<UIDevice> device = phone.currentDevice();
        ASSERT_TRUE(device->respondsToSelector("_tapticEngine"));
        const Ref<UITapticEngine> engine = device->_tapticEngine();
        EXPECT_EQ(engine != nullptr, c.engine);
        if (engine) {
            EXPECT_EQ(device->_tapticEngine(), engine) << "one engine for the process";
        }
    }
}

TEST(TapticEngine, TheDeviceDescriptionKeepsAChoiceAndLeavesTheDefaultUnsaid) {
    sim::TemporaryDirectory root;
    for (const std::optional<bool> choice : {std::optional<bool>(false), std::optional<bool>(true),
                                             std::optional<bool>()}) {
        platform::DeviceConfig config;
        config.hasTapticEngine = choice;
        ASSERT_TRUE(platform::saveDeviceConfig(root.path(), config));
        const auto loaded = platform::loadDeviceConfig(root.path());
        ASSERT_TRUE(loaded);
        EXPECT_EQ(loaded->hasTapticEngine, choice);
    }
}

TEST(TapticEngine, EveryFeedbackIsTracedInOrder) {
    Phone phone{platform::DeviceConfig{}};
    std::string trace;
    phone.device.setTraceListener(
        [&](const std::string& event) { trace += (trace.empty() ? "" : "|") + event; });
    const Ref<UITapticEngine> engine = phone.currentDevice()->_tapticEngine();
    ASSERT_TRUE(engine);
    engine->actuateFeedback(1001);
    engine->actuateFeedback(1002);
    EXPECT_EQ(trace, "taptic 1001|taptic 1002");
    EXPECT_EQ(engine->actuatedFeedbacks(), (std::vector<std::int64_t>{1001, 1002}));
}

}  // namespace
