// Bundles: a folder on the device, and the resources inside it.
#pragma once

#include "runtime/Object.h"

#include <optional>
#include <string>

class NSBundle : public NSObject {
public:
    static constexpr const char* className = "NSBundle";
    using Super = NSObject;

    // initWithPath: none when no folder is there.
    Ref<NSBundle> initWithPath(const std::string& devicePath);
    // pathForResource:ofType: — "<bundle>/<name>.<type>", none when no such file.
    std::optional<std::string> pathForResourceOfType(const std::string& name,
                                                     const std::string& type) const;
    const std::string& bundlePath() const { return path_; }

private:
    std::string path_;
};
