// The values of a dictionary that the device keeps for itself, each read as the one kind it is
// written with. A value that is missing or of another kind is not read as a default: it is a
// fault, and the first one says where the value stands and why it cannot be used, so that a
// damaged file is refused rather than silently rewritten.
#pragma once

#include "core/PropertyList.h"

#include <optional>
#include <string>
#include <utility>

namespace platform {

class StoredValues {
public:
    enum class Presence { required, optional };

    // `place`: where the dictionary stands, as a fault names it ("" for the outermost one,
    // "\"apps\" / entry 2 / " for one inside); `fault`: the first fault, shared by the readers
    // of one file.
    StoredValues(PlistDictionaryView values, std::string place, std::optional<std::string>& fault)
            : values_(values), place_(std::move(place)), fault_(fault) {}

    // A string without a NUL.
    std::optional<std::string> string(const std::string& key, Presence presence = Presence::required);
    // A finite real or an integer.
    std::optional<double> number(const std::string& key);
    std::optional<long long> integer(const std::string& key, Presence presence);
    std::optional<bool> boolean(const std::string& key, Presence presence);
    // `shownAs`: how a fault names the dictionary, in place of its key.
    std::optional<PlistDictionaryView> dictionary(const std::string& key,
                                                  const std::optional<std::string>& shownAs = std::nullopt);

    // Notes that the value at `key` cannot be used: the fault reads "has a value at KEY that
    // " and `why`.
    void refuse(const std::string& key, const std::string& why) { refuse(key, std::nullopt, why); }

private:
    // The value when it is there and of the kind; otherwise a fault (for an absent one only
    // when it is required) and none.
    plist_t value(const std::string& key, Presence presence, plist_type kind, const char* kindName,
                  const std::optional<std::string>& shownAs = std::nullopt);
    void refuse(const std::string& key, const std::optional<std::string>& shownAs, const std::string& why);
    void note(std::string fault);

    PlistDictionaryView values_;
    std::string place_;
    std::optional<std::string>& fault_;
};

}  // namespace platform
