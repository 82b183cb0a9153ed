#include "payables/GerarParcelasContasPagar.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <vector>

#include "data/ZEMPO.h"
#include "forms/base/ConstrucaoTela.h"
#include "forms/base/DetailGrid5.h"
#include "forms/base/PesquisaGlobal2.h"
#include "payables/TituloPagar.h"
#include "payables/TituloPagarDetalhe.h"
#include "platform/db/abort.h"
#include "platform/db/format.h"
#include "platform/db/functions.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/transaction.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/format.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal.h"
#include "platform/ui/pages.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/widgets.h"

namespace zempo {

namespace {

using db::Value;

std::string aparaParcela(const std::string& s) {
    size_t a = 0, b = s.size();
    while (a < b && s[a] == ' ') ++a;
    while (b > a && s[b - 1] == ' ') --b;
    return s.substr(a, b - a);
}

// A whole number as the original's StrToInt reads it (sign, digits, no overflow).
bool inteiroParcela(const std::string& t, int64_t& out) {
    if (t.empty()) return false;
    size_t i = (t[0] == '-' || t[0] == '+') ? 1 : 0;
    if (i == t.size()) return false;
    for (size_t j = i; j < t.size(); ++j)
        if (t[j] < '0' || t[j] > '9') return false;
    errno = 0;
    char* fim = nullptr;
    const long long v = std::strtoll(t.c_str(), &fim, 10);
    if (errno == ERANGE) return false;
    out = v;
    return true;
}

// Rounded to eight significant digits.
double oitoDigitosParcela(double v) {
    if (v == 0) return 0;
    const int ordem = int(std::floor(std::log10(std::fabs(v)))) + 1;
    const double escala = std::pow(10.0, 8 - ordem);
    return std::round(v * escala) / escala;
}

const char* const kSqlParcela = R"(INSERT /*PRG#6123*/ INTO ZEMPO_FIN.TITULO_PAGAR
  (SEQUENCIAL_TITULO_PAGAR, DATA_EMISSAO, DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO, VALOR,
   NUMERO_TITULO, ORIGEM, CODIGO_USUARIO, USUARIO_CRIACAO, CODIGO_EMPRESA_LOCAL,
   CODIGO_EMPENHO, CODIGO_FORNECEDOR, MULTA, MORA_DIARIA, DESCONTO, TIPO_DESCONTO, DATA_DESCONTO,
   SEQUENCIAL_ESPECIE_TITULO, ABATIMENTO, DESPESAS, CODIGO_EMPRESA, CODIGO_INDICE,
   NUMERO_TITULO_BANCO, CODIGO_OBJETO_CUSTO, CODIGO_BANCO, DESCONTO_DIARIO,
   SEQUENCIAL_NOTA_ENTRADA, JUROS_MULTA, JUROS_MORA, ID_CONTRATO, VALOR_JUROS, OBSERVACAO,
   MODALIDADE_PAGAMENTO, CAMPO_LIVRE, CODIGO_AGENCIA_FORNECEDOR, DIGITO_AGENCIA_FORNECEDOR,
   CODIGO_BANCO_FORNECEDOR, CONTA_CORRENTE_FORNECEDOR, DIGITO_CONTA_FORNECEDOR, TIPO_DOCUMENTO,
   FINALIDADE_DOC, TIPO_CONTA, INSTRUCAO, CARTEIRA, FATOR_VENCIMENTO, DIGITO_CODIGO_BARRA,
   NOSSO_NUMERO)
SELECT :NOVO, CASE WHEN :PREVISAO = 1 THEN :EMISSAO ELSE T.DATA_EMISSAO END,
       TO_DATE(:VENCIMENTO, 'DD/MM/YYYY'), TO_DATE(:VENCIMENTO, 'DD/MM/YYYY'), :VALOR,
       :NUMERO, :ORIGEM, UID, USER,
       CASE WHEN :PREVISAO = 1 THEN :EMPRESA_LOCAL ELSE T.CODIGO_EMPRESA_LOCAL END,
       T.CODIGO_EMPENHO, T.CODIGO_FORNECEDOR, T.MULTA, T.MORA_DIARIA, T.DESCONTO, T.TIPO_DESCONTO,
       T.DATA_DESCONTO, T.SEQUENCIAL_ESPECIE_TITULO, T.ABATIMENTO, T.DESPESAS, T.CODIGO_EMPRESA,
       T.CODIGO_INDICE, T.NUMERO_TITULO_BANCO, T.CODIGO_OBJETO_CUSTO, T.CODIGO_BANCO,
       T.DESCONTO_DIARIO, T.SEQUENCIAL_NOTA_ENTRADA, T.JUROS_MULTA, T.JUROS_MORA, T.ID_CONTRATO,
       T.VALOR_JUROS, T.OBSERVACAO, T.MODALIDADE_PAGAMENTO, T.CAMPO_LIVRE,
       T.CODIGO_AGENCIA_FORNECEDOR, T.DIGITO_AGENCIA_FORNECEDOR, T.CODIGO_BANCO_FORNECEDOR,
       T.CONTA_CORRENTE_FORNECEDOR, T.DIGITO_CONTA_FORNECEDOR, T.TIPO_DOCUMENTO, T.FINALIDADE_DOC,
       T.TIPO_CONTA, T.INSTRUCAO, T.CARTEIRA, T.FATOR_VENCIMENTO, T.DIGITO_CODIGO_BARRA,
       T.NOSSO_NUMERO
  FROM ZEMPO_FIN.TITULO_PAGAR T
 WHERE T.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL)";

}  // namespace

