// The icons SpringBoard draws for its applications: one picture for each application and
// size, kept with the application; a new SpringBoard draws those of the applications it knows
// afresh.
#include "platform/springboard/SpringBoardFixture.h"

#include "device/Phone.h"
#include "runtime/Process.h"
#include "springboard/IconArt.h"
#include "uikit/UIImage.h"

#include <set>

namespace springboard_testing {
namespace {

class ApplicationIcons : public SpringBoardFixture {
protected:
    // The picture an icon of the application generates, as the home screen and the grabber
    // ask for it.
    Ref<UIImage> icon(const std::string& bundleIdentifier, int variant) const {
        return springBoard().make<SBApplicationIcon>()->initWithApplication(application(bundleIdentifier))
            ->generateIconImage(variant);
    }
};

TEST_F(ApplicationIcons, EachApplicationAndSizeHasAPictureOfItsOwnThatStays) {
    boot();
    const struct {
        const char* bundleIdentifier;
        int variant;
        double pixels;
    } cases[] = {{kMaps, 1, 120}, {kMaps, 2, 58}, {kNotes, 1, 120}, {kNotes, 2, 58}};
    std::set<UIImage*> pictures;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.bundleIdentifier) + " variant " + std::to_string(c.variant));
        const Ref<UIImage> image = icon(c.bundleIdentifier, c.variant);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->source(), std::string("icon:") + c.bundleIdentifier);
        EXPECT_EQ(image->size().width, c.pixels);
        EXPECT_EQ(image->size().height, c.pixels);
        EXPECT_EQ(icon(c.bundleIdentifier, c.variant), image) << "asked again, the picture drawn before";
        pictures.insert(image.get());
    }
    EXPECT_EQ(pictures.size(), std::size(cases));
}

TEST_F(ApplicationIcons, ANewSpringBoardDrawsTheIconsOfTheApplicationsItKnowsAfresh) {
    boot();
    const auto before = UIImagePNGRepresentation(icon(kMaps, 1));
    device().config().app(kMaps)->name = "Atlas";
    EXPECT_EQ(UIImagePNGRepresentation(icon(kMaps, 1)), before) << "the running SpringBoard keeps its applications";

    springboard::respring(device());
    const auto after = UIImagePNGRepresentation(icon(kMaps, 1));
    EXPECT_NE(after, before);
    EXPECT_EQ(after, UIImagePNGRepresentation(springboard::appIconImage(springBoard(), kMaps, "Atlas", 120)));
}

}  // namespace
}  // namespace springboard_testing
