#include "interface_font.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QString>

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

// Looks the family up by name in the font database, which drawing any text
// reads in anyway; unlike matching a font (QFontInfo), it loads no font file
// for a substitute that will never be drawn with.
bool installed(const QFont& font)
{
    return QFontDatabase::hasFamily(font.family());
}

QFont choose_font()
{
    const QFont designed(QStringLiteral("MS Sans Serif"), 8);
    if (installed(designed)) return designed;

    QFont metricCompatible(QStringLiteral("Liberation Sans"));
    metricCompatible.setPixelSize(kDesignPixelSize);
    if (installed(metricCompatible) && all_fit(metricCompatible)) return metricCompatible;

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
