#include "diagram_facts.h"

#include "class_restrictions.h"
#include "fit_arithmetic.h"
#include "number_text.h"
#include "tolerance_diagram.h"

namespace {

template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};

const QString kNotFor1mm = QStringLiteral("nie stosuje się dla wymiarów nominalnych do 1 mm");

QString letter_text(const galvora::SideAnswer& s)
{
    const std::string_view v = s.letter.view();
    return QString::fromLatin1(v.data(), static_cast<qsizetype>(v.size()));
}

QString class_text(const galvora::SideAnswer& s)
{
    return letter_text(s) + (s.grade ? QString::number(s.grade) : QString());
}

QString side_word(const galvora::SideAnswer& s)
{
    return s.side == galvora::Side::hole ? QStringLiteral("Otwór") : QStringLiteral("Wałek");
}

QString with_mm(double mm)
{
    return micrometre_text(mm) + QStringLiteral(" µm (") + window_mm_text(mm) + QStringLiteral(" mm)");
}

void add_side_rows(FactSheet& f, const std::vector<const galvora::SideAnswer*>& sides)
{
    const bool hole = sides.front()->side == galvora::Side::hole;
    const bool both = sides.size() == 2;
    FactSheet::Row it{QStringLiteral("Tolerancja"), {}};
    FactSheet::Row upper{both ? QStringLiteral("Odchyłka górna ES, es")
                              : QStringLiteral("Odchyłka górna ") + (hole ? "ES" : "es"),
                         {}};
    FactSheet::Row lower{both ? QStringLiteral("Odchyłka dolna EI, ei")
                              : QStringLiteral("Odchyłka dolna ") + (hole ? "EI" : "ei"),
                         {}};
    FactSheet::Row largest{QStringLiteral("Wymiar maksymalny"), {}};
    FactSheet::Row smallest{QStringLiteral("Wymiar minimalny"), {}};
    for (const galvora::SideAnswer* s : sides) {
        f.columns << side_word(*s) + QLatin1Char(' ') + class_text(*s);
        it.values << QStringLiteral("IT%1 = %2 µm").arg(s->grade).arg(micrometre_magnitude_text(s->upper - s->lower));
        upper.values << with_mm(s->upper);
        lower.values << with_mm(s->lower);
        largest.values << window_mm_text(s->limits.largest) + QStringLiteral(" mm");
        smallest.values << window_mm_text(s->limits.smallest) + QStringLiteral(" mm");
    }
    f.sideRows = {it, upper, lower, largest, smallest};
}

void add_restriction_notes(FactSheet& f, const galvora::SideAnswer& s, double nominal)
{
    if (s.letter.view().empty()) return;
    const galvora::ClassRestriction r = galvora::class_restriction(s.letter.view(), s.grade, nominal);
    const QString who = side_word(s) + QLatin1Char(' ') + class_text(s) + QStringLiteral(": ");
    if (r.letter) f.notes << who + QStringLiteral("odchyłek a i b (A i B) ") + kNotFor1mm + QLatin1Char('.');
    if (r.grade) f.notes << who + QStringLiteral("klas IT14 do IT18 ") + kNotFor1mm + QLatin1Char('.');
}

void add_missing_note(FactSheet& f, const galvora::SideAnswer& s)
{
    if (s.found()) return;
    if (s.no_value == galvora::NoValue::not_chosen)
        f.notes << side_word(s) + QStringLiteral(": nie wybrano klasy.");
    else
        f.notes << side_word(s) + QLatin1Char(' ') + class_text(s) + QStringLiteral(": brak wartości dla tego wymiaru.");
}

void add_fit(FactSheet& f, const PageAnswer& page, const galvora::FitAnswer& a)
{
    const QString name = page.designation.isEmpty() ? class_text(a.hole) + QLatin1Char('/') + class_text(a.shaft)
                                                    : page.designation;
    f.heading = QStringLiteral("Pasowanie %1, wymiar nominalny %2 mm").arg(name, page.sizeText.trimmed());
    std::vector<const galvora::SideAnswer*> sides;
    if (a.hole.found()) sides.push_back(&a.hole);
    if (a.shaft.found()) sides.push_back(&a.shaft);
    if (!sides.empty()) add_side_rows(f, sides);
    add_missing_note(f, a.hole);
    add_missing_note(f, a.shaft);
    add_restriction_notes(f, a.hole, a.size.nominal);
    add_restriction_notes(f, a.shaft, a.size.nominal);
    if (!a.clearances) return;

    const galvora::TClearances& c = *a.clearances;
    f.fitRows = {
        {QStringLiteral("Wmax, największy wcisk"), {with_mm(c.Wmax)}},
        {QStringLiteral("Wmin, najmniejszy wcisk"), {with_mm(c.Wmin)}},
        {QStringLiteral("Wsr, średni wcisk"), {with_mm(c.Wsr)}},
        {QStringLiteral("Lmax, największy luz"), {with_mm(c.Lmax)}},
        {QStringLiteral("Lmin, najmniejszy luz"), {with_mm(c.Lmin)}},
        {QStringLiteral("Lsr, średni luz"), {with_mm(c.Lsr)}},
    };
    const QString word = QString::fromUtf8(galvora::fit_kind_word(galvora::fit_kind(c)));
    f.kind = QStringLiteral("Rodzaj pasowania przy tym wymiarze: ") + word;
    const QString catalogue = page.catalogueKind.trimmed();
    if (!catalogue.isEmpty() && catalogue != word)
        f.notes.prepend(QStringLiteral("Katalog podaje dla %1 pasowanie %2; przy wymiarze %3 mm luzy i wciski "
                                       "dają pasowanie %4.")
                            .arg(name, catalogue, page.sizeText.trimmed(), word));
}

} // namespace

QString window_mm_text(double mm)
{
    QString text = QString::fromStdString(galvora::format_mm(mm));
    if (text.startsWith(QLatin1Char('-'))) text[0] = QChar(0x2212);
    return text;
}

FactSheet FactSheet::from(const PageAnswer& answer)
{
    FactSheet f;
    std::visit(Overloaded{
                   [&](std::monostate) { f.heading = QStringLiteral("Brak wyniku na tej stronie"); },
                   [&](const galvora::ClassAnswer& a) {
                       f.heading = QStringLiteral("%1 %2, wymiar nominalny %3 mm")
                                       .arg(side_word(a.side), class_text(a.side), answer.sizeText.trimmed());
                       if (a.side.found()) add_side_rows(f, {&a.side});
                       add_missing_note(f, a.side);
                       add_restriction_notes(f, a.side, a.size.nominal);
                   },
                   [&](const galvora::FitAnswer& a) { add_fit(f, answer, a); },
               },
               answer.value);
    return f;
}

QString FactSheet::plainText() const
{
    QStringList lines{heading};
    if (!columns.isEmpty()) {
        lines << QString() << QLatin1Char('\t') + columns.join(QLatin1Char('\t'));
        for (const Row& r : sideRows) lines << r.caption + QLatin1Char('\t') + r.values.join(QLatin1Char('\t'));
    }
    if (!fitRows.empty()) {
        lines << QString();
        for (const Row& r : fitRows) lines << r.caption + QLatin1Char('\t') + r.values.join(QLatin1Char('\t'));
    }
    if (!kind.isEmpty()) lines << QString() << kind;
    if (!notes.isEmpty()) lines << QString() << notes;
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}
