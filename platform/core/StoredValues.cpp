/*
 * Each getter first calls value to check that the key is present and of the right kind, and only
 * then reads it through PlistDictionaryView's converters. A failed check writes to the fault_ slot
 * shared by the readers of one file. note keeps only the first fault, so later failures leave it
 * unchanged. A fault names place_ followed by the key in quotes, or by shownAs when it is given.
 */
#include "core/StoredValues.h"

#include <cmath>
#include <utility>

namespace platform {

void StoredValues::note(std::string fault) {
    if (!fault_) fault_ = std::move(fault);
}

void StoredValues::refuse(const std::string& key, const std::optional<std::string>& shownAs,
                          const std::string& why) {
    // For example, a place_ of "\"apps\" / entry 2 / ", a key "name" and a why of "is not a
    // string" give "has a value at \"apps\" / entry 2 / \"name\" that is not a string".
    note("has a value at " + place_ + shownAs.value_or("\"" + key + "\"") + " that " + why);
}

plist_t StoredValues::value(const std::string& key, Presence presence, plist_type kind, const char* kindName,
                            const std::optional<std::string>& shownAs) {
    plist_t node = plist_dict_get_item(values_.node(), key.c_str());
    if (!node) {
        if (presence == Presence::required)
            note("has no value at " + place_ + shownAs.value_or("\"" + key + "\""));
        return nullptr;
    }
    // A real and an integer are both numbers.
    const plist_type type = plist_get_node_type(node);
    // An integer node is accepted where a real is asked for; every other mismatch is refused.
    if (type != kind && !(kind == PLIST_REAL && type == PLIST_UINT)) {
        refuse(key, shownAs, std::string("is not ") + kindName);
        return nullptr;
    }
    return node;
}

std::optional<std::string> StoredValues::string(const std::string& key, Presence presence) {
    if (!value(key, presence, PLIST_STRING, "a string")) return std::nullopt;
    auto text = values_.stringValue(key);
    // value has already confirmed a string node, so none here can only mean that stringOf found a
    // NUL.
    if (!text) refuse(key, "is not a string");  // it holds a NUL
    return text;
}

std::optional<double> StoredValues::number(const std::string& key) {
    plist_t node = value(key, Presence::required, PLIST_REAL, "a number");
    if (!node) return std::nullopt;
    double real = 0;
    // An integer node leaves `real` at 0, which is finite, so only a NaN or infinite real node is
    // refused rather than read as 0.
    if (plist_get_node_type(node) == PLIST_REAL) plist_get_real_val(node, &real);
    if (!std::isfinite(real)) {
        refuse(key, "is not a number");
        return std::nullopt;
    }
    return values_.doubleValue(key);
}

std::optional<long long> StoredValues::integer(const std::string& key, Presence presence) {
    if (!value(key, presence, PLIST_UINT, "an integer")) return std::nullopt;
    // The kind is already checked, so integerValue takes its direct integer path.
    return values_.integerValue(key);
}

std::optional<bool> StoredValues::boolean(const std::string& key, Presence presence) {
    if (!value(key, presence, PLIST_BOOLEAN, "a boolean")) return std::nullopt;
    return values_.boolValue(key);
}

std::optional<PlistDictionaryView> StoredValues::dictionary(const std::string& key,
                                                            const std::optional<std::string>& shownAs) {
    if (!value(key, Presence::required, PLIST_DICT, "a dictionary", shownAs)) return std::nullopt;
    return values_.dictionaryValue(key);
}

}  // namespace platform
