#include "run/dobierz.h"

#include "run/tables.h"

namespace galvora::run {

DobierzResult run_dobierz(const DataFiles& files, const command::FitSearchCommand& command)
{
    DobierzResult r{command, select_fits(files, command.search), {}};
    r.status = status_of(r.selection);
    return r;
}

Report report_of(const DobierzResult& r, const TableStyle& style)
{
    const FitSearch& s = r.asked.search;
    return selection_report("Dobór pasowania: " + shown_size(s.size_text) + " mm, wymagany " +
                                (r.selection.interference ? "wcisk " : "luz ") + shown_size(r.asked.range_text) + " µm",
                            selection_table(s, r.selection, style), r.selection.fits.empty() ? "nearest" : "fits",
                            r.selection.fits.empty() ? "Najbliższe pasowania" : "Znalezione pasowania", s.size_text);
}

} // namespace galvora::run
