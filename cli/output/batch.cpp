#include "output/batch.h"

#include "text/number_text.h"
#include "text/class_text.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <sstream>

namespace galvora::cli {

namespace {

using nlohmann::ordered_json;

std::vector<std::string> words_of(const std::string& line)
{
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// An error of several lines as one: a line of the batch is one answer.
std::string one_line(std::string text)
{
    while (!text.empty() && text.back() == '\n') text.pop_back();
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

// The columns of the table, the same for every kind of query, so that a
// spreadsheet reads the whole batch as one table.
const std::vector<std::string>& tsv_columns()
{
    static const std::vector<std::string> columns = {
        "zapytanie", "status",     "wymiar",  "otwór",        "ES",        "EI",        "otwór max",
        "otwór min", "wałek",      "es",      "ei",           "wałek max", "wałek min", "Wmax",
        "Wmin",      "Wsr",        "Lmax",    "Lmin",         "Lsr",       "rodzaj",    "rodzaj wg katalogu",
        "klasa ogólna", "odchyłka ogólna", "max ogólny", "min ogólny", "uwagi", "błąd"};
    return columns;
}

// A field of the table: no tab or line break may split it.
std::string field(const std::string& text)
{
    return escaped_for_display(text);
}

std::string mm(const ordered_json& value)
{
    if (!value.is_number()) return {};
    return format_mm(value.get<double>());
}

std::string figure(const ordered_json& value)
{
    if (!value.is_number()) return {};
    NumberStyle style;
    style.least_decimals = 0;
    return format_number(value.get<double>(), style);
}

std::string text_of(const ordered_json& j, const char* key)
{
    return j.contains(key) && j[key].is_string() ? j[key].get<std::string>() : std::string();
}

void write_tsv_rows(std::ostream& out, const std::string& query, int status, const ordered_json* j,
                    const std::string& error)
{
    std::vector<std::string> row(tsv_columns().size());
    row[0] = field(query);
    row[1] = std::to_string(status);
    row[26] = field(error);
    if (!j) {
        out << row[0];
        for (std::size_t i = 1; i < row.size(); ++i) out << '\t' << row[i];
        out << '\n';
        return;
    }
    if (j->contains("size") && (*j)["size"].is_number()) row[2] = figure((*j)["size"]);
    if (j->contains("hole")) {
        const auto& h = (*j)["hole"];
        row[3] = text_of(h, "class");
        row[4] = mm(h["ES"]);
        row[5] = mm(h["EI"]);
        row[6] = mm(h["max"]);
        row[7] = mm(h["min"]);
    }
    if (j->contains("shaft")) {
        const auto& w = (*j)["shaft"];
        row[8] = text_of(w, "class");
        row[9] = mm(w["es"]);
        row[10] = mm(w["ei"]);
        row[11] = mm(w["max"]);
        row[12] = mm(w["min"]);
    }
    // A checked fit names itself in "fit"; only an answer's figures are an object.
    if (j->contains("fit") && (*j)["fit"].is_object()) {
        const auto& f = (*j)["fit"];
        const char* keys[] = {"Wmax", "Wmin", "Wsr", "Lmax", "Lmin", "Lsr"};
        for (std::size_t i = 0; i < 6; ++i) row[13 + i] = mm(f[keys[i]]);
        row[19] = text_of(f, "kind");
        row[20] = text_of(f, "catalogue_kind");
    }
    if (j->contains("notes")) {
        std::string notes;
        for (const auto& n : (*j)["notes"]) notes += (notes.empty() ? "" : " ") + text_of(n, "text");
        row[25] = field(notes);
    }
    // The general tolerances: a row for each class asked.
    std::vector<std::vector<std::string>> rows;
    if (j->contains("classes")) {
        for (const auto& c : (*j)["classes"]) {
            std::vector<std::string> r = row;
            r[19] = text_of(*j, "kind");
            r[21] = text_of(c, "class");
            r[22] = c.contains("text") ? text_of(c, "text") : figure(c["deviation"]);
            if (c.contains("max")) r[23] = figure(c["max"]);
            if (c.contains("min")) r[24] = figure(c["min"]);
            if (c["deviation"].is_null()) r[25] = field(text_of(c, "why"));
            rows.push_back(std::move(r));
        }
    } else {
        rows.push_back(std::move(row));
    }
    for (const auto& r : rows) {
        out << r[0];
        for (std::size_t i = 1; i < r.size(); ++i) out << '\t' << r[i];
        out << '\n';
    }
}

} // namespace

int run_batch(std::istream& in, std::ostream& out, const DataFiles& files, BatchFormat format,
              const LineAnswer& answer_line)
{
    if (format == BatchFormat::tsv) {
        const auto& columns = tsv_columns();
        out << columns[0];
        for (std::size_t i = 1; i < columns.size(); ++i) out << '\t' << columns[i];
        out << '\n';
    }
    int worst = kAnswered;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();  // a file written on Windows
        const std::vector<std::string> words = words_of(line);
        if (words.empty() || words.front().front() == '#') continue;
        const Output answer = answer_line(words, files);
        worst = std::max(worst, answer.status);
        const std::string error = one_line(answer.err);
        if (format == BatchFormat::tsv) {
            write_tsv_rows(out, line, answer.status, answer.json ? &*answer.json : nullptr, error);
            continue;
        }
        ordered_json j = {{"query", line}};
        if (answer.json)
            for (const auto& [key, value] : answer.json->items()) j[key] = value;
        j["status"] = answer.status;
        if (!error.empty()) j["error"] = error;
        // A line that is not UTF-8 is echoed with U+FFFD, not refused.
        out << j.dump(-1, ' ', false, ordered_json::error_handler_t::replace) << '\n';
    }
    return worst;
}

} // namespace galvora::cli
