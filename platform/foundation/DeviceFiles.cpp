/*
 * Foundation's file calls as a process makes them. Device paths are turned into host paths through
 * the device's file system before a property list is read or written. The preferences helpers only
 * join strings and touch no files.
 */
#include "foundation/DeviceFiles.h"

#include "runtime/Device.h"
#include "runtime/Process.h"

namespace platform {

std::string NSHomeDirectory(const Process& process) { return process.homeDirectory(); }

// Plain string joining, e.g. home "/h" gives "/h/Library/Preferences"; a home ending in a slash
// gives a doubled slash.
std::string preferencesFolder(const std::string& home) { return home + "/Library/Preferences"; }

std::string preferencesFilePath(const std::string& home, const std::string& name) {
    return preferencesFolder(home) + "/" + name;
}

bool fileExistsAtPath(Process& process, const std::string& devicePath) {
    return process.device().files().fileExistsAtPath(devicePath);
}

std::optional<PlistDictionary> dictionaryWithContentsOfFile(Process& process,
                                                            const std::string& devicePath) {
    // None when readFromFile cannot read the resolved file as a dictionary.
    return PlistDictionary::readFromFile(process.device().files().resolve(devicePath));
}

bool writeDictionaryToFile(Process& process, const PlistDictionary& dictionary,
                           const std::string& devicePath, bool atomically, PlistFormat format) {
    // Returns what writeToFile reports; the format defaults to XML.
    return dictionary.writeToFile(process.device().files().resolve(devicePath), atomically, format);
}

}  // namespace platform
