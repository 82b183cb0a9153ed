#pragma once
// The column-to-JSON field maps: each entry maps one dataset column to one JSON field name and
// kind. This unit declares the entry and fills the five maps of the bank-slip registration
// (title with payer and beneficiary account, print type, beneficiary, bank account, collection
// agreement); MapeamentoDadosParaJSON.h fills the slaughter-traceability maps.
//
// The maps are filled once at the module's load, in a fixed order, and freed at its unload;
// nothing changes them in between. They are the vocabulary of documents that no operation of
// the module builds yet.
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace zempo {

enum class TJSONTipoCampo {
    tpString,
    tpNumeric,
    tpInteger,
    tpBoolean,
    tpDate,
    tpDateTime,
    tpMoney
};

class TDeDadosParaJSON {
public:
    TDeDadosParaJSON(std::string ANomeColunaDataSet, std::string ANomeColunaAPI,
                     TJSONTipoCampo ATipoDoCampoJSon)
        : FNomeColunaDataSet(std::move(ANomeColunaDataSet)),
          FNomeColunaAPI(std::move(ANomeColunaAPI)),
          FTipoDoCampoJSON(ATipoDoCampoJSon) {}

    // The dataset column; empty (or one blank) when the field has no column.
    const std::string& NomeColunaDataSet() const { return FNomeColunaDataSet; }
    void SetNomeColunaDataSet(std::string v) { FNomeColunaDataSet = std::move(v); }
    // The JSON field; empty in the maps keyed by the field name.
    const std::string& NomeColunaAPI() const { return FNomeColunaAPI; }
    void SetNomeColunaAPI(std::string v) { FNomeColunaAPI = std::move(v); }
    TJSONTipoCampo TipoDoCampoJSON() const { return FTipoDoCampoJSON; }
    void SetTipoDoCampoJSON(TJSONTipoCampo v) { FTipoDoCampoJSON = v; }

private:
    std::string FNomeColunaDataSet;
    std::string FNomeColunaAPI;
    TJSONTipoCampo FTipoDoCampoJSON;
};

// A map: text keys in the order of insertion (not sorted, repeated keys kept), each with one
// entry, which the map holds until it is freed.
class TListaMapeamento {
public:
    void Add(std::string chave, std::unique_ptr<TDeDadosParaJSON> objeto) {
        m_itens.emplace_back(std::move(chave), std::move(objeto));
    }
    int Count() const { return static_cast<int>(m_itens.size()); }
    const std::string& Chave(int i) const { return m_itens.at(static_cast<size_t>(i)).first; }
    const TDeDadosParaJSON& Objeto(int i) const {
        return *m_itens.at(static_cast<size_t>(i)).second;
    }
    // The first index of a key; -1 when it is not in the map.
    int IndexOf(const std::string& chave) const;

private:
    std::vector<std::pair<std::string, std::unique_ptr<TDeDadosParaJSON>>> m_itens;
};

// The five bank-slip maps; empty (null) before the load and after the unload.
extern std::unique_ptr<TListaMapeamento> MapeamentoTitulo;
extern std::unique_ptr<TListaMapeamento> MapeamentoTipoImpressao;
extern std::unique_ptr<TListaMapeamento> MapeamentoCedente;
extern std::unique_ptr<TListaMapeamento> MapeamentoConta;
extern std::unique_ptr<TListaMapeamento> MapeamentoConvenio;

// One row of a map's table: the key, the dataset column, the JSON field and its kind.
struct LinhaMapeamento {
    const char* chave;
    const char* coluna;
    const char* campo;
    TJSONTipoCampo tipo;
};

// A new map holding one entry per row, in the rows' order.
std::unique_ptr<TListaMapeamento> PreencheListaMapeamento(const LinhaMapeamento* linhas,
                                                          size_t quantidade);
template <size_t N>
std::unique_ptr<TListaMapeamento> PreencheListaMapeamento(const LinhaMapeamento (&linhas)[N]) {
    return PreencheListaMapeamento(linhas, N);
}

// Frees a map with its entries and clears the variable that held it.
void LiberaListaMapeamento(std::unique_ptr<TListaMapeamento>& lista);

// The unit's initialisation (fills the five maps, in order; runs once until the finalisation)
// and finalisation (frees them and lets the initialisation run again). Called from the module's
// ordered load and unload lists.
void InicializaDeDadosParaJSON();
void FinalizaDeDadosParaJSON();

}  // namespace zempo
