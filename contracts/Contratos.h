#pragma once
// Registration of every contract unit, once per load of the module, from one ordered list
// rather than from static initialisers, whose order across files no one controls.
//
// The module calls RegistraContratos at load, before any screen can open, and LiberaContratos
// at unload. Each unit runs its registration once (a guard of its own); LiberaContratos only
// resets the guards, so a later RegistraContratos runs the units again, and since registering
// the same interface, class or property name again adds nothing, the registries end as they
// were. The registries themselves go with the module.
#include <functional>
#include <string>

namespace zempo::contracts {

// Reads one setting: [section] key. The module passes its settings look-up; the hosts of the
// services' own namespaces come through it.
using LeituraConfiguracao =
    std::function<std::string(const std::string& section, const std::string& key)>;

void RegistraContratos(LeituraConfiguracao configuracao = {});
void LiberaContratos();

// A setting as the last RegistraContratos was given it; empty without a look-up. For the units
// whose namespaces hold the host of their service.
std::string ConfiguracaoContratos(const std::string& section, const std::string& key);

}  // namespace zempo::contracts
