/*
 * Walks the chunks of a PNG held in memory, checking lengths, checksums and order without
 * decompressing any pixels. PngChunksAreWhole tests the signature, then steps from chunk to chunk
 * and passes the IHDR data to HeaderIsSound. The walk stops at IEND, so bytes after it are not
 * looked at.
 */
#include "skin/png_check.h"

#include <cstring>

#include <zlib.h>

namespace quill::host {

namespace {
constexpr std::uint8_t kSignature[8] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};
constexpr std::uint64_t kMostPixelBytes = std::uint64_t(1) << 30;

std::uint32_t BigEndian32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

bool HeaderIsSound(const std::uint8_t* data, std::uint32_t length) {
    if (length != 13) {
        return false;
    }
    const std::uint32_t width = BigEndian32(data);
    const std::uint32_t height = BigEndian32(data + 4);
    const auto inRange = [](std::uint32_t v) { return v >= 1 && v <= 0x7FFFFFFFu; };
    // The range tests run first, so the product is at most 4 * (2^31-1)^2, which still fits in 64
    // bits. A picture of 16384 x 16384 takes exactly 2^30 bytes and passes.
    return inRange(width) && inRange(height) && std::uint64_t(width) * height * 4 <= kMostPixelBytes;
}
}  // namespace

bool IsPng(const std::vector<std::uint8_t>& bytes) {
    return bytes.size() >= sizeof(kSignature) && std::memcmp(bytes.data(), kSignature, sizeof(kSignature)) == 0;
}

bool PngChunksAreWhole(const std::vector<std::uint8_t>& bytes) {
    if (!IsPng(bytes)) {
        return false;
    }
    size_t at = sizeof(kSignature);
    bool first = true;
    // A chunk: 4-byte length, 4-byte type, the data, and a CRC-32 of the type and the data.
    while (bytes.size() - at >= 12) {
        const std::uint8_t* chunk = bytes.data() + at;
        const std::uint32_t length = BigEndian32(chunk);
        // The loop condition keeps this subtraction from wrapping. With 20 bytes left, a length of
        // up to 8 fits.
        if (length > bytes.size() - at - 12) {
            return false;
        }
        const std::uint8_t* type = chunk + 4;
        if (crc32(0, type, uInt(length) + 4) != BigEndian32(type + 4 + length)) {
            return false;
        }
        const bool header = std::memcmp(type, "IHDR", 4) == 0;
        // Refuses a first chunk that is not IHDR, and also a second IHDR later on.
        if (first != header || (header && !HeaderIsSound(type + 4, length))) {
            return false;
        }
        if (std::memcmp(type, "IEND", 4) == 0) {
            return true;
        }
        first = false;
        at += size_t(length) + 12;
    }
    return false;
}

}  // namespace quill::host
