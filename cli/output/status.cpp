#include "output/status.h"

#include "text/class_text.h"

#include <algorithm>
#include <array>

namespace galvora::cli {

namespace {

Status not_answered(int code, std::string message) { return {code, std::move(message), false, false}; }

// The window's message for each side of a fit without a value.
std::string missing_sides(const Answer& a)
{
    std::string missing;
    if (!a.hole->found()) missing += "Brak wartosci dla otworu";
    if (!a.shaft->found()) missing += std::string(missing.empty() ? "" : "\n") + "Brak wartosci dla walka";
    return missing;
}

// What stops every answer at a size: the size itself, then the file.
std::optional<Status> refused_size_or_file(const SizeAnswer& size, const std::optional<std::string>& failure)
{
    if (!size.accepted()) return not_answered(kNoAnswer, "Wymiar poza zakresem");
    if (failure) return not_answered(kFileFailed, escaped_for_display(*failure) + '.');
    return std::nullopt;
}

} // namespace

Status status_of(const command::Refusal& refusal)
{
    return {kUsage, "galvora-cli: " + refusal.text, false, refusal.see_help};
}

Status status_of(const Answer& a)
{
    if (auto refused = refused_size_or_file(a.size, a.failure)) return *refused;
    if (!a.is_fit() && !a.first_side().found()) return not_answered(kNoAnswer, "Brak wartosci");
    // A fit with a side without a value shows what it has, and says so.
    if (a.is_fit() && !a.clearances) return {kNoAnswer, missing_sides(a), true, false};
    return {};
}

Status status_of(const std::vector<GeneralAnswer>& classes)
{
    const bool all = std::all_of(classes.begin(), classes.end(), [](const GeneralAnswer& a) { return a.has_value(); });
    return {all ? kAnswered : kNoAnswer, {}, true, false};
}

Status status_of(const FitSelection& r)
{
    if (auto refused = refused_size_or_file(r.size, r.failure)) return *refused;
    return {r.fits.empty() ? kNoAnswer : kAnswered, {}, true, false};
}

Status status_of(const ClassSelection& r)
{
    if (auto refused = refused_size_or_file(r.size, r.failure)) return *refused;
    return {r.classes.empty() ? kNoAnswer : kAnswered, {}, true, false};
}

Status status_of(const SizeCheckResult& r)
{
    if (auto refused = refused_size_or_file(r.answer.size, r.answer.failure)) return *refused;
    if (!r.answer.first_side().found()) return not_answered(kNoAnswer, "Brak wartosci");
    return {r.all_inside() ? kAnswered : kOutsideTolerance, {}, true, false};
}

Status status_of(const FitCheckResult& r)
{
    if (auto refused = refused_size_or_file(r.answer.size, r.answer.failure)) return *refused;
    if (!r.answer.clearances) return not_answered(kNoAnswer, missing_sides(r.answer));
    return {r.all_inside() ? kAnswered : kOutsideTolerance, {}, true, false};
}

Status status_of(const PressFitAnswer& a)
{
    if (a.refusal) return not_answered(kUsage, "galvora-cli: " + a.refusal->text);
    if (a.fit && !a.result) {
        Status s = status_of(*a.fit);
        s.answered = false;
        if (s.code == kAnswered) s = not_answered(kNoAnswer, "Brak wartosci");
        return s;
    }
    return {};
}

Status status_of(const TemperatureAnswer& a)
{
    if (a.refusal) return not_answered(kUsage, "galvora-cli: " + a.refusal->text);
    Status s = status_of(a.fit);
    s.answered = a.at_temperature.has_value();
    return s;
}

Status status_of(const PressFitSelection& r)
{
    if (r.refusal) return not_answered(kUsage, "galvora-cli: " + r.refusal->text);
    if (auto refused = refused_size_or_file(r.size, r.failure)) return *refused;
    return {r.fits.empty() ? kNoAnswer : kAnswered, {}, true, false};
}

std::string error_text(const Status& status)
{
    if (status.message.empty()) return {};
    return status.message + (status.see_help ? "\nWięcej: galvora-cli --help\n" : "\n");
}

std::string one_line(const Status& status)
{
    std::string text = status.message;
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

bool outranks(int a, int b)
{
    // From the least to the most serious.
    static constexpr std::array<int, 5> kOrder = {kAnswered, kOutsideTolerance, kNoAnswer, kUsage, kFileFailed};
    const auto rank = [](int code) { return std::find(kOrder.begin(), kOrder.end(), code) - kOrder.begin(); };
    return rank(a) > rank(b);
}

} // namespace galvora::cli
