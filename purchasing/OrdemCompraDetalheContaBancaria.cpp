// The payee bank accounts of an order on the detail's tab "Contas Bancárias": each link names
// an account of the rancher's register that the order's settlement is paid into. Adding goes
// through the payee-account dialog, which registers an account the rancher does not have yet
// and copies it to his supplier row; the register's writes, the supplier row and the link are
// written in the dialog's one transaction (the before-post rules below run inside it).
#include "data/ZEMPO.h"
#include "platform/db/abort.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/updatesql.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal.h"
#include "platform/ui/pages.h"
#include "platform/ui/toolbar.h"
#include "purchasing/ContaFavorecido.h"
#include "purchasing/OrdemCompra.h"
#include "purchasing/OrdemCompraContaFavorecido.h"
#include "purchasing/OrdemCompraDetalhe.h"
#include "purchasing/OrdemCompraDetalheConsulta.h"
#include "purchasing/rules/OrdemCompraRegistro.h"

namespace zempo {

namespace {

using db::Value;

const char* const kSqlAcertoContasBancarias = R"(SELECT /*PRG# 3362*/ A.ID_ACERTO_CONTA_BANCARIA,
       A.ID_ORDEM_COMPRA_GADO,
       A.ID_CONTA_CORRENTE_ENTIDADE,
       C.CODIGO_BANCO,
       B.NOME DESCRICAO,
       C.AGENCIA,
       C.DIGITO_AGENCIA,
       C.CONTA,
       C.DIGITO_CONTA,
       DECODE(C.TIPO_CONTA, 1, 'Corrente', 'Poupança') TIPO_CONTA,
       C.TIPO,
       C.TIPO_PESSOA_FAVORECIDO,
       C.CNPJ_CPF_FAVORECIDO,
       E.NOME FAVORECIDO
  FROM ZEMPO_PEC.ACERTO_CONTA_BANCARIA A
  JOIN ZEMPO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = A.ID_ORDEM_COMPRA_GADO
  JOIN ZEMPO_FIN.CONTA_CORRENTE_ENTIDADE C
    ON C.ID_CONTA_CORRENTE_ENTIDADE = A.ID_CONTA_CORRENTE_ENTIDADE
  JOIN ZEMPO_FIN.BANCO B ON B.CODIGO_BANCO = C.CODIGO_BANCO
  JOIN ZEMPO_VEN.ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE
 WHERE A.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO
 ORDER BY A.ID_ACERTO_CONTA_BANCARIA)";

const char* const kSqlInsereContaBancaria = R"(INSERT INTO ZEMPO_PEC.ACERTO_CONTA_BANCARIA
  (ID_ACERTO_CONTA_BANCARIA, ID_ORDEM_COMPRA_GADO, ID_CONTA_CORRENTE_ENTIDADE)
VALUES
  (:ID_ACERTO_CONTA_BANCARIA, :ID_ORDEM_COMPRA_GADO, :ID_CONTA_CORRENTE_ENTIDADE))";

const char* const kSqlModificaContaBancaria = R"(UPDATE ZEMPO_PEC.ACERTO_CONTA_BANCARIA
   SET ID_ACERTO_CONTA_BANCARIA = :ID_ACERTO_CONTA_BANCARIA,
       ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO,
       ID_CONTA_CORRENTE_ENTIDADE = :ID_CONTA_CORRENTE_ENTIDADE
 WHERE ID_ACERTO_CONTA_BANCARIA = :OLD_ID_ACERTO_CONTA_BANCARIA)";

const char* const kSqlExcluiContaBancaria = R"(DELETE FROM ZEMPO_PEC.ACERTO_CONTA_BANCARIA
 WHERE ID_ACERTO_CONTA_BANCARIA = :OLD_ID_ACERTO_CONTA_BANCARIA)";

}  // namespace

void TF_OrdemCompraDetalhe::criaContaBancaria() {
    Q_AcertoContasBancarias =
        CriaConsulta(m_acertoContasBancarias, "Q_AcertoContasBancarias", kSqlAcertoContasBancarias);
    m_updAcertoContasBancarias = std::make_unique<db::UpdateSql>("UpdAcertoContasBancarias");
    UpdAcertoContasBancarias = m_updAcertoContasBancarias.get();
    UpdAcertoContasBancarias->insertSql().setText(kSqlInsereContaBancaria);
    UpdAcertoContasBancarias->modifySql().setText(kSqlModificaContaBancaria);
    UpdAcertoContasBancarias->deleteSql().setText(kSqlExcluiContaBancaria);
    Q_AcertoContasBancarias->setCachedUpdates(true);
    Q_AcertoContasBancarias->setUpdateObject(UpdAcertoContasBancarias);
    m_dsAcertoContasBancarias =
        std::make_unique<db::DataSource>(Q_AcertoContasBancarias, "DS_AcertoContasBancarias");
    DS_AcertoContasBancarias = m_dsAcertoContasBancarias.get();
    Q_AcertoContasBancarias->afterInsert = [this](db::Query& d) {
        Q_AcertoContasBancariasAfterInsert(d);
    };
    Q_AcertoContasBancarias->beforePost = [this](db::Query& d) {
        Q_AcertoContasBancariasBeforePost(d);
    };

    DBGridContaBancaria->setDataSource(DS_AcertoContasBancarias);
    btn_NovoContaBancaria->onClick = [this](QObject* s) { btn_NovoContaBancariaClick(s); };
    btn_ExcluiContaBancaria->onClick = [this](QObject* s) { btn_ExcluiContaBancariaClick(s); };
}