// ---------------------------------------------------------------- numbering

std::string NumeroParcelas::numero(int i) const {
    std::string n = prefixo + "-" + std::to_string(k + i - 1);
    if (!sufixo.empty()) n += "/" + sufixo;
    return n;
}

NumeroParcelas DivideNumeroTitulo(const std::string& numero) {
    std::string f = numero;
    for (char& c : f)
        if (c == '/') c = '-';
    // Positions as the original counts them (from 1).
    const size_t p1 = f.find('-');
    const int s = p1 == std::string::npos ? 1 : int(p1) + 2;
    const size_t p2 = p1 == std::string::npos ? std::string::npos : f.find('-', p1 + 1);
    const int e = p2 == std::string::npos ? -1 : int(p2);
    NumeroParcelas r;
    if (s - 2 > 0) r.prefixo = numero.substr(0, size_t(s - 2));
    if (e > 0 && size_t(e + 1) < numero.size()) r.sufixo = numero.substr(size_t(e + 1), 100);
    std::string parte;
    if (size_t(s - 1) < f.size())
        parte = e < s ? f.substr(size_t(s - 1)) : f.substr(size_t(s - 1), size_t(e - s + 1));
    parte = aparaParcela(parte);
    if (parte.empty()) parte = "1";
    int64_t n = 0;
    r.k = inteiroParcela(parte, n) ? n + 1 : 1;
    return r;
}

// ---------------------------------------------------------------- checks and writes

