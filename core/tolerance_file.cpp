#include "tolerance_file.h"

#include "byte_order.h"
#include "record_reader.h"
#include "run_error.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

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
    // An empty letter or grade 0 is the key of nothing chosen, so a damaged
    // record without a letter or a grade must not answer it.
    if (letter.length == 0 || grade == 0) return false;
    return rec.range_no == range_no && rec.grade == grade && rec.letter == letter;
}

bool is_record_header(const TToleranceRec& rec)
{
    return rec.kind <= kHoleKind && rec.range_no >= 1 && rec.range_no <= 41 && rec.grade >= 1 && rec.grade <= 18 &&
           rec.letter.length >= 1 && rec.letter.length <= 2;
}

Deviations judge_deviations(double upper, double lower)
{
    if (std::isnan(upper) || std::isnan(lower)) throw RunError::invalid_float_operation();
    if (std::isinf(upper) || std::isinf(lower)) return Deviations::implausible;
    if (upper > kNoValueAbove || lower > kNoValueAbove) return Deviations::no_value;
    if (std::fabs(upper) >= kNoValueAbove || std::fabs(lower) >= kNoValueAbove) return Deviations::implausible;
    return Deviations::value;
}

namespace {

// The first four bytes of a record as one word: kind, range, grade and
// letter length from the lowest byte up, whatever the host's byte order.
std::uint32_t header_word(const std::uint8_t* b)
{
    return std::uint32_t{b[0]} | std::uint32_t{b[1]} << 8 | std::uint32_t{b[2]} << 16 | std::uint32_t{b[3]} << 24;
}

// Range and grade, the bytes a key is tested on first: one compare rejects
// most records without decoding them.
std::uint32_t key_of_word(std::uint32_t h) { return (h >> 8) & 0xFFFFu; }

// Not a record header: kind above 1, range outside 1..41, grade outside
// 1..18 or a letter length outside 1..2. Each byte is tested against its
// range at once, with no carry between them, so testing every record read
// costs little beside the key test.
bool bad_word(std::uint32_t h)
{
    constexpr std::uint32_t kHigh = 0x80808080u;
    // Per byte 0x80 - (highest + 1): the high bit is set once a byte is above its highest.
    constexpr std::uint32_t kAbove = 0x7D6D567Eu;  // length 2, grade 18, range 41, kind 1
    // Per byte 0x80 - lowest: the high bit is set while a byte is at least its lowest.
    constexpr std::uint32_t kAtLeast = 0x7F7F7F80u;  // length, grade, range 1; kind 0
    // A byte of 0x80 or more is out of every range; below it the sums carry nothing.
    return ((h & kHigh) | ((h + kAbove) & kHigh) | (((h + kAtLeast) & kHigh) ^ kHigh)) != 0;
}

bool bad_header(const std::uint8_t* b) { return bad_word(header_word(b)); }

} // namespace

std::string describe_header_fault(const TToleranceRec& rec, std::size_t number)
{
    const std::string where = "rekord " + std::to_string(number) + " ma ";
    if (rec.kind > kHoleKind) return where + "rodzaj " + std::to_string(rec.kind) + " (dozwolone 0 i 1)";
    if (rec.range_no < 1 || rec.range_no > 41)
        return where + "numer zakresu wymiarów " + std::to_string(rec.range_no) + " (dozwolone 1–41)";
    if (rec.grade < 1 || rec.grade > 18) return where + "klasę IT " + std::to_string(rec.grade) + " (dozwolone 1–18)";
    return where + "literę o długości " + std::to_string(rec.letter.length) + " (dozwolone 1 i 2)";
}

