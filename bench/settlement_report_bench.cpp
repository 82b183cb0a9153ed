// Times the settlement statement and its e-mail queue on an order of `lots` slaughter lots with
// `lines` price lines each, plus one lot of `carcasses` weighings:
// - layout A's statement (Q_RelatorioA) opened and read through db::Query against the same
//   translated statement stepped on bare sqlite3 on the same connection (ratio relatorio_a);
// - layout A's report and the "LAYOUT_H" slaughter report of the large lot rendered to PDF bytes
//   (each to stay under 2 s);
// - the queueing of one notification with `megabytes` MB of attachments in `files` files against
//   the same row and BLOB inserts on bare sqlite3 in one transaction (ratio fila_email).
// Medians of several rounds.
//
//   settlement_report_bench [--lots 20] [--lines 50] [--carcasses 2000] [--megabytes 5]
//                           [--files 5] [--rounds 7]
#include <sqlite3.h>

#include <QApplication>
#include <QByteArray>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/args.h"
#include "bench/support.h"
#include "data/Datamodule_Library.h"
#include "data/ZEMPO.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/statement.h"
#include "platform/print/report.h"
#include "platform/ui/form.h"
#include "purchasing/FilaEmailAcerto.h"
#include "purchasing/OrdemCompraDetalheRelAdiantamento.h"
#include "purchasing/RelatorioAcerto.h"
#include "purchasing/RomaneioAbateLote.h"

using namespace zempo;