void VerificaParcelasPermitidas(db::Session& s, const Value& empresa, const Value& local,
                                const Value& fornecedor, const Value& especie) {
    auto permitida = [&s](const Value& e) {
        return !e.isNull() && !s.selectValue(
                                    "SELECT 1 FROM ZEMPO.EMPRESAS_PERMITIDAS WHERE "
                                    "CODIGO_EMPRESA = :EMPRESA",
                                    {{"EMPRESA", e}})
                                   .isNull();
    };
    auto recusa = [](const char* texto) {
        ui::messages().error(QString::fromUtf8(texto));
        db::silentAbort();
    };
    if (!permitida(empresa)) recusa("Empresa não permitida para este usuário! ");
    if (!permitida(local)) recusa("Local de Cobrança não permitido para este usuário! ");
    auto st = s.prepare(
        "SELECT SITUACAO, ID_ENTIDADE FROM ZEMPO_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = "
        ":FORNECEDOR");
    st->bind("FORNECEDOR", fornecedor);
    st->execute();
    if (!st->hasRow() || st->value(0).asString() == "I")
        recusa("ATENÇÃO: Este fornecedor está inativo !");
    if (!st->value(1).isNull() && EntidadeAtiva(st->value(1).asFloat()) == 0)
        recusa(
            "Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de "
            "Entidades! ");
    std::string usuario = aparaParcela(UsuarioBanco());
    for (char& c : usuario) c = char(std::toupper(static_cast<unsigned char>(c)));
    if (s.selectValue("SELECT 1 FROM ZEMPO_FIN.ESPECIE_TITULO_USUARIO WHERE ID_ESPECIE_TITULO = "
                      ":ESPECIE AND USUARIO = :USUARIO",
                      {{"ESPECIE", especie}, {"USUARIO", Value(usuario)}})
            .isNull())
        recusa("Espécie de título não permitida para o usuário! Por favor, verifique!");
}

void CopiaCustosParcela(db::Session& s, double parcela, double titulo, double valor) {
    if (!s.selectValue("SELECT 1 FROM ZEMPO_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR "
                       "= :PARCELA AND ROWNUM = 1",
                       {{"PARCELA", Value(parcela)}})
             .isNull())
        return;
    auto st = s.prepare(
        "SELECT /*PRG#6123*/ CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO, ORIGEM, ID_HISTORICO, VALOR FROM "
        "ZEMPO_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :TITULO ORDER BY "
        "ID_CUSTO_TITULO_PAGAR");
    st->bind("TITULO", Value(titulo));
    st->execute();
    struct Linha {
        Value objeto, empenho, origem, historico;
        double valor;
    };
    std::vector<Linha> linhas;
    double soma = 0;
    for (; st->hasRow(); st->next()) {
        linhas.push_back(
            {st->value(0), st->value(1), st->value(2), st->value(3), st->value(4).asFloat()});
        soma += linhas.back().valor;
    }
    for (size_t i = 0; i < linhas.size(); ++i) {
        const Linha& l = linhas[i];
        double v = l.valor;
        if (i + 1 == linhas.size()) v = db::roundDecimal(v + (valor - soma), 2);
        s.execute(
            "INSERT /*PRG#6123*/ INTO ZEMPO_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, "
            "SEQUENCIAL_TITULO_PAGAR, CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO, VALOR, ORIGEM, "
            "ID_HISTORICO) VALUES (ZEMPO_FIN.SQ_CUSTO_TITULO_PAGAR.NEXTVAL, :PARCELA, :OBJETO, "
            ":EMPENHO, :VALOR, :ORIGEM, :HISTORICO)",
            {{"PARCELA", Value(parcela)},
             {"OBJETO", l.objeto},
             {"EMPENHO", l.empenho},
             {"VALOR", Value(v)},
             {"ORIGEM", l.origem},
             {"HISTORICO", l.historico}});
    }
}

void GravaParcela(db::Session& s, const Parcela& p) {
    db::Transaction tx(s);
    s.execute(kSqlParcela, {{"NOVO", Value(p.chave)},
                            {"PREVISAO", Value(p.previsao ? 1 : 0)},
                            {"EMISSAO", p.previsao ? p.emissao : Value()},
                            {"VENCIMENTO", Value(p.vencimento)},
                            {"VALOR", Value(p.valor)},
                            {"NUMERO", Value(p.numero)},
                            {"ORIGEM", Value(p.origem)},
                            {"EMPRESA_LOCAL", p.previsao ? p.empresaLocal : Value()},
                            {"SEQUENCIAL", Value(p.titulo)}});
    CopiaCustosParcela(s, p.chave, p.titulo, p.valor);
    tx.commit();
}

