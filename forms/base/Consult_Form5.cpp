#include "forms/base/Consult_Form5.h"

#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/toolbar.h"

namespace zempo {

TF_Consult_Form5::TF_Consult_Form5(QWidget* parent, const QString& name)
    : TF_Single_Form5(parent, name) {
    setCaption(QStringLiteral("F_Consult_Form5"));
    B_Localiza = ToolBar1->addButton(QStringLiteral("B_Localiza"), QStringLiteral("&Localizar"));
    B_Localiza->setHint(QStringLiteral("Localiza um registro"));
    B_Detalhes = ToolBar1->addButton(QStringLiteral("B_Detalhes"), QStringLiteral("&Detalhes"));
    B_Detalhes->setHint(QStringLiteral("Exibir detalhes do item selecionado"));
    B_Imprime = ToolBar1->addButton(QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"));
    B_Imprime->setHint(QStringLiteral("Imprimir os dados da consulta"));
    B_Grafico = ToolBar1->addButton(QStringLiteral("B_Grafico"), QStringLiteral("&Gráfico"));
    B_Grafico->setHint(QStringLiteral("Exibir o gráfico da consulta"));
    // "&Sair" stays the last button.
    ToolBar1->arrange();
    B_Sair->move(B_Grafico->x() + B_Grafico->width() + 1, B_Sair->y());
    ToolBar1->arrange();
    B_Localiza->onClick = [this](QObject* s) { B_LocalizaClick(s); };
}

void TF_Consult_Form5::B_LocalizaClick(QObject*) {
    clearActiveControl();
}

void TF_Consult_Form5::CliqueTitulo(ui::GridColumn& column) {
    ui::DataGrid* grid = column.grid();
    db::Query* q = grid ? grid->dataSet() : nullptr;
    if (!q || column.fieldName().isEmpty()) return;
    ui::WaitCursor wait;
    db::SqlLines& sql = q->sql();
    const int marker = sql.lastIndexContaining("/* Clausula ORDER BY */");
    if (marker > 0) sql.removeFrom(marker);
    if (marker < 0) sql.add("/* Clausula WHERE */");
    std::string field = column.fieldName().toStdString();
    std::string quoted;
    for (char c : field) {
        quoted += c;
        if (c == '"') quoted += '"';
    }
    sql.add("/* Clausula ORDER BY */");
    sql.add("ORDER BY \"" + quoted + "\"");
    q->close();
    q->open();
}

}  // namespace zempo