namespace {

using bench::check;
using bench::median;
using bench::timeMs;
using db::Value;

// Id of the large lot. The statement's lots take the ids 1 to `lotes`, so `lots` must stay below
// this value for the ids to remain distinct.
constexpr int kLoteGrande = 100000;

// Fills the empty database in dependency order: the fixed parent rows first, then the classes, the
// lots with their price lines and the large lot with its weighings. It must run once per database,
// since the ids are fixed and a second run would insert them again.
void cadastra(db::Session& s, int lotes, int linhas, int carcacas) {
    // Later steps count on these ids: order 1 and company 1 are what the statement and the dialog
    // ask for, and notification process 8 is the one both sides of the e-mail timing write.
    for (const char* sql : {
             "INSERT INTO zempo_fin.cidade (id_cidade, codigo, descricao, uf) VALUES (1, 1, "
             "'BARRETOS', 'SP')",
             "INSERT INTO zempo_fin.cep (cep, codigo_cidade) VALUES ('14780-000', 1)",
             "INSERT INTO zempo_fin.indice (codigo_indice, descricao) VALUES (1, 'REAL')",
             "INSERT INTO zempo_fis.empresa (codigo_empresa, razao_social, nome_fantasia, "
             "codigo_cidade, e_mail_comprador) VALUES (1, 'FRIGORIFICO BARRETOS', 'BARRETOS', 1, "
             "'compras@frigorifico.com.br')",
             "INSERT INTO zempo.config_zempo (id_config_zempo) VALUES (1)",
             "INSERT INTO zempo_pec.parametros (codigo_empresa, layout_acerto, imprime_inss, "
             "aliquota_fundepec, aliquota_fundeinfra) VALUES (1, 'A', 1, 0.2, 0.1)",
             "INSERT INTO zempo_pec.parametro_ordem_compra_gado (id_parametro_ordem_compra_gado, "
             "codigo_empresa, programa_bonus) VALUES (1, 1, 1)",
             "INSERT INTO zempo_ven.entidade (id_entidade, codigo_entidade, nome, ativa, e_mail) "
             "VALUES (101, 101, 'JOSE CARLOS MENEZES', 1, 'jose@fazenda.com.br')",
             "INSERT INTO zempo_pec.propriedade_rural (id_propriedade_rural, id_entidade, "
             "descricao, cep, habilitado_ue) VALUES (301, 101, 'FAZENDA SANTA HELENA', "
             "'14780-000', 1)",
             "INSERT INTO zempo_pec.especie_gado (id_especie_gado, descricao) VALUES (1, 'BOI')",
             "INSERT INTO zempo_pec.qualidade_carcaca (id_qualidade_carcaca, descricao) VALUES "
             "(1, 'NORMAL')",
             "INSERT INTO zempo_pec.qualidade_carcaca (id_qualidade_carcaca, descricao) VALUES "
             "(2, 'FRACO')",
             "INSERT INTO zempo_pec.tipificacao_gado (id_tipificacao_gado, descricao, sigla) "
             "VALUES (1, 'NORMAL', 'N')",
             "INSERT INTO zempo_pec.pauta_compra_gado (id_pauta_compra_gado, uf, "
             "id_especie_gado, valor) VALUES (1, 'SP', 1, 3000)",
             "INSERT INTO zempo_pec.ordem_compra_gado (id_ordem_compra_gado, situacao, "
             "codigo_empresa, data_abate, id_entidade_proprietario, id_propriedade_rural, "
             "codigo_indice, participa_programa_bonus) VALUES (1, 'AC', 1, TRUNC(SYSDATE), 101, "
             "301, 1, 1)",
             "INSERT INTO zempo.processo_notificacao (id_processo_notificacao, remetente_default) "
             "VALUES (8, 'acerto@frigorifico.com.br')",
         })
        s.execute(sql);
    // The bulk rows share one transaction instead of a commit per insert. With the defaults that
    // is 50 classes, 20 * (1 + 50 + 1) = 1040 rows for the lots, 1 large lot and 2000 weighings,
    // 3091 inserts in all.
    s.startTransaction();
    // One class per price line, with weight ranges that do not overlap: class 3 runs from 30 to
    // 39.99 and class 4 starts at 40.
    for (int c = 1; c <= linhas; ++c)
        s.execute(
            "INSERT INTO zempo_pec.classificacao_pesagem (id_classificacao_pesagem, "
            "id_especie_gado, descricao, codigo_empresa, peso_inicial, peso_final) VALUES (:c, 1, "
            "'CLASSE ' || :c, 1, :c * 10, :c * 10 + 9.99)",
            {{"c", c}});
    for (int l = 1; l <= lotes; ++l) {
        s.execute(
            "INSERT INTO zempo_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, "
            "numero_lote, sequencia, data) VALUES (:l, 1, :l, :l, TRUNC(SYSDATE))",
            {{"l", l}});
        for (int c = 1; c <= linhas; ++c)
            s.execute(
                "INSERT INTO zempo_pec.lote_abate_preco (id_lote_abate_preco, id_lote_abate, "
                "tipo_peso, id_classificacao_pesagem, id_tipificacao_gado, id_qualidade_carcaca, "
                "quantidade, quantidade_acerto, peso, peso_liquido, valor_unitario, "
                "id_especie_gado_nota) VALUES (:id, :l, 'M', :c, 1, MOD(:c, 2) + 1, 3, 3, 840 + "
                ":c, 823 + :c, 310 + MOD(:c, 7), 1)",
                {{"id", l * 1000 + c}, {"l", l}, {"c", c}});
        // Lists the lot under key 1. The large lot inserted below gets no such row.
        s.execute("INSERT INTO zempo.clausula_in (chave, numero) VALUES (1, :l)", {{"l", l}});
    }
    s.execute(
        "INSERT INTO zempo_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, numero_lote, "
        "sequencia, data) VALUES (:l, 1, 999, 999, TRUNC(SYSDATE))",
        {{"l", kLoteGrande}});
    // Each row holds two carcasses, numbered 2c - 1 and 2c. For c = 31 these are 61 and 62,
    // weighing 120 + 1 = 121 and 119 + 2 = 121, with quality 2 and class 32. The class cycles
    // through 1 to 50 whatever `linhas` is; the default of 50 lines creates them all.
    for (int c = 1; c <= carcacas; ++c)
        s.execute(
            "INSERT INTO zempo_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, "
            "id_especie_gado, carcaca1, peso1, carcaca2, peso2, id_qualidade_carcaca, "
            "id_tipificacao_gado, id_classificacao_pesagem) VALUES (:id, :l, 1, 2 * :c - 1, 120 + "
            "MOD(:c, 30), 2 * :c, 119 + MOD(:c, 29), MOD(:c, 2) + 1, 1, MOD(:c, 50) + 1)",
            {{"id", c}, {"l", kLoteGrande}, {"c", c}});
    // Ends the transaction before the timings begin; the raw BEGIN of the e-mail reference would
    // fail on a connection that still had one open.
    s.commit();
}

// Both sides of the statement's timing take their values from here, so they run with the same
// parameters. Names are compared exactly, and one not listed gets 0. The values are doubles
// because the reference binds them with sqlite3_bind_double.
Value parametro(const std::string& nome) {
    if (nome == "ID_ORDEM_COMPRA_GADO" || nome == "FILTRA_LOTE_ABATE") return Value(1.0);
    if (nome == "ALIQUOTA_FUNRURAL") return Value(1.5);
    return Value(0.0);
}

}  // namespace

