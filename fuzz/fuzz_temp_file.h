// SPDX-License-Identifier: GPL-3.0-or-later
// The lookups take a file name, so each input is written to a private file,
// removed again when the process ends.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

inline const std::filesystem::path& fuzz_file(const char* name)
{
    struct RemovedAtExit {
        std::filesystem::path path;
        ~RemovedAtExit()
        {
            std::error_code ignored;
            std::filesystem::remove(path, ignored);
        }
    };
    static const RemovedAtExit file{std::filesystem::temp_directory_path() /
                                    (std::string(name) + "." + std::to_string(::getpid()))};
    return file.path;
}

inline void write_fuzz_file(const std::filesystem::path& path, const std::uint8_t* data, std::size_t size)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) std::abort();
    if (size > 0 && std::fwrite(data, 1, size, f) != size) std::abort();
    std::fclose(f);
}
