// The header and "Documento" fields of the payable detail: the coded fields with their search
// dialogs (F3 clicks the search button) and exit checks, the permitted-company check and the
// collection place of entry-invoice payables, the title-number clean-up, the origin radio (an
// origin without entry invoices unlinks the payable's notes at once, after a question), the
// payee tab and the apportionment-table shortcut of the cost tab. The user's text reaches the
// database only as bound values.
#include <QRegularExpression>

#include "data/Datamodule_Library.h"
#include "data/ZEMPO.h"
#include "forms/base/ConstrucaoTela.h"
#include "forms/base/DetailGrid5.h"
#include "forms/base/PesquisaGlobal.h"
#include "forms/base/PesquisaGlobal5.h"
#include "payables/TituloPagar.h"
#include "payables/TituloPagarDetalhe.h"
#include "platform/db/abort.h"
#include "platform/db/datasource.h"
#include "platform/db/paramlist.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/ui/colors.h"
#include "platform/ui/datagrid.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/format.h"
#include "platform/ui/messages.h"
#include "platform/ui/pages.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/widgets.h"

namespace zempo {

namespace {

using db::Value;
using ui::qs;

// The origin radio: a choice that would drop the payable's entry invoices is asked first; a
// No keeps the item the radio had.
class RadioOrigemTitulo : public ui::DBRadioGroup {
public:
    using DBRadioGroup::DBRadioGroup;
    // Gets the index of the item about to be chosen and answers whether the choice may go on.
    // While it is unset the radio asks nothing; ligaEventosCabecalho sets it to confirmaOrigem.
    std::function<bool(int)> confirmaEscolha;

protected:
    // The question comes before the base class moves the selection, so a No has nothing to undo. A
    // read-only radio skips the question and leaves the click to the base class, so browsing a
    // payable can never unlink its notes.
    bool userSelects(int i) override {
        if (!readOnly() && confirmaEscolha && !confirmaEscolha(i)) return false;
        return DBRadioGroup::userSelects(i);
    }
};

// One branch for each way a payable reaches its notes: the key on the payable itself, the
// instalment rows of VENCIMENTOS_NOTA, and a settlement in ZEMPO_PEC. UNION ALL keeps duplicates,
// so the NOT EXISTS tests must keep the branches apart, or the footer sum of "Valor Pago" would
// count a note twice. VALOR_PAGO is the instalment's amount in the second branch and the note's
// total in the other two.
const char* const kSqlNotaEntrada =
    R"(SELECT /*PRG #4044*/ N.SEQUENCIAL_NOTA_ENTRADA, N.NOTA_ENTRADA, N.ESPECIE, N.SERIE,
       N.DATA_ENTRADA, N.DATA_EMISSAO, CG.CODIGO_CATEGORIA || ' - ' || CG.DESCRICAO DESC_CATEGORIA,
       N.VALOR_TOTAL, N.VALOR_TOTAL VALOR_PAGO,
       CASE WHEN T.ORIGEM = 'A' THEN T.VALOR ELSE 0 END ADIANTAMENTO,
       SUBSTR(ZEMPO_MAT.PKG_ORDEM_COMPRA_ENTREGUE.CONCATENA_ORDEM_COMPRA(N.SEQUENCIAL_NOTA_ENTRADA), 1, 250) ORDEM_COMPRA
  FROM ZEMPO_FIN.TITULO_PAGAR T
  JOIN ZEMPO_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = T.SEQUENCIAL_NOTA_ENTRADA
  LEFT JOIN ZEMPO_MAT.CATEGORIA_NOTA_ENTRADA CG ON CG.CODIGO_CATEGORIA = N.CODIGO_CATEGORIA
 WHERE T.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR
   AND NOT EXISTS (SELECT 1 FROM ZEMPO_MAT.VENCIMENTOS_NOTA V WHERE V.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA)
   AND NOT EXISTS (SELECT 1 FROM ZEMPO_PEC.ACERTO_FORMA_PAGAMENTO AF WHERE AF.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)
UNION ALL
SELECT N.SEQUENCIAL_NOTA_ENTRADA, N.NOTA_ENTRADA, N.ESPECIE, N.SERIE, N.DATA_ENTRADA, N.DATA_EMISSAO,
       CG.CODIGO_CATEGORIA || ' - ' || CG.DESCRICAO, N.VALOR_TOTAL, V.VALOR_PAGO,
       (SELECT NVL(SUM(V2.VALOR_PAGO), 0) FROM ZEMPO_MAT.VENCIMENTOS_NOTA V2
          JOIN ZEMPO_FIN.TITULO_PAGAR T2 ON T2.SEQUENCIAL_TITULO_PAGAR = V2.SEQUENCIAL_TITULO_PAGAR
         WHERE V2.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA AND T2.ORIGEM = 'A'),
       SUBSTR(ZEMPO_MAT.PKG_ORDEM_COMPRA_ENTREGUE.CONCATENA_ORDEM_COMPRA(N.SEQUENCIAL_NOTA_ENTRADA), 1, 250)
  FROM ZEMPO_MAT.VENCIMENTOS_NOTA V
  JOIN ZEMPO_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = V.SEQUENCIAL_NOTA_ENTRADA
  LEFT JOIN ZEMPO_MAT.CATEGORIA_NOTA_ENTRADA CG ON CG.CODIGO_CATEGORIA = N.CODIGO_CATEGORIA
 WHERE V.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR
   AND NOT EXISTS (SELECT 1 FROM ZEMPO_PEC.ACERTO_FORMA_PAGAMENTO AF WHERE AF.SEQUENCIAL_TITULO_PAGAR = V.SEQUENCIAL_TITULO_PAGAR)
UNION ALL
SELECT N.SEQUENCIAL_NOTA_ENTRADA, N.NOTA_ENTRADA, N.ESPECIE, N.SERIE, N.DATA_ENTRADA, N.DATA_EMISSAO,
       CG.CODIGO_CATEGORIA || ' - ' || CG.DESCRICAO, N.VALOR_TOTAL, N.VALOR_TOTAL, NVL(A.VALOR_ADIANTAMENTO, 0),
       TO_CHAR(A.ID_ORDEM_COMPRA_GADO) || ' - ' || TO_CHAR(A.DATA, 'DD/MM/YYYY')
  FROM ZEMPO_PEC.ACERTO_FORMA_PAGAMENTO AF
  JOIN ZEMPO_PEC.ACERTO A ON A.ID_ACERTO = AF.ID_ACERTO
  JOIN ZEMPO_PEC.ACERTO_NOTA_FISCAL ANF ON ANF.ID_ACERTO = A.ID_ACERTO
  JOIN ZEMPO_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = ANF.SEQUENCIAL_NOTA_ENTRADA
  LEFT JOIN ZEMPO_MAT.CATEGORIA_NOTA_ENTRADA CG ON CG.CODIGO_CATEGORIA = N.CODIGO_CATEGORIA
 WHERE AF.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR)";

// Lists only the companies of EMPRESAS_PERMITIDAS, the same table ValidaEmpresaPermitida checks,
// so a company picked here also passes the exit check. It serves both the company and the
// collection place.
const char* const kSqlPesquisaEmpresa =
    "SELECT /*PRG #4044*/ E.CODIGO_EMPRESA \"Código Empresa\", E.RAZAO_SOCIAL \"Razão Social\" "
    "FROM ZEMPO_FIS.EMPRESA E WHERE E.CODIGO_EMPRESA IN (SELECT P.CODIGO_EMPRESA FROM "
    "ZEMPO.EMPRESAS_PERMITIDAS P)";
// The user filter repeats the one in DBEdit15Exit; change both together, or the dialog would offer
// codes that the exit check then refuses.
const char* const kSqlPesquisaEspecie =
    "SELECT /*PRG #4044*/ E.DESCRICAO \"Descrição\", E.CODIGO_ESPECIE \"Código\" FROM "
    "ZEMPO_FIN.ESPECIE_TITULO E WHERE EXISTS (SELECT 1 FROM ZEMPO_FIN.ESPECIE_TITULO_USUARIO U "
    "WHERE U.ID_ESPECIE_TITULO = E.SEQUENCIAL_ESPECIE_TITULO AND U.USUARIO = :USUARIO) ORDER BY "
    "E.DESCRICAO";
// The join to V_ENTIDADE adds no column; it leaves out suppliers that have no row in that view.
// The filter on situation 'A' is the one DBEdit2Exit applies to a typed code.
const char* const kSqlPesquisaFornecedor =
    "SELECT /*PRG #4044*/ F.RAZAO_SOCIAL \"Nome\", F.CODIGO_FORNECEDOR \"Código\", F.CGC "
    "\"CNPJ\", F.NOME_FANTASIA \"Nome Fantasia\" FROM ZEMPO_MAT.FORNECEDOR F JOIN "
    "ZEMPO_VEN.V_ENTIDADE V ON V.ID_ENTIDADE = F.ID_ENTIDADE WHERE F.SITUACAO = 'A'";
// The NVL lets a contract without a supplier of its own pass for whichever supplier is bound: with
// supplier 15, contracts of 15 and contracts with none are listed, those of 20 are not. With a
// null supplier the comparison is never true and the list is empty. The supplier name shown falls
// back to that of the contract type.
const char* const kSqlPesquisaContrato =
    "SELECT /*PRG #4044*/ C.CODIGO_EMPRESA \"Empresa\", C.ID_CONTRATO \"Contrato\", "
    "F.RAZAO_SOCIAL \"Fornecedor\", C.DATA \"Emissão\", C.DATA_VENCIMENTO \"Vencimento\", "
    "C.VALOR \"Valor\" FROM ZEMPO_FIN.CONTRATO C JOIN ZEMPO_FIN.TIPO_CONTRATO T ON "
    "T.ID_TIPO_CONTRATO = C.ID_TIPO_CONTRATO LEFT JOIN ZEMPO_MAT.FORNECEDOR F ON "
    "F.CODIGO_FORNECEDOR = NVL(C.CODIGO_FORNECEDOR, T.CODIGO_FORNECEDOR_TIT) WHERE T.TIPO IN "
    "('FO', 'DP', 'CG') AND NVL(C.CODIGO_FORNECEDOR, :P_FORNECEDOR) = :P_FORNECEDOR ORDER BY "
    "C.ID_CONTRATO";
// An enrolment has no company column in this statement; the company is reached through the grade
// and its course.
const char* const kSqlPesquisaMatricula =
    "SELECT /*PRG #4044*/ M.ID_MATRICULA \"Matricula\", M.ANO \"Ano\", M.ID_PESSOA_MATRICULADA "
    "\"Código\", P.NOME \"Aluno\", M.SITUACAO \"Situação\" FROM ZEMPO_ACAD.MATRICULA M JOIN "
    "ZEMPO_ACAD.PESSOA P ON P.ID_PESSOA = M.ID_PESSOA_MATRICULADA JOIN ZEMPO_ACAD.SERIE S ON "
    "S.ID_SERIE = M.ID_SERIE JOIN ZEMPO_ACAD.CURSO C ON C.ID_CURSO = S.ID_CURSO WHERE "
    "C.CODIGO_EMPRESA = :CODIGO_EMPRESA ORDER BY P.NOME, M.ANO";
const char* const kSqlPesquisaIndice =
    "SELECT /*PRG #4044*/ DESCRICAO \"Descricao\", CODIGO_INDICE \"Código\" FROM ZEMPO_FIN.INDICE";
// Only this statement carries :WordSearch. pesquisaSimples does not bind it through its binds;
// b_BancoClick asks for the dialog's word search instead.
const char* const kSqlPesquisaBanco =
    "SELECT /*PRG #4044*/ NOME \"Banco\", CODIGO_BANCO \"Código\" FROM ZEMPO_FIN.BANCO WHERE "
    "NOME LIKE :WordSearch";
// F2 is the payable's supplier and F the holder of the account registered for it. The list has one
// row per account, so a payee with two accounts appears twice with the same code.
const char* const kSqlPesquisaFavorecido =
    "SELECT /*PRG #4044*/ F.CODIGO_FORNECEDOR \"Código\", F.RAZAO_SOCIAL \"Razão Social\", "
    "CCE.CONTA || '-' || CCE.DIGITO_CONTA \"Conta\", CCE.AGENCIA || '-' || CCE.DIGITO_AGENCIA "
    "\"Agência\", F.CGC \"CNPJ\" FROM ZEMPO_FIN.CONTA_CORRENTE_ENTIDADE CCE JOIN "
    "ZEMPO_MAT.FORNECEDOR F ON F.ID_ENTIDADE = CCE.ID_ENTIDADE_FAVORECIDO JOIN "
    "ZEMPO_MAT.FORNECEDOR F2 ON F2.ID_ENTIDADE = CCE.ID_ENTIDADE WHERE F2.CODIGO_FORNECEDOR = "
    ":CODIGO_FORNECEDOR";
const char* const kSqlPesquisaTabelaRateio =
    "SELECT /*PRG #4044*/ ID_TABELA_RATEIO \"Tabela\", DESCRICAO \"Descrição\" FROM "
    "ZEMPO_GER.TABELA_RATEIO";

// Gives the shared dialog, or throws std::logic_error when it has not been created, so the callers
// need no null test of their own.
TF_PesquisaGlobal5& pesquisa5() {
    if (!F_PesquisaGlobal5) throw std::logic_error("F_PesquisaGlobal5 não criado");
    return *F_PesquisaGlobal5;
}

// The oldest search dialog over a statement; the chosen row's column, or Null.
Value pesquisaSimples(const char* sql, int coluna, bool palavra, const db::Binds& binds = {}) {
    if (!F_PesquisaGlobal) throw std::logic_error("F_PesquisaGlobal não criado");
    // The dialog is one shared object that still holds the previous search. It is closed and its
    // statement replaced before the binds are set, because the parameters belong to the new text.
    TF_PesquisaGlobal& d = *F_PesquisaGlobal;
    d.Query->close();
    d.Query->sql().clear();
    d.Query->sql().add(sql);
    for (const auto& [nome, valor] : binds) d.Query->paramByName(nome).setValue(valor);
    // Columns count from 1: the callers pass 2 to get "Código", the second column of the species,
    // index and bank statements.
    d.ResultField = coluna;
    d.WordSearch = palavra;
    return d.Open();
}

// The species queries compare USUARIO with a plain equals sign, so the name is trimmed and put in
// upper case here: " maria " is bound as "MARIA".
std::string usuarioSessao() {
    return QString::fromStdString(UsuarioBanco()).trimmed().toUpper().toStdString();
}

}  // namespace

