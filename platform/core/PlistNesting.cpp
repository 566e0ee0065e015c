#include "core/PlistNesting.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

namespace platform {

namespace {

constexpr std::string_view kBinaryMagic = "bplist00";

// XML: the open and close tags of dictionaries and arrays, past comments, character data
// sections, declarations and processing instructions, which the library skips as well.
bool xmlFits(std::string_view text) {
    int depth = 0;
    std::size_t at = 0;
    auto skipPast = [&text, &at](std::string_view end) {
        const std::size_t found = text.find(end, at);
        at = found == std::string_view::npos ? text.size() : found + end.size();
    };
    while ((at = text.find('<', at)) != std::string_view::npos) {
        const std::string_view rest = text.substr(at);
        if (rest.starts_with("<!--")) {
            skipPast("-->");
            continue;
        }
        if (rest.starts_with("<![CDATA[")) {
            skipPast("]]>");
            continue;
        }
        const std::size_t end = text.find('>', at);
        if (end == std::string_view::npos) break;
        std::string_view tag = text.substr(at + 1, end - at - 1);
        at = end + 1;
        if (tag.empty() || tag.front() == '!' || tag.front() == '?') continue;
        const bool closing = tag.front() == '/';
        const bool empty = !closing && tag.back() == '/';  // <dict/>: a level that closes at once
        if (closing) tag.remove_prefix(1);
        if (empty) tag.remove_suffix(1);
        tag = tag.substr(0, tag.find_first_of(" \t\r\n"));
        if (tag != "dict" && tag != "array") continue;
        if (closing) {
            if (depth > 0) --depth;
        } else {
            if (depth == kPlistNestingLimit) return false;
            if (!empty) ++depth;
        }
    }
    return true;
}

// Binary: the object table, read as the format lays it out. An 8-byte header, the objects, a
// table of their offsets and a 32-byte trailer; a dictionary, array or set holds references
// (indexes into the table) to the objects in it.
class BinaryList {
public:
    explicit BinaryList(std::string_view data) : data_(data) {}

    // Whether the list is no deeper than the limit; false when it cannot be followed.
    bool fits() {
        if (!readTrailer()) return false;
        // The height of each object once known: 0 for a value, levels of containers below and
        // including a container; kOnPath while it is being walked.
        height_.assign(objectCount_, kUnknown);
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
            const auto child = number(top.container.references + top.next++ * referenceSize_, referenceSize_);
            if (!child || *child >= objectCount_ || height_[*child] == kOnPath) return false;
            if (height_[*child] == kUnknown) {
                if (!enter(*child)) return false;
            } else {
                top.tallestChild = std::max(top.tallestChild, height_[*child]);
            }
        }
        return true;
    }

private:
    static constexpr int kUnknown = -1;
    static constexpr int kOnPath = -2;

    struct Container {
        std::uint64_t references = 0;  // where its references start
        std::uint64_t count = 0;        // how many there are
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

    // The object's references when it is a container; none for any other value. False when
    // the object cannot be read.
    bool readObject(std::uint64_t index, std::optional<Container>& container) const {
        const auto offset = number(offsetTable_ + index * offsetSize_, offsetSize_);
        if (!offset || *offset >= data_.size()) return false;
        const unsigned marker = static_cast<unsigned char>(data_[*offset]);
        const unsigned kind = marker >> 4;
        constexpr unsigned kArray = 0xA, kSet = 0xC, kDictionary = 0xD;
        if (kind != kArray && kind != kSet && kind != kDictionary) {
            container.reset();
            return true;
        }
        Container found{*offset + 1, marker & 0x0F};
        if (found.count == 0x0F) {  // the count follows as an integer object
            const auto integerMarker = number(found.references, 1);
            if (!integerMarker || (*integerMarker >> 4) != 0x1 || (*integerMarker & 0x0F) > 3) return false;
            const std::uint64_t width = std::uint64_t{1} << (*integerMarker & 0x0F);
            const auto count = number(found.references + 1, width);
            if (!count) return false;
            found.count = *count;
            found.references += 1 + width;
        }
        // A dictionary's keys, then its values.
        const std::uint64_t room = (data_.size() - std::min<std::uint64_t>(found.references, data_.size())) /
                                   referenceSize_;
        if (found.count > room || (kind == kDictionary && found.count > room / 2)) return false;
        if (kind == kDictionary) found.count *= 2;
        container = found;
        return true;
    }

    // Starts the walk of an object not seen yet; false when it cannot be read or the path
    // to it is already as deep as the limit.
    bool enter(std::uint64_t index) {
        std::optional<Container> container;
        if (!readObject(index, container)) return false;
        if (!container) {
            height_[index] = 0;
            return true;
        }
        if (path_.size() == static_cast<std::size_t>(kPlistNestingLimit)) return false;
        height_[index] = kOnPath;
        path_.push_back({index, *container});
        return true;
    }

    std::string_view data_;
    std::uint64_t offsetSize_ = 0, referenceSize_ = 0, objectCount_ = 0, root_ = 0, offsetTable_ = 0;
    std::vector<int> height_;
    std::vector<Frame> path_;
};

}  // namespace

bool fitsNestingLimit(std::string_view data) {
    if (data.starts_with(kBinaryMagic)) return BinaryList(data).fits();
    return xmlFits(data);
}

}  // namespace platform
