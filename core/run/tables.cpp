#include "run/tables.h"

#include "text/class_text.h"
#include "text/number_text.h"

#include <algorithm>
#include <cmath>

namespace galvora::run {

namespace {

std::string query_name(const Query& q)
{
    if (const auto* key = std::get_if<ClassKey>(&q.subject)) return key->text();
    if (const auto* fit = std::get_if<FitQuery>(&q.subject)) return fit->hole.text() + "/" + fit->shaft.text();
    return {};
}

} // namespace

std::string shown_size(const std::string& size_text) { return escaped_for_display(size_text); }

Report selection_report(std::string title, const SelectionTable& table, const std::string& key,
                        const std::string& caption, const std::string& size_text)
{
    Report r;
    r.title = std::move(title);
    for (const StatusLine& s : table.status)
        if (s.kind == StatusKind::found || s.kind == StatusKind::none || s.kind == StatusKind::limits ||
            s.kind == StatusKind::refusal)
            r.lead.push_back(s.text);
    if (table.columns.empty()) return r;
    ResultTable t;
    t.key = key;
    t.caption = caption;
    t.columns = table.columns;
    for (const TableRow& row : table.rows) {
        const std::string name = query_name(row.query);
        // A measured value names no class of its own to ask for: no size, no link.
        const bool links = !name.empty() && !size_text.empty();
        t.rows.push_back({row.cells, links ? size_text + " " + name : std::string(), row.mark != RowMark::none});
    }
    for (const StatusLine& s : table.status)
        if (s.kind == StatusKind::tally || s.kind == StatusKind::remark || s.kind == StatusKind::note)
            t.notes.push_back(s.text);
    r.tables.push_back(std::move(t));
    return r;
}

ResultTable press_result_table(const PressTable& table, std::string key, std::string caption)
{
    ResultTable t;
    t.key = std::move(key);
    t.caption = std::move(caption);
    for (std::size_t i = 0; i < table.columns.size(); ++i)
        t.columns.push_back({table.columns[i], table.columns[i], table.numeric[i]});
    for (const auto& cells : table.rows) {
        ResultRow row;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            TableCell cell{cells[i], std::nullopt};
            if (table.numeric[i] && !cells[i].empty()) {
                const double v = parse_dimension(cells[i]);
                if (std::isfinite(v)) cell.value = v;
            }
            row.cells.push_back(std::move(cell));
        }
        t.rows.push_back(std::move(row));
    }
    return t;
}

} // namespace galvora::run
