#include "platform/ui/dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>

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
        QFileDialog dlg(QApplication::activeWindow(), r.title, r.initialDir,
                        qtFileFilter(r.filter));
        dlg.setAcceptMode(r.mode == FileDialogRequest::Mode::Save ? QFileDialog::AcceptSave
                                                                  : QFileDialog::AcceptOpen);
        dlg.setFileMode(r.mode == FileDialogRequest::Mode::Save ? QFileDialog::AnyFile
                                                                : QFileDialog::ExistingFile);
        if (!r.defaultExtension.isEmpty()) dlg.setDefaultSuffix(r.defaultExtension);
        if (!r.fileName.isEmpty()) dlg.selectFile(r.fileName);
        if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return {};
        return dlg.selectedFiles().front();
    }
};

FileDialogService*& current() {
    static FileDialogService* s = nullptr;
    return s;
}

QString withExtension(QString path, const QString& ext) {
    if (!path.isEmpty() && !ext.isEmpty() && QFileInfo(path).suffix().isEmpty()) path += '.' + ext;
    return path;
}

}  // namespace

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
    return fileDialogService().run(r);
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
    return withExtension(fileDialogService().run(r), defaultExtension);
}

}  // namespace zempo::ui
