/*
 * Builds property-list text that no real file holds. deepXmlPlist nests dictionaries in XML.
 * BinaryPlistWriter collects encoded objects one by one, each identified by its index. bytes then
 * lays those objects out after the header, followed by an offset table and a trailer.
 * deepBinaryPlist uses the writer to nest dictionaries that all share one key object.
 */
#include "support/OddPropertyLists.h"

#include <cstdint>

namespace testing_support {

namespace {

void appendBigEndianNumber(std::string& out, std::uint64_t value, int width) {
    // Writes the low `width` bytes of the value, most significant first; for example, 20 with
    // width 4 gives 00 00 00 14.
    for (int shift = 8 * (width - 1); shift >= 0; shift -= 8) out += static_cast<char>(value >> shift & 0xFF);
}

constexpr int kBinaryReferenceSize = 4;
constexpr int kBinaryOffsetSize = 4;

}  // namespace

std::string deepXmlPlist(int levels, bool nulInTags) {
    // The explicit lengths keep the NUL inside the strings, since a plain literal would end at it.
    const std::string open = nulInTags ? std::string("<dict\0>", 7) : "<dict>";
    const std::string close = nulInTags ? std::string("</dict\0>", 8) : "</dict>";
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\">";
    text.reserve(text.size() + 30 * static_cast<std::size_t>(levels));
    // Levels 1 and below still give one dictionary: the loops do not run and only the innermost is
    // written.
    for (int level = 1; level < levels; ++level) text += open + "<key>k</key>";
    text += open + "<key>bottom</key><true/>" + close;
    for (int level = 1; level < levels; ++level) text += close;
    return text + "</plist>";
}

std::string deepBinaryPlist(int levels) {
    BinaryPlistWriter list;
    const std::size_t key = list.string("k");
    const std::size_t bottom = list.dictionary({{list.string("bottom"), list.boolean(true)}});
    std::size_t inner = bottom;
    // For 3 levels the objects are 0 "k", 1 "bottom", 2 true, 3 the bottom dictionary, then 4 {k:
    // 3} and 5 {k: 4}; root 5. Every dictionary refers to the same key object.
    for (int level = 1; level < levels; ++level) inner = list.dictionary({{key, inner}});
    return list.bytes(inner);
}

std::size_t BinaryPlistWriter::add(std::string encoded) {
    objects_.push_back(std::move(encoded));
    return objects_.size() - 1;
}

std::string BinaryPlistWriter::container(unsigned kind, const std::vector<std::size_t>& references,
                                         std::size_t count) {
    std::string encoded;
    // The marker holds the kind in its high four bits and the count in its low four bits. A low
    // nibble of 0x0F means a separate count follows, so only counts up to 14 fit inline; for
    // example, 20 becomes the marker, 0x12, then 00 00 00 14.
    if (count < 15) {
        encoded += static_cast<char>(kind << 4 | count);
    } else {
        encoded += static_cast<char>(kind << 4 | 0x0F);
        encoded += static_cast<char>(0x12);  // a 4-byte integer follows
        appendBigEndianNumber(encoded, count, 4);
    }
    for (std::size_t reference : references) appendBigEndianNumber(encoded, reference, kBinaryReferenceSize);
    return encoded;
}

std::size_t BinaryPlistWriter::dictionary(const std::vector<std::pair<std::size_t, std::size_t>>& keysAndValues) {
    std::vector<std::size_t> references;
    // All keys come first, then all values, in the same order.
    for (const auto& entry : keysAndValues) references.push_back(entry.first);
    for (const auto& entry : keysAndValues) references.push_back(entry.second);
    return add(container(0xD, references, keysAndValues.size()));
}

std::size_t BinaryPlistWriter::array(const std::vector<std::size_t>& items) {
    return add(container(0xA, items, items.size()));
}

std::size_t BinaryPlistWriter::string(const std::string& ascii) {
    std::string encoded = container(0x5, {}, ascii.size());
    return add(encoded + ascii);
}

std::size_t BinaryPlistWriter::utf16String(const std::u16string& text) {
    std::string encoded = container(0x6, {}, text.size());
    for (const char16_t unit : text) appendBigEndianNumber(encoded, unit, 2);
    return add(encoded);
}

std::size_t BinaryPlistWriter::boolean(bool value) { return add(std::string(1, value ? '\x09' : '\x08')); }

std::string BinaryPlistWriter::bytes(std::size_t root) const {
    std::string out = "bplist00";
    std::vector<std::size_t> offsets;
    for (const std::string& object : objects_) {
        // Offsets count from the start of the text, header included, so the first object sits at
        // 8.
        offsets.push_back(out.size());
        out += object;
    }
    const std::size_t table = out.size();
    for (std::size_t offset : offsets) appendBigEndianNumber(out, offset, kBinaryOffsetSize);
    // The trailer is 32 bytes: six zero bytes, the two sizes, then the object count, root index
    // and table offset at eight bytes each.
    out.append(6, '\0');
    out += static_cast<char>(kBinaryOffsetSize);
    out += static_cast<char>(kBinaryReferenceSize);
    appendBigEndianNumber(out, objects_.size(), 8);
    appendBigEndianNumber(out, root, 8);
    appendBigEndianNumber(out, table, 8);
    return out;
}

}  // namespace testing_support
