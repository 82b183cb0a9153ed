// The module's public face: the start-up that runs when the library is loaded, the five entry
// points through which the host hands over its session and opens the screens, and the
// release of the module's global objects.
#include <QCoreApplication>
#include <QString>
#include <cmath>
#include <cstring>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "contracts/Contratos.h"
#include "contracts/WS_CEP.h"
#include "data/Datamodule_Library.h"
#include "data/ZEMPO.h"
#include "data/session_handover.h"
#include "data/settings.h"
#include "forms/base/Erro.h"
#include "forms/base/PesquisaGlobal.h"
#include "forms/base/PesquisaGlobal2.h"
#include "forms/base/PesquisaGlobal5.h"
#include "forms/base/PesquisaGlobal5Report.h"
#include "forms/base/Preview.h"
#include "integration/DeDadosParaJSON.h"
#include "integration/LimitesHttp.h"
#include "integration/MapeamentoDadosParaJSON.h"
#include "module/plugin_abi.h"
#include "module/screens.h"
#include "platform/db/abort.h"
#include "platform/db/datetime.h"
#include "platform/db/format.h"
#include "platform/db/session.h"
#include "platform/ui/form.h"
#include "platform/ui/guard.h"
#include "platform/ui/lockwait.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal.h"
#include "platform/ui/translation.h"

namespace zempo {
namespace {

enum class Estado { Carregado, Sincronizado, Encerrado };

// Everything the module keeps between calls, made at load and gone at unload. One object on
// the heap, so that nothing of it depends on the order in which the library's static objects
// are destroyed.
struct Modulo {
    Estado estado = Estado::Carregado;
    std::string falhaNaCarga;  // set when the start-up failed; every entry point reports it

    // The global objects, in the order they are made and released, each with its global
    // reference.
    ui::FormPtr<TF_PesquisaGlobal> pesquisaGlobal;
    ui::FormPtr<TF_PesquisaGlobal2> pesquisaGlobal2;
    ui::FormPtr<TF_PesquisaGlobal5> pesquisaGlobal5;
    ui::FormPtr<TF_PesquisaGlobal5Report> pesquisaGlobal5Report;
    ui::FormPtr<TF_Erro> erro;
    std::unique_ptr<TDataModule_Library> dataModule;

    // The module's application object: the screens left open modelessly live here until the
    // library is unloaded.
    std::vector<ui::FormPtr<ui::Form>> telasNaoModais;

