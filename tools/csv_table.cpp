#include "csv_table.h"

#include "data_error.h"

#include <algorithm>
#include <fstream>

namespace galvora::data {

namespace {

std::vector<std::string> split_cells(std::string_view line)
{
    std::vector<std::string> cells;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = line.find(',', start);
        cells.emplace_back(line.substr(start, comma - start));
        if (comma == std::string_view::npos) return cells;
        start = comma + 1;
    }
}

} // namespace

CsvTable CsvTable::read(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) throw DataError(file.string() + ": cannot be opened");

    CsvTable table;
    table.name_ = file.filename().string();
    std::string line;
    for (std::size_t line_no = 1; std::getline(in, line); ++line_no) {
        if (!line.empty() && line.back() == '\r') line.pop_back();  // sources edited on Windows
        if (line.empty()) continue;
        std::vector<std::string> cells = split_cells(line);
        if (table.header_.empty()) {
            table.header_ = std::move(cells);
            continue;
        }
        if (cells.size() != table.header_.size())
            throw DataError(table.name_ + ":" + std::to_string(line_no) + ": " + std::to_string(cells.size()) +
                            " cells where the header names " + std::to_string(table.header_.size()));
        table.rows_.push_back({line_no, std::move(cells)});
    }
    if (in.bad()) throw DataError(file.string() + ": read error");
    if (table.header_.empty()) throw DataError(table.name_ + ": empty, no header line");
    return table;
}

bool CsvTable::has_column(std::string_view name) const
{
    return std::find(header_.begin(), header_.end(), name) != header_.end();
}

std::size_t CsvTable::column(std::string_view name) const
{
    const auto it = std::find(header_.begin(), header_.end(), name);
    if (it == header_.end()) throw DataError(name_ + ": no column \"" + std::string(name) + "\"");
    return static_cast<std::size_t>(it - header_.begin());
}

std::string CsvTable::where(std::size_t row) const
{
    return name_ + ":" + std::to_string(rows_[row].line);
}

} // namespace galvora::data
