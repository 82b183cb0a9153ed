#include "payables/TituloPagarVencimentosNota.h"

#include "data/Datamodule_Library.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/ui/datagrid.h"

namespace zempo {

namespace {

#define ZEMPO_COLUNAS_VENCIMENTO                                                                  \
    "DECODE(T.ORIGEM, 'M', 'Notas de Entradas', 'T', 'Contatos', 'A', 'Adiantamentos', 'D', "     \
    "'Outras Despesas', 'P', 'Previsões', 'C', 'Acadêmico', 'O', 'Conversão', 'L', 'Folha de " \
    "Pagamento') ORIGEM, T.SEQUENCIAL_TITULO_PAGAR, E.CODIGO_ESPECIE, E.DESCRICAO, "              \
    "T.NUMERO_TITULO, T.DATA_EMISSAO, T.DATA_VENCIMENTO, T.VALOR, "                               \
    "ZEMPO_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO(T.SEQUENCIAL_TITULO_PAGAR) VALOR_ABERTO, "           \
    "ZEMPO_FIN.PKG_TITULO_PAGAR.VALOR_PAGO(T.SEQUENCIAL_TITULO_PAGAR) VALOR_LIQUIDADO"

// A note's payables: those pointing at it that have no due-date row of their own on it, and
// those its due-date rows name. The first branch tests the payable's own row, not the note's
// rows: a note whose other payables have rows still lists the payable that only points at it.
const char* const kSql =
    "SELECT /* PRG #7927 */ * FROM (SELECT " ZEMPO_COLUNAS_VENCIMENTO
    " FROM ZEMPO_FIN.TITULO_PAGAR T JOIN ZEMPO_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = "
    "T.SEQUENCIAL_NOTA_ENTRADA JOIN ZEMPO_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = "
    "T.SEQUENCIAL_ESPECIE_TITULO WHERE T.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA AND "
    "NOT EXISTS (SELECT 1 FROM ZEMPO_MAT.VENCIMENTOS_NOTA V WHERE V.SEQUENCIAL_NOTA_ENTRADA = "
    "N.SEQUENCIAL_NOTA_ENTRADA AND V.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR) UNION "
    "SELECT " ZEMPO_COLUNAS_VENCIMENTO
    " FROM ZEMPO_MAT.VENCIMENTOS_NOTA V JOIN ZEMPO_FIN.TITULO_PAGAR T ON "
    "T.SEQUENCIAL_TITULO_PAGAR = V.SEQUENCIAL_TITULO_PAGAR JOIN ZEMPO_FIN.ESPECIE_TITULO E ON "
    "E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO WHERE V.SEQUENCIAL_NOTA_ENTRADA = "
    ":SEQUENCIAL_NOTA_ENTRADA) X ORDER BY X.DATA_EMISSAO, X.DATA_VENCIMENTO";

#undef ZEMPO_COLUNAS_VENCIMENTO

}  // namespace

TF_Titulo_Pagar_Vencimentos_Notas_Entrada::TF_Titulo_Pagar_Vencimentos_Notas_Entrada(
    QWidget* parent, const QString& name)
    : TF_Single_Form5(parent, name) {
    setCaption("Vencimentos da Nota de Entrada");
    resize(860, 320);
    Q_VencimentosNotaEntrada = CriaConsulta(m_query, "Q_VencimentosNotaEntrada", kSql);
    Q_VencimentosNotaEntrada->beforeOpen = [this](db::Query& q) {
        q.paramByName("SEQUENCIAL_NOTA_ENTRADA").setAsFloat(double(pb_Sequencial_Nota_Entrada));
    };
    Q_VencimentosNotaEntrada->afterOpen = [](db::Query& q) {
        for (const char* c : {"VALOR", "VALOR_ABERTO", "VALOR_LIQUIDADO"})
            q.fieldByName(c).setDisplayFormat(",0.00");
    };
    m_ds = std::make_unique<db::DataSource>(Q_VencimentosNotaEntrada, "DS_VencimentosNotaEntrada");
    DBGrid1 = new ui::DataGrid(this, "DBGrid1", ui::Kind::DBGrid);
    DBGrid1->setAlign(ui::Align::Client);
    DBGrid1->setReadOnly(true);
    for (const auto& [campo, legenda] : std::initializer_list<std::pair<const char*, const char*>>{
             {"ORIGEM", "Origem"},
             {"SEQUENCIAL_TITULO_PAGAR", "Chave"},
             {"CODIGO_ESPECIE", "Espécie"},
             {"NUMERO_TITULO", "Número Título"},
             {"DATA_EMISSAO", "Emissão"},
             {"DATA_VENCIMENTO", "Vencimento"},
             {"VALOR", "Valor"},
             {"VALOR_ABERTO", "Aberto"},
             {"VALOR_LIQUIDADO", "Liquidado"}})
        DBGrid1->addColumn(campo, QString::fromUtf8(legenda), 90);
    DBGrid1->setDataSource(m_ds.get());
}

TF_Titulo_Pagar_Vencimentos_Notas_Entrada::~TF_Titulo_Pagar_Vencimentos_Notas_Entrada() {
    DBGrid1->setDataSource(nullptr);
}

void TF_Titulo_Pagar_Vencimentos_Notas_Entrada::FormShow(QObject* Sender) {
    TF_Single_Form5::FormShow(Sender);
    Q_VencimentosNotaEntrada->close();
    Q_VencimentosNotaEntrada->open();
}

}  // namespace zempo
