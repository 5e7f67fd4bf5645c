#include "common/interface_font.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QString>
#include <QStringList>

namespace galvora::ui {

namespace {

// 8 point at 96 dpi: the height the geometry was drawn for.
constexpr int kDesignPixelSize = 11;
constexpr int kSmallestPixelSize = 8;

struct Room {
    const char* text;  // UTF-8
    int width;         // pixels the control leaves for the text
};

// The texts that fill their controls most tightly, with the room each
// control leaves after its frame, margins or indicator.
constexpr Room kTightestTexts[] = {
    {"3150.000", 46},                          // largest size in a 50-pixel output box
    {"Tylko pasowania uprzywilejowane", 166},  // 186-pixel check box
    {"Wg stalego otworu", 106},                // 126-pixel radio button
    {"Nmax=", 37},
    {"Nmin=", 34},
    {"Wmax", 34},
    {"Wmin", 31},
    {"Rodzaj:", 40},
    {"mm", 20},
};

bool all_fit(const QFont& font)
{
    const QFontMetrics metrics(font);
    for (const Room& room : kTightestTexts)
        if (metrics.horizontalAdvance(QString::fromUtf8(room.text)) > room.width) return false;
    return true;
}

// Looks the family up in the list of installed families, which drawing any
// text reads in anyway. Matching a font (QFontInfo) would load the font
// file of a substitute never drawn with, and QFontDatabase::hasFamily runs
// fontconfig's substitution rules for the name on every call.
bool installed(const QStringList& families, const QFont& font)
{
    return families.contains(font.family(), Qt::CaseInsensitive);
}

QFont choose_font()
{
    const QStringList families = QFontDatabase::families();
    const QFont designed(QStringLiteral("MS Sans Serif"), 8);
    if (installed(families, designed)) return designed;

    QFont metricCompatible(QStringLiteral("Liberation Sans"));
    metricCompatible.setPixelSize(kDesignPixelSize);
    if (installed(families, metricCompatible) && all_fit(metricCompatible)) return metricCompatible;

    // Neither is installed: the platform's sans-serif, shrunk until the
    // tightest texts fit, one size at a time.
    QFont font(QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
    for (int px = kDesignPixelSize; px >= kSmallestPixelSize; --px) {
        font.setPixelSize(px);
        if (all_fit(font)) break;
    }
    return font;
}

} // namespace

QFont interface_font()
{
    static const QFont chosen = choose_font();
    return chosen;
}

} // namespace galvora::ui