void TF_OrdemCompraDetalhe::AtivaContasBancarias() {
    if (!MainTable || !F_OrdemCompra) return;
    tabContaBancaria->setTabVisible(
        InteiroDoCampo(F_OrdemCompra->Q_Parametro_Compra, "CONTA_BANCARIA_FAVORECIDO") == 1);
    abreComOrdem(*Q_AcertoContasBancarias, "ID_ORDEM_COMPRA_GADO");
    detalhe_oc::habilita({btn_NovoContaBancaria, btn_ExcluiContaBancaria}, !m_bloqueioConsulta);
}

void TF_OrdemCompraDetalhe::btn_NovoContaBancariaClick(QObject*) {
    if (!MainTable || !btn_NovoContaBancaria->isEnabled()) return;
    // The tab shows what is stored, whatever the dialog did.
    struct Reabre {
        TF_OrdemCompraDetalhe* d;
        ~Reabre() {
            try {
                d->abreComOrdem(*d->Q_AcertoContasBancarias, "ID_ORDEM_COMPRA_GADO");
            } catch (...) {
            }
        }
    } reabre{this};
    // The link refers to a stored order.
    if (MainTable->state() == db::DataSetState::Insert) gravaEEditaOrdem();
    db::Query& contas = *Q_AcertoContasBancarias;
    if (!contas.isEditing()) contas.append();
    auto dialogo = ui::make<TF_OrdemCompraContaFavorecido>(this);
    ui::showModal(*dialogo);
}

void TF_OrdemCompraDetalhe::btn_ExcluiContaBancariaClick(QObject*) {
    db::Query& contas = *Q_AcertoContasBancarias;
    if (!btn_ExcluiContaBancaria->isEnabled() || !contas.active() || contas.isEmpty()) return;
    if (!ui::messages().askDestructive(
            "Deseja reamlmente excluir a conta bancária do favorecido selecionada?"))
        return;
    // The register account stays; only the order's link to it goes.
    try {
        contas.deleteRecord();
        contas.applyUpdates();
    } catch (...) {
        contas.cancelUpdates();
        throw;
    }
    contas.commitUpdates();
}

void TF_OrdemCompraDetalhe::Q_AcertoContasBancariasAfterInsert(db::Query& DataSet) {
    const db::Query& ordemCompra = *MainTable;
    auto define = [&DataSet](const char* campo, const Value& v) {
        DataSet.fieldByName(campo).setValue(v);
    };
    define("ID_ACERTO_CONTA_BANCARIA",
           Value(ProximoSequencial("ZEMPO_PEC.SQ_acerto_conta_bancaria")));
    define("ID_ORDEM_COMPRA_GADO", Value(ordem()));
    const Value pecuarista = ordemCompra.fieldByName("Código Pecuarista").value();
    define("FAVORECIDO", ordemCompra.fieldByName("Pecuarista").value());
    define("CNPJ_CPF_FAVORECIDO",
           BuscaValor("ZEMPO_VEN.ENTIDADE", "CPF_CNPJ", "CODIGO_ENTIDADE", "", pecuarista));
    define("TIPO_CONTA", Value("1"));
    // The payee starts as the rancher, so his person type comes with his taxpayer number (a
    // person's CPF never lands in a company's mask); a rancher of no known type is a company.
    const std::string tipo =
        BuscaValor("ZEMPO_VEN.ENTIDADE", "TIPO_ENTIDADE", "CODIGO_ENTIDADE", "", pecuarista)
            .asString();
    define("TIPO_PESSOA_FAVORECIDO", Value(tipo == "F" ? "F" : "J"));
}

void TF_OrdemCompraDetalhe::Q_AcertoContasBancariasBeforePost(db::Query& DataSet) {
    db::Session& s = sessao();
    auto v = [&DataSet](const char* campo) { return DataSet.fieldByName(campo).value(); };
    // The payee's bank exists, and his name, agency and account are filled.
    if (const auto recusa = VerificaDadosFavorecido(s, v("CODIGO_BANCO"), v("FAVORECIDO"),
                                                    v("AGENCIA"), v("CONTA"))) {
        ui::messages().warning(recusa->mensagem);
        db::silentAbort();
    }
    const Value entidade = MainTable->fieldByName("ID_ENTIDADE_PROPRIETARIO").value();
    const ContaBancaria conta{
        v("CODIGO_BANCO"),           v("AGENCIA"),    v("DIGITO_AGENCIA"), v("CONTA"),
        v("DIGITO_CONTA"),           v("TIPO_CONTA"), v("FAVORECIDO"),     v("CNPJ_CPF_FAVORECIDO"),
        v("TIPO_PESSOA_FAVORECIDO"), Value()};
    // The rancher's registered account, updated, or a new one registered.
    Value id = AtualizaContaCadastrada(s, entidade, conta);
    if (id.isNull()) id = CadastraConta(s, entidade, conta);
    // The row links to that account.
    if (id.asFloat() > 0) DataSet.fieldByName("ID_CONTA_CORRENTE_ENTIDADE").setValue(id);
    // The rancher's supplier row takes the account.
    if (F_OrdemCompraContaFavorecido) F_OrdemCompraContaFavorecido->GravaContaFornecedor(entidade);
    // The radio writes the person type into the row.
    AtualizaTipoPessoaConta(s, entidade, conta, conta.tipoPessoa);
}

}  // namespace zempo
