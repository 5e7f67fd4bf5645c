// The command katalog: the catalogue of normal fits under one basis.
#pragma once

#include "answer/catalogue_listing.h"
#include "command/command.h"
#include "report/table.h"
#include "run/status.h"

#include <string_view>

namespace galvora::run {

struct KatalogResult {
    /// The command's word, as JSON names the answer.
    static constexpr std::string_view word = command::CatalogueCommand::word;
    command::CatalogueCommand asked;
    CatalogueListing listing;
    Status status;  ///< 3 when the fits file cannot be read
};

KatalogResult run_katalog(const DataFiles& files, const command::CatalogueCommand& command);

/// What the answer shows: its title and tables, figures in `style`.
Report report_of(const KatalogResult& result, const TableStyle& style);

} // namespace galvora::run
