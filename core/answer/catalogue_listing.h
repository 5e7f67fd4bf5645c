// The catalogue of normal fits as the normal-fits page lists it: the fits
// under one basis (the preferred ones alone when asked), each with the
// catalogue's word for its kind and its preferred mark, for the front ends
// that list it as text (the command line, the web page).
#pragma once

#include "files/data_files.h"
#include "outcome/outcome.h"

#include <optional>
#include <string>
#include <vector>

namespace galvora {

struct CatalogueEntry {
    std::string fit;   ///< "H7/g6", UTF-8
    std::string kind;  ///< the catalogue's word: "luźne", "mieszane", "ciasne", UTF-8
    bool preferred = false;
};

struct CatalogueListing {
    BasisChoice basis = BasisChoice::hole;
    bool preferred_only = false;
    std::vector<CatalogueEntry> fits;  ///< in file order, as the page lists them
    std::optional<Outcome> failure;    ///< the fits file could not be read: no list
};

/// The records listed under `basis` (fit_listed), in file order. A file that
/// cannot be read or ends in a partial record gives no list but its failure,
/// as the page's reading of it fails.
CatalogueListing list_catalogue(const DataFiles& files, BasisChoice basis, bool preferred_only);

} // namespace galvora