// ---------------------------------------------------------------- the title number

std::string LimpaNumeroTitulo(const std::string& numero) {
    // Each character found in a "de" list becomes the single character beside it, so the length in
    // characters stays the same: "Nº 12/Á" becomes "N. 12/A". Characters in none of the lists,
    // such as "ç", pass unchanged. No replacement is itself in a list, so cleaning a number twice
    // gives the same result as once.
    static const struct {
        const char* de;
        QChar para;
    } trocas[] = {{"$@^`~ª´º", '.'}, {"ÀÁÂÃÄ", 'A'}, {"ÈÉÊË", 'E'},  {"ÌÍÎÏ", 'I'},
                  {"ÒÓÔÕÖ", 'O'},    {"ÙÚÛÜ", 'U'},  {"àáâãä", 'a'}, {"èéêë", 'e'},
                  {"ìíîï", 'i'},     {"òóôõö", 'o'}, {"ùúûü", 'u'}};
    // The work is done on a QString because an accented letter takes more than one byte in UTF-8;
    // replacing byte by byte in the std::string would split it.
    QString texto = QString::fromStdString(numero);
    for (QChar& c : texto)
        for (const auto& t : trocas)
            if (QString::fromUtf8(t.de).contains(c)) {
                c = t.para;
                break;
            }
    return texto.toStdString();
}

