// Whole-file reading and writing for the data tool.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace galvora::data {

/// All bytes of `file`. Throws DataError when it cannot be read.
std::vector<std::uint8_t> read_file_bytes(const std::filesystem::path& file);

/// Writes `bytes` to a temporary file beside `file` and renames it into
/// place, so that `file` is either the old one or the complete new one; a
/// build step that fails part-way leaves nothing the next build takes for done.
/// Throws DataError when it cannot be written.
void write_file_atomically(const std::filesystem::path& file, std::span<const std::uint8_t> bytes);

} // namespace galvora::data
