/*
 * Reads typed tolerance classes and fits into class keys, and prepares typed text for echoing in
 * messages. parse_fit_classes splits at the slash and leaves each half to parse_tolerance_class,
 * passing on the first error it meets. A refusal comes back as an empty value with a Polish
 * reason, in which the typed text is quoted through quoted_text.
 */
#include "text/class_text.h"

#include "iso/tolerance_letters.h"
#include "text/number_text.h"

#include <algorithm>

namespace galvora {

namespace {

bool is_ascii_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

} // namespace

std::string escaped_for_display(std::string_view text)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char ch : text) {
        // Where char is signed, the bytes of UTF-8 letters are negative and would pass for control
        // characters; as unsigned they lie above 0x7F and are copied unchanged. An escape
        // character, 0x1B, becomes \x1B.
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7F) {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        } else {
            out += ch;
        }
    }
    return out;
}

std::string quoted_text(std::string_view text)
{
    return "„" + escaped_for_display(text) + "”";
}

Parsed<ClassKey> parse_tolerance_class(std::string_view text)
{
    text = trimmed(text);
    // The class splits at the first character that is no ASCII letter: "ZC11" gives "ZC" and "11".
    // Anything after the letters must then be one or two digits.
    const auto letters_end =
        static_cast<std::size_t>(std::find_if_not(text.begin(), text.end(), is_ascii_letter) - text.begin());
    const std::string_view letter = text.substr(0, letters_end);
    const std::string_view grade = text.substr(letters_end);
    // A leading zero is no grade of this program: "H01" would be read as
    // H1, while ISO's IT01 is another, finer grade.
    if (letter.empty() || grade.empty() || grade.size() > 2 || !std::all_of(grade.begin(), grade.end(), is_digit) ||
        (grade.size() == 2 && grade.front() == '0'))
        return {{}, "nieprawidłowe oznaczenie klasy " + quoted_text(text) + " (np. H7, js6)"};

    ClassKey c;
    if (is_hole_letter(letter)) {
        c.side = Side::hole;
    } else if (is_shaft_letter(letter)) {
        c.side = Side::shaft;
    } else {
        return {{}, "nieznana litera " + quoted_text(letter)};
    }
    c.letter = Letter::from(letter);
    // "0" passes the shape test above and is refused by the range test below, as is "19".
    const int g = grade.size() == 1 ? grade[0] - '0' : (grade[0] - '0') * 10 + (grade[1] - '0');
    if (g < kLowestGrade || g > kHighestGrade) return {{}, "klasa IT " + std::string(grade) + " poza zakresem 1–18"};
    c.grade = static_cast<std::uint8_t>(g);
    return {c, {}};
}

Parsed<FitClasses> parse_fit_classes(std::string_view text)
{
    const std::size_t slash = text.find('/');
    // Exactly one slash is required, so "H7" and "H7/g6/f7" are both refused here.
    if (slash == std::string_view::npos || text.find('/', slash + 1) != std::string_view::npos)
        return {{}, "nieprawidłowe oznaczenie pasowania " + quoted_text(text) + " (np. H7/g6)"};

    Parsed<ClassKey> hole = parse_tolerance_class(text.substr(0, slash));
    if (!hole.value) return {{}, hole.error};
    Parsed<ClassKey> shaft = parse_tolerance_class(text.substr(slash + 1));
    if (!shaft.value) return {{}, shaft.error};
    // Each half is a valid class by now; "g6/H7" gets this far and is refused for its order.
    if (hole.value->side != Side::hole || shaft.value->side != Side::shaft)
        return {{}, "w pasowaniu " + quoted_text(text) + " najpierw otwór (wielka litera), potem wałek (mała litera)"};
    return {FitClasses{*hole.value, *shaft.value}, {}};
}

ClassKey class_from_selectors(Side side, std::string_view letter, std::string_view grade)
{
    // Unlike the parsers, this has no way to report an unknown letter or an empty grade.
    return {side, Letter::from(letter), whole_number_8bit(grade)};
}

} // namespace galvora
