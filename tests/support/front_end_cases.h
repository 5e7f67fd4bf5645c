// One table of queries that every front end must answer alike: the core's
// answer, the pages with their copied text and the tolerance-zone window,
// and galvora-cli. Each case names the kind at its size, the catalogue's
// word and the notes (code and sentence) its answer must carry; the small
// data files they are answered from are written by the test.
#pragma once

#include "fixture_files.h"
#include "outcome/notes.h"
#include "outcome/outcome.h"

#include <string>
#include <vector>

namespace galvora::testing {

struct FrontEndCase {
    const char* rule;
    const char* size;
    const char* query;           ///< a class ("a11") or a fit ("H7/p6"), as the command line takes it
    const char* kind;            ///< the kind at this size; empty without figures
    const char* catalogue_word;  ///< the catalogue's word; empty when the catalogue has none
    std::vector<Note> notes;
};

// Range 1 is above 0 up to 3 mm, range 3 above 6 up to 10, range 7 above 24 up to 30.
inline std::vector<TToleranceRec> front_end_tolerances()
{
    return {
        tol(kHoleKind, 1, "H", 7, 0.010, 0.0),     tol(kShaftKind, 1, "p", 6, 0.012, 0.006),
        tol(kShaftKind, 1, "a", 11, -0.270, -0.330), tol(kHoleKind, 1, "N", 9, -0.004, -0.029),
        tol(kShaftKind, 3, "js", 6, 0.0045, -0.0045), tol(kHoleKind, 7, "H", 7, 0.021, 0.0),
        tol(kShaftKind, 7, "p", 6, 0.035, 0.022),
    };
}

// Hole-basis fits, as the catalogue files them: H7/p6 is a press fit there;
// the word of H7/a11 has a letter outside ASCII (ź is 0x9F in Windows-1250).
inline std::vector<TFitRec> front_end_fits()
{
    return {fit(kHoleBasis, "ciasne", "H7/p6", 1), fit(kHoleBasis, "ciasne", "H7/j8", 0),
            fit(kHoleBasis, "lu\x9F" "ne", "H7/a11", 0)};
}

inline const std::vector<FrontEndCase>& front_end_cases()
{
    static const std::vector<FrontEndCase> cases = {
        {"H7/p6 at 2 mm is mieszane where the catalogue says ciasne", "2", "H7/p6", "mieszane", "ciasne",
         {{NoteCode::catalogue_kind_differs,
           "Katalog podaje dla H7/p6 pasowanie ciasne; przy wymiarze 2 mm luzy i wciski dają pasowanie mieszane."}}},
        {"H7/p6 at 25 mm is ciasne as the catalogue says", "25", "H7/p6", "ciasne", "ciasne", {}},
        {"a11 at 0.5 mm is a class the standard does not use", "0.5", "a11", "", "",
         {{NoteCode::letter_not_for_small_sizes,
           "Wałek a11: odchyłek a i b (A i B) nie stosuje się dla wymiarów nominalnych do 1 mm."}}},
        {"H7/a11 at 0.5 mm: the catalogue's word decoded once, the a note beside it", "0.5", "H7/a11", "luźne",
         "luźne",
         {{NoteCode::letter_not_for_small_sizes,
           "Wałek a11: odchyłek a i b (A i B) nie stosuje się dla wymiarów nominalnych do 1 mm."}}},
        {"N9 at 0.5 mm is N above IT8, not used", "0.5", "N9", "", "",
         {{NoteCode::n_not_for_small_sizes,
           "Otwór N9: odchyłki N w klasach powyżej IT8 nie stosuje się dla wymiarów nominalnych do 1 mm."}}},
        {"H7/j8 at 25 mm has no shaft value", "25", "H7/j8", "", "ciasne",
         {{NoteCode::side_without_value,
           "Wałek j8: brak wartości dla tego wymiaru (klasa j8 nie ma w pliku tolerancji wartości dla żadnego wymiaru)."}}},
        {"10 js6 carries no note", "10", "js6", "", "", {}},
    };
    return cases;
}

/// A query that gets no whole answer: the same code and the same words on
/// every front end. A page's box says it short; the command line, a batch
/// line and the quick query say it with the reason.
struct FrontEndRefusal {
    const char* rule;
    const char* size;   ///< as typed; quoted for the shell by the CLI test
    const char* query;  ///< a class or a fit
    OutcomeCode code;
    const char* box;   ///< the page's information box
    const char* full;  ///< standard error's line (the first, for a fit), the quick query's message
    int exit_status;
};

inline const std::vector<FrontEndRefusal>& front_end_refusals()
{
    static const std::vector<FrontEndRefusal> cases = {
        {"no size", "", "H7", OutcomeCode::empty, "Wymiar poza zakresem", "Wymiar poza zakresem: nie podano wymiaru.",
         1},
        {"a size that is no number", "abc", "H7", OutcomeCode::not_a_number, "Wymiar poza zakresem",
         "Wymiar poza zakresem: „abc” nie jest liczbą.", 1},
        {"a size above 3150 mm", "4000", "H7", OutcomeCode::size_out_of_range, "Wymiar poza zakresem",
         "Wymiar poza zakresem: 4000 mm; wymiar nominalny jest od 0 (bez zera) do 3150 mm.", 1},
        {"a size of 0", "0", "H7/p6", OutcomeCode::size_out_of_range, "Wymiar poza zakresem",
         "Wymiar poza zakresem: 0 mm; wymiar nominalny jest od 0 (bez zera) do 3150 mm.", 1},
        {"H7 at 10 mm: the file has it at other sizes", "10", "H7", OutcomeCode::no_value, "Brak wartosci",
         "Brak wartosci: H7 ma odchyłki tylko dla wymiarów do 3 mm oraz powyżej 24 do 30 mm.", 1},
        {"K7: not in the file at all", "25", "K7", OutcomeCode::no_value, "Brak wartosci",
         "Brak wartosci: klasa K7 nie ma w pliku tolerancji wartości dla żadnego wymiaru.", 1},
        {"A11 at 0.5 mm: ruled out at 1 mm and below", "0.5", "A11", OutcomeCode::no_value, "Brak wartosci",
         "Brak wartosci: A11: odchyłek a i b (A i B) nie stosuje się dla wymiarów nominalnych do 1 mm.", 1},
        {"H7/j8 at 25 mm: the shaft has no value", "25", "H7/j8", OutcomeCode::no_value, "Brak wartosci dla walka",
         "Brak wartosci dla walka: klasa j8 nie ma w pliku tolerancji wartości dla żadnego wymiaru.", 1},
    };
    return cases;
}

} // namespace galvora::testing