void find_tolerance_records(const std::filesystem::path& file, std::span<const ToleranceKey> keys,
                            std::span<std::optional<TToleranceRec>> found)
{
    // A fit asks two keys; the test below compares with both, always. An
    // unused or unchosen key is range 0 and grade 0, which only a record
    // that is no record carries, and such a record ends the scan anyway.
    constexpr std::size_t kMaxKeys = 2;
    std::array<std::uint32_t, kMaxKeys> bits{};
    std::size_t pending = 0;
    const std::size_t count = std::min(keys.size(), kMaxKeys);
    for (std::size_t i = 0; i < count; ++i) {
        found[i].reset();
        // A key of nothing chosen matches no record; the file is read all the
        // same, so a missing or damaged file is reported whatever the choice.
        const bool chosen = keys[i].letter.length != 0 && keys[i].grade != 0;
        bits[i] = chosen ? std::uint32_t{keys[i].range_no} | std::uint32_t{keys[i].grade} << 8 : 0u;
        if (chosen) ++pending;
    }
    // Fills the keys this record answers for the first time; true when every key has its record.
    auto take = [&](const std::uint8_t* bytes) {
        const TToleranceRec rec =
            decode_tolerance_rec(std::span<const std::uint8_t, kToleranceRecSize>(bytes, kToleranceRecSize));
        for (std::size_t i = 0; i < count; ++i) {
            const ToleranceKey& k = keys[i];
            if (found[i] || rec.kind != static_cast<std::uint8_t>(k.side)) continue;
            if (!matches_key(rec, k.range_no, k.letter, k.grade)) continue;
            found[i] = rec;
            --pending;
        }
        return pending == 0;
    };
    // A record that is no record, or one whose range and grade are a key's.
    auto notable = [&bits](std::uint32_t h) {
        const std::uint32_t k = key_of_word(h);
        return bad_word(h) | (k == bits[0]) | (k == bits[1]);
    };

    RecordReader reader(file, kToleranceRecSize);
    std::size_t records_before = 0;  // records of the blocks already passed
    auto damaged = [&](const std::uint8_t* block, const std::uint8_t* bytes) {
        const TToleranceRec rec =
            decode_tolerance_rec(std::span<const std::uint8_t, kToleranceRecSize>(bytes, kToleranceRecSize));
        const auto number = records_before + static_cast<std::size_t>(bytes - block) / kToleranceRecSize + 1;
        return RunError::damaged_file(file, describe_header_fault(rec, number));
    };
    auto visit = [&](const std::uint8_t* begin, const std::uint8_t* r) {
        if (bad_header(r)) throw damaged(begin, r);
        return take(r);
    };
    for (auto block = reader.next_block(); !block.empty(); block = reader.next_block()) {
        const std::uint8_t* const begin = block.data();
        const std::uint8_t* p = begin;
        const std::uint8_t* const end = p + block.size();
        // Four records a step: in the common case one branch passes over all four.
        constexpr std::size_t kStep = 4 * kToleranceRecSize;
        for (; end - p >= static_cast<std::ptrdiff_t>(kStep); p += kStep) {
            if (!(notable(header_word(p)) | notable(header_word(p + 24)) | notable(header_word(p + 48)) |
                  notable(header_word(p + 72))))
                continue;
            for (const std::uint8_t* r = p; r < p + kStep; r += kToleranceRecSize)
                if (notable(header_word(r)) && visit(begin, r)) return;
        }
        for (; p < end; p += kToleranceRecSize)
            if (notable(header_word(p)) && visit(begin, p)) return;
        records_before += block.size() / kToleranceRecSize;
    }
    if (records_before == 0) throw RunError::damaged_file(file, "nie zawiera żadnego rekordu");
}

std::vector<TToleranceRec> read_range_records(const std::filesystem::path& file, std::uint8_t range_no)
{
    std::vector<TToleranceRec> records;
    RecordReader reader(file, kToleranceRecSize);
    std::size_t records_before = 0;
    for (auto block = reader.next_block(); !block.empty(); block = reader.next_block()) {
        for (const std::uint8_t* p = block.data(); p < block.data() + block.size(); p += kToleranceRecSize) {
            // Only the records of the range are decoded; every header is
            // still tested, so a damaged file is refused as a lookup refuses it.
            if (bad_header(p)) {
                const TToleranceRec rec =
                    decode_tolerance_rec(std::span<const std::uint8_t, kToleranceRecSize>(p, kToleranceRecSize));
                const auto number = records_before + static_cast<std::size_t>(p - block.data()) / kToleranceRecSize + 1;
                throw RunError::damaged_file(file, describe_header_fault(rec, number));
            }
            if (p[1] == range_no)
                records.push_back(
                    decode_tolerance_rec(std::span<const std::uint8_t, kToleranceRecSize>(p, kToleranceRecSize)));
        }
        records_before += block.size() / kToleranceRecSize;
    }
    if (records_before == 0) throw RunError::damaged_file(file, "nie zawiera żadnego rekordu");
    return records;
}

std::optional<TToleranceRec> find_tolerance_record(const std::filesystem::path& file, std::uint8_t range_no,
                                                   const Letter& letter, std::uint8_t grade, Side side)
{
    const ToleranceKey key{range_no, letter, grade, side};
    std::optional<TToleranceRec> rec;
    find_tolerance_records(file, std::span(&key, 1), std::span(&rec, 1));
    return rec;
}

ToleranceLookup judge_lookup(const std::filesystem::path& file, const ToleranceKey& key,
                             const std::optional<TToleranceRec>& rec)
{
    if (key.letter.length == 0 || key.grade == 0) return {NoValue::not_chosen};
    if (!rec) return {NoValue::not_in_file};
    switch (judge_deviations(rec->upper, rec->lower)) {
    case Deviations::value: return {NoValue::none, rec->upper, rec->lower};
    case Deviations::no_value: return {NoValue::not_defined};
    case Deviations::implausible: break;
    }
    throw RunError::damaged_file(file, "klasa " + key.letter.str() + std::to_string(key.grade) + " w zakresie " +
                                           std::to_string(key.range_no) +
                                           " ma odchyłkę, której nie podaje żadna norma (nieskończoną albo "
                                           "co najmniej 90 mm)");
}

ToleranceLookup find_tolerance(const std::filesystem::path& file, std::uint8_t range_no, const Letter& letter,
                               std::uint8_t grade, Side side)
{
    const ToleranceKey key{range_no, letter, grade, side};
    return judge_lookup(file, key, find_tolerance_record(file, range_no, letter, grade, side));
}

} // namespace galvora
