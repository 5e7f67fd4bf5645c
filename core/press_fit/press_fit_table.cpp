#include "press_fit/press_fit_table.h"

#include "text/float_chars.h"

#include <cmath>

namespace galvora {

std::string fixed_text(double value, int decimals, char decimal_sign)
{
    if (!std::isfinite(value)) return "—";
    const double scale = std::pow(10.0, decimals);
    double v = std::round(value * scale) / scale;
    if (v == 0) v = 0;  // no "-0,0"
    std::string text = float_chars::fixed(v, decimals);
    if (text.empty()) return "—";
    for (char& ch : text)
        if (ch == '.') ch = decimal_sign;
    return text;
}

namespace {

struct Units {
    char sign;
    std::string um(double mm) const { return fixed_text(mm * 1000, 1, sign); }
    std::string mpa(double v) const { return fixed_text(v, 1, sign); }
    std::string force(double n) const { return fixed_text(n, 0, sign); }
    std::string torque(double nm) const { return fixed_text(nm, 1, sign); }
    std::string degrees(double t) const { return fixed_text(t, 1, sign); }
    std::string ratio(double v) const { return fixed_text(v, 2, sign); }
    std::string safety(const std::optional<double>& v) const { return v ? ratio(*v) : "—"; }
    std::string mm(double v) const { return fixed_text(v, 4, sign); }
};

void stress_rows(PressTable& t, const Units& u, const char* part, const PartStress& s)
{
    const std::string p(part);
    t.rows.push_back({p + ": naprężenie obwodowe σ_t", "", u.mpa(s.sigma_t), "MPa"});
    t.rows.push_back({p + ": naprężenie promieniowe σ_r", "", u.mpa(s.sigma_r), "MPa"});
    t.rows.push_back({p + ": naprężenie zastępcze (Huber-Mises)", "", u.mpa(s.equivalent), "MPa"});
    t.rows.push_back({p + ": bezpieczeństwo względem R_e", "", u.safety(s.safety), "–"});
}

} // namespace

PressTable press_fit_table(const PressFitResult& r, char decimal_sign)
{
    const Units u{decimal_sign};
    PressTable t{{"Wielkość", "przy Wmin", "przy Wmax", "Jedn."}, {false, true, true, false}, {}};
    t.rows.push_back({"Wcisk geometryczny U", u.um(r.interference_min), u.um(r.interference_max), "µm"});
    t.rows.push_back({"Wygładzenie: " + smoothing_rule_text(r.smoothing_rule), u.um(r.smoothing), u.um(r.smoothing),
                      "µm"});
    t.rows.push_back({"Wcisk skuteczny U_w", u.um(r.effective_min), u.um(r.effective_max), "µm"});
    t.rows.push_back({"Docisk p", u.mpa(r.pressure_min), u.mpa(r.pressure_max), "MPa"});
    t.rows.push_back({"Moment przenoszony M", u.torque(r.torque_nm), "", "N·m"});
    t.rows.push_back({"Siła osiowa przenoszona F", u.force(r.axial_force_n), "", "N"});
    if (r.slip_safety) t.rows.push_back({"Bezpieczeństwo na poślizg", u.ratio(*r.slip_safety), "", "–"});
    t.rows.push_back({"Siła wciskania F_e", "", u.force(r.press_in_force_n), "N"});
    stress_rows(t, u, "Piasta (średnica otworu)", r.hub);
    stress_rows(t, u, r.input.conditions.shaft_bore > 0 ? "Wałek (średnica otworu)" : "Wałek", r.shaft);
    t.rows.push_back({"Temperatura nagrzania piasty (wałek 20 °C)", "",
                      r.hub_joining_temperature ? u.degrees(*r.hub_joining_temperature) : "—", "°C"});
    t.rows.push_back({"Temperatura oziębienia wałka (piasta 20 °C)", "",
                      r.shaft_joining_temperature ? u.degrees(*r.shaft_joining_temperature) : "—", "°C"});
    t.rows.push_back({"Luz montażowy", "", u.um(r.joining_clearance), "µm"});
    if (const auto& op = r.operating) {
        const std::string at = "W pracy (piasta " + u.degrees(op->hub_temperature) + " °C, wałek " +
                               u.degrees(op->shaft_temperature) + " °C): ";
        t.rows.push_back({at + "wcisk U", u.um(op->interference_min), u.um(op->interference_max), "µm"});
        t.rows.push_back({at + "docisk p", u.mpa(op->pressure_min), u.mpa(op->pressure_max), "MPa"});
        t.rows.push_back({at + "moment M", u.torque(op->torque_nm), "", "N·m"});
    }
    return t;
}

PressTable temperature_table(const TClearances& c20, FitKind kind_20, const FitAtTemperature& at, char decimal_sign)
{
    const Units u{decimal_sign};
    const std::string heading = at.hole_temperature == at.shaft_temperature
                                    ? u.degrees(at.hole_temperature) + " °C"
                                    : "otwór " + u.degrees(at.hole_temperature) + " °C, wałek " +
                                          u.degrees(at.shaft_temperature) + " °C";
    PressTable t{{"Wielkość", "20 °C", heading, "Jedn."}, {false, true, true, false}, {}};
    const TClearances& c = at.clearances;
    t.rows.push_back({"Lmax", u.mm(c20.Lmax), u.mm(c.Lmax), "mm"});
    t.rows.push_back({"Lmin", u.mm(c20.Lmin), u.mm(c.Lmin), "mm"});
    t.rows.push_back({"Lsr", u.mm(c20.Lsr), u.mm(c.Lsr), "mm"});
    t.rows.push_back({"Wmax", u.mm(c20.Wmax), u.mm(c.Wmax), "mm"});
    t.rows.push_back({"Wmin", u.mm(c20.Wmin), u.mm(c.Wmin), "mm"});
    t.rows.push_back({"Wsr", u.mm(c20.Wsr), u.mm(c.Wsr), "mm"});
    t.rows.push_back({"Rodzaj", std::string(fit_kind_word(kind_20)), std::string(fit_kind_word(at.kind)), ""});
    return t;
}

PressTable press_search_table(const PressFitSelection& s, char decimal_sign)
{
    const Units u{decimal_sign};
    PressTable t{{"Pasowanie", "Wmin [µm]", "Wmax [µm]", "p min [MPa]", "M [N·m]", "Bezp. poślizg", "Bezp. piasta",
                  "Bezp. wałek", "Katalog"},
                 {false, true, true, true, true, true, true, true, false},
                 {}};
    for (const PressFitCandidate& c : s.fits) {
        const PressFitResult& p = c.figures;
        t.rows.push_back({c.fit.name(), u.um(p.interference_min), u.um(p.interference_max), u.mpa(p.pressure_min),
                          u.torque(p.torque_nm), u.safety(p.slip_safety), u.safety(p.hub.safety),
                          u.safety(p.shaft.safety),
                          c.fit.catalogue.preferred ? "uprzywilejowane"
                          : c.fit.catalogue.listed  ? "normalne"
                                                    : ""});
    }
    return t;
}

std::string tab_separated(const PressTable& t)
{
    std::string out;
    const auto line = [&out](const std::vector<std::string>& cells) {
        for (std::size_t i = 0; i < cells.size(); ++i) out += (i ? "\t" : "") + cells[i];
        out += '\n';
    };
    line(t.columns);
    for (const auto& row : t.rows) line(row);
    return out;
}

} // namespace galvora
