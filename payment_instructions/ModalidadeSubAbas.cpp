/*
 * Turns a payment-type code into the state of the payment editor's screen, bank by bank: which
 * sub-tab opens, which panels show, which captions change and which fields accept input. The
 * display call picks a bank's function from CODIGO_BANCO_MODALIDADE; that function reads
 * MODALIDADE_PAGAMENTO, sends a list of steps to the editor's AplicaPassos, and then refreshes the
 * controls that depend on the code directly. Most banks keep their steps in a static table of
 * rows, while Santander builds them on each call. A separate entry point, for bank 1, goes the
 * other way and fills the code and related fields from the chosen description; a display call made
 * before it still works from the old code. A control that no step names keeps what the previous
 * code left, so panels have to be hidden explicitly.
 */
#include "payment_instructions/ModalidadeSubAbas.h"

#include <algorithm>
#include <initializer_list>

#include "payment_instructions/TituloPagarDetalheModalidade.h"
#include "platform/db/query.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/pages.h"
#include "platform/ui/widgets.h"

namespace zempo::subabas_regras {

using P = PassoTela;
using Lista = std::vector<const char*>;
using Passos = std::vector<PassoTela>;
using Editor = TF_Titulo_Pagar_Detalhe_Modalidade;

// What a rule row does besides its steps.
enum Extra : unsigned {
    // The values are separate bits, so a row may combine them and callers test them with &. Grade
    // and CodBarra are acted on by fimDaLinha; Tributos is left to the bank's own function, which
    // knows its panels.
    Nada = 0,
    Grade = 1,     // rebuilds the bank-slip field grid
    CodBarra = 2,  // bills and taxes entered by bar code
    Tributos = 4,  // the bank's tax-panel table
};

// One row of a bank's table: the codes it matches (equality), its steps, and optionally a radio
// group whose item it selects (a data-aware group selected from code writes its value).
struct Regra {
    // Codes are compared as whole strings, so "1" does not match "01". The first matching row
    // wins, which makes a code repeated in a later row unreachable.
    Lista codigos;
    Passos passos;
    // aplica only reports this value; the caller carries it out once the row's steps have been
    // applied.
    unsigned extra = Nada;
    // When null, no group is touched and item is ignored.
    const char* radio = nullptr;
    int item = -1;
};

// Building the comparison on std::string compares the characters; comparing two const char* would
// compare addresses. An empty list matches nothing.
bool em(const std::string& codigo, const Lista& lista) {
    return std::any_of(lista.begin(), lista.end(), [&](const char* c) { return codigo == c; });
}

// Keeps the order of the parts, so a part placed later adds its steps after those of the earlier
// ones.
Passos junta(std::initializer_list<Passos> partes) {
    Passos v;
    for (const Passos& p : partes) v.insert(v.end(), p.begin(), p.end());
    return v;
}

// Shows a sub-tab: its tab visible, the active page, the bank's other sub-tabs hidden.
Passos aba(const char* pagina, const Lista& outras) {
    // The step that shows the tab is listed before the one that makes it active, and the hiding of
    // the others comes last.
    Passos v = {{pagina, P::Mostra}, {pagina, P::Ativa}};
    // The page itself is skipped, so callers can pass the bank's full list of tabs. With
    // "TabTributoBB" and the three BB tabs, the result is show and activate TabTributoBB, then
    // hide TabCreditoCCBB and TabDupBancariaBB.
    for (const char* o : outras)
        if (std::string(o) != pagina) v.push_back({o, P::Esconde});
    return v;
}

// One flag covers the whole list, so passing a condition such as cod == "11" yields a show or a
// hide step for each name, never an absent one. That is what clears a panel left over from the
// previous code.
Passos visiveis(const Lista& nomes, bool mostra) {
    Passos v;
    for (const char* n : nomes) v.push_back({n, mostra ? P::Mostra : P::Esconde});
    return v;
}

// Same pattern as visiveis, for enabling and disabling: false produces explicit disable steps, so
// the controls do not stay as an earlier code left them.
Passos habilitados(const Lista& nomes, bool habilita) {
    Passos v;
    for (const char* n : nomes) v.push_back({n, habilita ? P::Habilita : P::Desabilita});
    return v;
}

// Payee panel and payee-data panel.
Passos favorecido(const char* pnl, const char* dados, bool nome, bool numero) {
    // The first flag drives pnl and the second drives dados. The tax rows of Itaú, for example,
    // pass true and false: the payee panel stays while its data panel is hidden.
    return {{pnl, nome ? P::Mostra : P::Esconde}, {dados, numero ? P::Mostra : P::Esconde}};
}

// Dereferences MainTable without a check. The bank functions rely on mostra having confirmed that
// the table exists and is active before it calls them.
std::string codigo(Editor& e) {
    return e.MainTable->fieldByName("MODALIDADE_PAGAMENTO").asString();
}

// Only the value 1 counts as an FGTS payment; any other number gives false. It has the same need
// for an open MainTable as codigo.
bool fgts(Editor& e) {
    return e.MainTable->fieldByName("PAGAMENTO_FGTS").asFloat() == 1;
}

// Runs the first row matching the code; false when none matches.
bool aplica(Editor& e, const std::vector<Regra>& tabela, const std::string& cod,
            unsigned* extra = nullptr) {
    // When no row matches, neither the screen nor *extra is touched, so callers start their
    // variable at Nada and simply find no flag set.
    for (const Regra& r : tabela) {
        if (!em(cod, r.codigos)) continue;
        e.AplicaPassos(r.passos);
        // The selection comes after the row's steps. qobject_cast gives null when the control is
        // absent or is not a radio group, and the selection is then skipped without affecting the
        // result.
        if (r.radio)
            if (auto* g = qobject_cast<ui::RadioGroup*>(e.controle(QString::fromUtf8(r.radio))))
                g->setItemIndex(r.item);
        if (extra) *extra = r.extra;
        return true;
    }
    return false;
}

// Bills and taxes with a bar code (code "11") on the slip page: it shows and takes the focus,
// the other pages given hide, the tax page joins with only its FGTS panel for an FGTS payment
// (without one the purpose is "98"), and the tax panels given hide.
void contasComCodigoBarras(Editor& e, const char* boleto, const Lista& esconde, const char* tributo,
                           const char* fgtsPainel, const char* f, const char* d,
                           const Lista& paineisTributo) {
    // Read once, because it decides three things together: the tax page, its FGTS panel and
    // whether the purpose is written. With Banco do Brasil and PAGAMENTO_FGTS at 1,
    // TabDupBancariaBB is the active page, TabTributoBB is shown beside it with pnlFGTSBB, and
    // FINALIDADE_DOC is left alone.
    const bool comFgts = fgts(e);
    Passos abas = {{boleto, P::Mostra}, {boleto, P::Ativa}};
    for (const char* a : esconde) abas.push_back({a, P::Esconde});
    abas.push_back({tributo, comFgts ? P::Mostra : P::Esconde});
    e.AplicaPassos(junta({abas,
                          favorecido(f, d, true, false),
                          {{fgtsPainel, comFgts ? P::Mostra : P::Esconde}},
                          visiveis(paineisTributo, false)}));
    // Goes in a second batch because it applies just to payments without FGTS; with FGTS, the
    // purpose already in the row is kept.
    if (!comFgts) e.AplicaPassos({{"FINALIDADE_DOC", P::Valor, "98"}});
}

// Call it after the row's steps, with the flags aplica returned. The switch to bar-code entry is
// made before the field grid is rebuilt when both bits are set; Tributos is ignored here.
void fimDaLinha(Editor& e, unsigned extra) {
    if (extra & CodBarra) e.AlternaEntradaCodBarra("B");
    if (extra & Grade) e.MontaGridCamposBoleto();
}

// The items of a radio group enabled when the code is in each item's list (items past the
// table keep their state), then the group is repainted.
void itens(Editor& e, const char* grupo, const std::vector<Lista>& listas, const std::string& cod) {
    // The position of a list in listas is the index of the radio item it governs, so inserting a
    // list shifts the rule of each item after it. A missing control, or one that is not a radio
    // group, ends the call quietly.
    auto* g = qobject_cast<ui::RadioGroup*>(e.controle(QString::fromUtf8(grupo)));
    if (!g) return;
    // Bounded by both sizes, so a table longer than the group does not reach past its last item.
    for (int i = 0; i < int(listas.size()) && i < g->count(); ++i)
        g->setItemEnabled(i, em(cod, listas[size_t(i)]));
    g->update();
}

// A panel per code list (shown when the code is in it, hidden otherwise).
struct PorCodigo {
    // Just a pointer: when the name is assembled at run time, the string behind it must live until
    // porCodigo returns.
    const char* controle;
    Lista codigos;
};
// Each entry yields a step whether or not the code is listed, so moving from one tax type to
// another also hides the panels that the new one does not use.
void porCodigo(Editor& e, const std::vector<PorCodigo>& t, const std::string& cod) {
    Passos v;
    for (const PorCodigo& p : t)
        v.push_back({p.controle, em(cod, p.codigos) ? P::Mostra : P::Esconde});
    e.AplicaPassos(v);
}

// The caller's string outlives the call, so the text passed through c_str() stays valid while the
// step is applied.
void legenda(Editor& e, const char* controle, const std::string& texto) {
    e.AplicaPassos({{controle, P::Legenda, texto.c_str()}});
}

// ---------------------------------------------------------------- Itaú and Bradesco CNAB 240

// The tax panels of both banks, by role, for the codes 16, 17, 18 and 22.
void tributosItauBradesco(Editor& e, const char* s, const std::string& cod) {
    // s is the bank's suffix in the control names. The names are kept in local strings because the
    // table below holds pointers into them; passing c_str() of temporaries stored in a named table
    // would leave those pointers dangling.
    const std::string exercicio = "pnlDataExercicio" + std::string(s);
    const std::string parcela = "pnlParcelaTributo" + std::string(s);
    const std::string receita = "pnlReceitaTributo" + std::string(s);
    const std::string outras = "pnlValorOutrasEntidades" + std::string(s);
    const std::string ie = "pnlIeTributo" + std::string(s);
    const std::string divida = "pnlDividaAtivaTributo" + std::string(s);
    const std::string honorario = "pnlHonorario" + std::string(s);
    // This name breaks the suffix pattern: for "Itau" it is the bare pnlCodigoPagamento, for
    // "Bradesco" it becomes pnlCodigoPagamentoBradesco.
    const std::string pagamento =
        std::string(s) == "Itau" ? "pnlCodigoPagamento" : "pnlCodigoPagamento" + std::string(s);
    const std::string servico = "pnlTipoServicoTributo" + std::string(s);
    const std::string referencia = "pnlNumReferencia" + std::string(s);
    // Code "22", for example, shows the exercise, instalment, state registration, active debt,
    // honorario and service panels, and hides the gross revenue, other entities, payment code and
    // reference ones.
    porCodigo(e,
              {{exercicio.c_str(), {"16", "17", "18", "22"}},
               {parcela.c_str(), {"22"}},
               {receita.c_str(), {"18"}},
               {outras.c_str(), {"16", "17", "18"}},
               {ie.c_str(), {"22"}},
               {divida.c_str(), {"22"}},
               {honorario.c_str(), {"22"}},
               {pagamento.c_str(), {"16"}},
               {servico.c_str(), {"16", "17", "18", "22"}},
               {referencia.c_str(), {"16"}}},
              cod);
    // The two tests below cover the four codes of the rows flagged Tributos, so exactly one
    // caption is set on each call made from Itau or BradescoCnab240.
    const std::string rotulo = "lblExercicio" + std::string(s);
    if (em(cod, {"16", "18"})) legenda(e, rotulo.c_str(), "Exercício (DDMMAAAA)");
    if (em(cod, {"17", "22"})) legenda(e, rotulo.c_str(), "Exercício (MMAAAA)");
}

void Itau(Editor& e) {
    const Lista abas = {"TabCreditoCCItau", "TabDupBancariaItau", "TabTributoItau", "TabIpvaItau",
                        "tbPIX"};
    const char* f = "pnlFavorecidoItau";
    const char* d = "pnlDadosFavorecidoItau";
    // Built on the first call and reused afterwards. That works because it depends on nothing but
    // string literals; a row that used the editor, the code or a field's value would stay frozen
    // at what the first call saw.
    static const std::vector<Regra> tabela = {
        {{"01", "02", "03", "05", "06", "07", "10", "41", "43", "60"},
         junta({aba("TabCreditoCCItau", abas), favorecido(f, d, true, true)})},
        {{"30", "31"},
         junta({aba("TabDupBancariaItau", abas),
                favorecido(f, d, true, true),
                {{"pnlPagadorItau", P::Mostra}}}),
         Grade},
        {{"13", "19", "28"},
         junta({aba("TabDupBancariaItau", abas),
                favorecido(f, d, true, true),
                {{"pnlPagadorItau", P::Esconde}}}),
         Grade},
        {{"16", "17", "18", "22"},
         junta({aba("TabTributoItau", {"TabDupBancariaItau", "TabIpvaItau", "tbPIX"}),
                favorecido(f, d, true, false)}),
         Tributos},
        {{"25", "27"}, junta({aba("TabIpvaItau", abas), favorecido(f, d, true, false)})},
        {{"45"},
         junta({{{"tbPIX", P::Mostra}},
                visiveis({"TabDupBancariaItau", "TabTributoItau", "TabIpvaItau"}, false),
                habilitados({"cxTipoChave", "memoChave"}, true),
                habilitados({"memoQRCode"}, false)}),
         Nada,
         "cxDBRG_itau_pix",
         2},
        {{"47"},
         junta({{{"tbPIX", P::Mostra}},
                visiveis({"TabDupBancariaItau", "TabTributoItau", "TabIpvaItau"}, false),
                habilitados({"memoQRCode"}, true),
                habilitados({"cxTipoChave", "memoChave"}, false)}),
         Nada,
         "cxDBRG_itau_pix",
         2},
    };
    // A code without a row changes no page, yet the enabling rules further down still run for it.
    const std::string cod = codigo(e);
    unsigned extra = Nada;
    aplica(e, tabela, cod, &extra);
    // Comes after aplica, which has by then opened the tax tab; only the panels inside it remain
    // to be chosen.
    if (extra & Tributos) tributosItauBradesco(e, "Itau", cod);
    fimDaLinha(e, extra);
    // Applied for each code, matched or not, so the fields disabled by "02" or "10" are enabled
    // again as soon as another type is chosen.
    e.AplicaPassos(habilitados(
        {"dbAgFornItau", "dbDigAgFornItau", "dbCcFornItau", "dbDigCcFornItau", "lblAgFornItau",
         "lblDigAgFornItau", "lblContaFornItau", "lblDigContaFornItau"},
        !em(cod, {"02", "10"})));
    // For code "05" items 0, 2, 5 and 8 are enabled and 1, 3, 4, 6 and 7 are disabled. This
    // adjusts availability, not which item is selected.
    itens(e, "rgTipoServicoItau",
          {{"01", "02", "03", "05", "10", "41"},
           {"01", "02", "03", "10", "41"},
           {"01", "02", "03", "05", "06", "07", "10", "13", "30", "31", "41", "43"},
           {"16", "17", "18", "19", "21", "22", "25", "27", "28", "29"},
           {"01", "02", "03", "10", "41", "60"},
           {"01", "02", "03", "05", "10", "41"},
           {"01", "02", "03", "10", "41"},
           {"01", "02", "03", "10", "41"},
           {"01", "02", "03", "05", "06", "07", "10", "13", "30", "31", "41", "43"}},
          cod);
    // Codes "13", "30" and "31" open items 0 and 1, while "19" and "28" open item 2. Any other
    // code disables all three, as far as the group has them.
    itens(e, "rgTipoServicoDupItau", {{"13", "30", "31"}, {"13", "30", "31"}, {"19", "28"}}, cod);
}

void BradescoCnab240(Editor& e) {
    const Lista abas = {
        "TabCreditoCCBradesco", "TabDupBancariaBradesco",           "TabTributoBradesco",
        "TabIpvaBradeco",       "TabContasTributosComCodigoBarras", "TabPix"};
    const char* f = "pnlFavorecidoBradesco";
    const char* d = "pnlDadosFavorecidoBradesco";
    // The same tabs as abas without TabPix. The two PIX rows show that tab themselves and use this
    // list to hide the others.
    const Lista semPix = {"TabCreditoCCBradesco", "TabDupBancariaBradesco", "TabTributoBradesco",
                          "TabIpvaBradeco", "TabContasTributosComCodigoBarras"};
    // Built once from literals, as in Itau. Codes "45" and "47" are mirror images: the first
    // enables the key type and key and disables the QR code memo, the second does the reverse, and
    // both select item 0 of the same group. Code "11" is the one row here, and in the other bank
    // tables, that carries CodBarra.
    static const std::vector<Regra> tabela = {
        {{"01", "02", "03", "05", "10", "41", "43", "04"},
         junta({aba("TabCreditoCCBradesco", abas), favorecido(f, d, true, true)})},
        {{"11"},
         junta({aba("TabContasTributosComCodigoBarras", abas), favorecido(f, d, true, true)}),
         CodBarra},
        {{"19", "30", "31"},
         junta({aba("TabDupBancariaBradesco", abas), favorecido(f, d, true, true)}),
         Grade},
        {{"16", "17", "18", "22"},
         junta({aba("TabTributoBradesco", abas), favorecido(f, d, true, false)}),
         Tributos},
        {{"25", "27"}, junta({aba("TabIpvaBradeco", abas), favorecido(f, d, true, false)})},
        {{"45"},
         junta({{{"TabPix", P::Mostra}},
                visiveis(semPix, false),
                habilitados({"cxDBRG_tipo_chave_pix", "DBM_chave_pix"}, true),
                habilitados({"DBM_pix_qrcode"}, false)}),
         Nada,
         "cxDBRG_tipo_do_pagamento",
         0},
        {{"47"},
         junta({{{"TabPix", P::Mostra}},
                visiveis(semPix, false),
                habilitados({"DBM_pix_qrcode"}, true),
                habilitados({"cxDBRG_tipo_chave_pix", "DBM_chave_pix"}, false)}),
         Nada,
         "cxDBRG_tipo_do_pagamento",
         0},
    };
    const std::string cod = codigo(e);
    unsigned extra = Nada;
    aplica(e, tabela, cod, &extra);
    if (extra & Tributos) tributosItauBradesco(e, "Bradesco", cod);
    fimDaLinha(e, extra);
    // Outside the table on purpose of scope: it holds for codes with no row too, and it restores
    // the fields when the type moves away from "02" or "10".
    e.AplicaPassos(habilitados({"dbAgFornBradesco", "dbDigAgFornBradesco", "dbCcFornBradesco",
                                "dbDigCcFornBradesco", "lblAgFornBradesco", "lblDigAgFornBradesco",
                                "lblContaFornBradesco", "lblDigContaFornBradesco"},
                               !em(cod, {"02", "10"})));
    // For code "04" just item 4 is enabled, since the fifth list is the only one that names it.
    itens(e, "rgTipoServicoBradesco",
          {{"01", "02", "03", "05", "10", "41"},
           {"01", "02", "03", "10", "41"},
           {"01", "02", "03", "05", "10", "30", "31", "41", "43"},
           {"16", "17", "18", "19", "21", "22", "25", "27"},
           {"01", "02", "03", "10", "41", "04"},
           {"01", "02", "03", "05", "10", "41"},
           {"01", "02", "03", "10", "41"},
           {"01", "02", "03", "10", "41"},
           {"01", "02", "03", "05", "06", "10", "30", "31", "41", "43"}},
          cod);
    itens(e, "rgTipoServicoDupBradesco", {{"30", "31"}, {"13", "30", "31"}, {"19", "28"}}, cod);
}

// ---------------------------------------------------------------- Bradesco Pagfor

void BradescoPagfor(Editor& e) {
    const Lista paginas = {"TabSheet_cc", "TabSheet_doc", "TabSheet_terceiro", "TabSheet_ChequeOp",
                           "TabDDA"};
    // Adds a caption to the tab when a text is given; with nullptr, as in the "02" row, the
    // caption stays as it is. The lambda refers to the local paginas, which is fine because it
    // runs only while the static table is being built.
    const auto so = [&](const char* pagina, const char* texto) {
        Passos v = aba(pagina, paginas);
        if (texto) v.push_back({pagina, P::Legenda, texto});
        return v;
    };
    const Passos mostra = {{"PageControl2", P::Mostra}};
    // Built once, so both so and mostra are consulted on the first call alone. Rows whose steps
    // write a field do it through the same list as the screen changes, so running this function
    // can modify the current record.
    static const std::vector<Regra> tabela = {
        {{"01"},
         junta({so("TabSheet_cc", "Crédito em Conta Corrente"),
                {{"TIPO_DOCUMENTO", P::ValorNovo, "05"}}})},
        {{"02"}, junta({mostra, so("TabSheet_ChequeOp", nullptr)})},
        {{"03"}, junta({mostra, so("TabSheet_doc", "DOC - Documento de Ordem de Crédito")})},
        {{"05"}, junta({mostra, so("TabSheet_cc", "Crédito em Conta Corrente Real Time")})},
        {{"07"},
         junta({mostra, so("TabSheet_doc", "TED CIP"), {{"CAMPO_LIVRE", P::ValorNovo, "C"}}})},
        {{"08"}, junta({mostra, so("TabSheet_doc", "TED STR")})},
        // The DDA page keeps its state, so after a 30 row both pages are offered.
        {{"31"},
         junta({mostra,
                {{"TabSheet_terceiro", P::Mostra}},
                visiveis({"TabSheet_cc", "TabSheet_doc", "TabSheet_ChequeOp"}, false)})},
        {{"30"}, junta({mostra, so("TabDDA", "Rastreamento de Titulos (DDA)")})},
    };
    const std::string cod = codigo(e);
    aplica(e, tabela, cod);
    // Depends on a field of the record, so it cannot live in the static table. A null bank hides
    // Panel14, as does 237; a value such as 341 shows it. For codes other than "30" the panel is
    // not touched.
    if (cod == "30") {
        const db::Field& banco = e.MainTable->fieldByName("CODIGO_BANCO_FORNECEDOR");
        const bool outro = !banco.isNull() && banco.asFloat() != 237;
        e.AplicaPassos({{"Panel14", outro ? P::Mostra : P::Esconde}});
    }
}

// ---------------------------------------------------------------- Santander

void Santander(Editor& e) {
    db::Query& q = *e.MainTable;
    const std::string cod = codigo(e);
    // The description the captions carry: the selector's text, else the stored one.
    std::string d;
    // A missing selector, or a control of another type, gives null and leaves the text empty,
    // which leads to the stored description below.
    if (auto* sel = qobject_cast<ui::ComboBox*>(e.controle("dbFormaLancamentoSantander")))
        d = sel->text().toStdString();
    if (d.empty()) d = q.fieldByName("DESCRICAO_MODALIDADE").asString();
    const std::string tributo = "Tributos e Impostos SEM código de barras - " + d;

    // Done before the code is examined, so the bank's page comes forward even for a code that none
    // of the branches handles.
    e.PageControl1->setActivePage(e.TabSantander);
    const Lista abas = {"TabCreditoCCSantander", "TabDupBancariaSantander", "TabTributoSantander",
                        "TabIpvaSantander", "TabContasTributosComCodigoBarrasSantander"};
    const char* f = "pnlFavorecidoSantander";
    const char* dd = "pnlDadosFavorecidoSantander";
    // Opens one sub-tab with its caption and switches both payee panels together. The caption
    // follows the description of the moment, so these steps are built on each call; a static table
    // would keep the first text.
    const auto pagina = [&](const char* p, const std::string& cap, bool favorecidos) {
        e.AplicaPassos(junta({aba(p, abas),
                              {{p, P::Legenda, cap.c_str()}},
                              favorecido(f, dd, favorecidos, favorecidos)}));
    };
    // The exercise and service panels are shown for each tax type and the FGTS one is hidden; the
    // flags decide the other five. The flags are positional, in the order of the parameters, so a
    // swapped pair compiles and shows the wrong panels.
    const auto tributos = [&](bool parcela, bool receita, bool outras, bool ie, bool divida,
                              const char* rotulo) {
        e.AplicaPassos({{"pnlFGTSSantander", P::Esconde},
                        {"pnlDataExercicioSantander", P::Mostra},
                        {"pnlTipoServicoTributoSantander", P::Mostra},
                        {"pnlParcelaTributoSantander", parcela ? P::Mostra : P::Esconde},
                        {"pnlReceitaTributoSantander", receita ? P::Mostra : P::Esconde},
                        {"pnlValorOutrasEntidadesSantander", outras ? P::Mostra : P::Esconde},
                        {"pnlIeTributoSantander", ie ? P::Mostra : P::Esconde},
                        {"pnlDividaAtivaTributoSantander", divida ? P::Mostra : P::Esconde},
                        {"lblExercicioSantander", P::Legenda, rotulo}});
    };
    // Used for "16" (enabled) and "17" (disabled). The other tax codes do not call it, so the
    // reference field keeps the state it had.
    const auto referencia = [&](bool habilita) {
        e.AplicaPassos(habilitados(
            {"lblReferenciaTributoSantander", "dbeReferenciaTributoSantander"}, habilita));
    };
    // Starts false and is raised in one branch, so the single step after the chain hides
    // pnlObservacao for each of the other types.
    bool observacao = false;
    if (em(cod, {"01", "05", "10", "03", "20", "35"})) {
        pagina("TabCreditoCCSantander", d, true);
        const bool conta = cod == "03";
        // For "20" and "35" the FGTS panel is left in its current state.
        if (!em(cod, {"20", "35"})) e.AplicaPassos({{"pnlFGTSSantander", P::Esconde}});
        e.AplicaPassos({{"pnlTipoContaSantander", conta ? P::Mostra : P::Esconde},
                        {"pnlCamaraCompensacaoSantander", conta ? P::Mostra : P::Esconde},
                        {"pnlTipoServicoSantander", P::Mostra}});
        // Of the six codes in this branch, "35" is the one that does not show the observation
        // panel.
        observacao = cod != "35";
    } else if (cod == "11") {
        pagina("TabContasTributosComCodigoBarrasSantander", d, true);
        e.AlternaEntradaCodBarra("B");
        // Written here without looking at PAGAMENTO_FGTS, unlike contasComCodigoBarras, where an
        // FGTS payment keeps its purpose.
        e.AplicaPassos({{"FINALIDADE_DOC", P::Valor, "98"}});
        e.MontaGridCamposBoleto();
    } else if (em(cod, {"16", "17", "18", "22", "23", "24"})) {
        pagina("TabTributoSantander", tributo, false);
        if (cod == "16") {
            tributos(false, false, true, false, false, "Exercício (\"DDMMAAAA\")");
            referencia(true);
        } else if (cod == "17") {
            tributos(false, false, true, false, false, "Exercício (\"MMAAAA\")");
            referencia(false);
        } else if (cod == "18") {
            tributos(false, true, true, false, false, "Exercício (\"DDMMAAAA\")");
        } else {
            // Reached by "22", "23" and "24", the codes left over from the list tested above.
            tributos(true, false, false, true, true, "Exercício (\"MMAAAA\")");
        }
    } else if (em(cod, {"25", "26", "27"})) {
        pagina("TabIpvaSantander", tributo, false);
    } else if (em(cod, {"30", "31"})) {
        pagina("TabDupBancariaSantander", d, true);
        e.MontaGridCamposBoleto();
    }
    e.AplicaPassos({{"pnlObservacao", observacao ? P::Mostra : P::Esconde}});
    // The payee's bank is the user's to choose unless the type pays into a Santander account
    // or the payable names its own payee.
    const db::Query* titulo = e.dados().Titulo;
    // No payable at all counts as having no payee, and the null test comes first so the field is
    // not read through a null pointer. A CODIGO_FAVORECIDO of 0 means the same.
    const bool semFavorecido = !titulo || titulo->fieldByName("CODIGO_FAVORECIDO").asFloat() == 0;
    e.AplicaPassos(habilitados({"dbeCodBancoFornSantander", "psqBancoSantander1"},
                               cod != "01" && semFavorecido));
}

// ---------------------------------------------------------------- Banco do Brasil

void BancoDoBrasil(Editor& e) {
    const Lista abas = {"TabCreditoCCBB", "TabDupBancariaBB", "TabTributoBB"};
    const char* f = "pnlFavorecidoBB";
    const char* d = "pnlDadosFavorecidoBB";
    // Code "11" has no row here because its steps depend on the record's FGTS field, which a table
    // built once could not follow.
    static const std::vector<Regra> tabela = {
        {{"01", "02", "03", "04", "05", "10"},
         junta({aba("TabCreditoCCBB", abas), favorecido(f, d, true, true)})},
        {{"30", "31"}, junta({aba("TabDupBancariaBB", abas), favorecido(f, d, true, true)}), Grade},
        {{"16", "17", "18", "21", "22", "23", "24"},
         junta({aba("TabTributoBB", abas), favorecido(f, d, false, false)}),
         Tributos},
    };
    const std::string cod = codigo(e);
    unsigned extra = Nada;
    if (cod == "11") {
        contasComCodigoBarras(e, "TabDupBancariaBB", {"TabCreditoCCBB"}, "TabTributoBB",
                              "pnlFGTSBB", f, d,
                              {"pnlDataExercicioBB", "pnlParcelaTributoBB", "pnlReceitaTributoBB",
                               "pnlValorOutrasEntidadesBB", "pnlIeTributoBB",
                               "pnlDividaAtivaTributoBB", "pnlTipoServicoTributoBB"});
        // contasComCodigoBarras does not go through aplica, so the flag is set by hand for
        // fimDaLinha to rebuild the grid.
        extra = Grade;
    } else {
        aplica(e, tabela, cod, &extra);
    }
    if (extra & Tributos) {
        e.AplicaPassos({{"pnlFGTSBB", P::Esconde},
                        {"pnlTipoServicoTributoBB", P::Esconde},
                        {"pnlDataExercicioBB", P::Mostra}});
        // For "21", pnlIeTributoBB is the only one of these five that shows. For "22", "23" and
        // "24" all of them show except pnlReceitaTributoBB.
        porCodigo(e,
                  {{"pnlParcelaTributoBB", {"22", "23", "24"}},
                   {"pnlReceitaTributoBB", {"18"}},
                   {"pnlValorOutrasEntidadesBB", {"16", "17", "18", "22", "23", "24"}},
                   {"pnlIeTributoBB", {"21", "22", "23", "24"}},
                   {"pnlDividaAtivaTributoBB", {"22", "23", "24"}}},
                  cod);
        // "16" takes a full date and "21" adds the instalment number; the remaining tax codes,
        // "18" included, share the month and year caption.
        legenda(e, "lblExercicioBB",
                cod == "16"   ? "Exercício (DDMMAAAA)"
                : cod == "21" ? "Exercício (MMAAAA) / N° Parcela"
                              : "Exercício (MMAAAA)");
    }
    fimDaLinha(e, extra);
    // These hold whatever row matched, and each condition gives a step both ways, so leaving a
    // type undoes its restrictions. Type "10" locks the bank as well as the account fields, while
    // "02" locks just the latter.
    e.AplicaPassos(junta(
        {habilitados({"dbeCodBancoForn"}, cod != "10"),
         habilitados({"dbAgFornBB", "dbDigAgFornBB", "dbCcFornBB", "dbDigCcFornBB"},
                     !em(cod, {"02", "10"})),
         habilitados({"rgTipoServicoDupBB"}, !em(cod, {"30", "31"})),
         visiveis({"pnlTipoServPagBB"}, cod != "04"), visiveis({"ckPagFGTSBB"}, cod == "11")}));
    if (auto* g = qobject_cast<ui::RadioGroup*>(e.controle("rgTipoServicoBB"))) {
        g->setItemEnabled(0, cod != "05");
        g->update();
    }
}

// ---------------------------------------------------------------- Banco Real

void BancoReal(Editor& e) {
    const Lista abas = {"TabCreditoCCReal", "TabDupBancariaReal", "TabTributoReal", "TabIpvaReal"};
    const char* f = "pnlFavorecidoReal";
    const char* d = "pnlDadosFavorecidoReal";
    // The first two rows open the same tab and differ in one respect: "20", "41" and "43" leave
    // pnlDataExercicio and pnlFGTSReal as they were.
    static const std::vector<Regra> tabela = {
        {{"01", "02", "03", "10"},
         junta({aba("TabCreditoCCReal", abas), favorecido(f, d, true, true),
                visiveis({"pnlDataExercicio", "pnlFGTSReal"}, false)})},
        {{"20", "41", "43"}, junta({aba("TabCreditoCCReal", abas), favorecido(f, d, true, true)})},
        {{"16", "17", "18", "19", "22", "23", "24"},
         junta({aba("TabTributoReal", abas),
                favorecido(f, d, false, false),
                {{"pnlFGTSReal", P::Esconde}, {"pnlTipoServicoTributoReal", P::Mostra}}}),
         Tributos},
        {{"25", "26", "27"}, junta({aba("TabIpvaReal", abas), favorecido(f, d, false, false)})},
        {{"30", "31"},
         junta({aba("TabDupBancariaReal", abas), favorecido(f, d, true, true)}),
         Grade},
    };
    const std::string cod = codigo(e);
    unsigned extra = Nada;
    // Kept out of the table for the same reason as in BancoDoBrasil: the result varies with the
    // record's FGTS field.
    if (cod == "11") {
        contasComCodigoBarras(e, "TabDupBancariaReal", {"TabCreditoCCReal", "TabIpvaReal"},
                              "TabTributoReal", "pnlFGTSReal", f, d,
                              {"pnlDataExercicio", "pnlParcelaTributoReal", "pnlReceitaTributoReal",
                               "pnlValorOutrasEntidadesReal", "pnlIeTributoReal",
                               "pnlDividaAtivaTributoReal", "pnlTipoServicoTributoReal"});
        extra = Grade;
    } else {
        aplica(e, tabela, cod, &extra);
    }
    if (extra & Tributos) {
        // exercise, instalment, gross revenue, other entities, state registration, active debt
        struct Linha {
            Lista codigos;
            // Matched by index with paineis below, so the two must keep the same order and the
            // same length of six.
            bool mostra[6];
            const char* rotulo;  // nullptr: kept
            int referencia;      // 1 enabled, 0 disabled, -1 kept
        };
        static const std::vector<Linha> linhas = {
            {{"16"}, {true, false, false, true, false, false}, "Exercício (\"DDMMAAAA\")", 1},
            {{"17"}, {true, false, false, true, false, false}, "Exercício (\"MMAAAA\")", 0},
            {{"18"}, {true, false, true, true, false, false}, "Exercício (\"DDMMAAAA\")", -1},
            {{"19"}, {false, false, false, false, false, false}, nullptr, -1},
            {{"22", "23", "24"},
             {true, true, false, false, true, true},
             "Exercício (\"MMAAAA\")",
             -1},
        };
        static const Lista paineis = {"pnlDataExercicio",      "pnlParcelaTributoReal",
                                      "pnlReceitaTributoReal", "pnlValorOutrasEntidadesReal",
                                      "pnlIeTributoReal",      "pnlDividaAtivaTributoReal"};
        // There is no break, but each code appears in a single row, so one row at most applies.
        // For "16" it shows pnlDataExercicio and pnlValorOutrasEntidadesReal, hides the other
        // four, sets the day-month-year caption and enables the reference.
        for (const Linha& l : linhas) {
            if (!em(cod, l.codigos)) continue;
            Passos v;
            for (size_t i = 0; i < paineis.size(); ++i)
                v.push_back({paineis[i], l.mostra[i] ? P::Mostra : P::Esconde});
            if (l.rotulo) v.push_back({"lblExercicio", P::Legenda, l.rotulo});
            // The guard matters because the value is passed on as a bool: -1 would convert to true
            // and enable the reference instead of leaving it alone.
            if (l.referencia >= 0) {
                const Passos r =
                    habilitados({"lblReferenciaTributo", "dbeReferenciaTributo"}, l.referencia);
                v.insert(v.end(), r.begin(), r.end());
            }
            e.AplicaPassos(v);
        }
    }
    fimDaLinha(e, extra);
    // Runs for each code, with or without a row, so each restriction is lifted when its type is
    // left. For "27", for example, pnlParcelaIpvaReal is hidden, and the next code shows it again.
    e.AplicaPassos(junta({visiveis({"pnlParcelaIpvaReal"}, cod != "27"),
                          habilitados({"dbeCodBancoFornReal", "psqBancoReal1"}, cod != "01"),
                          habilitados({"dbCcFornReal", "dbDigCcFornReal"}, !em(cod, {"02", "10"})),
                          habilitados({"rgTipoServicoDupReal"}, !em(cod, {"30", "31"})),
                          visiveis({"ckPagFGTSReal"}, cod == "11")}));
}

// ---------------------------------------------------------------- Unibanco

void Unibanco(Editor& e) {
    const Lista abas = {"TabCreditoCCUnb", "TabDupBancariaUnb", "TabTributoUnb"};
    const char* f = "pnlFavorecidoUnb";
    const char* d = "pnlDadosFavorecidoUnb";
    // The tax row sets what "05", "06" and "07" have in common; what differs between them is
    // settled below, after aplica.
    static const std::vector<Regra> tabela = {
        {{"01", "02", "03", "04"},
         junta({aba("TabCreditoCCUnb", abas), favorecido(f, d, true, true)})},
        {{"30", "31"},
         junta({aba("TabDupBancariaUnb", abas), favorecido(f, d, true, true)}),
         Grade},
        {{"05", "06", "07"},
         junta({aba("TabTributoUnb", abas), favorecido(f, d, true, false),
                visiveis({"pnlFGTSUnb", "pnlParcelaTributoUnb", "pnlIeTributoUnb",
                          "pnlDividaAtivaTributoUnb"},
                         false),
                visiveis({"pnlDataExercicioUnb", "pnlValorOutrasEntidadesUnb",
                          "pnlTipoServicoTributoUnb"},
                         true)}),
         Tributos},
    };
    const std::string cod = codigo(e);
    unsigned extra = Nada;
    aplica(e, tabela, cod, &extra);
    if (extra & Tributos) {
        // For "07" this shows pnlTipoDocumentoTribUnb, asks for year and month, and enables the
        // reference. For "05" it hides that panel, asks for a full date, and disables the
        // reference.
        e.AplicaPassos(junta(
            {visiveis({"pnlTipoDocumentoTribUnb"}, cod == "07"),
             {{"lblExercicioUnb", P::Legenda,
               cod == "07" ? "Exercício (AAAAMM)" : "Exercício (AAAAMMDD)"}},
             habilitados({"lblReferenciaTributoUnb", "dbeReferenciaTributoUnb"}, cod != "05")}));
    }
    fimDaLinha(e, extra);
    // Kept outside the tax block so that both controls are hidden again when the type changes to
    // one that is not a tax.
    e.AplicaPassos(junta({visiveis({"pnlReceitaTributoUnb"}, cod == "05"),
                          visiveis({"psqCodPagGPSUnb"}, cod == "07")}));
    if (auto* g = qobject_cast<ui::RadioGroup*>(e.controle("rgCamaraCompensacaoUnb"))) {
        g->setItemEnabled(2, cod == "01");
        g->update();
    }
    if (auto* g = qobject_cast<ui::RadioGroup*>(e.controle("rgTipoServicoUnb"))) {
        // Items 0 to 3 go with "01" and "02", items 4 and 5 with "04" or with no code filled in
        // yet. For a code such as "03", all six are disabled.
        for (int i = 0; i < 4; ++i) g->setItemEnabled(i, em(cod, {"01", "02"}));
        for (int i = 4; i < 6; ++i) g->setItemEnabled(i, cod == "04" || cod.empty());
        g->update();
    }
}

// ---------------------------------------------------------------- Citibank

void Citibank(Editor& e) {
    const Lista abas = {"TabCreditoCCCtb", "TabDupBancariaCtb"};
    const char* f = "pnlFavorecidoCtb";
    const char* d = "pnlDadosFavorecidoCtb";
    // This bank's codes have three characters, and since the comparison is exact the leading zero
    // is part of the code.
    static const std::vector<Regra> tabela = {
        {{"071", "072", "073", "083"},
         junta({aba("TabCreditoCCCtb", abas), favorecido(f, d, true, true)})},
        {{"081"}, junta({aba("TabDupBancariaCtb", abas), favorecido(f, d, true, true)}), Grade},
    };
    const std::string cod = codigo(e);
    unsigned extra = Nada;
    aplica(e, tabela, cod, &extra);
    fimDaLinha(e, extra);
    e.AplicaPassos(visiveis({"pnlFilialCCCtb"}, cod == "073"));
    // Runs the branch field's exit handler from code, passing the field as its sender. It must
    // come after aplica, whose steps decide whether the credit tab is shown.
    if (e.Mostrado("TabCreditoCCCtb")) e.dbeFilialCitiBankExit(e.controle("dbeFilialCitiBank"));
}

// ---------------------------------------------------------------- DefineModalidadeBB

struct EntradaBB {
    // Both the text offered to the user and the key defineBB compares with DESCRICAO_MODALIDADE.
    // Changing it here means records stored with the old wording no longer match.
    const char* legenda;
    const char* codigo;
    Passos passos;
};

const std::vector<EntradaBB>& entradasBB() {
    // Shared step lists, copied into the table when it is first built. Changing one affects each
    // entry that uses it.
    const Passos contribuinte = {{"TIPO_CONTRIBUINTE", P::Limpa}, {"ID_CONTRIBUINTE", P::Limpa}};
    const Passos finalidade98 = {{"FINALIDADE_DOC", P::ValorNovo, "98"}};
    static const std::vector<EntradaBB> t = {
        {"Crédito em Conta Corrente", "01",
         junta({{{"CODIGO_BANCO_FORNECEDOR", P::Valor, "1"}}, contribuinte})},
        {"Crédito Administrativo", "02",
         junta({{{"CONTA_CORRENTE_FORNECEDOR", P::Limpa}, {"DIGITO_CONTA_FORNECEDOR", P::Limpa}},
                contribuinte})},
        {"DOC/TED - Documento de Crédito", "03", contribuinte},
        {"Cartão Salário", "04", junta({{{"FINALIDADE_DOC", P::Valor, "30"}}, contribuinte})},
        {"Crédito em Conta Poupança", "05", {{"FINALIDADE_DOC", P::ValorNovo, "20"}}},
        {"OP à disposição",
         "10",
         {{"CODIGO_BANCO_FORNECEDOR", P::Limpa},
          {"BANCO_CREDITO", P::Limpa},
          {"CODIGO_AGENCIA_FORNECEDOR", P::Limpa},
          {"DIGITO_AGENCIA_FORNECEDOR", P::Limpa},
          {"CONTA_CORRENTE_FORNECEDOR", P::Limpa},
          {"DIGITO_CONTA_FORNECEDOR", P::Limpa}}},
        {"Liquidação de Títulos do próprio Banco", "30", finalidade98},
        {"Pagamento de Títulos de outros Bancos", "31", finalidade98},
        {"Pagamento de Contas e Tributos com Código de Barras", "11", finalidade98},
        {"Tributo - DARF Normal", "16", finalidade98},
        {"Tributo - GPS (Guia da Previdência Social)", "17", finalidade98},
        {"Tributo - DARF Simples", "18",
         junta({finalidade98,
                {{"CODIGO_RECEITA_TRIBUTO", P::ValorNovo, "6106"},
                 {"VALOR_RECEITA_BRUTA_ACUMULADA", P::ValorNovo, "0"}}})},
        {"Tributo - DARJ", "21", finalidade98},
        {"Tributo - GARE-SP ICMS", "22", finalidade98},
        {"Tributo - GARE-SP DR", "23", finalidade98},
        {"Tributo - GARE-SP ITCMD", "24", finalidade98},
    };
    return t;
}

// Derived from entradasBB, so the list offered and the list searched by defineBB cannot drift
// apart, and the order is the same. It is built once, and the reference returned stays valid for
// the rest of the program.
const std::vector<FormaLancamentoBB>& formas() {
    static const std::vector<FormaLancamentoBB> t = [] {
        std::vector<FormaLancamentoBB> v;
        for (const auto& en : entradasBB()) v.push_back({en.legenda, en.codigo});
        return v;
    }();
    return t;
}

bool mostra(Editor& e) {
    // This check is what lets the bank functions use MainTable without testing it again.
    if (!e.MainTable || !e.MainTable->active()) return false;
    const double banco = e.MainTable->fieldByName("CODIGO_BANCO_MODALIDADE").asFloat();
    // The layout matters for bank 237 alone. The text must be exactly "CNAB 240"; anything else,
    // an empty layout included, leads to BradescoPagfor.
    const bool cnab240 = e.leiaute_pagfor == "CNAB 240";
    if (banco == 1)
        BancoDoBrasil(e);
    else if (banco == 33)
        Santander(e);
    else if (banco == 341)
        Itau(e);
    else if (banco == 356)
        BancoReal(e);
    else if (banco == 409)
        Unibanco(e);
    else if (banco == 237 && !cnab240)
        BradescoPagfor(e);
    else if (banco == 237)
        BradescoCnab240(e);
    else if (banco == 745)
        Citibank(e);
    else
        return false;
    // Says that the bank is handled, not that its code matched a row: an unknown code at a known
    // bank still gives true.
    return true;
}

void defineBB(Editor& e) {
    db::Query* q = e.MainTable;
    // Does nothing for another bank, so the defaults below cannot reach a record that is not of
    // bank 1.
    if (!q || !q->active() || q->fieldByName("CODIGO_BANCO_MODALIDADE").asFloat() != 1) return;
    // Every write below needs the row being inserted or edited, as the editor keeps it.
    if (!q->isEditing()) return;
    // Defaults common to all types, applied before the matched entry so that its own steps come
    // later. For "Tributo - DARF Simples" the purpose step with "20" runs here and the one with
    // "98" follows from the entry. These run even if no description matches.
    e.AplicaPassos({{"CODIGO_PARAMETRO_PAG_INSS", P::Limpa},
                    {"ID_PARAMETRO_PAGAMENTO_INSS", P::Limpa},
                    {"TIPO_PESSOA_FAVORECIDO", P::ValorNovo, "F"},
                    {"FINALIDADE_DOC", P::ValorNovo, "20"}});
    const std::string descricao = q->fieldByName("DESCRICAO_MODALIDADE").asString();
    // The comparison is exact, accents and case included. If nothing matches, MODALIDADE_PAGAMENTO
    // keeps its value.
    for (const EntradaBB& en : entradasBB()) {
        if (descricao != en.legenda) continue;
        // The code is the first step and the entry's own fields follow. For "OP à disposição" that
        // is "10", then the clearing of the payee's bank, agency and account fields.
        e.AplicaPassos(junta({{{"MODALIDADE_PAGAMENTO", P::Valor, en.codigo}}, en.passos}));
        return;
    }
}

}  // namespace zempo::subabas_regras

namespace zempo {

// The returned entries pair each caption with its code; a selector filled from them produces
// descriptions that DefineModalidadeBBSubAbas can find again.
const std::vector<FormaLancamentoBB>& FormasLancamentoBB() {
    return subabas_regras::formas();
}

// False tells the caller that nothing was changed, either because the table is not open or because
// the bank has no rules here.
bool MostraTabModalidadeSubAbas(TF_Titulo_Pagar_Detalhe_Modalidade& e) {
    return subabas_regras::mostra(e);
}

// Gives no result: the call returns silently when the bank is not 1, the record is not being
// edited, or the description is unknown.
void DefineModalidadeBBSubAbas(TF_Titulo_Pagar_Detalhe_Modalidade& e) {
    subabas_regras::defineBB(e);
}

}  // namespace zempo
