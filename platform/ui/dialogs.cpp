#include "platform/ui/dialogs.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>
#include <memory>

#include "platform/db/database_file.h"
#include "platform/ui/messages.h"

namespace zempo::ui {

QString qtFileFilter(const QString& filter) {
    const QStringList parts = filter.split('|');
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString masks = parts[i + 1];
        masks.replace(';', ' ');
        out << parts[i] + " (" + masks + ")";
    }
    if (parts.size() % 2 == 1 && !parts.back().isEmpty()) out << parts.back();
    return out.join(";;");
}

namespace {

class RealFileDialogs : public FileDialogService {
public:
    QString run(const FileDialogRequest& r) override {
        const std::unique_ptr<QFileDialog> dlg = makeFileDialog(r, QApplication::activeWindow());
        if (dlg->exec() != QDialog::Accepted || dlg->selectedFiles().isEmpty()) return {};
        return dlg->selectedFiles().front();
    }
};

FileDialogService*& current() {
    static FileDialogService* s = nullptr;
    return s;
}

// A chosen file is read or written by a descriptor of the process's own (an import, an
// attachment, an export): a file of the database in use never is, as closing that descriptor
// would drop the file's locks under every session of the process, and writing it would
// overwrite the clerks' data (docs/database.md). Refused with a word, as a cancelled choice.
QString refusingDatabaseFiles(const QString& path) {
    if (path.isEmpty() || !db::isFileOfOpenDatabase(QFile::encodeName(path).toStdString()))
        return path;
    messages().warning(QStringLiteral("O arquivo %1 é um arquivo do banco de dados em uso e não "
                                      "pode ser escolhido.")
                           .arg(path));
    return {};
}

QString withExtension(QString path, const QString& ext) {
    if (!path.isEmpty() && !ext.isEmpty() && QFileInfo(path).suffix().isEmpty()) path += '.' + ext;
    return path;
}

}  // namespace

std::unique_ptr<QFileDialog> makeFileDialog(const FileDialogRequest& r, QWidget* parent) {
    auto dlg = std::make_unique<QFileDialog>(parent, r.title, r.initialDir, qtFileFilter(r.filter));
    const bool save = r.mode == FileDialogRequest::Mode::Save;
    dlg->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dlg->setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (!r.defaultExtension.isEmpty()) dlg->setDefaultSuffix(r.defaultExtension);
    if (!r.fileName.isEmpty()) dlg->selectFile(r.fileName);
    // The toolkit's own words are English; the clerk reads the module's.
    dlg->setLabelText(QFileDialog::LookIn, QStringLiteral("Examinar:"));
    dlg->setLabelText(QFileDialog::FileName, QStringLiteral("Nome do arquivo:"));
    dlg->setLabelText(QFileDialog::FileType, QStringLiteral("Tipo:"));
    dlg->setLabelText(QFileDialog::Accept,
                      save ? QStringLiteral("&Salvar") : QStringLiteral("&Abrir"));
    dlg->setLabelText(QFileDialog::Reject, QStringLiteral("Cancelar"));
    return dlg;
}

FileDialogService& fileDialogService() {
    static RealFileDialogs real;
    return current() ? *current() : real;
}

FileDialogService* setFileDialogService(FileDialogService* service) {
    FileDialogService* previous = current();
    current() = service;
    return previous;
}

QString openFileName(const QString& title, const QString& filter, const QString& initialDir) {
    FileDialogRequest r;
    r.mode = FileDialogRequest::Mode::Open;
    r.title = title;
    r.filter = filter;
    r.initialDir = initialDir;
    return refusingDatabaseFiles(fileDialogService().run(r));
}

QString saveFileName(const QString& title, const QString& filter, const QString& defaultExtension,
                     const QString& fileName, const QString& initialDir) {
    FileDialogRequest r;
    r.mode = FileDialogRequest::Mode::Save;
    r.title = title;
    r.filter = filter;
    r.defaultExtension = defaultExtension;
    r.fileName = fileName;
    r.initialDir = initialDir;
    return refusingDatabaseFiles(withExtension(fileDialogService().run(r), defaultExtension));
}

}  // namespace zempo::ui
