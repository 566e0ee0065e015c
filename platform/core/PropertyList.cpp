/*
 * Wraps libplist nodes so that values read the way Foundation reads NSNumber and NSString. parse
 * checks the bytes with isSafeToParse before the library sees them, keeps only a dictionary root
 * and hands it to the private adopting constructor. From then on PlistDictionary owns and frees
 * that node, while a PlistDictionaryView only points at a node owned elsewhere, such as a nested
 * dictionary. The typed getters go through item and numericValue, so an absent key or a value of
 * another kind reads as 0 or NO. The setters replace a key's value with a new node that the
 * dictionary then owns.
 */
#include "core/PropertyList.h"

#include "core/FileSystem.h"
#include "core/NumberConversion.h"
#include "core/PlistSafety.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <utility>

namespace platform {

namespace {

// NSString's numeric reading: leading white space, then as much of a number as there is.
double numberInString(const char* text) { return std::strtod(text, nullptr); }

}  // namespace

// plist_get_string_ptr gives the node's own buffer and its length, so nothing is copied until the
// final std::string.
std::optional<std::string> stringOf(plist_t node) {
    if (!node || plist_get_node_type(node) != PLIST_STRING) return std::nullopt;
    std::uint64_t length = 0;
    const char* text = plist_get_string_ptr(node, &length);
    // A string node with no buffer reads as empty text rather than as none.
    if (!text) return std::string();
    const std::string_view value(text, length);
    // The whole reported length is searched, so a NUL in the middle makes the node read as the
    // wrong kind instead of reaching c_str-based callers cut short.
    if (value.find('\0') != std::string_view::npos) return std::nullopt;
    return std::string(value);
}

// For example, "  -007" skips the spaces, the sign and the zeros and stops at '7', giving true;
// "0", "" and "no" give false.
bool boolInString(const char* text) {
    while (*text == ' ' || *text == '\t' || *text == '\n') ++text;
    // Only one sign is skipped, so "+-1" stops at '-' and reads as NO.
    if (*text == '+' || *text == '-') ++text;
    while (*text == '0') ++text;
    const char c = *text;
    return c == 'Y' || c == 'y' || c == 'T' || c == 't' || (c >= '1' && c <= '9');
}

namespace {

// Any other kind of node, or a null node, gives 0.
double numericValue(plist_t node) {
    if (!node) return 0;
    switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
        uint8_t value = 0;
        plist_get_bool_val(node, &value);
        return value ? 1 : 0;
    }
    case PLIST_UINT: {
        uint64_t value = 0;
        plist_get_uint_val(node, &value);
        // The value is read as signed before it is converted, so a -1 stored by setInteger reads
        // back as -1.0 and not about 1.8e19.
        return static_cast<double>(static_cast<int64_t>(value));
    }
    case PLIST_REAL: {
        double value = 0;
        plist_get_real_val(node, &value);
        return value;
    }
    case PLIST_STRING: {
        const auto text = stringOf(node);
        // strtod takes the leading number and ignores the rest, so "12abc" gives 12 and "abc"
        // gives 0.
        return text ? numberInString(text->c_str()) : 0;
    }
    default: return 0;
    }
}

}  // namespace

// A view over a null node reads every key as absent.
plist_t PlistDictionaryView::item(const std::string& key) const {
    return node_ ? plist_dict_get_item(node_, key.c_str()) : nullptr;
}

// The library allocates each key it hands out; a null key marks the end, and both the keys and the
// iterator are released with free.
std::vector<std::string> PlistDictionaryView::keys() const {
    std::vector<std::string> result;
    plist_dict_iter iter = nullptr;
    plist_dict_new_iter(node_, &iter);
    for (;;) {
        char* key = nullptr;
        plist_t value = nullptr;
        plist_dict_next_item(node_, iter, &key, &value);
        if (!key) break;
        result.emplace_back(key);
        std::free(key);
    }
    std::free(iter);
    return result;
}

// Strings go through boolInString rather than numericValue, so "YES" reads true even though its
// numeric value is 0.
bool PlistDictionaryView::boolValue(const std::string& key) const {
    plist_t node = item(key);
    if (node && plist_get_node_type(node) == PLIST_STRING) {
        const auto text = stringOf(node);
        return text && boolInString(text->c_str());
    }
    return numericValue(node) != 0;
}

float PlistDictionaryView::floatValue(const std::string& key) const {
    return representableReal<float>(numericValue(item(key))).value_or(0);
}

double PlistDictionaryView::doubleValue(const std::string& key) const {
    return representableReal<double>(numericValue(item(key))).value_or(0);
}

