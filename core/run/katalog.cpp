#include "run/katalog.h"

#include "run/tables.h"

namespace galvora::run {

KatalogResult run_katalog(const DataFiles& files, const command::CatalogueCommand& command)
{
    KatalogResult r{command, list_catalogue(files, command.basis, command.preferred_only), {}};
    r.status = status_of(r.listing);
    return r;
}

Report report_of(const KatalogResult& r, const TableStyle&)
{
    const CatalogueListing& l = r.listing;
    Report rep;
    rep.title = std::string("Pasowania normalne w układzie stałego ") +
                (l.basis == BasisChoice::shaft ? "wałka" : "otworu") + (l.preferred_only ? ", tylko uprzywilejowane" : "");
    ResultTable t;
    t.key = "fits";
    t.caption = "Pasowania normalne";
    t.columns = {{"fit", "Pasowanie", false}, {"kind", "Rodzaj", false}, {"preferred", "Uprzywilejowane", false}};
    for (const CatalogueEntry& e : l.fits)
        t.rows.push_back({{Figures::word(e.fit), Figures::word(e.kind), Figures::word(e.preferred ? "tak" : "")}, {}, false});
    rep.tables.push_back(std::move(t));
    return rep;
}

} // namespace galvora::run