// ---------------------------------------------------------------- the dialog

TF_GerarParcelasContasPagar::TF_GerarParcelasContasPagar(QWidget* parent, const QString& name)
    : TF_Single_Form(parent, name) {
    setCaption("Gerar Parcelas Contas Pagar");
    resize(460, 330);
    B_OK = ToolBar1->addButton("B_OK", "&OK");
    B_OK->onClick = [this](QObject* s) { B_OKClick(s); };
    ToolBar1->arrange();

    auto* corpo = new ui::Panel(this, "Panel1");
    corpo->setBevelOuter(ui::BevelStyle::None);
    corpo->setAlign(ui::Align::Client);
    Label1 = construcao::rotulo(corpo, "Label1", "Parcelas", 8, 8);
    Edit1 = new ui::Edit(corpo, "Edit1");
    Edit1->setGeometry(110, 8, 60, 22);
    Label4 = construcao::rotulo(corpo, "Label4", "Valor Parcela", 200, 8);
    Label7 = construcao::rotulo(corpo, "Label7", "", 290, 8);
    Label7->setBold(true);

    AdrockRadioGroup1 = new ui::RadioGroup(corpo, "AdrockRadioGroup1", "Prazo");
    AdrockRadioGroup1->setGeometry(8, 40, 440, 100);
    AdrockRadioGroup1->setItems({"Data Fixa", "Dia Fixo", "Projeção Dias"});
    cxDateEdit1 = new ui::DateEdit(corpo, "cxDateEdit1");
    cxDateEdit1->setGeometry(160, 56, 100, 22);
    edtDiaFixo = new ui::Edit(corpo, "edtDiaFixo");
    edtDiaFixo->setGeometry(160, 84, 40, 22);
    Edit2 = new ui::Edit(corpo, "Edit2");
    Edit2->setGeometry(160, 112, 40, 22);
    Edit2->setText("30");

    cxRadioGroup1 = new ui::RadioGroup(corpo, "cxRadioGroup1", "Origem");
    cxRadioGroup1->setGeometry(8, 146, 440, 50);
    cxRadioGroup1->setColumns(2);
    cxRadioGroup1->setItems({"Manter  Origem", "Previsão"});
    cxRadioGroup1->setItemIndex(0);

    Panel2 = new ui::Panel(corpo, "Panel2");
    Panel2->setGeometry(8, 202, 440, 60);
    construcao::rotulo(Panel2, "Label8", "Local", 4, 4);
    EditEmpresaLocal = new ui::Edit(Panel2, "EditEmpresaLocal");
    EditEmpresaLocal->setGeometry(80, 4, 50, 22);
    B_Local = construcao::botao(Panel2, "B_Local", "...", {132, 4, 22, 22});
    EditEmpresaLocal->setSearchButton(B_Local);
    Label10 = construcao::rotulo(Panel2, "Label10", "", 160, 4);
    construcao::rotulo(Panel2, "Label9", "Emissão", 4, 32);
    cxDateEdit2 = new ui::DateEdit(Panel2, "cxDateEdit2");
    cxDateEdit2->setGeometry(80, 32, 100, 22);
    Panel2->hide();

    Edit1->onExit = [this](QObject* s) { Edit1Exit(s); };
    AdrockRadioGroup1->onClick = [this](QObject* s) { AdrockRadioGroup1Click(s); };
    cxRadioGroup1->onClick = [this](QObject* s) { cxRadioGroup1Click(s); };
    B_Local->onClick = [this](QObject* s) { B_LocalClick(s); };
    EditEmpresaLocal->onExit = [this](QObject* s) { EditEmpresaLocalExit(s); };
}

