/*
 * Appends each entry, drops the oldest one beyond kKeptEntries, then tells the listener.
 */
#include "core/SystemLog.h"

namespace platform {

void SystemLog::write(int level, std::string text) {
    entries_.push_back({level, std::move(text)});
    if (entries_.size() > kKeptEntries) entries_.pop_front();
    if (listener_) listener_(entries_.back());
}

}  // namespace platform
