#include "iso286_tables.h"

#include "csv_table.h"
#include "data_error.h"
#include "iso/size_ranges.h"

#include <charconv>

namespace galvora::data {

namespace {

constexpr std::string_view kRangeColumns[] = {"range_no", "main_range_no", "over_mm", "up_to_mm"};

bool is_range_column(std::string_view name)
{
    for (std::string_view c : kRangeColumns)
        if (c == name) return true;
    return false;
}

double parse_bound(const CsvTable& t, std::size_t row, std::string_view column)
{
    const std::string& text = t.cell(row, t.column(column));
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size())
        throw DataError(t.where(row) + ": " + std::string(column) + " \"" + text + "\" is not a size in mm");
    return value;
}

std::optional<Centi> parse_cell(const CsvTable& t, std::size_t row, std::size_t column)
{
    try {
        return parse_micrometres(t.cell(row, column));
    } catch (const DataError& e) {
        throw DataError(t.where(row) + ": " + t.header()[column] + ": " + e.what());
    }
}

std::string range_text(int range_no)
{
    const SizeRange& r = kSizeRanges[static_cast<std::size_t>(range_no - 1)];
    return "range " + std::to_string(range_no) + " (over " + std::to_string(static_cast<int>(r.above_mm)) + " up to " +
           std::to_string(static_cast<int>(r.up_to_mm)) + " mm)";
}

// A table with one row per intermediate range, from range 1 on and in order.
// Each row's bounds are compared with the program's own ranges, so a shifted
// or missing row cannot put its values into the wrong range.
template <typename Columns>
void read_range_table(const std::filesystem::path& file, int expected_rows, Columns& target)
{
    const CsvTable t = CsvTable::read(file);
    if (t.row_count() != static_cast<std::size_t>(expected_rows))
        throw DataError(file.filename().string() + ": " + std::to_string(t.row_count()) + " rows where ranges 1.." +
                        std::to_string(expected_rows) + " are expected");
    const std::size_t range_col = t.column("range_no");
    for (std::size_t row = 0; row < t.row_count(); ++row) {
        const int range_no = static_cast<int>(row) + 1;
        const SizeRange& r = kSizeRanges[row];
        if (t.cell(row, range_col) != std::to_string(range_no) || parse_bound(t, row, "over_mm") != r.above_mm ||
            parse_bound(t, row, "up_to_mm") != r.up_to_mm)
            throw DataError(t.where(row) + ": expected the row of " + range_text(range_no));
        for (std::size_t col = 0; col < t.header().size(); ++col) {
            if (!is_range_column(t.header()[col])) target[t.header()[col]][row + 1] = parse_cell(t, row, col);
        }
    }
}

} // namespace

Iso286Tables Iso286Tables::read(const std::filesystem::path& dir)
{
    Iso286Tables tables;
    read_range_table(dir / "shaft_fundamental_deviations.csv", kRangeCount, tables.shaft_);
    read_range_table(dir / "hole_fundamental_deviations.csv", kRangeCount, tables.hole_);
    // Δ and j/J stop at 500 mm: neither is used above.
    read_range_table(dir / "delta.csv", 25, tables.delta_);
    read_range_table(dir / "j_J_values.csv", 25, tables.j_);

    // IT is tabulated per main range; an intermediate range takes the row of
    // the main range that contains it, the first whose upper bound reaches its own.
    const CsvTable t = CsvTable::read(dir / "it_grades.csv");
    std::array<std::size_t, 19> grade_col{};
    for (int g = 1; g <= 18; ++g) grade_col[static_cast<std::size_t>(g)] = t.column("IT" + std::to_string(g));
    for (int range_no = 1; range_no <= kRangeCount; ++range_no) {
        const SizeRange& r = kSizeRanges[static_cast<std::size_t>(range_no - 1)];
        std::size_t row = 0;
        while (row < t.row_count() && parse_bound(t, row, "up_to_mm") < r.up_to_mm) ++row;
        if (row == t.row_count() || parse_bound(t, row, "over_mm") > r.above_mm)
            throw DataError("it_grades.csv: no main range contains " + range_text(range_no));
        for (int g = 1; g <= 18; ++g) {
            const std::optional<Centi> it = parse_cell(t, row, grade_col[static_cast<std::size_t>(g)]);
            if (!it || *it <= 0)
                throw DataError(t.where(row) + ": IT" + std::to_string(g) + " must be a positive value");
            tables.it_[static_cast<std::size_t>(range_no)][static_cast<std::size_t>(g)] = *it;
        }
    }
    return tables;
}

Centi Iso286Tables::it(int range_no, int grade) const
{
    return it_[static_cast<std::size_t>(range_no)][static_cast<std::size_t>(grade)];
}

std::optional<Centi> Iso286Tables::lookup(const Columns& table, int range_no, std::string_view column)
{
    // A column the rules ask for and the source lacks is a renamed or lost
    // column, not an empty one: refuse rather than build a file without it.
    const auto it = table.find(column);
    if (it == table.end()) throw DataError("the tables have no column \"" + std::string(column) + "\"");
    return it->second[static_cast<std::size_t>(range_no)];
}

std::optional<Centi> Iso286Tables::shaft(int range_no, std::string_view column) const
{
    return lookup(shaft_, range_no, column);
}

std::optional<Centi> Iso286Tables::hole(int range_no, std::string_view column) const
{
    return lookup(hole_, range_no, column);
}

std::optional<Centi> Iso286Tables::delta(int range_no, int grade) const
{
    // The table has columns for grades 3 to 8 only; grades 1 and 2 have no Δ.
    const std::string column = "delta_IT" + std::to_string(grade);
    if (!delta_.contains(column)) return std::nullopt;
    return lookup(delta_, range_no, column);
}

std::optional<Centi> Iso286Tables::j_table(int range_no, std::string_view column) const
{
    return lookup(j_, range_no, column);
}

} // namespace galvora::data
