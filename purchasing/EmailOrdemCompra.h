#pragma once
// The e-mail of an order to its supplier: the order report rendered to PDF in memory and sent
// from the buyer's mail account of the order's company, as the attachment "ORDEM_COMPRA.PDF".
//
// The company's row names the outgoing server, its port, whether it wants a login and a
// secure connection, and the buyer's address. The password is never read from the database:
// it is the one remembered in the settings ([mail] password_<company>, or the environment
// variable ZEMPO_MAIL_PASSWORD_<company>) or the one typed in the password dialog, whose
// "Lembrar Senha" stores or removes it there after a successful send. [mail] ca_file
// (ZEMPO_MAIL_CA_FILE) names an optional file of trusted certificates for the server.
#include <cstdint>
#include <string>

class QWidget;

namespace zempo {

class RelatorioOrdemCompra;

// "Referente à Ordem de Compra " + number.
std::string AssuntoEmailOrdemCompra(int64_t numero);
// "Prezado Fornecedor " CR LF CR LF "Segue e-mail com o arquivo ORDEM_COMPRA.PDF anexado ..."
std::string CorpoEmailOrdemCompra(int64_t numero);

// Asks, then sends; every stop shows its message (a cancelled password dialog none) and
// changes nothing. dono owns the password dialog.
void EnviaEmailOrdemCompra(RelatorioOrdemCompra& relatorio, double idOrdemCompra, int64_t empresa,
                           QWidget* dono);

}  // namespace zempo