// ---------------------------------------------------------------- construction

ui::DBRadioGroup* TF_Titulo_Pagar_Detalhe::criaRadioOrigem(QWidget* pai) {
    // Creates the radio without its question. ligaEventosCabecalho later recognises the class with
    // a dynamic_cast and sets the hook, so returning another class here would silently drop the
    // confirmation.
    return new RadioOrigemTitulo(pai, "RG_Origem", "Origem");
}

// Prepares the notes query without opening it; reabreNotaEntrada binds the payable and opens it.
void TF_Titulo_Pagar_Detalhe::criaConsultaNotaEntrada() {
    Q_NotaEntrada = CriaConsulta(m_notaEntrada, "Q_NotaEntrada", kSqlNotaEntrada);
    // The formats are applied after each open, so the reopenings done by reabreNotaEntrada get
    // them as well.
    Q_NotaEntrada->afterOpen = [](db::Query& q) {
        for (const char* c : {"VALOR_TOTAL", "VALOR_PAGO", "ADIANTAMENTO"})
            q.fieldByName(c).setDisplayFormat(",0.00");
    };
    // The form owns the data source through m_dsNotaEntrada; DS_NotaEntrada is a plain pointer to
    // the same object and must not be deleted.
    m_dsNotaEntrada = std::make_unique<db::DataSource>(Q_NotaEntrada, "DS_NotaEntrada");
    DS_NotaEntrada = m_dsNotaEntrada.get();
}

// The order matters: the notes query and its data source come first because the grid is tied to
// them, and the events come last because ligaEventosCabecalho writes into controls created here,
// such as btnFavorecido, Edit2 and the two speed buttons.
void TF_Titulo_Pagar_Detalhe::criaLayoutCabecalho() {
    criaConsultaNotaEntrada();
    // The grid is looked up by its object name. When none is found the grid set-up is skipped and
    // the rest of the layout is still built.
    DBGrid5 = findChild<ui::DataGrid*>("DBGrid5");
    if (DBGrid5) {
        // "Valor Pago" sums in the footer.
        DBGrid5->columnByField("VALOR_PAGO")->setSummary(ui::SummaryKind::Sum, ",0.00;,0.00;,0.00");
        DBGrid5->setShowFooter(true);
        DBGrid5->setDataSource(DS_NotaEntrada);
    }
    // A second name for DBEdit40, not a new control: whatever is set on one holds for the other.
    edtFavorecido = DBEdit40;
    btnFavorecido = construcao::pesquisa(edtFavorecido, "btnFavorecido");
    // Starts empty; Edit2Exit fills it with the description of the table typed in Edit2, and
    // SpeedButton5Click quotes it in its question.
    Label44 = new ui::Label(Panel12, "Label44", "");
    Label44->move(190, 7);
    Edit2 = new ui::Edit(Panel12, "Edit2");
    Edit2->setGeometry(96, 4, 50, 22);
    SpeedButton4 = construcao::botao(Panel12, "SpeedButton4", "...", {148, 4, 22, 22});
    Edit2->setSearchButton(SpeedButton4);
    SpeedButton5 = construcao::botao(Panel12, "SpeedButton5", "&Incluir", {340, 2, 56, 26});
    ligaEventosCabecalho();
}

