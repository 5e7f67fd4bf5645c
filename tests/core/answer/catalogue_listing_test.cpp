// The catalogue as the normal-fits page lists it, for the front ends that
// list it as text: the page's choice of records, the words decoded, a file
// that cannot be read given as its failure rather than as a short list.
#include "answer/catalogue_listing.h"
#include "outcome/wording.h"

#include "support/fixture_files.h"

#include <gtest/gtest.h>

#include <fstream>

namespace galvora {
namespace {

using testing::fit;
using testing::TempDir;
using testing::write_fits_file;

std::string listed(const CatalogueListing& l)
{
    std::string out;
    for (const CatalogueEntry& e : l.fits) out += e.fit + " " + e.kind + (e.preferred ? " *" : "") + "; ";
    return out;
}

TEST(CatalogueListing, ListsWhatThePageListsUnderEachBasis)
{
    TempDir dir;
    // ź is 0x9F in Windows-1250; a mark other than 1 is not preferred.
    write_fits_file(dir / "pas_vek.dan", {fit(kHoleBasis, "lu\x9F" "ne", "H7/g6", 1), fit(kShaftBasis, "ciasne", "P7/h6", 1),
                                          fit(kHoleBasis, "mieszane", "H7/k6", 0), fit(kHoleBasis, "ciasne", "H7/s6", 2)});
    const DataFiles files{dir / "dravimor.dan", dir / "pas_vek.dan", nullptr};
    struct Case {
        BasisChoice basis;
        bool preferred_only;
        const char* expected;
    };
    const Case cases[] = {
        {BasisChoice::hole, false, "H7/g6 luźne *; H7/k6 mieszane; H7/s6 ciasne; "},
        {BasisChoice::hole, true, "H7/g6 luźne *; "},
        {BasisChoice::shaft, false, "P7/h6 ciasne *; "},
        {BasisChoice::none, false, ""},
    };
    for (const Case& c : cases) {
        const CatalogueListing l = list_catalogue(files, c.basis, c.preferred_only);
        EXPECT_FALSE(l.failure);
        EXPECT_EQ(listed(l), c.expected) << static_cast<int>(c.basis) << c.preferred_only;
        EXPECT_EQ(listed(l), listed(list_catalogue(read_files_once(files), c.basis, c.preferred_only)));
    }
}

TEST(CatalogueListing, AFileThatCannotBeReadIsItsFailureNotAShortList)
{
    TempDir dir;
    const DataFiles files{dir / "dravimor.dan", dir / "pas_vek.dan", nullptr};
    CatalogueListing l = list_catalogue(files, BasisChoice::hole, false);
    ASSERT_TRUE(l.failure);
    EXPECT_EQ(l.failure->code, OutcomeCode::file_failed);
    EXPECT_NE(wording(*l.failure, Wording::full).find("nie ma takiego pliku"), std::string::npos);

    write_fits_file(dir / "pas_vek.dan", {fit(kHoleBasis, "luzne", "H7/g6", 1)});
    std::ofstream(dir / "pas_vek.dan", std::ios::binary | std::ios::app) << "abc";
    l = list_catalogue(files, BasisChoice::hole, false);
    ASSERT_TRUE(l.failure);
    EXPECT_TRUE(l.fits.empty());
    EXPECT_NE(wording(*l.failure, Wording::full).find("Read beyond end of file"), std::string::npos)
        << wording(*l.failure, Wording::full);
}

} // namespace
} // namespace galvora
