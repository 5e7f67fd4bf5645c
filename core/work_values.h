// The working values of the current calculation: the one record through which
// the size parsing, the lookups, the fit arithmetic and the pages hand each
// other what is being computed. All lengths are millimetres.
#pragma once

#include "short_string.h"

#include <cstdint>

namespace galvora {

using Letter = ShortString<2>;

struct TWorkValues {
    double nominal = 0.0;       ///< nominal size, mm
    std::uint8_t range_no = 0;  ///< size range 1..41 of `nominal`
    Letter letter;              ///< fundamental-deviation letter of the query ("H", "JS", "g")
    std::uint8_t grade = 0;     ///< IT grade 1..18 of the query
    double ES = 0.0;            ///< hole upper deviation, mm
    double EI = 0.0;            ///< hole lower deviation, mm
    double es = 0.0;            ///< shaft upper deviation, mm
    double ei = 0.0;            ///< shaft lower deviation, mm
    double Nmax_o = 0.0;        ///< largest size of the hole, mm
    double Nmin_o = 0.0;        ///< smallest size of the hole, mm
    double Nmax_w = 0.0;        ///< largest size of the shaft, mm
    double Nmin_w = 0.0;        ///< smallest size of the shaft, mm
    std::uint8_t found = 0;     ///< 1 when the last tolerance lookup gave usable values
};

} // namespace galvora
