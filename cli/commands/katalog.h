// galvora-cli katalog: the catalogue of normal fits under one basis.
#pragma once

#include "answer/catalogue_listing.h"
#include "command/command.h"
#include "output/status.h"

namespace galvora::cli {

struct KatalogResult {
    command::CatalogueCommand asked;
    CatalogueListing listing;
    Status status;  ///< 3 when the fits file cannot be read
};

KatalogResult run_katalog(const DataFiles& files, const command::CatalogueCommand& command);

} // namespace galvora::cli
