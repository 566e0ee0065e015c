// Foundation's file calls as a process makes them, with device paths: NSHomeDirectory,
// NSFileManager's fileExistsAtPath:, NSDictionary's dictionaryWithContentsOfFile: and
// writeToFile:atomically:.
#pragma once

#include "core/PropertyList.h"

#include <optional>
#include <string>

namespace platform {

class Process;

std::string NSHomeDirectory(const Process& process);
bool fileExistsAtPath(Process& process, const std::string& devicePath);
std::optional<PlistDictionary> dictionaryWithContentsOfFile(Process& process,
                                                            const std::string& devicePath);
bool writeDictionaryToFile(Process& process, const PlistDictionary& dictionary,
                           const std::string& devicePath, bool atomically,
                           PlistFormat format = PlistFormat::xml);

}  // namespace platform