db::Session& TF_GerarParcelasContasPagar::sessao() const {
    if (!Detalhe || !Detalhe->MainTable)
        throw db::DatasetError("F_GerarParcelasContasPagar: no payable row");
    return ConexaoDe(*Detalhe->MainTable);
}

void TF_GerarParcelasContasPagar::FormShow(QObject* Sender) {
    TF_Single_Form::FormShow(Sender);
    int64_t n = 0;
    if (inteiroParcela(aparaParcela(Edit1->text().toStdString()), n))
        Edit1->setText(ui::formatFloat("####", double(n)));
    v_new_sequencial = 0;
    cxRadioGroup1->setItemIndex(0);
    Panel2->hide();
    AdrockRadioGroup1Click(this);
}

void TF_GerarParcelasContasPagar::Edit1Exit(QObject*) {
    if (aparaParcela(Edit1->text().toStdString()).empty()) {
        ui::messages().error("Digite a quantidade de parcelas !");
        Edit1->setFocusIfCan();
        db::silentAbort();
    }
    db::strToFloat(Edit1->text().toStdString());
    Label4->show();
    Label7->show();
}

void TF_GerarParcelasContasPagar::AdrockRadioGroup1Click(QObject*) {
    const int modo = AdrockRadioGroup1->itemIndex();
    if (modo == 0) {
        cxDateEdit1->show();
        if (Detalhe && Detalhe->MainTable && Detalhe->MainTable->active()) {
            const db::Field& f = Detalhe->MainTable->fieldByName("DATA_VENCIMENTO_ORIGINAL");
            cxDateEdit1->setDate(f.isNull() ? std::nullopt
                                            : std::optional<double>(std::floor(f.asFloat())));
        }
    }
    edtDiaFixo->setVisible(modo == 1);
    Edit2->setVisible(modo == 2);
}

void TF_GerarParcelasContasPagar::cxRadioGroup1Click(QObject*) {
    const bool previsao = cxRadioGroup1->itemIndex() == 1;
    Panel2->setVisible(previsao);
    if (!previsao || !Detalhe || !Detalhe->MainTable || !Detalhe->MainTable->active()) return;
    const db::Query& t = *Detalhe->MainTable;
    EditEmpresaLocal->setText(
        QString::fromStdString(t.fieldByName("CODIGO_EMPRESA_LOCAL").asString()));
    const db::Field* nome = t.findField("RAZAO_SOCIAL_LOCAL");
    Label10->setCaption(nome ? QString::fromStdString(nome->asString()) : QString());
    const db::Field& emissao = t.fieldByName("DATA_EMISSAO");
    cxDateEdit2->setDate(emissao.isNull() ? std::nullopt
                                          : std::optional<double>(std::floor(emissao.asFloat())));
}

void TF_GerarParcelasContasPagar::B_LocalClick(QObject*) {
    TF_PesquisaGlobal2* dialogo = F_PesquisaGlobal2;
    ui::FormPtr<TF_PesquisaGlobal2> proprio;
    if (!dialogo) {
        proprio = ui::make<TF_PesquisaGlobal2>(this);
        dialogo = proprio.get();
    }
    const Value escolha = dialogo->Open(
        "SELECT /*PRG#6123*/ E.CODIGO_EMPRESA \"Código Empresa\", E.RAZAO_SOCIAL \"Razão Social\" "
        "FROM ZEMPO_FIS.EMPRESA E WHERE E.CODIGO_EMPRESA IN (SELECT P.CODIGO_EMPRESA FROM "
        "ZEMPO.EMPRESAS_PERMITIDAS P)",
        1, 2, 1, pgWordSearch);
    if (escolha.isNull()) return;
    EditEmpresaLocal->setText(QString::fromStdString(escolha.asString()));
    EditEmpresaLocalExit(EditEmpresaLocal);
}

