// The header cell: its colour from hexadecimal text, and its panel with the image at its own
// size in the top left corner.
#include "settings/SettingsFixture.h"

#include "PFHeaderCell.h"
#include "SettingsPanel.h"

#include "preferences/PSSpecifier.h"
#include "uikit/UIColor.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"

namespace settings_testing {
namespace {

constexpr const char* kHeaderImage = "/Library/PreferenceBundles/TarnwickPreferences.bundle/header.png";

class HeaderCell : public SettingsFixture {
protected:
    Ref<tarnwick::PFHeaderCell> makeCell(std::optional<std::string> image, std::optional<std::string> background) {
        platform::PlistDictionary properties;
        if (image) properties.setString("image", *image);
        if (background) properties.setString("background", *background);
        auto specifier = settingsProcess().make<PSSpecifier>("", PSStaticTextCell, properties);
        return std::dynamic_pointer_cast<tarnwick::PFHeaderCell>(
            panel().makeCell("PFHeaderCell", 0, std::string("header"), specifier));
    }
};

TEST_F(HeaderCell, ColoursFromHexadecimalTextAreOpaqueAndIgnoreTheTopByte) {
    bootUnlocked();
    struct Case {
        std::optional<std::string> text;
        double red, green, blue;
    };
    const std::vector<Case> cases{
        {"#FF8000", 1, 128 / 255.0, 0}, {"FF8000", 1, 128 / 255.0, 0}, {"80FF8000", 1, 128 / 255.0, 0},
        {"F00", 0, 15 / 255.0, 0},      {"", 0, 0, 0},                 {"#", 0, 0, 0},
        {"##FF8000", 0, 0, 0},          {std::nullopt, 0.5, 0.5, 0.5},
    };
    for (const Case& c : cases) {
        const Ref<UIColor> color = tarnwick::PFHeaderCell::colorFromHex(springBoard(), c.text);
        SCOPED_TRACE(c.text.value_or("(none)"));
        EXPECT_DOUBLE_EQ(color->red, c.red);
        EXPECT_DOUBLE_EQ(color->green, c.green);
        EXPECT_DOUBLE_EQ(color->blue, c.blue);
        EXPECT_DOUBLE_EQ(color->alpha, 1.0);
    }
}

TEST_F(HeaderCell, ThePanelCoversTheCellInFrontWithTheImageAtItsOwnSizeInTheCorner) {
    bootUnlocked();
    openPanel();
    const Ref<tarnwick::PFHeaderCell> cell = makeCell(kHeaderImage, "#2B3A55");
    ASSERT_TRUE(cell);
    const Ref<UIView> panelView = cell->headerImageViewContainer();
    EXPECT_EQ(cell->subviews().back(), panelView);
    EXPECT_EQ(panelView->frame(), cell->frame());
    EXPECT_EQ(panelView->layer().cornerRadius, 0);
    EXPECT_EQ(panelView->contentMode(), UIViewContentModeScaleAspectFit);
    const Ref<UIImageView> imageView = cell->headerImageView();
    ASSERT_TRUE(imageView && imageView->image());
    EXPECT_EQ(imageView->frame(), CGRectMake(0, 0, imageView->image()->size().width, imageView->image()->size().height));
    EXPECT_EQ(imageView->contentMode(), UIViewContentModeScaleAspectFit);
    EXPECT_DOUBLE_EQ(panelView->backgroundColor()->red, 0x2B / 255.0);

    cell->setFrame(CGRectMake(0, 0, 375, 120));
    EXPECT_EQ(panelView->frame(), CGRectMake(0, 0, 375, 120));
    EXPECT_EQ(imageView->frame().size, imageView->image()->size());
}

TEST_F(HeaderCell, WithoutImageOrBackgroundThePanelStaysEmptyAndAnUnreadableImageHasNoSize) {
    bootUnlocked();
    openPanel();
    for (const auto& [image, background] : std::vector<std::pair<std::optional<std::string>, std::optional<std::string>>>{
             {kHeaderImage, std::nullopt}, {std::nullopt, "#2B3A55"}}) {
        const Ref<tarnwick::PFHeaderCell> cell = makeCell(image, background);
        EXPECT_FALSE(cell->headerImageView());
        EXPECT_FALSE(cell->headerImageViewContainer()->backgroundColor());
        EXPECT_TRUE(cell->headerImageViewContainer()->subviews().empty());
    }
    const Ref<tarnwick::PFHeaderCell> unreadable = makeCell("/nowhere.png", "#2B3A55");
    ASSERT_TRUE(unreadable->headerImageView());
    EXPECT_FALSE(unreadable->headerImageView()->image());
    EXPECT_EQ(unreadable->headerImageView()->frame().size, (CGSize{0, 0}));
    EXPECT_TRUE(unreadable->headerImageViewContainer()->backgroundColor());
}

TEST_F(HeaderCell, OnATabletThePanelHasRoundedCorners) {
    run("device tablet ios10 768x1024");
    bootUnlocked();
    openPanel();
    EXPECT_EQ(makeCell(kHeaderImage, "#2B3A55")->headerImageViewContainer()->layer().cornerRadius, 5.0);
}

TEST_F(HeaderCell, TheRootPageOpensWithTheHeaderRow) {
    bootUnlocked();
    openPanel();
    EXPECT_EQ(screen().page.rows.front().kind, "PFHeaderCell");
}

}  // namespace
}  // namespace settings_testing
