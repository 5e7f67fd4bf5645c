#include "commands/general.h"

#include "text/number_text.h"
#include "text/class_text.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <sstream>
#include <vector>

namespace galvora::cli {

namespace {

using nlohmann::ordered_json;

// The table's own figures: "0.3", "100.3", not "0.300".
std::string figure(double mm)
{
    NumberStyle style;
    style.least_decimals = 0;
    return format_number(mm, style);
}

double json_number(double mm)
{
    const std::string text = figure(mm);
    double value = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

std::string class_title(GeneralClass c)
{
    return std::string(general_class_letter(c)) + " (" + std::string(general_class_name(c)) + ")";
}

ordered_json class_json(const GeneralAnswer& a)
{
    ordered_json j = {{"class", general_class_letter(a.general_class)}};
    if (!a.has_value()) {
        j["deviation"] = nullptr;
        j["why"] = a.why;
        return j;
    }
    if (a.kind == DimensionKind::angle) {
        // Degrees as a number for programs, the standard's own notation beside it.
        j["deviation"] = *a.deviation / 60.0;
        j["text"] = angle_text(*a.deviation);
    } else {
        j["deviation"] = json_number(*a.deviation);
        j["max"] = json_number(*a.largest());
        j["min"] = json_number(*a.smallest());
    }
    j["range"] = a.range_text;
    return j;
}

void class_text(std::ostream& out, const GeneralAnswer& a)
{
    out << "  " << class_title(a.general_class) << ": ";
    if (!a.has_value()) {
        out << "brak wartości. " << a.why << '\n';
        return;
    }
    if (a.kind == DimensionKind::angle)
        out << "±" << angle_text(*a.deviation);
    else
        out << "±" << figure(*a.deviation) << "   max " << figure(*a.largest()) << "   min " << figure(*a.smallest());
    out << "   (" << a.range_text << ")\n";
}

} // namespace

Output answer_general(std::string_view size_text, std::optional<std::string_view> only, DimensionKind kind,
                      Format format)
{
    const double size = parse_dimension(size_text);
    if (std::isnan(size))
        return {kUsage, {}, "galvora-cli: wymiar „" + escaped_for_display(size_text) + "” nie jest liczbą\n"};
    std::vector<GeneralClass> classes(kGeneralClasses.begin(), kGeneralClasses.end());
    if (only) {
        const std::optional<GeneralClass> c = general_class_of(*only);
        if (!c)
            return {kUsage, {}, "galvora-cli: nieznana klasa „" + escaped_for_display(*only) + "” (f, m, c albo v)\n"};
        classes = {*c};
    }

    std::ostringstream out;
    ordered_json json = {{"size", size}, {"kind", dimension_kind_name(kind)}, {"classes", ordered_json::array()}};
    out << "Tolerancje ogólne ISO 2768-1, " << dimension_kind_name(kind)
        << (kind == DimensionKind::angle ? ", krótsze ramię " : " ") << escaped_for_display(size_text) << " mm"
        << (kind == DimensionKind::angle ? "" : " (wartości w mm)") << '\n';
    int status = kAnswered;
    for (const GeneralClass c : classes) {
        const GeneralAnswer a = general_tolerance(size, kind, c);
        if (!a.has_value()) status = kNoAnswer;
        json["classes"].push_back(class_json(a));
        class_text(out, a);
    }
    if (format == Format::json_value) return {status, {}, {}, std::move(json)};
    if (format == Format::json) return {status, json.dump() + '\n', {}, std::move(json)};
    return {status, out.str(), {}};
}

} // namespace galvora::cli