int main(int argc, char** argv) {
    bench::Args args(argc, argv);
    const int lotes = args.number("lots", 20, "slaughter lots of the order");
    const int linhas = args.number("lines", 50, "price lines per lot");
    const int carcacas = args.number("carcasses", 2000, "weighings of the large lot");
    const int megas = args.number("megabytes", 5, "MB of the notification's attachments");
    const int arquivos = args.number("files", 5, "files of the notification's attachments");
    const int rodadas = args.number("rounds", 7, "rounds");
    args.done();
    // Qt picks its platform plugin when QApplication is constructed, so the variable has to be set
    // before that. A value already in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    bench::BancoBench banco("settlement-report");
    db::Session& s = banco.session();
    cadastra(s, lotes, linhas, carcacas);
    TDataModule_Library dataModule;
    // The global points at a local object, so it is set back to null before main returns and the
    // object goes.
    DataModule_Library = &dataModule;
    dataModule.Database1.attach(&s);

    std::vector<double> nossos, referencia, pdfA, pdfH, fila, filaRef;
    int linhasLidas = 0, linhasRef = 0;
    {
        // ---- layout A's statement
        const std::string sql = acerto::SqlRelatorioA();
        // Prepared through the session just to obtain the translated text and the parameter names;
        // both are copied, so they outlive the statement released below.
        auto st = s.prepare(sql);
        const std::string texto = st->sqliteText();
        std::vector<std::string> nomes = st->paramNames();
        st.reset();
        sqlite3* db = s.handle();
        // Prepared once, as the session keeps the translated statement prepared.
        sqlite3_stmt* p = nullptr;
        check(sqlite3_prepare_v2(db, texto.c_str(), -1, &p, nullptr), db, "prepare");
        // Each round times both sides one after the other, so a slow spell of the machine tends to
        // weigh on both medians rather than on one.
        for (int r = 0; r < rodadas; ++r) {
            // Building the query, setting its text, finding parameters by name and opening it all
            // count here, besides reading the rows; the reference below binds and steps a
            // statement that is already prepared.
            nossos.push_back(timeMs([&] {
                db::Query q(s, "Q_RelatorioA");
                q.sql().setText(sql);
                for (const std::string& n : nomes) q.paramByName(n).setValue(parametro(n));
                q.open();
                linhasLidas = 0;
                for (q.first(); !q.eof(); q.next()) {
                    // The value is dropped, but fetching it keeps the cost of reading each column
                    // inside the timing.
                    for (int i = 0; i < q.fieldCount(); ++i) (void)q.field(i).value();
                    ++linhasLidas;
                }
            }));
            referencia.push_back(timeMs([&] {
                // sqlite3 numbers parameters from 1, so nomes[0] goes to index 1. This relies on
                // `nomes` being in the order of the statement's parameter indexes.
                for (size_t i = 0; i < nomes.size(); ++i)
                    sqlite3_bind_double(p, static_cast<int>(i) + 1, parametro(nomes[i]).asFloat());
                linhasRef = 0;
                int rc;
                while ((rc = sqlite3_step(p)) == SQLITE_ROW) {
                    for (int i = 0; i < sqlite3_column_count(p); ++i)
                        (void)sqlite3_column_value(p, i);
                    ++linhasRef;
                }
                // The loop ends on an error just as it does on the last row; SQLITE_DONE passes
                // here, while an error ends the run instead of leaving a short count.
                check(rc, db, "step");
                // Without the reset, the next round's binds would be refused, as sqlite3 does not
                // bind to a statement that is still being stepped.
                sqlite3_reset(p);
            }));
        }
        sqlite3_finalize(p);

        // ---- the PDFs
        auto dialogo = ui::make<TF_OrdemCompraDetalheRelAdiantamento>();
        // The same order, lot filter and rate that `parametro` gives the bare statement.
        dialogo->vORDEM_COMPRA = 1;
        dialogo->vFILTRA_LOTE_ABATE = 1;
        dialogo->vALIQUOTA_FUNRURAL = 1.5;
        for (int r = 0; r < rodadas; ++r) {
            pdfA.push_back(timeMs([&] {
                // Opening the report and rendering it are timed together; a null report or empty
                // PDF ends the run.
                print::Report* rel = dialogo->AbreRelatorioAcerto(0, 0, 0, 1, 0, 1);
                if (!rel || rel->pdfBytes().isEmpty()) std::exit(1);
            }));
            pdfH.push_back(timeMs([&] {
                // A new report object per round, so its construction and destruction are part of
                // the figure. Rendering is reached when AbreLote has succeeded.
                RelatorioRomaneioAbate h;
                if (!h.AbreLote(kLoteGrande) || h.rbRelatorioRomaneioAbate().pdfBytes().isEmpty())
                    std::exit(1);
            }));
        }

        // ---- the e-mail queue
        const int tamanho = megas * 1024 * 1024 / arquivos;
        std::vector<acerto::Anexo> anexos;
        // Each file is one repeated letter, 'A' for the first and 'B' for the second; both sides
        // store these same buffers.
        for (int i = 0; i < arquivos; ++i)
            anexos.push_back({"ANEXO_" + std::to_string(i) + ".PDF",
                              QByteArray(tamanho, static_cast<char>('A' + i))});
        sqlite3_stmt* linha = nullptr;
        sqlite3_stmt* anexo = nullptr;
        // The literals repeat the values given to `n` in the queue's timing, so keep the two in
        // step; the id is the one bound parameter.
        check(sqlite3_prepare_v2(
                  db,
                  "INSERT INTO \"zempo.notificacao\" (id_notificacao, id_processo_notificacao, "
                  "data_criacao, usuario_criacao, tipo, remetente, destinatario, assunto, "
                  "mensagem, enviado, tabela, chave, codigo_empresa) VALUES (?1, 8, "
                  "julianday('now') - 2415018.5, 'BENCH', 'E', 'acerto@frigorifico.com.br', "
                  "'jose@fazenda.com.br', 'Acerto', 'Segue o acerto.', 0, "
                  "'ZEMPO_PEC.LOTE_ABATE', 0, 1)",
                  -1, &linha, nullptr),
              db, "prepare row");
        check(sqlite3_prepare_v2(db,
                                 "INSERT INTO \"zempo.notificacao_anexo\" (id_notificacao_anexo, "
                                 "id_notificacao, anexo, nome_arquivo) VALUES (?1, ?2, ?3, ?4)",
                                 -1, &anexo, nullptr),
              db, "prepare attachment");
        // Row and attachments draw from this one counter. With 5 files, the first round's row is
        // 50000001, its attachments 50000002 to 50000006, and the next row 50000007.
        long long chave = 50'000'000;
        for (int r = 0; r < rodadas; ++r) {
            fila.push_back(timeMs([&] {
                acerto::Notificacao n;
                // Drawing the number from the sequence is timed as part of queueing; the reference
                // just increments a counter.
                n.idNotificacao = ProximoSequencial("ZEMPO.SQ_NOTIFICACAO");
                n.idProcessoNotificacao = 8;
                n.remetente = "acerto@frigorifico.com.br";
                n.destinatario = "jose@fazenda.com.br";
                n.assunto = "Acerto";
                n.mensagem = "Segue o acerto.";
                n.codigoEmpresa = 1;
                acerto::EnfileiraNotificacao(s, n, anexos);
            }));
            filaRef.push_back(timeMs([&] {
                // One transaction holds the row and its attachments, so the round pays for a
                // single commit.
                check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db, "begin");
                // Kept apart from `chave`, which moves on with each attachment while they all must
                // refer to this row.
                const long long id = ++chave;
                sqlite3_bind_int64(linha, 1, id);
                check(sqlite3_step(linha), db, "row");
                sqlite3_reset(linha);
                for (const acerto::Anexo& a : anexos) {
                    sqlite3_bind_int64(anexo, 1, ++chave);
                    sqlite3_bind_int64(anexo, 2, id);
                    // SQLITE_TRANSIENT makes sqlite3 copy the buffer during the bind, so the
                    // reference includes one copy of each file.
                    sqlite3_bind_blob(anexo, 3, a.bytes.constData(), int(a.bytes.size()),
                                      SQLITE_TRANSIENT);
                    sqlite3_bind_text(anexo, 4, a.nome.c_str(), -1, SQLITE_TRANSIENT);
                    check(sqlite3_step(anexo), db, "attachment");
                    sqlite3_reset(anexo);
                }
                // The commit lies inside the timing, so the cost of making the rows durable
                // counts.
                check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db, "commit");
            }));
        }
        // These statements belong to the session's connection and must be finalized before it is
        // closed below.
        sqlite3_finalize(linha);
        sqlite3_finalize(anexo);
    }
    dataModule.Database1.close();
    DataModule_Library = nullptr;
    // Destroys the session, after which `s` and the raw handle taken from it are no longer valid;
    // what follows uses just the collected figures.
    banco.fecha();

    // The counts are those of the last round. A mismatch means that the two sides did not do the
    // same work, so no figures are printed. With zero rounds both counts stay 0 and the run ends
    // here too.
    if (linhasLidas == 0 || linhasLidas != linhasRef) {
        std::fprintf(stderr, "Q_RelatorioA read %d rows, sqlite3 %d\n", linhasLidas, linhasRef);
        return 1;
    }
    const double a = median(nossos), ref = median(referencia);
    const double f = median(fila), fref = median(filaRef);
    std::printf("relatorio_a: %.1f ms\n", a);
    std::printf("relatorio_a_sqlite3: %.1f ms\n", ref);
    // Above 1 means slower than bare sqlite3: 12 ms over 8 ms prints 1.50. A reference of 0 prints
    // 0 instead of dividing by it.
    std::printf("ratio relatorio_a: %.2f\n", ref > 0 ? a / ref : 0);
    std::printf("pdf_relatorio_a: %.1f ms\n", median(pdfA));
    std::printf("pdf_layout_h: %.1f ms\n", median(pdfH));
    std::printf("fila_email: %.1f ms\n", f);
    std::printf("fila_email_sqlite3: %.1f ms\n", fref);
    std::printf("ratio fila_email: %.2f\n", fref > 0 ? f / fref : 0);
    return 0;
}
