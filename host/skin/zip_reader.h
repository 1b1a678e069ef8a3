#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace quill::host {

using Bytes = std::vector<std::uint8_t>;

// The entries of a zip archive by name, read through its central directory; stored and
// deflated entries are supported. Nothing when the archive is damaged (bad structure, an
// unknown method, a size or checksum that does not match).
std::optional<std::map<std::string, Bytes>> ReadZip(const Bytes& archive);

}  // namespace quill::host
