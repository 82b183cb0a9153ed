/*
 * Builds the launcher window and turns its button clicks into calls of the function given to the
 * constructor. Each screen button carries its own Screen value to openScreen, which adds the state
 * of the modal box and reports a failure in a message box. The widgets belong to their Qt parents,
 * so nothing here deletes them.
 */
#include "host/launcher.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace zempo::host {

Launcher::Launcher(const LauncherInfo& info, std::function<void(Screen, bool)> open,
                   QWidget* parent)
    : QWidget(parent), m_open(std::move(open)) {
    setObjectName("Launcher");
    setWindowTitle("ZEMPO - Compra de Gado");

    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel("<b>ZEMPO</b> - Compra de Gado", this);
    QFont f = title->font();
    f.setPointSize(f.pointSize() + 4);
    title->setFont(f);
    layout->addWidget(title);

    auto* session = new QGroupBox("Sessão", this);
    auto* form = new QFormLayout(session);
    form->addRow("Usuário:", new QLabel(QString::fromStdString(info.user), session));
    form->addRow("Empresa:", new QLabel(QString::fromStdString(info.company), session));
    auto* file = new QLabel(QString::fromStdString(info.databaseFile), session);
    file->setTextInteractionFlags(Qt::TextSelectableByMouse);
    form->addRow("Banco:", file);
    layout->addWidget(session);

    auto* screens = new QGroupBox("Telas", this);
    auto* buttons = new QVBoxLayout(screens);
    // The click handler outlives this lambda's call, so it copies s; the layout and group box are
    // used by reference only while the constructor runs.
    auto add = [&](const char* name, const char* caption, Screen s) {
        auto* b = new QPushButton(QString::fromUtf8(caption), screens);
        b->setObjectName(name);
        connect(b, &QPushButton::clicked, this, [this, s] { openScreen(s); });
        buttons->addWidget(b);
    };
    add("B_OrdemCompra", "Ordens de &Compra", Screen::OrdemCompra);
    add("B_CarcacaPesagem", "&Pesagem de Carcaças", Screen::CarcacaPesagem);
    add("B_Parametro", "P&arâmetros de Compra", Screen::Parametro);
    m_modal = new QCheckBox("Abrir &modal", screens);
    m_modal->setObjectName("Modal");
    m_modal->setChecked(true);
    buttons->addWidget(m_modal);
    layout->addWidget(screens);

    auto* sair = new QPushButton("&Sair", this);
    sair->setObjectName("B_Sair");
    // Closing goes through closeEvent, where a derived window can react, for instance by ending
    // the application.
    connect(sair, &QPushButton::clicked, this, &QWidget::close);
    layout->addWidget(sair);
    // The height comes from the finished layout, so this stays after the last addWidget.
    resize(420, sizeHint().height());
}

// The box is read at each click, so a change applies to the next screen opened. Exceptions stop
// here because they must not pass through Qt's event loop; the launcher stays open for another
// try.
void Launcher::openScreen(Screen s) {
    try {
        m_open(s, m_modal->isChecked());
    } catch (const std::exception& e) {
        QMessageBox::critical(this, windowTitle(), QString::fromStdString(e.what()));
    }
}

}  // namespace zempo::host
