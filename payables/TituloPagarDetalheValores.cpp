// The amounts, currency and due dates of the payable detail's "Documento" tab: the currency's
// description, daily quotation and exchange-closing panel, the value of a new payable in the
// national currency, the fine and daily interest from their percentages, interest amount and
// daily interest excluding each other, the one-off discount and the daily discount excluding
// each other, the discount limit date and the due-date defaults. Most handlers end by
// recomputing the updated and net values.
#include "data/ZEMPO.h"
#include "forms/base/DetailGrid5.h"
#include "payables/TituloPagarDetalhe.h"
#include "platform/db/abort.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/ui/colors.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/messages.h"
#include "platform/ui/widgets.h"

namespace zempo {

namespace {

using db::Value;

double valorCampoDetalhe(const db::Query& t, const char* campo) {
    return t.fieldByName(campo).asFloat();
}

}  // namespace

// ---------------------------------------------------------------- currency

void TF_Titulo_Pagar_Detalhe::DBEdit4Exit(QObject*) {
    db::Query& t = linha();
    const std::string nacional = ValorConfig("MOEDA_NACIONAL").asString();
    // The currency's name, and the value's format on the other amounts; an empty code warns.
    if (t.isEditing()) {
        if (!DBEdit4->text().isEmpty()) {
            t.fieldByName("DESCRICAO_INDICE")
                .setValue(BuscaValor("ZEMPO_FIN.indice", "Descricao", "Codigo_indice", "",
                                     t.fieldByName("CODIGO_INDICE").value()));
        } else {
            ui::messages().warning("Moeda Inválida");
            DBEdit4->setFocusIfCan();
        }
        const std::string formato = t.fieldByName("VALOR").displayFormat();
        for (const char* c : {"MULTA", "MORA_DIARIA", "DESPESAS", "ABATIMENTO"})
            if (db::Field* f = t.findField(c); f && f->displayFormat() != formato)
                f->setDisplayFormat(formato);
    }
    // the daily quotation of a currency other than the national and the first foreign one
    const Value indice = t.fieldByName("CODIGO_INDICE").value();
    const bool cotacao = !indice.isNull() && indice.asString() != nacional &&
                         indice.asString() != ValorConfig("MOEDA_ESTRANGEIRA1").asString();
    if (cotacao && t.isEditing())
        t.fieldByName("COTACAO_DIA")
            .setValue(ConexaoDe(t).selectValue(
                "SELECT /*PRG #4044*/ TO_CHAR(TRUNC(SYSDATE), 'DD/MM/YYYY') || ' - ' || "
                "TO_CHAR(ZEMPO_FIN.VALOR_INDICE(:codigo_indice, TRUNC(SYSDATE)), 'FM9990D000') "
                "FROM DUAL",
                {{"codigo_indice", indice}}));
    Label45->setVisible(cotacao);
    DBText28->setVisible(cotacao);
    // The exchange-closing panel and the foreign-currency panels follow the currency.
    AjustaFechamentoCambio();
    MostraPaineisMoeda(indice.asString() != nacional);
}

// ---------------------------------------------------------------- value

void TF_Titulo_Pagar_Detalhe::DBEdit7Exit(QObject*) {
    db::Query& t = linha();
    GeraCustoTituloPagar();
    recalculaMultaMora();
    if (!inserindo()) return;
    Q_Cotacao->close();
    Q_Cotacao->open();
    const Value indice = t.fieldByName("CODIGO_INDICE").value();
    const double r = CotacaoIndiceHoje(indice);
    const double valor = valorCampoDetalhe(t, "VALOR");
    // A payable in the national currency is worth its value; one in another currency its
    // value at today's rate.
    const bool nacional = indice.asString() == ValorConfig("MOEDA_NACIONAL").asString();
    t.fieldByName("VALOR_TOTAL").setAsFloat(valor);
    t.fieldByName("VALOR_TITULO").setAsFloat(nacional ? valor : valor * r);
    t.fieldByName("VALOR_ATUALIZADO").setAsFloat(nacional ? valor : valor * r);
    t.fieldByName("VALOR_ABERTO").setAsFloat(valor);
    t.fieldByName("VALOR_CAMBIO").setValue(Q_Cotacao->fieldByName("VALOR_CAMBIO").value());
    t.fieldByName("COTACAO_HOJE").setValue(Q_Cotacao->fieldByName("COTACAO_HOJE").value());
}

void TF_Titulo_Pagar_Detalhe::recalculaMultaMora() {
    dbMultaPercExit(dbMultaPerc);
    dbMoraPercExit(dbMoraPerc);
}

// ---------------------------------------------------------------- fine and interest

void TF_Titulo_Pagar_Detalhe::dbMultaPercExit(QObject*) {
    db::Query& t = linha();
    if (t.isEditing() && valorCampoDetalhe(t, "JUROS_MULTA") > 0)
        t.fieldByName("MULTA").setAsFloat(valorCampoDetalhe(t, "JUROS_MULTA") *
                                          valorCampoDetalhe(t, "VALOR") / 100);
    Calcula_Valor_Liquido();
}

void TF_Titulo_Pagar_Detalhe::DBEdit8Exit(QObject*) {
    verificaDataDesconto();
    Calcula_Valor_Liquido();
}

void TF_Titulo_Pagar_Detalhe::dbMoraPercExit(QObject*) {
    db::Query& t = linha();
    if (!t.isEditing()) return;
    if (valorCampoDetalhe(t, "JUROS_MORA") > 0)
        t.fieldByName("MORA_DIARIA")
            .setAsFloat(valorCampoDetalhe(t, "JUROS_MORA") * valorCampoDetalhe(t, "VALOR") / 100);
    if (valorCampoDetalhe(t, "MORA_DIARIA") != 0 && valorCampoDetalhe(t, "VALOR_JUROS") != 0)
        t.fieldByName("VALOR_JUROS").setAsFloat(0);
    Calcula_Valor_Liquido();
}

void TF_Titulo_Pagar_Detalhe::DBEdit12Exit(QObject*) {
    db::Query& t = linha();
    if (!t.isEditing()) return;
    if (valorCampoDetalhe(t, "VALOR_JUROS") != 0 && valorCampoDetalhe(t, "MORA_DIARIA") != 0) {
        t.fieldByName("MORA_DIARIA").setAsFloat(0);
        t.fieldByName("JUROS_MORA").setAsFloat(0);
    }
    Calcula_Valor_Liquido();
}

void TF_Titulo_Pagar_Detalhe::DBEdit9Exit(QObject*) {
    Calcula_Valor_Liquido();
}

// ---------------------------------------------------------------- discounts and fee

void TF_Titulo_Pagar_Detalhe::AdrockDBCalcEdit4Exit(QObject*) {
    db::Query& t = linha();
    if (!t.isEditing()) return;
    if (valorCampoDetalhe(t, "DESCONTO") != 0) {
        DBDateEdit4->setEnabled(true);
        DBComboBox1->setEnabled(true);
        DBComboBox1->setColor(Qt::white);
        DBComboBox1->setFocusIfCan();
        if (valorCampoDetalhe(t, "DESCONTO_DIARIO") != 0)
            t.fieldByName("DESCONTO_DIARIO").setAsFloat(0);
    } else {
        t.fieldByName("DATA_DESCONTO").clear();
        DBDateEdit4->setEnabled(false);
        DBComboBox1->setEnabled(false);
        DBComboBox1->setColor(ui::colors::menu());
        DBEdit16->setFocusIfCan();
    }
    Calcula_Valor_Liquido();
}

void TF_Titulo_Pagar_Detalhe::DBComboBox1Exit(QObject*) {
    db::Query& t = linha();
    if (!t.isEditing()) return;
    if (valorCampoDetalhe(t, "DESCONTO") != 0) {
        DBDateEdit4->setEnabled(true);
        DBDateEdit4->setFocusIfCan();
        if (valorCampoDetalhe(t, "DESCONTO_DIARIO") != 0)
            t.fieldByName("DESCONTO_DIARIO").setAsFloat(0);
    } else {
        t.fieldByName("DATA_DESCONTO").clear();
        DBDateEdit4->setEnabled(false);
        DBEdit16->setFocusIfCan();
    }
    Calcula_Valor_Liquido();
}

void TF_Titulo_Pagar_Detalhe::DBEdit16Exit(QObject*) {
    db::Query& t = linha();
    if (!t.isEditing()) return;
    if (valorCampoDetalhe(t, "DESCONTO_DIARIO") > 0 && valorCampoDetalhe(t, "DESCONTO") > 0) {
        t.fieldByName("DESCONTO").setAsFloat(0);
        t.fieldByName("DATA_DESCONTO").clear();
    }
    Calcula_Valor_Liquido();
}

void TF_Titulo_Pagar_Detalhe::dbEdtTaxaBoletoExit(QObject*) {
    db::Query& t = linha();
    if (t.isEditing() && valorCampoDetalhe(t, "TAXA_BOLETO") != 0) Calcula_Valor_Liquido();
}

// ---------------------------------------------------------------- due dates

// A discount limit after the due date is dropped, with a message; the user may type another.
void TF_Titulo_Pagar_Detalhe::verificaDataDesconto() {
    db::Query& t = linha();
    const db::Field& desconto = t.fieldByName("DATA_DESCONTO");
    const db::Field& vencimento = t.fieldByName("DATA_VENCIMENTO");
    if (!t.isEditing() || desconto.isNull() || vencimento.isNull()) return;
    if (desconto.asDateTime() <= vencimento.asDateTime()) return;
    ui::messages().information(
        "ATENÇÃO: A Data Limite para o Desconto não pode ser maior que a Data de Vencimento do "
        "Título!");
    t.fieldByName("DATA_DESCONTO").clear();
    DBDateEdit4->setFocusIfCan();
}

void TF_Titulo_Pagar_Detalhe::DBDateEdit4Exit(QObject*) {
    verificaDataDesconto();
    Calcula_Valor_Liquido();
}

void TF_Titulo_Pagar_Detalhe::DBDateEdit2Exit(QObject*) {
    db::Query& t = linha();
    if (!t.isEditing() || !DBDateEdit3->canFocus()) return;
    const db::Field& original = t.fieldByName("DATA_VENCIMENTO_ORIGINAL");
    if (t.fieldByName("DATA_VENCIMENTO").isNull() && !original.isNull())
        t.fieldByName("DATA_VENCIMENTO").setValue(original.value());
}

void TF_Titulo_Pagar_Detalhe::DBDateEdit3Exit(QObject*) {
    db::Query& t = linha();
    if (!t.active()) return;
    if (t.fieldByName("DATA_VENCIMENTO").isNull()) {
        ui::messages().information("Atenção! Informe a data de vencimento! ");
        DBDateEdit3->setFocusIfCan();
        db::silentAbort();
    }
    verificaDataDesconto();
}

}  // namespace zempo
