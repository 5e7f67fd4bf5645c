#include "run/klasa.h"

#include "run/tables.h"

namespace galvora::run {

KlasaResult run_klasa(const DataFiles& files, const command::ClassSearchCommand& command)
{
    KlasaResult r{command, select_classes(files, command.search), {}};
    r.status = status_of(r.selection);
    return r;
}

Report report_of(const KlasaResult& r, const TableStyle& style)
{
    const ClassSearch& s = r.asked.search;
    return selection_report("Dobór klasy: " + std::string(s.side == Side::hole ? "otwór" : "wałek") + ", " +
                                shown_size(s.size_text) + " mm, odchyłki " + shown_size(r.asked.range_text) + " µm",
                            selection_table(s, r.selection, style), "classes", "Znalezione klasy", s.size_text);
}

} // namespace galvora::run
