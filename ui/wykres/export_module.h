// What the tolerance-zone window needs of Qt SVG and Qt Print Support, kept
// in a module of its own (galvora-export.so) that the program loads the
// first time "Zapisz" or "Drukuj" is used: a program that only computes
// never loads either library. The module knows nothing of the program; the
// program hands it what to paint.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
class QIODevice;
class QPagedPaintDevice;
class QPageLayout;
class QPainter;
class QSize;
class QWidget;

namespace galvora::ui {

struct ExportModule {
    /// Changes whenever the functions below change, so a stale module is refused.
    int version;
    /// Writes an SVG drawing of `size` pixels at 96 per inch into `out`,
    /// painted by `paint`.
    void (*write_svg)(QIODevice& out, const QSize& size, const QString& title, const QString& description,
                      const std::function<void(QPainter&)>& paint);
    /// Asks for a printer in the print dialog (landscape, `marginMm` on every
    /// side, `docName` as the document's name) and prints one page painted
    /// by `paint`; where the user chose to print to a PDF file, hands its
    /// name and the page layout to `toFile` instead, which writes it (the
    /// printer's own file output reports no failure). False when the user
    /// cancelled.
    bool (*print)(QWidget* parent, const QString& title, const QString& docName, double marginMm,
                  const std::function<void(QPagedPaintDevice&)>& paint,
                  const std::function<void(const QString&, const QPageLayout&)>& toFile);
};

inline constexpr int kExportModuleVersion = 2;
/// The module's file name, and the function it exports (C linkage) that
/// returns its ExportModule.
inline constexpr char kExportModuleFile[] = "galvora-export.so";
inline constexpr char kExportModuleEntry[] = "galvora_export_module";

/// The module, loaded on the first call and kept loaded; nullptr when it
/// cannot be loaded, with the reason, in Polish, in `why`.
const ExportModule* export_module(QString* why = nullptr);

/// The folders the module is looked for in, in order: the executable's own
/// (a build tree) and the installed program's library folder.
QStringList export_module_folders();
/// Looks in `folders` from now on (tests); an empty list restores the default.
void set_export_module_folders(const QStringList& folders);

} // namespace galvora::ui