// Each event holds a single handler, so an assignment here replaces whatever handler the control
// had before. All the controls named must already exist, since they are used without a null test.
void TF_Titulo_Pagar_Detalhe::ligaEventosCabecalho() {
    // Takes the method and the event as member pointers, so one helper serves clicks, enters,
    // exits and changes. The stored handler keeps the form's plain pointer, so it must not run
    // once the form is gone.
    auto liga = [this](ui::Control* c, void (TF_Titulo_Pagar_Detalhe::*h)(QObject*),
                       ui::NotifyEvent ui::Control::*evento) {
        c->*evento = [this, h](QObject* s) { (this->*h)(s); };
    };
    using T = TF_Titulo_Pagar_Detalhe;
    // Searches.
    liga(b_Empresa, &T::b_EmpresaClick, &ui::Control::onClick);
    liga(B_Local, &T::B_LocalClick, &ui::Control::onClick);
    liga(B_Especie, &T::B_EspecieClick, &ui::Control::onClick);
    liga(b_Fornecedor, &T::b_FornecedorClick, &ui::Control::onClick);
    liga(B_Contrato, &T::B_ContratoClick, &ui::Control::onClick);
    liga(b_Matricula, &T::b_MatriculaClick, &ui::Control::onClick);
    liga(b_indice, &T::b_indiceClick, &ui::Control::onClick);
    liga(b_Banco, &T::b_BancoClick, &ui::Control::onClick);
    liga(btnFavorecido, &T::btnFavorecidoClick, &ui::Control::onClick);
    liga(SpeedButton4, &T::SpeedButton4Click, &ui::Control::onClick);
    liga(SpeedButton5, &T::SpeedButton5Click, &ui::Control::onClick);
    // Exit checks of the header and the payee.
    liga(DBEdit20, &T::DBEdit20Exit, &ui::Control::onExit);
    liga(DBEdit15, &T::DBEdit15Exit, &ui::Control::onExit);
    liga(DBEdit2, &T::DBEdit2Exit, &ui::Control::onExit);
    liga(DBEdit13, &T::DBEdit13Exit, &ui::Control::onExit);
    liga(DBEdit18, &T::DBEdit18Exit, &ui::Control::onExit);
    liga(DBEdit10, &T::DBEdit10Exit, &ui::Control::onExit);
    liga(DBEdit1, &T::DBEdit1Exit, &ui::Control::onExit);
    liga(edtFavorecido, &T::edtFavorecidoExit, &ui::Control::onExit);
    liga(Edit2, &T::Edit2Exit, &ui::Control::onExit);
    // The origin.
    liga(RG_Origem, &T::RG_OrigemEnter, &ui::Control::onEnter);
    liga(RG_Origem, &T::RG_OrigemExit, &ui::Control::onExit);
    liga(RG_Origem, &T::RG_OrigemChange, &ui::Control::onChange);
    liga(RG_Origem, &T::RG_OrigemClick, &ui::Control::onClick);
    // A radio of another class gets no question and changes its origin without one.
    if (auto* r = dynamic_cast<RadioOrigemTitulo*>(RG_Origem))
        r->confirmaEscolha = [this](int i) { return confirmaOrigem(i); };
    // Amounts, currency and due dates.
    liga(DBEdit4, &T::DBEdit4Exit, &ui::Control::onExit);
    liga(DBEdit7, &T::DBEdit7Exit, &ui::Control::onExit);
    // DBEdit30 shares the exit handler of DBEdit7, so a change to DBEdit7Exit reaches both edits.
    liga(DBEdit30, &T::DBEdit7Exit, &ui::Control::onExit);
    liga(dbMultaPerc, &T::dbMultaPercExit, &ui::Control::onExit);
    liga(DBEdit8, &T::DBEdit8Exit, &ui::Control::onExit);
    liga(dbMoraPerc, &T::dbMoraPercExit, &ui::Control::onExit);
    liga(DBEdit12, &T::DBEdit12Exit, &ui::Control::onExit);
    liga(DBEdit9, &T::DBEdit9Exit, &ui::Control::onExit);
    liga(AdrockDBCalcEdit4, &T::AdrockDBCalcEdit4Exit, &ui::Control::onExit);
    liga(DBComboBox1, &T::DBComboBox1Exit, &ui::Control::onExit);
    liga(DBEdit16, &T::DBEdit16Exit, &ui::Control::onExit);
    liga(dbEdtTaxaBoleto, &T::dbEdtTaxaBoletoExit, &ui::Control::onExit);
    liga(DBDateEdit2, &T::DBDateEdit2Exit, &ui::Control::onExit);
    liga(DBDateEdit3, &T::DBDateEdit3Exit, &ui::Control::onExit);
    liga(DBDateEdit4, &T::DBDateEdit4Exit, &ui::Control::onExit);
}

// Binds the key of the current payable and runs the notes query again. The query is closed first,
// because an open one would go on showing the rows of the earlier key or those read before a
// deletion.
void TF_Titulo_Pagar_Detalhe::reabreNotaEntrada() {
    Q_NotaEntrada->close();
    Q_NotaEntrada->paramByName("SEQUENCIAL_TITULO_PAGAR")
        .setAsInteger(linha().fieldByName("SEQUENCIAL_TITULO_PAGAR").asInteger());
    Q_NotaEntrada->open();
}

// ---------------------------------------------------------------- company and collection place

void TF_Titulo_Pagar_Detalhe::ValidaEmpresaPermitida(const Value& Codigo, QWidget* quem) {
    // A refusal is an exception, so whatever the caller has after this check does not run. A null
    // code equals nothing in SQL, finds no row and is refused too.
    const Value achou = ConexaoDe(linha()).selectValue(
        "select 1 from zempo.empresas_permitidas where codigo_empresa = :codigo_empresa",
        {{"codigo_empresa", Codigo}});
    if (!achou.isNull()) return;
    // The focus goes back before the throw, as nothing after it runs. When quem is not one of the
    // ui controls, only the error is raised.
    if (ui::Control* c = ui::asControl(quem)) c->setFocusIfCan();
    throw std::runtime_error("Empresa não permitida!");
}

// Acts only on payables of origin 'M', and reads that origin from the row rather than from the
// radio; RG_OrigemClick therefore stores the new origin before calling. A collection place set up
// for the company and the database user is proposed and the edit locked; with none set up, the
// user is free to type one.
void TF_Titulo_Pagar_Detalhe::DefineLocalCobranca() {
    db::Query& t = linha();
    if (t.fieldByName("ORIGEM").asString() != "M") return;
    auto st = ConexaoDe(t).prepare(
        "SELECT /*PRG #4044*/ p.codigo_empresa_local, e.razao_social FROM "
        "zempo_fin.parametro_local_cobranca p JOIN zempo_fis.empresa e ON p.codigo_empresa_local "
        "= e.codigo_empresa WHERE p.codigo_empresa = :codigo_empresa AND upper(p.usuario) = "
        "upper(USER)");
    st->bind("codigo_empresa", t.fieldByName("CODIGO_EMPRESA").value());
    st->execute();
    if (st->hasRow()) {
        const db::Field& local = t.fieldByName("CODIGO_EMPRESA_LOCAL");
        // A place already saved on an existing payable is kept. With place 3 stored and 7 set up,
        // editing leaves 3, while an insertion takes 7. A stored zero counts as no place.
        if (t.isEditing() && (inserindo() || local.isNull() || local.asFloat() == 0)) {
            t.fieldByName("CODIGO_EMPRESA_LOCAL").setValue(st->value(0));
            t.fieldByName("RAZAO_SOCIAL_LOCAL").setValue(st->value(1));
        }
        // The lock does not depend on the write above: it applies also when the stored place was
        // kept or the row is only being viewed.
        DBEdit13->setEnabled(false);
        DBEdit13->setColor(ui::colors::menu());
        B_Local->setEnabled(false);
    } else {
        // Undoes a lock left by an earlier company that had a place set up.
        DBEdit13->setEnabled(true);
        DBEdit13->setColor(ui::colors::window());
        B_Local->setEnabled(true);
    }
}

// ---------------------------------------------------------------- searches

