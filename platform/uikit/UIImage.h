// Images: PNG files decoded with cairo, or pictures the platform draws. An image remembers
// where it comes from, which the inspector reports.
#pragma once

#include "core/Geometry.h"
#include "runtime/Object.h"
#include "uikit/CairoOwners.h"

#include <optional>
#include <string>

#include <cairo.h>

class UIImage : public NSObject {
public:
    static constexpr const char* className = "UIImage";
    using Super = NSObject;

    UIImage(drawing::CairoSurface surface, std::string source);

    // imageWithContentsOfFile: none when the file is missing, is not a regular file or is not
    // a PNG picture.
    static Ref<UIImage> imageWithContentsOfFile(platform::Process& process,
                                                const std::string& devicePath);
    // An image drawn by the platform itself (icons, for instance). `source` names what it shows
    // ("icon:com.apple.Maps").
    static Ref<UIImage> imageWithSurface(platform::Process& process, drawing::CairoSurface surface,
                                         std::string source);

    CGSize size() const;
    // Where the picture comes from: the device path of its file, or the name of what the
    // platform drew.
    const std::string& source() const { return source_; }
    cairo_surface_t* surface() const { return surface_.get(); }

private:
    drawing::CairoSurface surface_;
    std::string source_;
};

// UIImagePNGRepresentation: the PNG bytes of an image, or none.
std::optional<std::string> UIImagePNGRepresentation(const Ref<UIImage>& image);
