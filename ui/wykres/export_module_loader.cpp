#include "wykres/export_module.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

namespace galvora::ui {

namespace {

QStringList& chosen_folders()
{
    static QStringList folders;
    return folders;
}

const ExportModule*& loaded()
{
    static const ExportModule* module = nullptr;
    return module;
}

} // namespace

QStringList export_module_folders()
{
    if (!chosen_folders().isEmpty()) return chosen_folders();
    const QDir bin(QCoreApplication::applicationDirPath());
    // GALVORA_EXPORT_MODULE_DIR: the installed library folder, relative to
    // the installed bin/ folder (set by ui/CMakeLists.txt).
    return {bin.path(), QDir::cleanPath(bin.filePath(QStringLiteral(GALVORA_EXPORT_MODULE_DIR)))};
}

void set_export_module_folders(const QStringList& folders)
{
    chosen_folders() = folders;
    loaded() = nullptr;
}

const ExportModule* export_module(QString* why)
{
    if (loaded()) return loaded();
    QString reasons;
    for (const QString& folder : export_module_folders()) {
        const QString path = QDir(folder).filePath(QString::fromLatin1(kExportModuleFile));
        if (!QFile::exists(path)) continue;
        // Never unloaded: the program keeps using it until it ends. Deleting
        // the QLibrary with the application does not unload the module.
        auto* library = new QLibrary(path, QCoreApplication::instance());
        using Entry = const ExportModule* (*)();
        const auto entry = reinterpret_cast<Entry>(library->resolve(kExportModuleEntry));
        const ExportModule* module = entry ? entry() : nullptr;
        if (module && module->version == kExportModuleVersion) {
            loaded() = module;
            return module;
        }
        reasons += QStringLiteral(" (%1: %2)").arg(path, module ? QStringLiteral("inna wersja") : library->errorString());
        library->unload();
        delete library;
    }
    if (why) {
        *why = QStringLiteral("nie można wczytać modułu %1").arg(QString::fromLatin1(kExportModuleFile));
        *why += reasons.isEmpty() ? QStringLiteral(" (nie ma go w %1)").arg(export_module_folders().join(QStringLiteral(", ")))
                                  : reasons;
    }
    return nullptr;
}

} // namespace galvora::ui
