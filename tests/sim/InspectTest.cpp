// What inspect shows of what is drawn: the pictures image views show (a file's path, or the
// application an icon was drawn for).
#include "support/SideWindowFixture.h"

#include <optional>
#include <string>

namespace {

using nlohmann::json;
using testing_support::kMaps;

class InspectShows : public testing_support::SideWindowFixture {
protected:
    json grabberState() const { return windowState()["grabber"]; }
};

TEST_F(InspectShows, AnImageByItsFileOrByTheApplicationItsIconWasDrawnFor) {
    bootUnlocked();
    EXPECT_EQ(grabberState()["imageView"]["image"], "/Library/Tarnwick/themes/Default.theme//assets/grabber_closed.png");
    EXPECT_EQ(grabberState()["iconImageView"]["image"], nullptr) << "nothing pinned yet";
    struct Case {
        std::optional<std::string> pinned;
        json image;
    };
    for (const Case& c : {Case{kMaps, "icon:com.apple.Maps"}, Case{"com.example.absent", "icon:"},
                          Case{"", nullptr}}) {
        pin(c.pinned);
        EXPECT_EQ(grabberState()["iconImageView"]["image"], c.image) << c.pinned.value_or("none");
    }
}

}  // namespace
