#include "forms/base/UnidadeSemEspera.h"

#include <QString>
#include <exception>
#include <map>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/db/session.h"
#include "platform/ui/messages.h"

namespace zempo {

namespace {

// Runs of one unit before it gives up: each run past the first follows one question or outside
// call more than the run before it, and no screen's save asks more than a few.
constexpr int kMaxRodadas = 16;

// Thrown inside a run to stop it where something must be obtained outside the unit. Not an
// std::exception, so that handlers that turn failures into messages let it through.
struct Pendente {};

// The state of the unit running (on this thread).
struct Estado {
    // Answers obtained outside the unit, by key and by the time it was asked in its run.
    std::map<std::string, std::any> obtidos;
    // How often each key was asked in the current run.
    std::map<std::string, int> vezes;
    // What to obtain before the next run.
    std::function<void()> pendente;
    // The OK boxes of the current run, shown when the unit has ended.
    std::vector<ui::Message> caixas;
};

thread_local Estado* g_atual = nullptr;

bool soOk(const ui::Message& m) {
    for (ui::MessageButton b : m.buttons)
        if (b != ui::MessageButton::Ok) return false;
    return true;
}

std::string chaveDaMensagem(const ui::Message& m) {
    const QChar separa(0x1f);
    QString chave = QStringLiteral("mensagem") + separa +
                    QString::number(static_cast<int>(m.type)) + separa + m.title + separa + m.text +
                    separa + QString::number(static_cast<int>(m.defaultButton));
    for (ui::MessageButton b : m.buttons) chave += separa + QString::number(static_cast<int>(b));
    return chave.toStdString();
}

// The message service while a run goes on: OK boxes are kept, questions asked outside the unit.
class MensagensDaUnidade : public ui::MessageService {
public:
    explicit MensagensDaUnidade(ui::MessageService& real) : m_real(&real) {}

    using ui::MessageService::show;
    ui::MessageButton show(const ui::Message& m) override {
        if (soOk(m)) {
            g_atual->caixas.push_back(m);
            return ui::MessageButton::Ok;
        }
        ui::MessageService* real = m_real;
        return std::any_cast<ui::MessageButton>(
            ObtemForaDaUnidade(chaveDaMensagem(m), [real, m] { return std::any(real->show(m)); }));
    }

    bool input(const QString& caption, const QString& prompt, QString& value) override {
        ui::MessageService* real = m_real;
        const QString proposta = value;
        const QChar separa(0x1f);
        const std::string chave =
            (QStringLiteral("entrada") + separa + caption + separa + prompt + separa + proposta)
                .toStdString();
        const auto resposta = std::any_cast<std::pair<bool, QString>>(
            ObtemForaDaUnidade(chave, [real, caption, prompt, proposta] {
                QString digitado = proposta;
                const bool ok = real->input(caption, prompt, digitado);
                return std::any(std::make_pair(ok, digitado));
            }));
        if (resposta.first) value = resposta.second;
        return resposta.first;
    }

private:
    ui::MessageService* m_real;
};

// One run: the state and the message service in place while the unit runs.
class Rodada {
public:
    explicit Rodada(Estado& e) : m_anterior(g_atual), m_mensagens(ui::messages()) {
        e.vezes.clear();
        e.caixas.clear();
        e.pendente = nullptr;
        g_atual = &e;
        m_substituido = ui::setMessageService(&m_mensagens);
    }
    ~Rodada() {
        ui::setMessageService(m_substituido);
        g_atual = m_anterior;
    }
    Rodada(const Rodada&) = delete;
    Rodada& operator=(const Rodada&) = delete;

private:
    Estado* m_anterior;
    MensagensDaUnidade m_mensagens;
    ui::MessageService* m_substituido = nullptr;
};

void mostra(const std::vector<ui::Message>& caixas) {
    for (const ui::Message& m : caixas) ui::messages().show(m);
}

}  // namespace

void ExecutaSemEspera(db::Session& s, const std::function<void()>& unidade,
                      const std::function<void()>& desfaz) {
    if (g_atual || s.inTransaction()) {
        try {
            unidade();
        } catch (...) {
            desfaz();
            throw;
        }
        return;
    }
    Estado e;
    for (int rodada = 1;; ++rodada) {
        bool parou = false;
        std::exception_ptr falha;
        {
            const Rodada emCurso(e);
            try {
                unidade();
            } catch (const Pendente&) {
                parou = true;
            } catch (...) {
                falha = std::current_exception();
            }
        }
        if (!parou && !falha) {
            mostra(e.caixas);
            return;
        }
        desfaz();
        if (falha) {
            mostra(e.caixas);
            std::rethrow_exception(falha);
        }
        // The boxes of a run cut short come again in the next one.
        if (rodada == kMaxRodadas || !e.pendente)
            throw std::runtime_error(
                "A gravação não pôde ser concluída: os dados mudaram a cada tentativa. Por "
                "favor, grave novamente.");
        const std::function<void()> obtem = std::exchange(e.pendente, nullptr);
        obtem();
    }
}

std::any ObtemForaDaUnidade(const std::string& chave, const std::function<std::any()>& obtem) {
    Estado* e = g_atual;
    if (!e) return obtem();
    const std::string vez = chave + '\x1f' + std::to_string(++e->vezes[chave]);
    if (const auto it = e->obtidos.find(vez); it != e->obtidos.end()) return it->second;
    // A stop a handler swallowed leaves the first thing asked for pending.
    if (!e->pendente) e->pendente = [e, vez, obtem] { e->obtidos[vez] = obtem(); };
    throw Pendente{};
}

void ExigeNadaPendente() {
    if (g_atual && g_atual->pendente) throw Pendente{};
}

}  // namespace zempo
