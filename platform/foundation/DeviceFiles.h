// Foundation's file calls as a process makes them, with device paths: NSHomeDirectory and the
// preferences folder under it, NSFileManager's fileExistsAtPath:, NSDictionary's
// dictionaryWithContentsOfFile: and writeToFile:atomically:.
#pragma once

#include "core/PropertyList.h"

#include <optional>
#include <string>

namespace platform {

class Process;

std::string NSHomeDirectory(const Process& process);
// The preferences folder under a home folder, "<home>/Library/Preferences", and a file in it.
std::string preferencesFolder(const std::string& home);
std::string preferencesFilePath(const std::string& home, const std::string& name);
bool fileExistsAtPath(Process& process, const std::string& devicePath);
std::optional<PlistDictionary> dictionaryWithContentsOfFile(Process& process,
                                                            const std::string& devicePath);
bool writeDictionaryToFile(Process& process, const PlistDictionary& dictionary,
                           const std::string& devicePath, bool atomically,
                           PlistFormat format = PlistFormat::xml);

}  // namespace platform
