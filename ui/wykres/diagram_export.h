// The tolerance-zone window's picture and facts out of the program: onto the
// clipboard, into a PNG, SVG or PDF file, or onto a printer. Everything here
// runs without a dialog, so the tests drive it directly.
#pragma once

#include <QString>

#include <optional>
class QImage;
class QMimeData;
class QPagedPaintDevice;
class QPageLayout;

namespace galvora::ui {

struct FactSheet;
class ToleranceDiagram;

enum class ExportFormat { png, svg, pdf };

/// The margin of a saved PDF page and of a printout, mm on every side.
inline constexpr double kPageMarginMm = 15.0;

/// The save dialog's filters, one per format, PNG first.
QString export_filters();

/// The format a file name asks for by its extension (any case), if any.
std::optional<ExportFormat> export_format_of(const QString& fileName);

/// The name to write: `fileName` as it is when its extension names a format,
/// otherwise with the extension of the filter chosen in the dialog.
QString export_file_name(const QString& fileName, const QString& selectedFilter);

/// The picture as the widget shows it, at `scale` device pixels per pixel.
QImage diagram_image(const ToleranceDiagram& diagram, qreal scale);

/// The picture and the facts' text as one clipboard entry: image and plain text.
QMimeData* diagram_mime_data(const ToleranceDiagram& diagram, const QString& factsText);

/// Writes the picture to `fileName` in the format its extension names; a
/// PDF has the facts below the picture, on one landscape A4 page. Returns
/// an empty text on success, otherwise a sentence for the user saying why
/// the file could not be written; an older file of that name is then kept
/// as it was.
QString save_diagram(const QString& fileName, const ToleranceDiagram& diagram, const FactSheet& facts);

/// Prints to the PDF file `fileName` chosen in the print dialog, on the
/// page `layout` the dialog set: made in memory and written as
/// save_diagram writes, so a failure keeps an older file, leaves no new
/// one, and is returned as a sentence for the user; empty on success.
QString print_to_pdf(const QString& fileName, const QPageLayout& layout, const ToleranceDiagram& diagram,
                     const FactSheet& facts);

/// One page, as in the PDF, on a printer or any other paged device.
void paint_document(QPagedPaintDevice& device, const ToleranceDiagram& diagram, const FactSheet& facts);

} // namespace galvora::ui
