/*
 * Reads and writes files whole, turning stream and rename failures into DataError. Writing fills a
 * sibling file, closes it, then renames it over the target, so the target is untouched until every
 * byte has been accepted.
 */
#include "output_file.h"

#include "data_error.h"

#include <fstream>
#include <iterator>
#include <system_error>

namespace galvora::data {

std::vector<std::uint8_t> read_file_bytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) throw DataError(file.string() + ": cannot be opened");
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw DataError(file.string() + ": read error");
    return bytes;
}

void write_file_atomically(const std::filesystem::path& file, std::span<const std::uint8_t> bytes)
{
    std::filesystem::path temporary = file;
    // Appending keeps the directory, so x.dan becomes x.dan.part beside it and the rename stays
    // within one directory.
    temporary += ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        out.close();
        // Stream errors persist, so this one test, made after close has flushed, covers open,
        // write and close.
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            throw DataError(file.string() + ": cannot be written");
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, file, ec);
    if (ec) {
        std::filesystem::remove(temporary, ec);
        throw DataError(file.string() + ": cannot be written");
    }
}

} // namespace galvora::data