void TF_GerarParcelasContasPagar::EditEmpresaLocalExit(QObject*) {
    const std::string codigo = aparaParcela(EditEmpresaLocal->text().toStdString());
    if (codigo.empty()) return;
    int64_t n = 0;
    const Value nome = inteiroParcela(codigo, n) ? BuscaValor("ZEMPO_FIS.EMPRESA", "Razao_social",
                                                              "Codigo_Empresa", "", Value(n))
                                                 : Value();
    Label10->setCaption(nome.isNull() ? QString() : QString::fromStdString(nome.asString()));
}

void TF_GerarParcelasContasPagar::B_OKClick(QObject*) {
    if (!Detalhe || !Detalhe->MainTable) return;
    TF_Titulo_Pagar_Detalhe& d = *Detalhe;
    db::Query& t = *d.MainTable;
    db::Session& s = sessao();
    // 1. the count
    const std::string texto = aparaParcela(Edit1->text().toStdString());
    if (texto.empty()) {
        ui::messages().error("Digite a quantidade de parcelas !");
        Edit1->setFocusIfCan();
        db::silentAbort();
    }
    const int64_t n = db::strToInt(texto);
    // 2. the question
    if (ui::messages().show(ui::MessageType::Information, "Confirma a criação das parcelas?",
                            ui::buttons::yesNo()) != ui::MessageButton::Yes) {
        Edit1->setFocusIfCan();
        return;
    }
    // 4. what every instalment copies
    const double chave = t.fieldByName("SEQUENCIAL_TITULO_PAGAR").asFloat();
    double valor = t.fieldByName("VALOR").asFloat();
    const bool previsao = cxRadioGroup1->itemIndex() == 1;
    const int modo = AdrockRadioGroup1->itemIndex();
    if (n > 0 && !cxDateEdit1->date())
        throw db::ConvertError("'" + cxDateEdit1->text().toStdString() + "' is not a valid date");
    const double inicio = n > 0 ? std::floor(*cxDateEdit1->date()) : 0;
    Value empresaLocal = t.fieldByName("CODIGO_EMPRESA_LOCAL").value();
    Value emissao;
    int64_t dias = 0;
    if (n > 0 && modo == 2) dias = db::strToInt(aparaParcela(Edit2->text().toStdString()));
    const std::string origem = previsao ? "P" : t.fieldByName("ORIGEM").asString();
    const NumeroParcelas numeracao = DivideNumeroTitulo(t.fieldByName("NUMERO_TITULO").asString());
    // Whether a payable of the supplier, species and company has the number already.
    const auto repetido = [&](const std::string& numero) {
        return s.selectValue(
                    "SELECT /*PRG#6123*/ COUNT(*) FROM ZEMPO_FIN.TITULO_PAGAR WHERE "
                    "NUMERO_TITULO = :NUMERO AND CODIGO_EMPRESA = :EMPRESA AND "
                    "SEQUENCIAL_ESPECIE_TITULO = :ESPECIE AND CODIGO_FORNECEDOR = :FORNECEDOR",
                    {{"NUMERO", Value(numero)},
                     {"EMPRESA", t.fieldByName("CODIGO_EMPRESA").value()},
                     {"ESPECIE", t.fieldByName("SEQUENCIAL_ESPECIE_TITULO").value()},
                     {"FORNECEDOR", t.fieldByName("CODIGO_FORNECEDOR").value()}})
                   .asInteger() > 0;
    };
    const auto recusaRepetido = [&](const std::string& numero) {
        ui::messages().warning(
            "Operação não permitida! Já existe um título a pagar com este mesmo número, "
            "fornecedor, espécie e empresa! Número: " +
            QString::fromStdString(numero));
        v_new_sequencial = 0;
    };
    // 5. every instalment dated, numbered and checked before anything is written: a refusal
    // of any of them leaves the payables as they were.
    struct Plano {
        double vencimento;
        std::string numero;
    };
    std::vector<Plano> plano;
    double data = inicio;
    for (int64_t i = 1; i <= n; ++i) {
        // 5.1 the due date
        if (modo == 2) {
            data += double(dias);
        } else if (modo == 1) {
            data = s.selectValue(
                        "SELECT TO_DATE(TO_CHAR(ADD_MONTHS(TO_DATE(:INICIO, "
                        "'DD/MM/YYYY'), :MESES), 'DD/MM/YYYY'), 'DD/MM/YYYY') FROM DUAL",
                        {{"INICIO", Value(db::dateToStr(inicio))}, {"MESES", Value(i)}})
                       .asFloat();
        } else {
            data = inicio;
        }
        // 5.3 the compulsory distribution. It is the payable's, and nothing before the writes
        // changes it: checked once, where the first instalment reaches it, so that a refusal
        // still comes after that instalment's due date and before its other checks.
        if (i == 1 && !d.Verifica_Rateio()) {
            v_new_sequencial = 0;
            db::silentAbort();
        }
        // 5.4 the forecast's local company and emission date, and what every instalment must
        // pass
        if (i == 1) {
            if (previsao) {
                const std::string local = aparaParcela(EditEmpresaLocal->text().toStdString());
                if (local.empty()) {
                    ui::messages().error("É necessário informar a Empresa Local!  ");
                    db::silentAbort();
                }
                if (!cxDateEdit2->date()) {
                    ui::messages().error("É necessário informar data de Emissão!  ");
                    db::silentAbort();
                }
                empresaLocal = Value(db::strToInt(local));
                emissao = Value::date(std::floor(*cxDateEdit2->date()));
            }
            VerificaParcelasPermitidas(s, t.fieldByName("CODIGO_EMPRESA").value(), empresaLocal,
                                       t.fieldByName("CODIGO_FORNECEDOR").value(),
                                       t.fieldByName("SEQUENCIAL_ESPECIE_TITULO").value());
        }
        // 5.7 the number
        v_numero_titulo = numeracao.numero(int(i));
        // 5.8 the duplicate check, naming the number that exists
        if (repetido(v_numero_titulo)) {
            recusaRepetido(v_numero_titulo);
            return;
        }
        plano.push_back({data, v_numero_titulo});
    }
    // 3. and 5.9: the payable's pending changes, every instalment and its cost rows in one
    // transaction. A failure of any write leaves the payables as they were and the payable's
    // changes still pending in the detail.
    const bool salva =
        d.AtivaOuDesativa && t.fieldByName("DATA_BAIXA").isNull() && t.isEditing();
    if (salva) d.ExecutaOnExit();
    double ultimo = 0;
    // A number another clerk has given a payable since the checks: refused inside the unit, after
    // its write lock, before anything is written.
    struct NumeroUsado {
        std::string numero;
    };
    try {
        db::Transaction gravacao(s);
        for (const Plano& p : plano)
            if (repetido(p.numero)) throw NumeroUsado{p.numero};
        if (salva) {
            t.post();
            t.applyUpdates();
            if (d.OnCommit) d.OnCommit(0);
        }
        for (size_t i = 0; i < plano.size(); ++i) {
            // 5.5 the key
            const double novo =
                s.selectValue("select zempo_fin.sq_titulo_pagar.nextval sequencial from dual")
                    .asFloat();
            // 5.6 the last instalment of an entry invoice takes what is left of the invoice,
            // counting the instalments written before it in this transaction
            if (!previsao && i + 1 == plano.size() &&
                !t.fieldByName("SEQUENCIAL_NOTA_ENTRADA").isNull()) {
                const Value resto = s.selectValue(
                    "SELECT /*PRG#6123*/ NVL(N.VALOR_TOTAL, 0) - SUM(NVL(T.VALOR, 0)) FROM "
                    "ZEMPO_MAT.NOTA_ENTRADA N JOIN ZEMPO_FIN.TITULO_PAGAR T ON "
                    "T.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA WHERE "
                    "N.SEQUENCIAL_NOTA_ENTRADA = :NOTA GROUP BY N.VALOR_TOTAL",
                    {{"NOTA", t.fieldByName("SEQUENCIAL_NOTA_ENTRADA").value()}});
                if (!resto.isNull() && resto.asFloat() > 0) {
                    valor = db::roundDecimal(resto.asFloat(), 2);
                    Label7->setCaption(
                        ui::formatFloat("##,###,###,##0.00", oitoDigitosParcela(valor)));
                }
            }
            Parcela p;
            p.titulo = chave;
            p.chave = novo;
            p.numero = plano[i].numero;
            p.vencimento = db::dateToStr(plano[i].vencimento);
            p.valor = valor;
            p.origem = origem;
            p.previsao = previsao;
            p.empresaLocal = empresaLocal;
            p.emissao = emissao;
            GravaParcela(s, p);
            ultimo = novo;
        }
        gravacao.commit();
    } catch (const NumeroUsado& usado) {
        recusaRepetido(usado.numero);
        return;
    } catch (...) {
        v_new_sequencial = 0;
        if (salva && t.active() && !t.isEditing()) {
            try {
                t.edit();
            } catch (...) {
            }
        }
        throw;
    }
    if (salva) t.commitUpdates();
    v_new_sequencial = ultimo;
    ui::messages().information("Parcelas geradas com sucesso !");
    Edit1->setFocusIfCan();
}

