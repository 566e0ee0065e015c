// Scoped owners of cairo's objects: each drops its reference when it goes, on every path out.
#pragma once

#include <memory>

#include <cairo.h>

namespace drawing {

struct SurfaceDestroyer {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextDestroyer {
    void operator()(cairo_t* context) const { cairo_destroy(context); }
};
struct PatternDestroyer {
    void operator()(cairo_pattern_t* pattern) const { cairo_pattern_destroy(pattern); }
};

using CairoSurface = std::unique_ptr<cairo_surface_t, SurfaceDestroyer>;
using CairoContext = std::unique_ptr<cairo_t, ContextDestroyer>;
using CairoPattern = std::unique_ptr<cairo_pattern_t, PatternDestroyer>;

}  // namespace drawing