namespace {
// Focuses the edit, runs the search and, when a value comes back, writes it into the field
// (the row put in edit first) and runs the edit's exit handler when asked. An edit that is
// read-only (a view, or a field the show locked) takes nothing from its search button either.
template <class Abre>
void escolhe(TF_Titulo_Pagar_Detalhe& d, ui::DBEdit* edit, const char* campo, Abre abre,
             bool saida = true) {
    // Tested before the dialog opens, so the user is not asked to choose something that could not
    // be stored.
    if (!d.MainTable || edit->readOnly()) return;
    d.setActiveControl(edit);
    const Value escolha = abre();
    // Null is the sign that nothing was chosen; the row is then neither put in edit nor changed.
    if (escolha.isNull()) return;
    db::Query& t = *d.MainTable;
    if (!t.isEditing()) t.edit();
    t.fieldByName(campo).setValue(escolha);
    // Writing the field from code does not make the edit lose focus, so its exit handler is called
    // by hand to check the code and fill the description. The handler may throw, and the value is
    // already in the field by then.
    if (saida && edit->onExit) edit->onExit(edit);
}
}  // namespace

// The result is stored as a number. Null is passed on untouched, because a converted null would
// look like a real choice to escolhe.
void TF_Titulo_Pagar_Detalhe::b_EmpresaClick(QObject*) {
    escolhe(*this, DBEdit20, "CODIGO_EMPRESA", [] {
        const Value v = pesquisa5().Open(kSqlPesquisaEmpresa, 1, 2, 1, pgWordSearch);
        return v.isNull() ? v : Value(v.asFloat());
    });
}

// Uses the same company list as b_EmpresaClick; escolhe then runs DBEdit13Exit, which fills the
// name of the place.
void TF_Titulo_Pagar_Detalhe::B_LocalClick(QObject*) {
    escolhe(*this, DBEdit13, "CODIGO_EMPRESA_LOCAL", [] {
        const Value v = pesquisa5().Open(kSqlPesquisaEmpresa, 1, 2, 1, pgWordSearch);
        return v.isNull() ? v : Value(v.asFloat());
    });
}

void TF_Titulo_Pagar_Detalhe::B_EspecieClick(QObject*) {
    escolhe(*this, DBEdit15, "CODIGO_ESPECIE", [] {
        return pesquisaSimples(kSqlPesquisaEspecie, 2, false, {{"USUARIO", usuarioSessao()}});
    });
}

// The exit handler that follows, DBEdit2Exit, fills the supplier's name and may still refuse the
// choice: the list filters on the supplier's situation column, not on its entity or on the blocked
// state.
void TF_Titulo_Pagar_Detalhe::b_FornecedorClick(QObject*) {
    escolhe(*this, DBEdit2, "CODIGO_FORNECEDOR",
            [] { return pesquisa5().Open(kSqlPesquisaFornecedor, 2, 1, 1, pgWordSearch); });
}

// The contract list depends on the supplier already in the row, which is read before the dialog
// opens. The last argument is false, so DBEdit18Exit is not run at once; the list already applies
// the same supplier rule as that check.
void TF_Titulo_Pagar_Detalhe::B_ContratoClick(QObject*) {
    const Value fornecedor = linha().fieldByName("CODIGO_FORNECEDOR").value();
    escolhe(
        *this, DBEdit18, "ID_CONTRATO",
        [&] {
            return pesquisa5().Open(kSqlPesquisaContrato, 2, 1, 1, pgWordSearch, {},
                                    {{"P_FORNECEDOR", fornecedor}});
        },
        false);
}

// The enrolment number goes into DOCUMENTO as text, hence the conversion with asString. The list
// is limited to the company in the row.
void TF_Titulo_Pagar_Detalhe::b_MatriculaClick(QObject*) {
    const Value empresa = linha().fieldByName("CODIGO_EMPRESA").value();
    escolhe(*this, dbdtDocumento, "DOCUMENTO", [&] {
        const Value v = pesquisa5().Open(kSqlPesquisaMatricula, 1, 1, 1, pgWordSearch, {},
                                         {{"CODIGO_EMPRESA", empresa}});
        return v.isNull() ? v : Value(v.asString());
    });
}

void TF_Titulo_Pagar_Detalhe::b_indiceClick(QObject*) {
    escolhe(*this, DBEdit4, "CODIGO_INDICE",
            [] { return pesquisaSimples(kSqlPesquisaIndice, 2, false); });
}

// The only one of these simple searches with the word option on, which goes with the :WordSearch
// in its statement.
void TF_Titulo_Pagar_Detalhe::b_BancoClick(QObject*) {
    escolhe(*this, DBEdit10, "CODIGO_BANCO",
            [] { return pesquisaSimples(kSqlPesquisaBanco, 2, true); });
}

// The payees offered are those registered for the payable's supplier, so the search cannot start
// without one; the abort ends the click before the dialog opens.
void TF_Titulo_Pagar_Detalhe::btnFavorecidoClick(QObject*) {
    const db::Field& fornecedor = linha().fieldByName("CODIGO_FORNECEDOR");
    if (fornecedor.isNull()) {
        ui::messages().error("Informe o Fornecedor!");
        db::silentAbort();
    }
    const Value codigo = fornecedor.value();
    escolhe(*this, edtFavorecido, "CODIGO_FAVORECIDO", [&] {
        return pesquisa5().Open(kSqlPesquisaFavorecido, 1, 2, 3, pgWordSearch, {},
                                {{"CODIGO_FORNECEDOR", codigo}});
    });
}

// Edit2 is not tied to a field, so escolhe does not fit: the chosen id is only put in the edit as
// text, and nothing in the payable changes. Edit2Exit is called by hand to refresh the
// description.
void TF_Titulo_Pagar_Detalhe::SpeedButton4Click(QObject*) {
    setActiveControl(Edit2);
    const Value v = pesquisa5().Open(kSqlPesquisaTabelaRateio, 1, 2, 1, pgWordSearch);
    if (v.isNull()) return;
    Edit2->setText(qs(v.asString()));
    Edit2Exit(Edit2);
}

// ---------------------------------------------------------------- exit checks

void TF_Titulo_Pagar_Detalhe::DBEdit20Exit(QObject*) {
    // An empty edit or a row that is not being edited is left alone, so leaving the field while
    // viewing checks nothing.
    db::Query& t = linha();
    if (DBEdit20->text().isEmpty() || !t.isEditing()) return;
    ValidaEmpresaPermitida(t.fieldByName("CODIGO_EMPRESA").value(), DBEdit20);
    DefineLocalCobranca();
    t.fieldByName("RAZAO_SOCIAL_EMPRESA")
        .setValue(BuscaValor("ZEMPO_FIS.EMPRESA", "Razao_social", "Codigo_Empresa", "",
                             t.fieldByName("CODIGO_EMPRESA").value()));
}

