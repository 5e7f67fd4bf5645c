// A comma-separated table with a header line, as the data sources are kept.
// Cells are plain text without quotes; columns are looked up by name, so a
// source may reorder or add columns without the reader going wrong.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace galvora::data {

class CsvTable {
public:
    /// Reads `file`. Throws DataError when it cannot be read, is empty, or a
    /// row has another number of cells than the header.
    static CsvTable read(const std::filesystem::path& file);

    /// Index of the column called `name`; throws DataError naming the file
    /// when there is none.
    std::size_t column(std::string_view name) const;
    bool has_column(std::string_view name) const;

    const std::vector<std::string>& header() const { return header_; }
    std::size_t row_count() const { return rows_.size(); }
    const std::string& cell(std::size_t row, std::size_t column) const { return rows_[row].cells[column]; }

    /// "file:line: what", for errors about a row's content.
    std::string where(std::size_t row) const;

private:
    struct Row {
        std::size_t line;
        std::vector<std::string> cells;
    };
    std::string name_;
    std::vector<std::string> header_;
    std::vector<Row> rows_;
};

} // namespace galvora::data
