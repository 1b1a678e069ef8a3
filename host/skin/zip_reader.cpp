#include "skin/zip_reader.h"

#include <zlib.h>

namespace quill::host {

namespace {

constexpr std::uint32_t kEndSignature = 0x06054b50;
constexpr std::uint32_t kCentralSignature = 0x02014b50;
constexpr std::uint32_t kLocalSignature = 0x04034b50;

// Bounds-checked little-endian reads.
struct Reader {
    const Bytes& bytes;
    bool Has(size_t at, size_t count) const { return at <= bytes.size() && count <= bytes.size() - at; }
    std::uint32_t U16(size_t at) const { return bytes[at] | (bytes[at + 1] << 8); }
    std::uint32_t U32(size_t at) const { return U16(at) | (U16(at + 2) << 16); }
};

std::optional<size_t> FindEnd(const Reader& in) {
    if (in.bytes.size() < 22) {
        return std::nullopt;
    }
    // The end record is last, followed by a comment of at most 64 KiB.
    const size_t lowest = in.bytes.size() > 22 + 65535 ? in.bytes.size() - 22 - 65535 : 0;
    for (size_t at = in.bytes.size() - 22 + 1; at-- > lowest;) {
        if (in.U32(at) == kEndSignature) {
            return at;
        }
    }
    return std::nullopt;
}

std::optional<Bytes> Inflate(const std::uint8_t* data, size_t size, size_t expected) {
    Bytes out(expected);
    z_stream stream = {};
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) {
        return std::nullopt;
    }
    stream.next_in = const_cast<Bytef*>(data);
    stream.avail_in = uInt(size);
    stream.next_out = out.data();
    stream.avail_out = uInt(out.size());
    const int status = inflate(&stream, Z_FINISH);
    const bool whole = status == Z_STREAM_END && stream.total_out == expected;
    inflateEnd(&stream);
    return whole ? std::optional<Bytes>(std::move(out)) : std::nullopt;
}

std::optional<Bytes> ReadEntry(const Reader& in, size_t central) {
    const std::uint32_t method = in.U16(central + 10);
    const std::uint32_t crc = in.U32(central + 16);
    const size_t packed = in.U32(central + 20);
    const size_t size = in.U32(central + 24);
    const size_t local = in.U32(central + 42);
    if (!in.Has(local, 30) || in.U32(local) != kLocalSignature) {
        return std::nullopt;
    }
    const size_t data = local + 30 + in.U16(local + 26) + in.U16(local + 28);
    if (!in.Has(data, packed)) {
        return std::nullopt;
    }
    std::optional<Bytes> content;
    if (method == 0 && packed == size) {
        content = Bytes(in.bytes.begin() + data, in.bytes.begin() + data + size);
    } else if (method == 8) {
        content = Inflate(in.bytes.data() + data, packed, size);
    }
    if (content && crc32(0, content->data(), uInt(content->size())) != crc) {
        return std::nullopt;
    }
    return content;
}

}  // namespace

std::optional<std::map<std::string, Bytes>> ReadZip(const Bytes& archive) {
    const Reader in{archive};
    const auto end = FindEnd(in);
    if (!end) {
        return std::nullopt;
    }
    const size_t count = in.U16(*end + 10);
    size_t at = in.U32(*end + 16);
    std::map<std::string, Bytes> entries;
    for (size_t i = 0; i < count; ++i) {
        if (!in.Has(at, 46) || in.U32(at) != kCentralSignature) {
            return std::nullopt;
        }
        const size_t nameLength = in.U16(at + 28);
        const size_t next = at + 46 + nameLength + in.U16(at + 30) + in.U16(at + 32);
        if (!in.Has(at + 46, nameLength)) {
            return std::nullopt;
        }
        std::string name(archive.begin() + at + 46, archive.begin() + at + 46 + nameLength);
        if (name.empty() || name.back() != '/') {
            auto content = ReadEntry(in, at);
            if (!content) {
                return std::nullopt;
            }
            entries.emplace(std::move(name), std::move(*content));
        }
        at = next;
    }
    return entries;
}

}  // namespace quill::host