// The same check as for the company, applied to the collection place; only the name is filled
// afterwards.
void TF_Titulo_Pagar_Detalhe::DBEdit13Exit(QObject*) {
    db::Query& t = linha();
    if (DBEdit13->text().isEmpty() || !t.isEditing()) return;
    ValidaEmpresaPermitida(t.fieldByName("CODIGO_EMPRESA_LOCAL").value(), DBEdit13);
    t.fieldByName("RAZAO_SOCIAL_LOCAL")
        .setValue(BuscaValor("ZEMPO_FIS.EMPRESA", "Razao_social", "Codigo_Empresa", "",
                             t.fieldByName("CODIGO_EMPRESA_LOCAL").value()));
}

// Unlike the other coded fields, an empty species does not pass: descricao stays null and the user
// gets the same message as for a code that is unknown or not granted.
void TF_Titulo_Pagar_Detalhe::DBEdit15Exit(QObject*) {
    db::Query& t = linha();
    if (!t.isEditing()) return;
    Value descricao;
    if (!DBEdit15->text().isEmpty())
        descricao = BuscaValor(
            "ZEMPO_FIN.ESPECIE_TITULO E", "E.Descricao", "E.Codigo_Especie",
            "EXISTS (SELECT 1 FROM ZEMPO_FIN.ESPECIE_TITULO_USUARIO U WHERE "
            "U.ID_ESPECIE_TITULO = E.SEQUENCIAL_ESPECIE_TITULO AND U.USUARIO = :USUARIO)",
            t.fieldByName("CODIGO_ESPECIE").value(), {{"USUARIO", usuarioSessao()}});
    if (descricao.asString().empty()) {
        ui::messages().information(
            "Espécie de título não permitida para o usuário! Por favor, verifique!");
        // The refused code is removed from the field, its description and the edit before the
        // abort, as nothing after the abort runs.
        t.fieldByName("CODIGO_ESPECIE").clear();
        t.fieldByName("DESCRICAO_ESPECIE_TITULO").clear();
        DBEdit15->clear();
        db::silentAbort();
    }
    t.fieldByName("DESCRICAO_ESPECIE_TITULO").setValue(descricao);
}

// Looks up an active supplier, fills its data in the row and then refuses it when its entity is
// inactive or it is blocked. A code with no active supplier only clears the name and gives no
// message.
void TF_Titulo_Pagar_Detalhe::DBEdit2Exit(QObject*) {
    db::Query& t = linha();
    if (DBEdit2->text().isEmpty() || !t.isEditing()) return;
    auto st = ConexaoDe(t).prepare(
        "SELECT /*PRG #4044*/ codigo_fornecedor, razao_social, cgc, "
        "ZEMPO_MAT.SITUACAO_FORNECEDOR(codigo_fornecedor) situacao, tipo_pessoa, id_entidade "
        "FROM zempo_mat.fornecedor WHERE codigo_fornecedor = :codigo_fornecedor AND situacao = "
        "'A'");
    st->bind("codigo_fornecedor", t.fieldByName("CODIGO_FORNECEDOR").value());
    st->execute();
    if (!st->hasRow()) {
        t.fieldByName("RAZAO_SOCIAL_FORNECEDOR").clear();
        return;
    }
    // Values are read by position from 0: 1 is razao_social, 3 the result of SITUACAO_FORNECEDOR,
    // 5 id_entidade. A column added in the middle of the select would shift them.
    t.fieldByName("RAZAO_SOCIAL_FORNECEDOR").setValue(st->value(1));
    t.fieldByName("CGC_FORNECEDOR").setValue(st->value(2));
    t.fieldByName("TIPO_PESSOA_FORNECEDOR").setValue(st->value(4));
    const std::string situacao = st->value(3).asString();
    const Value entidade = st->value(5);
    // A supplier without an entity skips this test. It comes before the blocked test, so a
    // supplier that fails both gets only this message.
    if (!entidade.isNull() && EntidadeAtiva(entidade.asFloat()) == 0) {
        ui::messages().error(
            "Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro "
            "de Entidades! ");
        db::silentAbort();
    }
    // This 'B' comes from the database function, while the 'A' in the where clause is the table's
    // own column; a supplier active in the table can therefore still be blocked here.
    if (situacao == "B") {
        ui::messages().warning("Não é possível realizar esta operação com um fornecedor bloqueado",
                               "Fornecedor bloqueado");
        DBEdit2->setFocusIfCan();
        db::silentAbort();
    }
}

// Applies only while the radio shows contracts, and also when the row is not in edit. As in the
// search, a contract without its own supplier passes for whichever supplier the payable has, but
// with no supplier on the payable none passes.
void TF_Titulo_Pagar_Detalhe::DBEdit18Exit(QObject*) {
    db::Query& t = linha();
    if (RG_Origem->value() != "T" || DBEdit18->text().isEmpty()) return;
    const Value achou = ConexaoDe(t).selectValue(
        "SELECT /*PRG #4044*/ C.ID_CONTRATO FROM ZEMPO_FIN.CONTRATO C JOIN "
        "ZEMPO_FIN.TIPO_CONTRATO T ON T.ID_TIPO_CONTRATO = C.ID_TIPO_CONTRATO WHERE T.TIPO IN "
        "('FO', 'DP', 'CG') AND C.ID_CONTRATO = :ID_CONTRATO AND NVL(C.CODIGO_FORNECEDOR, "
        ":p_fornecedor) = :p_fornecedor",
        {{"ID_CONTRATO", t.fieldByName("ID_CONTRATO").value()},
         {"p_fornecedor", t.fieldByName("CODIGO_FORNECEDOR").value()}});
    if (achou.isNull()) {
        ui::messages().warning("Este contrato não pertence a este fornecedor !");
        DBEdit18->setFocusIfCan();
        db::silentAbort();
    }
}

void TF_Titulo_Pagar_Detalhe::DBEdit10Exit(QObject*) {
    db::Query& t = linha();
    if (DBEdit10->text().isEmpty() || !t.isEditing()) return;
    t.fieldByName("NOME_BANCO")
        .setValue(BuscaValor("ZEMPO_FIN.Banco", "Nome", "Codigo_Banco", "",
                             t.fieldByName("CODIGO_BANCO").value()));
}

// The number is written back only when the clean-up changed it, so an already clean number is not
// stored again: "Nº 12" is replaced by "N. 12", while "12" is left as it is.
void TF_Titulo_Pagar_Detalhe::DBEdit1Exit(QObject*) {
    db::Query& t = linha();
    if (DBEdit1->text().isEmpty() || !t.isEditing()) return;
    const std::string numero = t.fieldByName("NUMERO_TITULO").asString();
    const std::string limpo = LimpaNumeroTitulo(numero);
    if (limpo != numero) t.fieldByName("NUMERO_TITULO").setAsString(limpo);
}

// ---------------------------------------------------------------- payee

