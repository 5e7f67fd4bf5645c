#include "files/tolerance_index.h"

#include "files/header_scan.h"
#include "files/record_reader.h"
#include "files/run_error.h"

#include <algorithm>
#include <cerrno>
#include <new>
#include <utility>

namespace galvora {

std::uint64_t ToleranceIndex::key_of(std::uint8_t kind, std::uint8_t range_no, const Letter& letter,
                                     std::uint8_t grade)
{
    const std::string_view l = letter.view();
    std::uint64_t key = kind;
    key = key << 8 | range_no;
    key = key << 8 | grade;
    key = key << 8 | l.size();
    for (std::size_t i = 0; i < 2; ++i) key = key << 8 | (i < l.size() ? static_cast<unsigned char>(l[i]) : 0u);
    return key;
}

ToleranceIndex ToleranceIndex::load(const std::filesystem::path& file)
{
    ToleranceIndex index;
    index.file_ = file;
    RecordReader reader(file, 1);  // bytes, so a partial record is kept, not refused
    // Judged as a lookup judges it before anything is held: a file too large
    // to be one, then record by record as it comes. Every query that gets
    // past a damaged record fails on it, so nothing after it is read.
    refuse_implausible_size(file, reader.file_size());
    try {
        index.bytes_.reserve(reader.file_size());
        while (!index.first_bad_) {
            const std::span<const std::uint8_t> block = reader.next_block();
            if (block.empty()) break;
            index.bytes_.insert(index.bytes_.end(), block.begin(), block.end());
            index.index_whole_records();
        }
    } catch (const std::bad_alloc&) {
        throw RunError::io_error(file, ENOMEM);
    }
    index.finish_index();
    index.partial_ = !index.first_bad_ && index.bytes_.size() % kToleranceRecSize != 0;
    return index;
}

ToleranceIndex ToleranceIndex::from_bytes(const std::filesystem::path& file, std::vector<std::uint8_t> bytes)
{
    refuse_implausible_size(file, bytes.size());
    ToleranceIndex index;
    index.file_ = file;
    index.bytes_ = std::move(bytes);
    index.index_whole_records();
    index.finish_index();
    index.partial_ = !index.first_bad_ && index.bytes_.size() % kToleranceRecSize != 0;
    return index;
}

void ToleranceIndex::index_whole_records()
{
    // Read from the bytes themselves, not from decoded records: the browser
    // builds this index before its first answer, where a decode of each of
    // some 30,000 records is most of the wait.
    const std::size_t whole = bytes_.size() / kToleranceRecSize;
    first_.reserve(whole);
    for (; records_ < whole; ++records_) {
        const std::uint8_t* p = bytes_.data() + records_ * kToleranceRecSize;
        if (header_scan::bad_header(p)) {
            first_bad_ = records_;
            return;
        }
        // kind, range, grade, then the letter's length and its one or two bytes.
        std::uint64_t key = p[0];
        key = key << 8 | p[1];
        key = key << 8 | p[2];
        key = key << 8 | p[3];
        key = key << 8 | p[4];
        key = key << 8 | (p[3] == 2 ? p[5] : 0u);
        first_.emplace_back(key, static_cast<std::uint32_t>(records_));
    }
}

void ToleranceIndex::finish_index()
{
    // The first record of a key wins, as in a scan: by key, then by place.
    std::sort(first_.begin(), first_.end());
    first_.erase(std::unique(first_.begin(), first_.end(),
                             [](const auto& a, const auto& b) { return a.first == b.first; }),
                 first_.end());
}

void ToleranceIndex::fail() const
{
    // The error a scan meets first on its way to the end of the content.
    if (first_bad_) {
        const std::size_t r = *first_bad_;
        const TToleranceRec rec = decode_tolerance_rec(
            std::span<const std::uint8_t, kToleranceRecSize>(bytes_.data() + r * kToleranceRecSize, kToleranceRecSize));
        throw RunError::damaged_file(file_, describe_header_fault(rec, r + 1));
    }
    if (partial_) throw RunError::read_beyond_end(file_);
    throw RunError::damaged_file(file_, "nie zawiera żadnego rekordu");
}

void ToleranceIndex::find(std::span<const ToleranceKey> keys, std::span<std::optional<TToleranceRec>> found) const
{
    bool all_found = true;
    bool any_chosen = false;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        found[i].reset();
        const ToleranceKey& k = keys[i];
        if (k.letter.length == 0 || k.grade == 0) continue;  // matches no record
        any_chosen = true;
        const std::uint64_t key = key_of(static_cast<std::uint8_t>(k.side), k.range_no, k.letter, k.grade);
        const auto it = std::lower_bound(first_.begin(), first_.end(), key,
                                         [](const auto& entry, std::uint64_t wanted) { return entry.first < wanted; });
        if (it == first_.end() || it->first != key) {
            all_found = false;
            continue;
        }
        found[i] = decode_tolerance_rec(std::span<const std::uint8_t, kToleranceRecSize>(
            bytes_.data() + std::size_t{it->second} * kToleranceRecSize, kToleranceRecSize));
    }
    // A scan stops once every chosen key has its record; otherwise it reads
    // to the end and meets whatever is wrong there.
    if (!any_chosen || !all_found) {
        if (first_bad_ || partial_ || records_ == 0) fail();
    }
}

std::vector<TToleranceRec> ToleranceIndex::range_records(std::uint8_t range_no) const
{
    // A search reads the whole file, so it meets any fault of it.
    if (first_bad_ || partial_ || records_ == 0) fail();
    std::vector<TToleranceRec> records;
    for (std::size_t r = 0; r < records_; ++r) {
        const std::uint8_t* p = bytes_.data() + r * kToleranceRecSize;
        if (p[1] == range_no)
            records.push_back(decode_tolerance_rec(std::span<const std::uint8_t, kToleranceRecSize>(p, kToleranceRecSize)));
    }
    return records;
}

} // namespace galvora