// An integer node is read directly to keep all 64 bits, which a double would round beyond 2^53;
// the cast restores negatives that setInteger stored.
long long PlistDictionaryView::integerValue(const std::string& key) const {
    plist_t node = item(key);
    if (node && plist_get_node_type(node) == PLIST_UINT) {
        uint64_t value = 0;
        plist_get_uint_val(node, &value);
        return static_cast<long long>(value);
    }
    return saturatedInteger(numericValue(node));
}

std::optional<std::string> PlistDictionaryView::stringValue(const std::string& key) const {
    return stringOf(item(key));
}

// The view points into this dictionary's tree and stays usable only while the owner lives and the
// key is neither replaced nor removed.
std::optional<PlistDictionaryView> PlistDictionaryView::dictionaryValue(
    const std::string& key) const {
    plist_t node = item(key);
    if (!node || plist_get_node_type(node) != PLIST_DICT) return std::nullopt;
    return PlistDictionaryView(node);
}

PlistDictionary::PlistDictionary() : PlistDictionaryView(plist_new_dict()) {}
PlistDictionary::~PlistDictionary() {
    if (node_) plist_free(node_);
}
PlistDictionary::PlistDictionary(const PlistDictionary& other)
    : PlistDictionaryView(plist_copy(other.node_)) {}
// Copy and swap: the deep copy is made first, and the old node is freed when `copy` is destroyed.
PlistDictionary& PlistDictionary::operator=(const PlistDictionary& other) {
    if (this != &other) {
        PlistDictionary copy(other);
        std::swap(node_, copy.node_);
    }
    return *this;
}
// `other` is left with a null node, which its destructor skips.
PlistDictionary::PlistDictionary(PlistDictionary&& other) noexcept
    : PlistDictionaryView(std::exchange(other.node_, nullptr)) {}
// The old node passes to `other` and is freed when `other` is destroyed.
PlistDictionary& PlistDictionary::operator=(PlistDictionary&& other) noexcept {
    std::swap(node_, other.node_);
    return *this;
}

std::optional<PlistDictionary> PlistDictionary::parse(const std::string& data) {
    // What the library cannot be handed is told before it sees the list.
    if (data.empty() || !isSafeToParse(data)) return std::nullopt;
    plist_t root = nullptr;
    plist_from_memory(data.data(), static_cast<uint32_t>(data.size()), &root);
    if (!root) return std::nullopt;
    // A root that parses but is not a dictionary is freed here, since nothing else would own it.
    if (plist_get_node_type(root) != PLIST_DICT) {
        plist_free(root);
        return std::nullopt;
    }
    return PlistDictionary(root);
}

std::optional<PlistDictionary> PlistDictionary::readFromFile(const std::filesystem::path& path,
                                                             std::string* failure) {
    const auto contents = readRegularFile(path, failure);
    if (!contents) return std::nullopt;
    auto dictionary = parse(*contents);
    // Only a failed parse is described here; a failed read has already returned.
    if (!dictionary && failure) *failure = "does not hold a property-list dictionary";
    return dictionary;
}

std::string PlistDictionary::serialize(PlistFormat format) const {
    char* data = nullptr;
    uint32_t length = 0;
    if (format == PlistFormat::xml)
        plist_to_xml(node_, &data, &length);
    else
        plist_to_bin(node_, &data, &length);
    // The explicit length keeps binary output whole even though it holds NUL bytes; a null buffer
    // gives an empty string.
    std::string result(data ? data : "", length);
    std::free(data);
    return result;
}

bool PlistDictionary::writeToFile(const std::filesystem::path& path, bool atomically,
                                  PlistFormat format) const {
    const std::string data = serialize(format);
    return atomically ? writeFileAtomically(path, data) : writeFileInPlace(path, data);
}

void PlistDictionary::setBool(const std::string& key, bool value) {
    plist_dict_set_item(node_, key.c_str(), plist_new_bool(value));
}
void PlistDictionary::setInteger(const std::string& key, long long value) {
    // The signed value is stored as its bit pattern, and integerValue reverses the cast.
    plist_dict_set_item(node_, key.c_str(), plist_new_uint(static_cast<uint64_t>(value)));
}
void PlistDictionary::setReal(const std::string& key, double value) {
    plist_dict_set_item(node_, key.c_str(), plist_new_real(value));
}
void PlistDictionary::setString(const std::string& key, const std::string& value) {
    plist_dict_set_item(node_, key.c_str(), plist_new_string(value.c_str()));
}
void PlistDictionary::setDictionary(const std::string& key, const PlistDictionary& value) {
    // A deep copy, so the two dictionaries never share nodes.
    plist_dict_set_item(node_, key.c_str(), plist_copy(value.node_));
}
void PlistDictionary::remove(const std::string& key) {
    // The lookup comes first, so removing an absent key does nothing.
    if (item(key)) plist_dict_remove_item(node_, key.c_str());
}

}  // namespace platform
