#pragma once
// File dialogs through a service, like messages and modal forms: screens ask for a file name
// to open or to save, tests install a scripted double that answers with a path.
//
// Filters are written as the screens write them: "description|mask|description|mask"
// ("*.*|*.*|*.txt|*.txt", "Planilha|*.xlsx").
#include <QString>
#include <memory>

class QFileDialog;
class QWidget;

namespace zempo::ui {

struct FileDialogRequest {
    enum class Mode { Open, Save };
    Mode mode = Mode::Open;
    QString title;
    QString filter;
    QString defaultExtension;  // added to a saved name typed without one ("xlsx")
    QString initialDir;
    QString fileName;  // proposed name
};

class FileDialogService {
public:
    virtual ~FileDialogService() = default;
    // The chosen path; empty when cancelled.
    virtual QString run(const FileDialogRequest& request) = 0;
};

QString openFileName(const QString& title, const QString& filter = "*.*|*.*",
                     const QString& initialDir = {});
QString saveFileName(const QString& title, const QString& filter, const QString& defaultExtension,
                     const QString& fileName = {}, const QString& initialDir = {});

// Installs a service (nullptr restores the real dialogs); returns the one it replaces.
FileDialogService* setFileDialogService(FileDialogService* service);
FileDialogService& fileDialogService();

// "a|*.x|b|*.y" as Qt's "a (*.x);;b (*.y)".
QString qtFileFilter(const QString& filter);

// The dialog the real service runs for a request: mode, filter, proposed name and its labels
// and buttons in Portuguese.
std::unique_ptr<QFileDialog> makeFileDialog(const FileDialogRequest& request,
                                            QWidget* parent = nullptr);

}  // namespace zempo::ui
