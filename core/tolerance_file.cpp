#include "tolerance_file.h"

#include "byte_order.h"
#include "record_reader.h"
#include "run_error.h"

#include <algorithm>
#include <cmath>

namespace galvora {

TToleranceRec decode_tolerance_rec(std::span<const std::uint8_t, kToleranceRecSize> bytes)
{
    TToleranceRec rec;
    rec.kind = bytes[0];
    rec.range_no = bytes[1];
    rec.grade = bytes[2];
    rec.letter.length = bytes[3];
    rec.letter.chars = {static_cast<char>(bytes[4]), static_cast<char>(bytes[5])};
    rec.alignment[0] = bytes[6];
    rec.alignment[1] = bytes[7];
    rec.upper = load_le_double(bytes.data() + 8);
    rec.lower = load_le_double(bytes.data() + 16);
    return rec;
}

ToleranceRecBytes encode_tolerance_rec(const TToleranceRec& rec)
{
    ToleranceRecBytes bytes{};
    bytes[0] = rec.kind;
    bytes[1] = rec.range_no;
    bytes[2] = rec.grade;
    bytes[3] = rec.letter.length;
    bytes[4] = static_cast<std::uint8_t>(rec.letter.chars[0]);
    bytes[5] = static_cast<std::uint8_t>(rec.letter.chars[1]);
    bytes[6] = rec.alignment[0];
    bytes[7] = rec.alignment[1];
    store_le_double(bytes.data() + 8, rec.upper);
    store_le_double(bytes.data() + 16, rec.lower);
    return bytes;
}

bool matches_key(const TToleranceRec& rec, std::uint8_t range_no, const Letter& letter, std::uint8_t grade)
{
    return rec.range_no == range_no && rec.grade == grade && rec.letter == letter;
}

bool is_usable(double upper, double lower)
{
    if (std::isnan(upper) || std::isnan(lower)) throw RunError::invalid_float_operation();
    return !(upper > kNoValueAbove) && !(lower > kNoValueAbove);
}

void find_tolerance(TWorkValues& work, const std::filesystem::path& file)
{
    work.found = 0;
    RecordReader reader(file, kToleranceRecSize);
    while (const std::uint8_t* bytes = reader.next()) {
        const TToleranceRec rec = decode_tolerance_rec(std::span<const std::uint8_t, kToleranceRecSize>(bytes, kToleranceRecSize));
        if (!matches_key(rec, work.range_no, work.letter, work.grade)) continue;

        const bool usable = is_usable(rec.upper, rec.lower);  // may throw before anything is written
        if (rec.kind == kHoleKind) {
            work.ES = rec.upper;
            work.EI = rec.lower;
            if (usable) {
                work.Nmax_o = work.nominal + work.ES;
                work.Nmin_o = work.nominal + work.EI;
            }
        } else {
            work.es = rec.upper;
            work.ei = rec.lower;
            if (usable) {
                work.Nmax_w = work.nominal + work.es;
                work.Nmin_w = work.nominal + work.ei;
            }
        }
        work.found = usable ? 1 : 0;
        return;
    }
}

} // namespace galvora