    // The host's session handed over by DBSync: its waits for another clerk's write are shown
    // by this library until LibExit.
    db::Session* sessaoDoHospedeiro = nullptr;
};

Modulo* g_modulo = nullptr;

template <typename T>
void cria(T*& referencia, ui::FormPtr<T>& objeto) {
    objeto = ui::make<T>();
    referencia = objeto.get();
}

template <typename T>
void libera(T*& referencia, ui::FormPtr<T>& objeto) {
    referencia = nullptr;
    if (QCoreApplication::instance())
        objeto.reset();
    else
        // Widgets cannot be destroyed without the application: the process is ending.
        (void)objeto.release();
}

// Frees the global objects in the order they were made, clearing each reference first.
void liberaGlobais() {
    libera(F_PesquisaGlobal, g_modulo->pesquisaGlobal);
    libera(F_PesquisaGlobal2, g_modulo->pesquisaGlobal2);
    libera(F_PesquisaGlobal5, g_modulo->pesquisaGlobal5);
    libera(F_PesquisaGlobal5Report, g_modulo->pesquisaGlobal5Report);
    libera(F_Erro, g_modulo->erro);
    if (g_modulo->dataModule) {
        DataModule_Library = nullptr;
        g_modulo->dataModule.reset();
    }
}

// Until DBSync the guard's default handler shows a failure as a plain message; from DBSync on
// the error form shows it in the database's wording (F_Erro.Translate).
void trataExcecao(const std::exception& e, QObject* sender) {
    if (F_Erro)
        F_Erro->Translate(sender, e);
    else
        ui::messages().error(QString::fromStdString(e.what()));
}

// InicializaBiblioteca: runs once when the library is loaded.
void InicializaBiblioteca() {
    g_modulo = new Modulo;
    try {
        // A mistyped line of the settings file is named now, with its file and line, not when
        // a screen or an outside call first needs the setting.
        reportSettingsProblems();
        // The units' own initialisation, each after the units it uses, before the main block:
        // the service contracts (the postal-code service's first), then the JSON maps.
        contracts::ws_cep::DefineConfiguracaoCep(settingValue("cep", "host"),
                                                 settingValue("cep", "token"));
        contracts::RegistraContratos(settingValue);
        InicializaDeDadosParaJSON();
        InicializaMapeamentoDadosParaJSON();
        if (!QCoreApplication::instance())
            throw std::runtime_error("o programa hospedeiro não criou a aplicação (QApplication)");
        cria(F_PesquisaGlobal, g_modulo->pesquisaGlobal);
        cria(F_PesquisaGlobal2, g_modulo->pesquisaGlobal2);
        cria(F_PesquisaGlobal5, g_modulo->pesquisaGlobal5);
        cria(F_PesquisaGlobal5Report, g_modulo->pesquisaGlobal5Report);
        cria(F_Erro, g_modulo->erro);
        InstalaVisualizacaoDocumentos();
        g_modulo->dataModule = std::make_unique<TDataModule_Library>();
        DataModule_Library = g_modulo->dataModule.get();
        db::displaySettings().shortDateFormat = "dd/mm/yyyy";
        // The connections the module opens show their waits for another clerk's write.
        ui::showLockWaits(nullptr);
    } catch (const std::exception& e) {
        g_modulo->falhaNaCarga = std::string("Falha ao carregar o módulo: ") + e.what();
    } catch (...) {
        g_modulo->falhaNaCarga = "Falha ao carregar o módulo.";
    }
}

// The units' finalisation when the library is unloaded: screens left open go, and whatever
// LibExit did not release.
void FinalizaBiblioteca() {
    if (!g_modulo) return;
    try {
        ui::setExceptionHandler({});
        ui::stopShowingLockWaits(nullptr);
        // The preview lives in this library: it must not outlive it.
        RemoveVisualizacaoDocumentos();
        if (QCoreApplication::instance()) {
            for (auto& t : g_modulo->telasNaoModais) EsqueceTela(t.get());
            g_modulo->telasNaoModais.clear();
        } else {
            // Widgets cannot be destroyed without the application: the process is ending.
            for (auto& t : g_modulo->telasNaoModais) (void)t.release();
        }
        liberaGlobais();
        FinalizaMapeamentoDadosParaJSON();
        FinalizaDeDadosParaJSON();
        contracts::LiberaContratos();
    } catch (...) {
    }
    delete g_modulo;
    g_modulo = nullptr;
}

__attribute__((constructor)) void aoCarregar() {
    InicializaBiblioteca();
}
__attribute__((destructor)) void aoDescarregar() {
    FinalizaBiblioteca();
}

// ---------------------------------------------------------------- entry points

void DBSync(void* handle) {
    auto* sessao = static_cast<db::Session*>(handle);
    if (!sessao) throw std::invalid_argument("DBSync: identificador de banco de dados inválido");
    ui::setExceptionHandler(trataExcecao);

    // Another clerk's write transaction may wait on an outside call; a write of this session
    // waits longer than that call may take before it gives up.
    try {
        const auto espera = EsperaPorGravacao(LimitesHttpConfigurados()).count();
        if (espera > sessao->writeLockTimeoutMs())
            sessao->setWriteLockTimeoutMs(static_cast<int>(espera));
    } catch (const std::exception&) {
        // A limit set wrongly is reported by the call that uses it.
    }

    // A save that waits for another clerk's shows it, on this session and on the module's own.
    ui::showLockWaits(sessao);
    g_modulo->sessaoDoHospedeiro = sessao;

    Database& db = DataModule_Library->Database1;
    db.closeDataSets();
    db.close();
    db.attach(sessao);

    std::vector<std::string> parametros = LeParametrosSessaoBDE();

    db.close();
    db.setParams(std::move(parametros));
    db.attach(sessao);

    int idioma = 1;
    try {
        idioma = static_cast<int>(db::strToInt(db.paramValue("LANGUAGE")));
    } catch (...) {
        idioma = 1;
    }
    ui::translator().setLanguage(idioma);
    g_modulo->estado = Estado::Sincronizado;
}

// Shows a new screen. Modal: only when the server's clock and the local one are at most 3
// hours apart, compared in whole seconds; freed afterwards either way. Modeless: shown at
// once, without the clock test, and kept until the library is unloaded.
void ExibeFormulario(ui::FormPtr<ui::Form> tela, bool modal) {
    double servidor = 0, local = 0;
    try {
        servidor = DataServidor();
        local = db::localNowDays();
    } catch (...) {
        EsqueceTela(tela.get());
        throw;
    }
    if (modal) {
        const long long s = std::llround(servidor * 86400.0);
        const long long l = std::llround(local * 86400.0);
        constexpr long long kTresHoras = 3 * 3600;
        if (s - kTresHoras > l || s + kTresHoras < l)
            ui::messages().warning("Data/hora do servidor é muito diferente do computador local.");
        else
            ui::showModal(*tela);
        EsqueceTela(tela.get());
        tela.reset();
    } else {
        tela->show();
        g_modulo->telasNaoModais.push_back(std::move(tela));
    }
}

void AbreTela(ui::FormPtr<ui::Form> (*cria)(), bool modal) {
    ExibeFormulario(cria(), modal);
}

// Runs an entry point: no exception crosses the library boundary, a failure becomes the
// status and its text.
int32_t executa(ZempoStatus* status, const std::function<void()>& fn) {
    auto falha = [status](const std::string& texto) {
        if (status) {
            status->code = ZEMPO_FAILED;
            // Cut at a character boundary.
            size_t n = std::min(texto.size(), sizeof status->text - 1);
            while (n > 0 && n < texto.size() &&
                   (static_cast<unsigned char>(texto[n]) & 0xC0) == 0x80)
                --n;
            std::memcpy(status->text, texto.data(), n);
            status->text[n] = '\0';
        }
        return ZEMPO_FAILED;
    };
    if (status) {
        status->code = ZEMPO_OK;
        status->text[0] = '\0';
    }
    if (!g_modulo) return falha("O módulo não está carregado.");
    if (!g_modulo->falhaNaCarga.empty()) return falha(g_modulo->falhaNaCarga);
    if (g_modulo->estado == Estado::Encerrado) return falha("O módulo já foi encerrado (LibExit).");
    try {
        fn();
        return ZEMPO_OK;
    } catch (const db::Abort&) {
        return ZEMPO_OK;
    } catch (const std::exception& e) {
        return falha(e.what());
    } catch (...) {
        return falha("Falha desconhecida.");
    }
}

}  // namespace
}  // namespace zempo

