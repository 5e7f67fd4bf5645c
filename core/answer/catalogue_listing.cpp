#include "answer/catalogue_listing.h"

#include "files/run_error.h"
#include "text/windows_1250.h"

namespace galvora {

CatalogueListing list_catalogue(const DataFiles& files, BasisChoice basis, bool preferred_only)
{
    CatalogueListing listing;
    listing.basis = basis;
    listing.preferred_only = preferred_only;
    try {
        for (const TFitRec& rec : read_fit_records(files))
            if (fit_listed(rec, basis, preferred_only))
                listing.fits.push_back({windows_1250_to_utf8(rec.designation.view()),
                                        windows_1250_to_utf8(rec.kind_text.view()), rec.preferred == 1});
    } catch (const RunError& e) {
        listing.fits.clear();
        listing.failure = e.outcome();
    }
    return listing;
}

} // namespace galvora
