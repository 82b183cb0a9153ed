#pragma once
// The code lookups of the payment-instruction editor (the payee banks, the INSS payment codes,
// the GPS codes and document types, the Citibank branches): F3, search button and leaving rule
// of every code edit, the slip pages' bank names and the "Cadastrar Bancos" buttons. They sit
// below the editor and know nothing of it but what it hands them: the screen whose controls
// they find by object name, the instruction row, the bank's default bar-code type and the two
// fixed lists. So they can be read, built and tested on any screen that holds those controls.
#include <QObject>
#include <functional>
#include <string>

class QWidget;

namespace zempo::db {
class Query;
}

namespace zempo {

// What the editor hands its lookups.
struct ContextoPesquisas {
    QWidget* tela = nullptr;            // the controls, found by object name
    std::function<db::Query&()> linha;  // the instruction row being edited or shown
    // The bar-code type marked as the bank's default; 0 when it has none.
    std::function<double(double banco)> tipoCodBarPadrao;
    // The bank whose default bar-code type was last proposed (kept across uses of the screen).
    double* novoCodBanco = nullptr;
    // The fixed lists as SELECTs of constant rows (SqlListaGPS, SqlListaFiliaisCitiBank); read
    // at each search, so they may be filled after the lookups are made.
    const std::string* sqlTipoDocUnb = nullptr;
    const std::string* sqlFilialCitiBank = nullptr;
};

// A child of the screen, made after the controls it serves, so that it outlives them.
class PesquisasModalidade : public QObject {
public:
    explicit PesquisasModalidade(ContextoPesquisas contexto);

    // Renames the payee-bank edits and buttons to the names their rules use, adds the few
    // controls of their own (DDA bank, slip bank names, search buttons of the Unibanco
    // document panel) and attaches F3, search and leaving handlers.
    void criaControles();

    // F3, search button and leaving rule of every code edit, by the edit's or button's name.
    void CodigoKeyDown(QObject* Sender, int& Key);
    void PesquisaClick(QObject* Sender);
    void CodigoExit(QObject* Sender);
    // The slip pages' bank-name labels start with the name the row was read with.
    void MostraNomesBancoBoleto();
    // Shows the name of the Citibank branch in CODIGO_FILIAL.
    void dbeFilialCitiBankExit(QObject* Sender);
    // Opens the bank register (the hook the payables library registers).
    void CadastraBancosClick(QObject* Sender);

private:
    QWidget* controle(const QString& nome) const;
    db::Query& linha() const { return m_contexto.linha(); }
    ContextoPesquisas m_contexto;
};

// The two fixed lists of the editor as SELECTs of constant rows: the GPS payment codes ("Código",
// "Descrição", "Tipo documento", 76 rows) and the Citibank branches ("Código", "Filial").
std::string SqlListaGPS();
std::string SqlListaFiliaisCitiBank();

// The bank register opened by the "Cadastrar Bancos" buttons: set by the library that holds
// it (this one cannot depend on it); without it the buttons do nothing.
using AbreCadastroBancos = std::function<void(QWidget* parent)>;
void RegistraCadastroBancos(AbreCadastroBancos abre);

}  // namespace zempo
