#include "core/PlistSafety.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

namespace platform {

namespace {

constexpr std::string_view kBinaryMagic = "bplist00";

// XML: the list read tag by tag the way the library reads it, so that every dictionary and
// array it builds is counted, however odd the bytes of its tags: a name ends at white space,
// '<' or '>' and the library keeps it only up to a NUL ("<array\0>" opens an array); quoted
// text inside a tag is passed over whole; comments, character data, declarations and
// processing instructions are skipped as the library skips them. Where the library gives up
// on the list, or has read all of it that it will, nothing further is counted.
class XmlList {
public:
    explicit XmlList(std::string_view text) : text_(text) {}

    bool fits() {
        int depth = 0;  // levels open now
        int base = 0;   // 1 once an empty outermost level is read: it stays the parent of what follows
        bool rootRead = false;
        for (;;) {
            skipWhiteSpace();
            if (at_ >= text_.size() || text_[at_] != '<' || ++at_ >= text_.size()) return true;
            if (text_[at_] == '?') {
                if (!findText("?>", true)) return true;
                at_ += 2;
                continue;
            }
            if (text_[at_] == '!') {
                if (!skipDeclaration()) return true;
                continue;
            }
            const std::size_t nameStart = at_;
            if (!findAny(" \r\n\t<>", false)) return true;
            const std::size_t nameLength = at_ - nameStart;
            std::string_view name = text_.substr(nameStart, nameLength);
            name = name.substr(0, name.find('\0'));
            if (text_[at_] != '>' && !findAny("<>", true)) return true;
            if (text_[at_] != '>') return true;
            const bool empty = text_[at_ - 1] == '/';  // <dict/>: a level that closes at once
            if (empty) name = name.substr(0, at_ - nameStart - 1);
            ++at_;
            if (name == "plist" || name == "/plist") continue;
            if (name == "dict" || name == "array") {
                if (base + depth == kPlistNestingLimit) return false;
                if (!rootRead && empty) base = 1;
                rootRead = true;
                if (!empty) ++depth;
            } else if (isValueTag(name)) {
                if (!empty && !skipValueText(name, nameLength)) return true;
                if (!rootRead) return true;  // a list of one value
            } else if (name.starts_with('/')) {
                if (depth == 0) return true;
                if (--depth == 0 && base == 0) return true;  // the outermost level closed
            } else {
                return true;
            }
        }
    }

private:
    static bool isValueTag(std::string_view name) {
        for (std::string_view value : {"key", "string", "integer", "real", "true", "false", "date", "data"})
            if (name == value) return true;
        return false;
    }

    std::string_view rest() const { return text_.substr(at_); }

    void skipWhiteSpace() {
        while (at_ < text_.size() && std::string_view(" \t\r\n").find(text_[at_]) != std::string_view::npos)
            ++at_;
    }

    // At an opening quote: moves to the closing one; false when there is none.
    bool skipQuoted() {
        const std::size_t close = text_.find('"', at_ + 1);
        at_ = close == std::string_view::npos ? text_.size() : close;
        return close != std::string_view::npos;
    }

    // Moves to the next of `stops`; false when there is none.
    bool findAny(std::string_view stops, bool passQuotes) {
        for (; at_ < text_.size(); ++at_) {
            if (passQuotes && text_[at_] == '"' && !skipQuoted()) return false;
            if (stops.find(text_[at_]) != std::string_view::npos) return true;
        }
        return false;
    }

    // Moves to the next `what`; false when there is none.
    bool findText(std::string_view what, bool passQuotes) {
        for (; at_ + what.size() < text_.size(); ++at_) {
            if (rest().starts_with(what)) return true;
            if (passQuotes && text_[at_] == '"' && !skipQuoted()) return false;
        }
        return rest().starts_with(what);
    }

    // Past "<!" at a comment or a document type; false for anything else.
    bool skipDeclaration() {
        if (text_.size() - at_ > 3 && rest().starts_with("!--")) {
            at_ += 3;
            if (!findText("-->", false)) return false;
            at_ += 3;
            return true;
        }
        if (text_.size() - at_ <= 8 || !rest().starts_with("!DOCTYPE")) return false;
        at_ += 8;
        while (at_ < text_.size()) {
            if (!findAny(" \t\r\n[>", true)) return false;
            if (text_[at_] == '[') {
                if (!findText("]>", true)) return false;
                at_ += 2;
                return true;
            }
            if (text_[at_] == '>') {
                ++at_;
                return true;
            }
            skipWhiteSpace();
        }
        return true;
    }

