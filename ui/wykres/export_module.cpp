// The module itself: built as galvora-export.so, linked to Qt SVG and Qt
// Print Support, and loaded by export_module_loader.cpp.
#include "wykres/export_module.h"

#include <QIODevice>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QSvgGenerator>

namespace {

void write_svg(QIODevice& out, const QSize& size, const QString& title, const QString& description,
               const std::function<void(QPainter&)>& paint)
{
    QSvgGenerator svg;
    svg.setOutputDevice(&out);
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(), size));
    svg.setResolution(96);  // its width and height in mm as on screen
    svg.setTitle(title);
    svg.setDescription(description);
    QPainter p(&svg);
    paint(p);
}

bool print(QWidget* parent, const QString& title, const QString& docName, double marginMm,
           const std::function<void(QPagedPaintDevice&)>& paint,
           const std::function<void(const QString&, const QPageLayout&)>& toFile)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    // The name also proposes the file of printing to PDF, as Zapisz does.
    printer.setDocName(docName);
    printer.setPageMargins(QMarginsF(marginMm, marginMm, marginMm, marginMm), QPageLayout::Millimeter);
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(title);
    if (dialog.exec() != QDialog::Accepted) return false;
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        toFile(printer.outputFileName(), printer.pageLayout());
        return true;
    }
    paint(printer);
    return true;
}

constexpr galvora::ui::ExportModule kModule{galvora::ui::kExportModuleVersion, &write_svg, &print};

} // namespace

extern "C" Q_DECL_EXPORT const galvora::ui::ExportModule* galvora_export_module()
{
    return &kModule;
}
