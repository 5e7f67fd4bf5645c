/*
 * Lists the catalogue for one basis and derives the status from that finished listing.
 */
#include "commands/katalog.h"

namespace galvora::cli {

KatalogResult run_katalog(const DataFiles& files, const command::CatalogueCommand& command)
{
    KatalogResult r{command, list_catalogue(files, command.basis, command.preferred_only), {}};
    r.status = status_of(r.listing);
    return r;
}

} // namespace galvora::cli