extern "C" {

ZEMPO_EXPORT int32_t DBSync(ZempoStatus* status, void* databaseHandle) {
    return zempo::executa(status, [&] { zempo::DBSync(databaseHandle); });
}

ZEMPO_EXPORT int32_t Ex_F_OrdemCompra(ZempoStatus* status, uint8_t modal) {
    return zempo::executa(status, [&] { zempo::AbreTela(&zempo::CriaF_OrdemCompra, modal != 0); });
}

ZEMPO_EXPORT int32_t Ex_F_CarcacaPesagem(ZempoStatus* status, uint8_t modal) {
    return zempo::executa(status,
                          [&] { zempo::AbreTela(&zempo::CriaF_CarcacaPesagem, modal != 0); });
}

ZEMPO_EXPORT int32_t Ex_F_Parametro(ZempoStatus* status, uint8_t modal) {
    return zempo::executa(status, [&] { zempo::AbreTela(&zempo::CriaF_Parametro, modal != 0); });
}

ZEMPO_EXPORT void LibExit(void) {
    using namespace zempo;
    if (!g_modulo || g_modulo->estado == Estado::Encerrado) return;
    try {
        liberaGlobais();
        // The handler and the wait indicator live in this library: they must not outlive it.
        ui::setExceptionHandler({});
        ui::stopShowingLockWaits(g_modulo->sessaoDoHospedeiro);
        g_modulo->sessaoDoHospedeiro = nullptr;
    } catch (...) {
    }
    g_modulo->estado = Estado::Encerrado;
}

}  // extern "C"
