#pragma once
// Registration of every contract unit, once per load of the module, from one ordered list
// rather than from static initialisers, whose order across files no one controls.
//
// The module calls RegistraContratos at load, before any screen can open, and LiberaContratos
// at unload. Each unit runs its registration once (a guard of its own); LiberaContratos only
// resets the guards, so a later RegistraContratos runs the units again, and since registering
// the same interface, class or property name again adds nothing, the registries end as they
// were. The registries themselves go with the module.
//
// A unit's declarations are built once per load and kept for as long as the module is loaded
// (the registries hold them); MontaUnidade builds them afresh, and a unit's registration takes
// the two registries and the settings reader, so that a unit can also be registered alone into
// registries of its own.
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace zempo::contracts {

class ContractUnit;
class InvokableRegistry;
class RemotableTypeRegistry;

// Reads one setting: [section] key. The module passes its settings look-up; the hosts of the
// services' own namespaces come through it.
using LeituraConfiguracao =
    std::function<std::string(const std::string& section, const std::string& key)>;

// One contract unit of the load list.
struct UnidadeContrato {
    const char* nome;
    // The unit's declarations, built afresh.
    std::unique_ptr<ContractUnit> (*monta)();
    // The unit's interfaces and types into the registries given; reads its settings through
    // the reader (which may be empty).
    void (*registra)(const ContractUnit& unidade, InvokableRegistry& interfaces,
                     RemotableTypeRegistry& tipos, const LeituraConfiguracao& configuracao);
};

// The contract units in the order of load.
std::span<const UnidadeContrato> UnidadesContratos();
// The declarations the module keeps of a unit of the list, built at the first need. Throws
// std::out_of_range for a name not in the list.
const ContractUnit& UnidadeContratos(std::string_view nome);

void RegistraContratos(LeituraConfiguracao configuracao = {});
void LiberaContratos();

// A setting as the last RegistraContratos was given it; empty without a look-up. For the units
// whose namespaces hold the host of their service.
std::string ConfiguracaoContratos(const std::string& section, const std::string& key);

// The host of a service's own namespace: the setting [contratos] chave read through the
// reader, trimmed of blanks and trailing "/"; "localhost" when it is not set, so that a missing
// setting never stops the module loading.
std::string HostServicoContratos(const LeituraConfiguracao& configuracao, const std::string& chave);

}  // namespace zempo::contracts