// ---------------------------------------------------------------- the detail's button

void TF_Titulo_Pagar_Detalhe::b_parcelaClick(QObject*) {
    if (!MainTable || !MainTable->active()) return;
    // Instalments are new payables: only a payable open for change, by a user who may insert.
    if (!AtivaOuDesativa || NO_Insert) return;
    db::Query& t = *MainTable;
    DBEdit7->commitPending();
    if (t.fieldByName("VALOR").isNull()) {
        ui::messages().error("Valor deve ser digitado !");
        DBEdit4->setFocusIfCan();
        return;
    }
    GeraCustoTituloPagar();
    if (AtivaOuDesativa && t.fieldByName("DATA_BAIXA").isNull() && t.isEditing()) Grava();
    TF_GerarParcelasContasPagar& g = *F_GerarParcelasContasPagar;
    g.Edit1->setText("1");
    g.Label7->setCaption(ui::formatFloat("##,###,##0.00", t.fieldByName("VALOR").asFloat()));
    const db::Field& vencimento = t.fieldByName("DATA_VENCIMENTO_ORIGINAL");
    g.cxDateEdit1->setDate(vencimento.isNull()
                               ? std::nullopt
                               : std::optional<double>(std::floor(vencimento.asFloat())));
    g.AdrockRadioGroup1->setItemIndex(2);
    ui::showModal(g);

    const double chave = g.v_new_sequencial != 0
                             ? g.v_new_sequencial
                             : t.fieldByName("SEQUENCIAL_TITULO_PAGAR").asFloat();
    t.close();
    if (Lista && !Lista->GetSQLPrincipal().empty()) t.sql().setText(Lista->GetSQLPrincipal());
    t.paramByName("EMPRESA").setAsFloat(0);
    t.paramByName("USUARIO").setAsString(UsuarioBanco());
    t.paramByName("CHAVE").setAsFloat(chave);
    for (const char* p : {"ABERTO", "LIQUIDADO", "VENCIDO"}) t.paramByName(p).setAsString("S");
    t.open();
    if (!t.isEmpty()) t.edit();
    Q_Custo_Titulo_Pagar->close();
    Q_Custo_Titulo_Pagar->paramByName("SEQUENCIAL_TITULO_PAGAR").setAsFloat(chave);
    Q_Custo_Titulo_Pagar->open();
    PageControl1->setActivePage(TabSheet1);
    DBDateEdit2->setFocusIfCan();
    gerou_parcela = 1;
}

}  // namespace zempo
