#pragma once
#include <cstdint>
#include <vector>

namespace quill::host {

// True when the bytes begin with the PNG signature.
bool IsPng(const std::vector<std::uint8_t>& bytes);

// True when a PNG's chunks are whole: each fits in the file and matches its CRC, the first is
// an IHDR of 13 bytes with a width and height of 1 to 2^31-1 whose 32-bit pixels take at most
// 1 GB, and the walk reaches IEND. The system's PNG decoder is not safe on damaged files, so
// the host refuses them before decoding, as a skin engine's own decoder would.
bool PngChunksAreWhole(const std::vector<std::uint8_t>& bytes);

}  // namespace quill::host
