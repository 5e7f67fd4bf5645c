#include "outcome/wording.h"

namespace galvora {

namespace {

std::string quoted(const std::string& text)
{
    return "„" + text + "”";
}

// The window's words for a side without a value; a fit names the side.
std::string no_value_box(SideOf side)
{
    switch (side) {
    case SideOf::hole: return "Brak wartosci dla otworu";
    case SideOf::shaft: return "Brak wartosci dla walka";
    case SideOf::none: break;
    }
    return "Brak wartosci";
}

std::string file_fault_words(FileFault fault)
{
    switch (fault) {
    case FileFault::not_found: return "nie ma takiego pliku";
    case FileFault::access_denied: return "brak dostępu albo to nie jest zwykły plik";
    case FileFault::read_beyond_end: return "plik kończy się w połowie rekordu";
    case FileFault::io_error: return "błąd odczytu";
    case FileFault::invalid_float: return "odchyłka zapisana w pliku nie jest liczbą";
    case FileFault::none:
    case FileFault::damaged: break;
    }
    return {};
}

std::string file_failed_full(const Outcome& o)
{
    // A damaged file's text already names the file and says why.
    const std::string words = file_fault_words(o.file_fault);
    if (o.subject.empty() || words.empty()) return o.detail + ".";
    return "Plik " + quoted(o.subject) + ": " + words + " (" + o.detail + ").";
}

} // namespace

std::string wording(const Outcome& o, Wording how)
{
    const bool full = how == Wording::full;
    static constexpr const char* kOutOfRange = "Wymiar poza zakresem";
    switch (o.code) {
    case OutcomeCode::empty:
        return full ? std::string(kOutOfRange) + ": nie podano wymiaru." : kOutOfRange;
    case OutcomeCode::not_a_number:
        return full ? std::string(kOutOfRange) + ": " + quoted(o.subject) + " nie jest liczbą." : kOutOfRange;
    case OutcomeCode::size_out_of_range:
        return full ? std::string(kOutOfRange) + ": " + o.subject +
                          " mm; wymiar nominalny jest od 0 (bez zera) do 3150 mm."
                    : kOutOfRange;
    case OutcomeCode::no_class_chosen:
        return full ? no_value_box(o.side) + ": nie wybrano klasy." : no_value_box(o.side);
    case OutcomeCode::no_value:
        return full && !o.detail.empty() ? no_value_box(o.side) + ": " + o.detail + "." : no_value_box(o.side);
    case OutcomeCode::file_failed:
        return full ? file_failed_full(o) : o.detail + ".";
    case OutcomeCode::malformed_designation:
    case OutcomeCode::malformed_requirement:
    case OutcomeCode::malformed_call:
        // The reader that refused the words has said what is wrong with them.
        return o.detail;
    case OutcomeCode::catalogue_unread:
        return "Nie odczytano katalogu pasowań normalnych (" + o.detail +
               "), więc rodzaj podany w katalogu nie jest porównany.";
    }
    return o.detail;
}

} // namespace galvora