void TF_Titulo_Pagar_Detalhe::edtFavorecidoExit(QObject*) {
    // A zero code counts as no payee and ends the check without a message.
    db::Query& t = linha();
    if (!t.isEditing() || t.fieldByName("CODIGO_FAVORECIDO").asFloat() == 0) return;
    // Both supplier codes take part: F is the payee typed by the user, F2 the payable's supplier.
    // The payee is accepted only if an account is registered between the two and its bank exists.
    const auto valores = BuscaValores(
        "ZEMPO_FIN.CONTA_CORRENTE_ENTIDADE CCE, ZEMPO_MAT.FORNECEDOR F, ZEMPO_MAT.FORNECEDOR F2, "
        "ZEMPO_FIN.BANCO B",
        "F.ID_ENTIDADE, F.RAZAO_SOCIAL, F.CGC, F.TIPO_PESSOA, CCE.CODIGO_BANCO, CCE.AGENCIA, "
        "CCE.DIGITO_AGENCIA, CCE.CONTA, CCE.DIGITO_CONTA, B.NOME NOME_BANCO, "
        "CCE.TIPO_PESSOA_FAVORECIDO",
        "F.CODIGO_FORNECEDOR",
        "F.ID_ENTIDADE = CCE.ID_ENTIDADE_FAVORECIDO AND F2.ID_ENTIDADE = CCE.ID_ENTIDADE AND "
        "CCE.CODIGO_BANCO = B.CODIGO_BANCO AND F2.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR",
        t.fieldByName("CODIGO_FAVORECIDO").value(),
        {{"CODIGO_FORNECEDOR", t.fieldByName("CODIGO_FORNECEDOR").value()}});
    if (!valores) {
        // Clears the payee data shown before the warning, so the name and account of a previous
        // payee do not stay beside a refused code.
        for (const char* c : {"RAZAO_FAVORECIDO", "CGC_FAVORECIDO", "BANCO_FAV",
                              "CODIGO_AGENCIA_FAV", "CONTA_CORRENTE_FAV"})
            t.fieldByName(c).clear();
        ui::messages().warning("Favorecido inválido, ou não ativo no Sistema!");
        // The abort must not return: the lines below use valores, which is empty here.
        db::silentAbort();
    }
    // Reads a result by its column name in the select list; the bank's name is found only under
    // its alias NOME_BANCO.
    auto v = [&](const char* nome) { return valores->paramByName(nome).asString(); };
    t.fieldByName("RAZAO_FAVORECIDO").setAsString(v("RAZAO_SOCIAL"));
    t.fieldByName("CGC_FAVORECIDO").setAsString(v("CGC"));
    // The display fields join code and name, or number and check digit, with a hyphen: agency 1234
    // with digit 5 is shown as "1234-5".
    t.fieldByName("BANCO_FAV").setAsString(v("CODIGO_BANCO") + "-" + v("NOME_BANCO"));
    t.fieldByName("CODIGO_AGENCIA_FAV").setAsString(v("AGENCIA") + "-" + v("DIGITO_AGENCIA"));
    t.fieldByName("CONTA_CORRENTE_FAV").setAsString(v("CONTA") + "-" + v("DIGITO_CONTA"));
    // The same account data again, this time in separate pieces: number and digit each have their
    // own field, so no one has to split the joined text.
    t.fieldByName("CODIGO_BANCO_FAVORECIDO_CCE").setAsString(v("CODIGO_BANCO"));
    t.fieldByName("TIPO_PESSOA_FAVORECIDO_CCE").setAsString(v("TIPO_PESSOA_FAVORECIDO"));
    t.fieldByName("CONTA_FAVORECIDO_CCE").setAsString(v("CONTA"));
    t.fieldByName("DIGITO_CONTA_FAVORECIDO_CCE").setAsString(v("DIGITO_CONTA"));
    t.fieldByName("AGENCIA_FAVORECIDO_CCE").setAsString(v("AGENCIA"));
    t.fieldByName("DIGITO_AGENCIA_CCE").setAsString(v("DIGITO_AGENCIA"));
    const std::string tipo = v("TIPO_PESSOA_FAVORECIDO");
    // Only "J" gives CNPJ; every other person type, an empty one included, gives CPF.
    lblCNPJ->setCaption(tipo == "J" ? "CNPJ" : "CPF");
    // Closed and opened again for each payee, as the mask depends on the person type just read.
    // With no row an empty mask is set, which removes the one left by the previous payee.
    Q_Aux->close();
    Q_Aux->paramByName("TIPO_ENTIDADE").setAsString(tipo);
    Q_Aux->open();
    t.fieldByName("CGC_FAVORECIDO")
        .setEditMask(Q_Aux->isEmpty() ? std::string() : Q_Aux->fieldByName("MASCARA").asString());
}

// ---------------------------------------------------------------- apportionment table

void TF_Titulo_Pagar_Detalhe::Edit2Exit(QObject*) {
    // The id is compared as text, so letters simply find no table instead of raising a conversion
    // error. The comparison is exact: "007" does not find table 7. An unknown or empty id leaves
    // the label blank and stops nothing.
    const QString texto = Edit2->text().trimmed();
    Value descricao;
    if (!texto.isEmpty())
        descricao = ConexaoDe(linha()).selectValue(
            "SELECT /*PRG #4044*/ DESCRICAO FROM ZEMPO_GER.TABELA_RATEIO WHERE "
            "TO_CHAR(ID_TABELA_RATEIO) = :ID",
            {{"ID", texto.toStdString()}});
    Label44->setCaption(qs(descricao.asString()));
}

// Runs in a fixed order: check the table number, save the payable if needed, ask, let the database
// create the apportionment, and reload the cost rows. With no table typed, the click does no more
// than the save.
void TF_Titulo_Pagar_Detalhe::SpeedButton5Click(QObject*) {
    db::Query& t = linha();
    const QString texto = Edit2->text().trimmed();
    // A table id is a whole number; anything else is refused before anything is stored.
    static const QRegularExpression inteiro("^[0-9]{1,9}$");
    if (!texto.isEmpty() && !inteiro.match(texto).hasMatch()) {
        ui::messages().error("Tabela de rateio inválida: informe o número da tabela!");
        Edit2->setFocusIfCan();
        db::silentAbort();
    }
    // Saves a new payable, one whose amount changed, and one in edit that has no DATA_BAIXA yet.
    // With DATA_BAIXA filled and the amount still 100,00 nothing is saved; once the amount becomes
    // 120,00 it is.
    const bool grava =
        inserindo() ||
        (t.isEditing() && t.fieldByName("VALOR").value().asString() !=
                              t.fieldByName("VALOR").oldValue().asString()) ||
        (t.state() == db::DataSetState::Edit && t.fieldByName("DATA_BAIXA").isNull());
    if (grava) {
        // The procedure called below gets only the two keys, so an amount still held in the form
        // can reach it only through this save.
        Grava();
        // If the save ended the editing, the row is put back in edit so that the user can go on.
        if (!t.isEditing()) t.edit();
    }
    if (texto.isEmpty()) return;
    if (!ui::messages().ask("Deseja incluir a Distribuição Financeira com base na Tabela " +
                            Label44->caption() + "?"))
        return;
    // The block commits by itself, which also makes permanent any work still pending in the same
    // session.
    ConexaoDe(t).execute(
        "BEGIN zempo_ger.pkg_tabela_rateio_item.incluir_custo_titulo_pagar(:p_id_tabela_rateio, "
        ":p_sequencial_titulo_pagar); COMMIT; END;",
        {{"p_id_tabela_rateio", Value(texto.toDouble())},
         {"p_sequencial_titulo_pagar", t.fieldByName("SEQUENCIAL_TITULO_PAGAR").value()}});
    // The rows were created by the database, not through this query, so it is closed and opened
    // again to show them.
    Q_Custo_Titulo_Pagar->close();
    Q_Custo_Titulo_Pagar->paramByName("SEQUENCIAL_TITULO_PAGAR")
        .setValue(t.fieldByName("SEQUENCIAL_TITULO_PAGAR").value());
    Q_Custo_Titulo_Pagar->open();
}

