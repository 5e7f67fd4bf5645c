#include "run/temperatura.h"

#include "run/tables.h"

namespace galvora::run {

TemperaturaResult run_temperatura(const DataFiles& files, const command::TemperatureCommand& command)
{
    TemperaturaResult r{command, answer_at_temperature(files, command.query), {}};
    r.status = status_of(r.answer);
    return r;
}

Report report_of(const TemperaturaResult& t, const TableStyle& style)
{
    const TemperatureAnswer& a = t.answer;
    Report rep;
    rep.title = "Pasowanie " + a.fit.name + " w temperaturze pracy, " + shown_size(a.fit.size_text) + " mm";
    if (!a.at_temperature) return rep;
    const FitAtTemperature& at = *a.at_temperature;
    rep.lead.push_back("Otwór: " + a.query.hole_material.name + ", wałek: " + a.query.shaft_material.name + ".");
    ResultTable table = press_result_table(temperature_table(*a.fit.clearances, *a.fit.kind, at, style.numbers.decimal_sign),
                                           "temperature", "Pasowanie w temperaturze pracy");
    if (a.query.one_temperature)
        table.notes.push_back("Rodzaj w zależności od temperatury: " + kind_changes_text(at, style.numbers.decimal_sign) + ".");
    for (const Note& n : a.fit.notes) table.notes.push_back(n.text);
    for (const PressNote& n : at.notes) table.notes.push_back(n.text);
    rep.tables.push_back(std::move(table));
    return rep;
}

} // namespace galvora::run
