#include "platform/print/preview.h"

#include "platform/print/viewer.h"
#include "platform/ui/alignlayout.h"
#include "platform/ui/modal.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/widgets.h"

namespace zempo::print {

PreviewDialog::PreviewDialog(QWidget* parent) : ui::Form(parent, QStringLiteral("F_Preview")) {
    setCaption(QStringLiteral("Visualização"));
    setBorderIcons(true, true, true);
    resize(900, 700);
    auto* bar = new ui::ToolBar(this, QStringLiteral("ToolBar"));
    bar->setFixedHeight(30);
    ui::setAlign(bar, ui::Align::Top);
    m_status = new ui::Label(this, QStringLiteral("L_Status"));
    m_status->setFixedHeight(18);
    ui::setAlign(m_status, ui::Align::Bottom);
    m_viewer = new Viewer(this, QStringLiteral("Viewer"));
    ui::setAlign(m_viewer, ui::Align::Client);
    bar->addButton(QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"),
                   [this](QObject*) { m_viewer->print(); });
    bar->addSeparator();
    bar->addButton(QStringLiteral("B_Primeira"), QStringLiteral("Primeira"),
                   [this](QObject*) { m_viewer->firstPage(); });
    bar->addButton(QStringLiteral("B_Anterior"), QStringLiteral("Anterior"),
                   [this](QObject*) { m_viewer->priorPage(); });
    bar->addButton(QStringLiteral("B_Proxima"), QStringLiteral("Próxima"),
                   [this](QObject*) { m_viewer->nextPage(); });
    bar->addButton(QStringLiteral("B_Ultima"), QStringLiteral("Última"),
                   [this](QObject*) { m_viewer->lastPage(); });
    bar->addSeparator();
    bar->addButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"),
                   [this](QObject*) { closeForm(); });
    connect(m_viewer, &Viewer::statusChanged, m_status,
            [this](const QString& s) { m_status->setCaption(s); });
}

void PreviewDialog::setDocument(Document doc, const std::string& title) {
    if (!title.empty())
        setCaption(QStringLiteral("Visualização - ") + QString::fromStdString(title));
    m_viewer->setDocument(std::move(doc));
}

ui::ToolButton* PreviewDialog::button(const QString& name) const {
    return findChild<ui::ToolButton*>(name);
}

void showPreview(Document doc, const std::string& title) {
    auto dlg = ui::make<PreviewDialog>();
    dlg->setDocument(std::move(doc), title);
    ui::showModal(*dlg);
}

}  // namespace zempo::print
