#include "run/general.h"

#include "run/tables.h"

namespace galvora::run {

GeneralResult run_general(const command::GeneralCommand& command)
{
    GeneralResult r{command, general_tolerances(command.size, command.kind, command.only), {}};
    r.status = status_of(r.classes);
    return r;
}

Report report_of(const GeneralResult& r, const TableStyle& style)
{
    const Figures f(style);
    const bool angle = r.asked.kind == DimensionKind::angle;
    Report rep;
    rep.title = "Tolerancje ogólne ISO 2768-1: " + shown_size(r.asked.size_text) + " mm, " +
                std::string(dimension_kind_name(r.asked.kind));
    ResultTable t;
    t.key = "classes";
    t.caption = "Tolerancje ogólne wg klas";
    t.columns = {{"class", "Klasa", false}};
    if (angle)
        t.columns.insert(t.columns.end(), {{"deviation", "Odchyłka ±", true},
                                           {"degrees", "Odchyłka ± [°]", true},
                                           {"range", "Zakres (krótsze ramię)", false}});
    else
        t.columns.insert(t.columns.end(), {{"deviation", "Odchyłka ± [mm]", true},
                                           {"max", "Maks. [mm]", true},
                                           {"min", "Min. [mm]", true},
                                           {"range", "Zakres wymiarów", false}});
    for (const GeneralAnswer& a : r.classes) {
        ResultRow row;
        row.cells.push_back(Figures::word(std::string(general_class_letter(a.general_class)) + " (" +
                                          std::string(general_class_name(a.general_class)) + ")"));
        if (!a.has_value()) {
            // No figure in a figure's column: the reason goes under the table.
            while (row.cells.size() < t.columns.size()) row.cells.push_back(f.absent());
            row.marked = true;
            t.notes.push_back("Klasa " + std::string(general_class_letter(a.general_class)) + ": brak wartości. " + a.why);
        } else if (angle) {
            row.cells.push_back(Figures::word(angle_text(*a.deviation)));
            row.cells.push_back(f.figure(*a.deviation / 60.0));
            row.cells.push_back(Figures::word(a.range_text));
        } else {
            row.cells.push_back(f.figure(*a.deviation));
            row.cells.push_back(f.figure(*a.largest()));
            row.cells.push_back(f.figure(*a.smallest()));
            row.cells.push_back(Figures::word(a.range_text));
        }
        t.rows.push_back(std::move(row));
    }
    rep.tables.push_back(std::move(t));
    return rep;
}

} // namespace galvora::run