    // The text of a value up to its closing tag, past comments and character data sections;
    // false when the library finds no closing tag to match the opening one. The library
    // matches it against the opening tag's whole length, the name as it was kept and NULs after it.
    bool skipValueText(std::string_view name, std::size_t nameLength) {
        for (;;) {
            at_ = std::min(text_.find('<', at_), text_.size());
            if (at_ >= text_.size() || ++at_ >= text_.size()) return false;
            if (text_[at_] == '/') break;
            if (text_[at_] != '!' || ++at_ >= text_.size() - 1) return false;
            if (rest().starts_with("--")) {
                at_ += 2;
                if (!findText("-->", false)) return false;
                at_ += 3;
            } else if (rest().starts_with("[")) {
                if (++at_ + 8 >= text_.size() || !rest().starts_with("CDATA[")) return false;
                at_ += 6;
                if (!findText("]]>", false)) return false;
                at_ += 3;
            } else {
                return false;
            }
        }
        if (++at_ + nameLength >= text_.size()) return false;
        for (std::size_t i = 0; i < nameLength; ++i) {
            const char expected = i < name.size() ? name[i] : '\0';
            if (text_[at_ + i] != expected) return false;
            if (expected == '\0') break;
        }
        at_ += nameLength;
        skipWhiteSpace();
        return at_ < text_.size() && text_[at_++] == '>';
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

// Binary: the object table, read as the format lays it out. An 8-byte header, the objects, a
// table of their offsets and a 32-byte trailer; a dictionary, array or set holds references
// (indexes into the table) to the objects in it, a dictionary its keys' and then its values'.
// The library reads a key in UTF-16 whole, U+0000 included, and then stops the process when it
// hands the key out (a key in ASCII ends at its first NUL, as the library reads it).
class BinaryList {
public:
    explicit BinaryList(std::string_view data) : data_(data) {}

    // Whether the list is no deeper than the limit and no key holds U+0000; false when it
    // cannot be followed.
    bool isSafe() {
        if (!readTrailer()) return false;
        // The height of each object once known: 0 for a value, levels of containers below and
        // including a container; kOnPath while it is being walked.
        height_.assign(objectCount_, kUnknown);
        nulInText_.assign(objectCount_, false);
        if (!enter(root_)) return false;
        while (!path_.empty()) {
            Frame& top = path_.back();
            if (top.next == top.container.count) {
                const int height = top.tallestChild + 1;
                if (height > kPlistNestingLimit) return false;
                height_[top.index] = height;
                path_.pop_back();
                if (!path_.empty()) path_.back().tallestChild = std::max(path_.back().tallestChild, height);
                continue;
            }
            const bool key = top.next < top.container.keys;
            const auto child = number(top.container.references + top.next++ * referenceSize_, referenceSize_);
            if (!child || *child >= objectCount_ || height_[*child] == kOnPath) return false;
            if (height_[*child] == kUnknown) {
                if (!enter(*child)) return false;
            } else {
                top.tallestChild = std::max(top.tallestChild, height_[*child]);
            }
            if (key && nulInText_[*child]) return false;
        }
        return true;
    }

private:
    static constexpr int kUnknown = -1;
    static constexpr int kOnPath = -2;

    // An object that holds a count of items: where they start and how many there are.
    struct Items {
        std::uint64_t start = 0;
        std::uint64_t count = 0;
    };
    struct Container {
        std::uint64_t references = 0;  // where its references start
        std::uint64_t count = 0;       // how many there are
        std::uint64_t keys = 0;        // how many of them, first, are a dictionary's keys
    };
    struct Object {
        std::optional<Container> container;  // none for a value
        bool nulInText = false;              // a UTF-16 string holding U+0000
    };
    struct Frame {
        std::uint64_t index;
        Container container;
        std::uint64_t next = 0;
        int tallestChild = 0;
    };

    // A big-endian number of 1 to 8 bytes; none past the end of the data.
    std::optional<std::uint64_t> number(std::uint64_t at, std::uint64_t width) const {
        if (width == 0 || width > 8 || at > data_.size() || data_.size() - at < width) return std::nullopt;
        std::uint64_t value = 0;
        for (std::uint64_t i = 0; i < width; ++i) value = value << 8 | static_cast<unsigned char>(data_[at + i]);
        return value;
    }

    bool readTrailer() {
        constexpr std::uint64_t kTrailerSize = 32;
        if (data_.size() < kBinaryMagic.size() + kTrailerSize) return false;
        const std::uint64_t trailer = data_.size() - kTrailerSize;
        offsetSize_ = static_cast<unsigned char>(data_[trailer + 6]);
        referenceSize_ = static_cast<unsigned char>(data_[trailer + 7]);
        objectCount_ = *number(trailer + 8, 8);
        root_ = *number(trailer + 16, 8);
        offsetTable_ = *number(trailer + 24, 8);
        return offsetSize_ >= 1 && offsetSize_ <= 8 && referenceSize_ >= 1 && referenceSize_ <= 8 &&
               root_ < objectCount_ && offsetTable_ < trailer &&
               objectCount_ <= (trailer - offsetTable_) / offsetSize_;
    }

    // The items of the object whose marker is at `offset`, `itemSize` bytes each: the count in
    // the marker's low half, or, when that is 0xF, in an integer object that follows. None when
    // they run past the end of the data.
    std::optional<Items> itemsAt(std::uint64_t offset, std::uint64_t itemSize) const {
        Items items{offset + 1, static_cast<unsigned char>(data_[offset]) & 0x0Fu};
        if (items.count == 0x0F) {
            const auto integerMarker = number(items.start, 1);
            if (!integerMarker || (*integerMarker >> 4) != 0x1 || (*integerMarker & 0x0F) > 3)
                return std::nullopt;
            const std::uint64_t width = std::uint64_t{1} << (*integerMarker & 0x0F);
            const auto count = number(items.start + 1, width);
            if (!count) return std::nullopt;
            items.count = *count;
            items.start += 1 + width;
        }
        const std::uint64_t room =
            (data_.size() - std::min<std::uint64_t>(items.start, data_.size())) / itemSize;
        if (items.count > room) return std::nullopt;
        return items;
    }

    // None when the object cannot be read.
    std::optional<Object> readObject(std::uint64_t index) const {
        const auto offset = number(offsetTable_ + index * offsetSize_, offsetSize_);
        if (!offset || *offset >= data_.size()) return std::nullopt;
        const unsigned kind = static_cast<unsigned char>(data_[*offset]) >> 4;
        constexpr unsigned kUtf16String = 0x6, kArray = 0xA, kSet = 0xC, kDictionary = 0xD;
        if (kind == kUtf16String) {
            const auto units = itemsAt(*offset, 2);
            if (!units) return std::nullopt;
            for (std::uint64_t at = units->start; at < units->start + 2 * units->count; at += 2)
                if (data_[at] == '\0' && data_[at + 1] == '\0') return Object{std::nullopt, true};
            return Object{};
        }
        if (kind != kArray && kind != kSet && kind != kDictionary) return Object{};
        const std::uint64_t referencesEach = kind == kDictionary ? 2 : 1;  // a key and a value
        const auto items = itemsAt(*offset, referencesEach * referenceSize_);
        if (!items) return std::nullopt;
        return Object{
            Container{items->start, items->count * referencesEach, kind == kDictionary ? items->count : 0}};
    }

    // Starts the walk of an object not seen yet; false when it cannot be read or the path
    // to it is already as deep as the limit.
    bool enter(std::uint64_t index) {
        const auto object = readObject(index);
        if (!object) return false;
        nulInText_[index] = object->nulInText;
        if (!object->container) {
            height_[index] = 0;
            return true;
        }
        if (path_.size() == static_cast<std::size_t>(kPlistNestingLimit)) return false;
        height_[index] = kOnPath;
        path_.push_back({index, *object->container});
        return true;
    }

    std::string_view data_;
    std::uint64_t offsetSize_ = 0, referenceSize_ = 0, objectCount_ = 0, root_ = 0, offsetTable_ = 0;
    std::vector<int> height_;
    std::vector<bool> nulInText_;
    std::vector<Frame> path_;
};

}  // namespace

bool isSafeToParse(std::string_view data) {
    if (data.starts_with(kBinaryMagic)) return BinaryList(data).isSafe();
    return XmlList(data).fits();
}

}  // namespace platform
