#pragma once
// The settlement statement of an order: its statements (layout A and layout B with their
// summaries, the due dates, the fetus weighings, the bank accounts, the parameters) and the two
// report layouts, apart from the dialog that shows and sends them.
//
// The lots of a statement are the order's lots, all of them (:FILTRA_LOTE_ABATE 0) or those of
// key 1 of ZEMPO.CLAUSULA_IN. A lot's lines are its price lines of the order's weight type with
// heads, rendering-plant typifications only with :GRAXARIA = 1. What the order's live
// (not cancelled) settlements recorded is shared among their lots, the first lot taking the
// rounding remainder; a lot without a live settlement takes its figures from its lines.
//
// Layout A figures (one statement for the lots):
//   line total = net kg x unit price / 15 by the arroba (x unit price by the kilo);
//   TOTAL_GERAL = the line totals each rounded to 4;
//   Funrural of a line = 0 for a Funrural-free order, else round(total x :ALIQUOTA_FUNRURAL /
//   100, 2); VALOR_FUNRURAL = the settlements' Funrural (or the lines') plus the entry invoices'
//   DESCONTO_TFSA, as the Funrural label shows it;
//   bonuses (company PROGRAMA_BONUS and order PARTICIPA_PROGRAMA_BONUS, the EU bonus only for a
//   property enabled for the European Union) = round((total - Funrural with IMPRIME_INSS) x
//   percent / 100, 2) per line;
//   Fundesa = heads x the settlement's Fundesa per head; Fundepec is 0 where Fundesa replaces
//   it; without a settlement Fundepec and Fundeinfra are heads x the state's reference price of
//   the species x the company's rate / 100;
//   VALOR_TOTAL_GERAL = round(TOTAL_GERAL - expenses - advances - Funrural (with IMPRIME_INSS)
//   - IRRF - CSLL + bonuses + commission + freight + GTA - DESCONTO_TFSA, 2) - Fundepec -
//   Fundesa - Fundeinfra: every deduction once;
//   the advances are :ADIANTAMENTO with :INFORMA_ADTO = 1, else those of the order's live
//   settlements whose advance falls on the statement's lots: a settlement's advance falls on
//   its first lot (a settlement without lots: the order's first lot), so that the statements
//   of a settlement's lots printed one by one deduct it once and add up to the statement of
//   all of them.
// Layout B groups the lines by SEQUENCIA (0 for every lot with :IMPRIME_RECIBO_UNICO = 1, else
// the lot's sequence), each group a receipt with its own figures; each settlement's advance on
// the receipt of the lot it falls on, a typed advance once, on the first receipt holding such a
// lot (else on the first receipt).
#include <string>

namespace zempo::db {
class Query;
}
namespace zempo::print {
class Report;
}

namespace zempo::acerto {

// The parameters and the e-mail texts.
std::string SqlParametros();       // :ID_ORDEM_COMPRA_GADO
std::string SqlParametroCompra();  // :CODIGO_EMPRESA
std::string SqlParametrosEmail();  // notification process 8 (a text with a subject first)
// The settlements' advances the statement of the chosen lots deducts: ADIANTAMENTO
// (:ID_ORDEM_COMPRA_GADO, :FILTRA_LOTE_ABATE).
std::string SqlAdiantamentoAcertos();

// Layout A: :ID_ORDEM_COMPRA_GADO, :FILTRA_LOTE_ABATE, :INFORMA_ADTO, :ADIANTAMENTO,
// :ALIQUOTA_FUNRURAL, :GRAXARIA.
std::string SqlRelatorioA();
// The due dates of the lots: VENCIMENTO (:ID_ORDEM_COMPRA_GADO, :FILTRA_LOTE_ABATE).
std::string SqlAcertoFormaPagamento();
// Layout B: layout A's parameters and :IMPRIME_RECIBO_UNICO.
std::string SqlRelatorioB();
// Per group of layout B: :ID_ORDEM_COMPRA_GADO, :SEQUENCIA, :IMPRIME_RECIBO_UNICO,
// :FILTRA_LOTE_ABATE.
std::string SqlResumoQualidadeB();
std::string SqlResumoIdadeB();
// The fetus weighings of a lot (:ID_LOTE_ABATE), not reversed, by slaughter sequence.
std::string SqlPesagemFeto();
// Bank accounts: every account of an entity (:ID_ENTIDADE), the accounts chosen for the
// order's settlement (:ID_ORDEM_COMPRA_GADO).
std::string SqlContasBancariasEntidade();
std::string SqlAcertoContasBancarias();

// The layouts over the dialog's queries.
struct DadosRelatorio {
    db::Query* relatorio;        // Q_RelatorioA or Q_RelatorioB
    db::Query* vencimentos;      // Q_AcertoFormaPagamento (layout A)
    db::Query* feto;             // Q_PesagemFeto
    db::Query* contasCabecalho;  // Q_ContasBancariasEntidade (layout A)
    db::Query* contasAcerto;     // Q_AcertoContasBancarias (layout A)
    db::Query* todasContas;      // Q_AllContasBancarias2 (layout A)
    db::Query* qualidade;        // Q_ResumoQualidadeB (layout B)
    db::Query* idade;            // Q_ResumoIdadeB (layout B)
};
void MontaRelatorioA(print::Report& r, const DadosRelatorio& d);
void MontaRelatorioB(print::Report& r, const DadosRelatorio& d);

// The display format of the grand total by the order's currency: "DOLAR" "\"USD \",#0.00##",
// "GUARANI" "\"GS \",#0", any other ",#0.00##".
std::string FormatoMoeda(const std::string& descricaoMoeda);

}  // namespace zempo::acerto