// ---------------------------------------------------------------- origin radio

void TF_Titulo_Pagar_Detalhe::RG_OrigemEnter(QObject*) {
    oldOrigem = RG_Origem->itemIndex();
}

// Takes the user from the radio straight to the contract edit. The test on CONTRATO_CAMBIO matches
// the one in RG_OrigemChange, which hides that edit when the field is not zero.
void TF_Titulo_Pagar_Detalhe::RG_OrigemExit(QObject*) {
    if (!MainTable || !MainTable->active()) return;
    if (RG_Origem->value() == "T" && MainTable->fieldByName("CONTRATO_CAMBIO").asFloat() == 0)
        DBEdit18->setFocusIfCan();
}

// Only shows and hides controls; it writes nothing to the row. 'M', 'T' and 'A' show the invoice
// page, 'T' without CONTRATO_CAMBIO adds the contract fields, and 'C' shows the enrolment fields.
// Without an active table the contract fields stay hidden.
void TF_Titulo_Pagar_Detalhe::RG_OrigemChange(QObject*) {
    const QString v = RG_Origem->value();
    const bool nota = v == "M" || v == "T" || v == "A";
    TabSheet6->setTabVisible(nota);
    Label32->setVisible(nota);
    const bool semCambio = MainTable && MainTable->active() &&
                           MainTable->fieldByName("CONTRATO_CAMBIO").asFloat() == 0;
    const bool contrato = v == "T" && semCambio;
    for (QWidget* w : std::initializer_list<QWidget*>{Label40, DBEdit18, B_Contrato})
        w->setVisible(contrato);
    const bool academico = v == "C";
    for (QWidget* w : std::initializer_list<QWidget*>{lblDocumento, dbdtDocumento, b_Matricula})
        w->setVisible(academico);
    if (academico) {
        lblDocumento->move(565, 104);
        dbdtDocumento->move(622, 100);
        b_Matricula->move(698, 99);
    }
}

// Runs from the radio's hook, before the selection moves; returning false keeps the current item.
// It asks only when the open notes query has rows, so a payable without notes changes origin
// freely.
bool TF_Titulo_Pagar_Detalhe::confirmaOrigem(int item) {
    // Every origin but entry invoices, contracts and advances drops the payable's notes.
    if (item <= 2 || !Q_NotaEntrada->active() || Q_NotaEntrada->isEmpty()) return true;
    if (!ui::messages().askDestructive(
            "As notas relacionadas ao título serão excluidas!\rConfirma a exclusão?")) {
        // Redraws the radio so that it shows the item it kept, and gives it back the focus after
        // the question.
        RG_Origem->update();
        RG_Origem->setFocusIfCan();
        return false;
    }
    db::Session& s = ConexaoDe(linha());
    const Value chave = linha().fieldByName("SEQUENCIAL_TITULO_PAGAR").value();
    // A payable holds its notes in two ways, by the key on its own row and by instalment rows, so
    // both are removed. Dropping only one would leave notes in the other branch of the query.
    s.execute(
        "UPDATE /*PRG #4044*/ ZEMPO_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = NULL WHERE "
        "SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR",
        {{"SEQUENCIAL_TITULO_PAGAR", chave}});
    s.execute(
        "DELETE /*PRG #4044*/ ZEMPO_MAT.VENCIMENTOS_NOTA WHERE SEQUENCIAL_TITULO_PAGAR = "
        ":SEQUENCIAL_TITULO_PAGAR",
        {{"SEQUENCIAL_TITULO_PAGAR", chave}});
    // Reads the notes again, so the grid and the emptiness test above reflect the removal.
    reabreNotaEntrada();
    return true;
}

// Stores the chosen origin, then sets the locks, then the colours, and last the collection place.
// The origin must go first because DefineLocalCobranca reads it from the row: on a change from 'T'
// to 'M' it would otherwise still see 'T' and return.
void TF_Titulo_Pagar_Detalhe::RG_OrigemClick(QObject*) {
    if (!MainTable || !MainTable->active()) return;
    db::Query& t = *MainTable;
    const int item = RG_Origem->itemIndex();
    const QString v = RG_Origem->value();
    // The rules below read the origin chosen, which the radio writes after this handler.
    if (t.isEditing() && !v.isEmpty() && qs(t.fieldByName("ORIGEM").asString()) != v)
        t.fieldByName("ORIGEM").setAsString(ui::ss(v));
    // Invoices, contracts and advances show the invoice page, and their company edit is locked.
    const bool nota = item <= 2;
    TabSheet6->setTabVisible(nota);
    // Holds as it stands for a row being inserted or viewed; for one in the Edit state the block
    // below sets the enabling again.
    DBEdit20->setEnabled(!nota);
    // While a payable is edited, its company is locked where data are replicated.
    if (t.state() == db::DataSetState::Edit) {
        // In the Edit state replication alone decides, whatever the origin: a setting of 1 locks
        // the company, while another value or no setting leaves it open, for invoice payables too.
        const Value replicacao = ValorConfig("utiliza_replicacao_dados");
        const bool fixa = !replicacao.isNull() && replicacao.asFloat() == 1;
        DBEdit20->setEnabled(!fixa);
        b_Empresa->setEnabled(!fixa);
        // Read-only as well as disabled, because escolhe tests readOnly before it lets a search
        // change the company.
        DBEdit20->setReadOnly(fixa);
    }
    // An enabled supplier or company edit shows white, a locked one the button face.
    for (ui::DBEdit* e : {DBEdit2, DBEdit20})
        e->setColor(e->isEnabled() ? QColor(Qt::white) : ui::colors::buttonFace());
    // An invoice payable takes the user's collection company.
    DefineLocalCobranca();
}

}  // namespace zempo
