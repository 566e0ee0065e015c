/*
 * Loads PNG files from the device's file system into cairo image surfaces, wraps surfaces the
 * platform draws, and encodes an image back to PNG bytes. Reading and writing both go through
 * cairo's stream callbacks over in-memory strings.
 */
#include "uikit/UIImage.h"

#include "core/FileSystem.h"
#include "runtime/Device.h"
#include "runtime/Process.h"

#include <string_view>

UIImage::UIImage(drawing::CairoSurface surface, std::string source)
    : surface_(std::move(surface)), source_(std::move(source)) {}

Ref<UIImage> UIImage::imageWithContentsOfFile(platform::Process& process,
                                              const std::string& devicePath) {
    // The device path is resolved against the process's device files. A missing or non-regular
    // file gives no image.
    const auto bytes = platform::readRegularFile(process.device().files().resolve(devicePath));
    if (!bytes) return nullptr;
    // A cursor over the file's bytes that cairo pulls from. A request longer than what remains is
    // a read error, which leaves the surface with an error status.
    struct Reader {
        std::string_view rest;
        static cairo_status_t read(void* closure, unsigned char* data, unsigned int length) {
            auto& reader = *static_cast<Reader*>(closure);
            if (reader.rest.size() < length) return CAIRO_STATUS_READ_ERROR;
            reader.rest.copy(reinterpret_cast<char*>(data), length);
            reader.rest.remove_prefix(length);
            return CAIRO_STATUS_SUCCESS;
        }
    } reader{*bytes};
    // cairo returns an error surface rather than null for bad data, so the status check below
    // decides whether an image is made.
    drawing::CairoSurface surface(cairo_image_surface_create_from_png_stream(&Reader::read, &reader));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
    // The device path becomes the image's source.
    return process.make<UIImage>(std::move(surface), devicePath);
}

Ref<UIImage> UIImage::imageWithSurface(platform::Process& process, drawing::CairoSurface surface,
                                       std::string source) {
    return process.make<UIImage>(std::move(surface), std::move(source));
}

CGSize UIImage::size() const {
    // The size is the surface's width and height in pixels.
    return {static_cast<CGFloat>(cairo_image_surface_get_width(surface())),
            static_cast<CGFloat>(cairo_image_surface_get_height(surface()))};
}

std::optional<std::string> UIImagePNGRepresentation(const Ref<UIImage>& image) {
    if (!image) return std::nullopt;
    std::string bytes;
    // A capture-free lambda, so it converts to the plain function pointer that cairo's writer
    // expects. Each chunk is appended to the string.
    auto append = [](void* closure, const unsigned char* data, unsigned int length) {
        static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
        return CAIRO_STATUS_SUCCESS;
    };
    if (cairo_surface_write_to_png_stream(image->surface(), append, &bytes) != CAIRO_STATUS_SUCCESS)
        return std::nullopt;
    return bytes;
}
