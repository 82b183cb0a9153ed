#include "platform/erp/erp.h"

#include <algorithm>

#include "platform/db/error.h"
#include "platform/db/transaction.h"
#include "platform/erp/embedded.h"
#include "platform/erp/packages.h"
#include "platform/erp/triggers.h"

namespace zempo::erp {

namespace {
// Schemas in dependency order: later schemas reference earlier ones.
const char* const kSchemaOrder[] = {"zempo",     "zempo_fis", "zempo_ven", "zempo_rh",
                                    "zempo_fin", "zempo_mat", "zempo_ger", "zempo_pec",
                                    "zempo_pcp", "zempo_nfe", "inac"};

std::vector<std::string> namesUnder(const std::string& group) {
    std::vector<std::string> out;
    for (const EmbeddedFile& f : embeddedFiles()) {
        std::string n = f.name;
        if (n.rfind(group + "/", 0) == 0) out.push_back(n);
    }
    std::sort(out.begin(), out.end());
    return out;
}
}  // namespace

void installRoutines(db::RoutineRegistry& registry) {
    // One explicit list; each package adds its routines and package variables.
    installPackageZempo(registry);
    installPackageIntegracao(registry);
    installPackageInconsistenciaContabil(registry);
    installPackageCompras(registry);
    installPackagePesagem(registry);
    installPackageRomaneio(registry);
    installPackageTituloPagar(registry);
    installPackageTituloPagarRegras(registry);
    installPackageAdiantamento(registry);
    installPackageLoteAbate(registry);
    installPackageLoteAbateEscala(registry);
    installPackageCustoTitulo(registry);
    installPackageTituloPagarHistorico(registry);
    installPackageLoteAbatePreco(registry);
    installPackageAcertoRelatorio(registry);
    installPackageTituloPagarRecibo(registry);
}

std::unique_ptr<db::Session> connect(const db::ConnectOptions& options) {
    return db::Session::connect(options, installRoutines);
}

std::vector<std::string> schemaFileNames() {
    std::vector<std::string> all = namesUnder("schema");
    std::vector<std::string> out;
    for (const char* schema : kSchemaOrder) {
        const std::string name = std::string("schema/") + schema + ".sql";
        if (std::find(all.begin(), all.end(), name) != all.end()) out.push_back(name);
    }
    for (const std::string& n : all)
        if (std::find(out.begin(), out.end(), n) == out.end()) out.push_back(n);
    return out;
}

std::vector<std::string> demoFileNames() {
    return namesUnder("demo");
}

std::string embeddedText(const std::string& name) {
    for (const EmbeddedFile& f : embeddedFiles())
        if (name == f.name) return f.text;
    throw db::Error(600, "no embedded file " + name);
}

void createDatabase(const std::string& file, const CreateOptions& options) {
    db::Session::createDatabase(file);
    db::RoutineRegistry registry;
    installRoutines(registry);
    for (const std::string& name : schemaFileNames())
        db::Session::runDdl(file, embeddedText(name), &registry);
    createTriggers(file);
    for (const DatabaseUser& u : options.users) db::Session::createUser(file, u.name, u.password);
    if (options.demoData && !options.users.empty()) {
        auto session = connect({file, options.users.front().name, options.users.front().password});
        db::Transaction tx(*session);
        for (const std::string& name : demoFileNames()) runScript(*session, embeddedText(name));
        tx.commit();
    }
}

}  // namespace zempo::erp
