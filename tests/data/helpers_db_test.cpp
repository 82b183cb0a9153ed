// The database helper routines on small fixtures.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <stdexcept>

#include "data/ZEMPO.h"
#include "platform/db/datetime.h"
#include "platform/db/error.h"
#include "platform/db/paramlist.h"
#include "platform/db/query.h"
#include "tests/data/fixture.h"

namespace zempo::test {
namespace {

// Runs the database helpers against a fixture database and checks what they return or store. SetUp
// adds two companies and two entities through the session, and each test inserts the further rows
// it needs. The helpers take no session argument, so the tests steer them through shared state:
// the fixture's session, the data module's connection and the global audit flag. Results are read
// back through the same session, or through a second connection where the question is what has
// been committed. AuditTest builds on the same fixture and adds the audit flag and the
// configuration switch.
class HelpersTest : public DataModuleTest {
protected:
    void SetUp() override {
        // The base set-up has to come first, because the inserts below already use the session.
        DataModuleTest::SetUp();
        session->execute(
            "INSERT INTO zempo_fis.empresa (codigo_empresa, razao_social) VALUES (1, 'Frigorífico "
            "Boi Dourado Ltda')");
        session->execute(
            "INSERT INTO zempo_fis.empresa (codigo_empresa, razao_social) VALUES (2, 'Filial "
            "Araguaína')");
        // Entities 10 and 11 differ in ativa, so a condition on that column can let one through
        // and stop the other. Keys 12 and 99 stay unused and serve as missing rows.
        session->execute(
            "INSERT INTO zempo_ven.entidade (id_entidade, codigo_entidade, nome, ativa) VALUES "
            "(10, 10, 'Ativo', 1)");
        session->execute(
            "INSERT INTO zempo_ven.entidade (id_entidade, codigo_entidade, nome, ativa) VALUES "
            "(11, 11, 'Inativo', 0)");
    }

    int64_t count(const std::string& sql) { return session->selectValue(sql).asInteger(); }
};

// ---------------------------------------------------------------- BuscaValor / BuscaValores

TEST_F(HelpersTest, BuscaValorReadsTheKeyedRowOrNull) {
    EXPECT_EQ(BuscaValor("zempo_ven.entidade", "nome", "id_entidade", "", db::Value(10)).asString(),
              "Ativo");
    EXPECT_TRUE(
        BuscaValor("zempo_ven.entidade", "nome", "id_entidade", "", db::Value(99)).isNull());
    // The key goes in as text, also when given as a number or as text.
    EXPECT_EQ(
        BuscaValor("zempo_ven.entidade", "nome", "id_entidade", "", db::Value("11")).asString(),
        "Inativo");
}

TEST_F(HelpersTest, BuscaValorAddsTheConditionInParentheses) {
    // The log collects the text of each statement the session reports, so the test can look at the
    // SQL that was built as well as at the result.
    std::vector<std::string> log;
    session->setStatementLog([&](const std::string& s) { log.push_back(s); });
    // Row 11 exists but has ativa 0, so the key matches and the added condition rejects it. The
    // result is the same Null as for a missing key.
    EXPECT_TRUE(BuscaValor("zempo_ven.entidade", "nome", "id_entidade", "ativa = 1", db::Value(11))
                    .isNull());
    EXPECT_EQ(BuscaValor("zempo_ven.entidade", "nome", "id_entidade", "ativa = 0", db::Value(11))
                  .asString(),
              "Inativo");
    // Calling back() on an empty vector is undefined, so the test stops here if nothing was
    // logged.
    ASSERT_FALSE(log.empty());
    // The condition was passed in lower case, but the logged statement holds it in upper case, so
    // the search text has to be upper case too.
    EXPECT_NE(log.back().find("AND (ATIVA = 0)"), std::string::npos) << log.back();
    // The condition is one term of its own: an OR inside it does not widen the key's match.
    EXPECT_TRUE(
        BuscaValor("zempo_ven.entidade", "nome", "id_entidade", "ativa = 0 OR 1 = 1", db::Value(99))
            .isNull());
}

TEST_F(HelpersTest, BuscaValorBindsTheConditionsParameters) {
    // The condition names its parameter and the last argument supplies the value by that name,
    // next to the key's own value.
    const db::Value v = BuscaValor("zempo_ven.entidade", "nome", "id_entidade", "nome = :nome",
                                   db::Value(10), {{"nome", db::Value("Ativo")}});
    EXPECT_EQ(v.asString(), "Ativo");
    // Text that looks like SQL stays a value.
    EXPECT_TRUE(BuscaValor("zempo_ven.entidade", "nome", "id_entidade", "nome = :nome",
                           db::Value(10), {{"nome", db::Value("x' OR '1'='1")}})
                    .isNull());
}

TEST_F(HelpersTest, BuscaValoresGivesOneParameterPerColumnOrNothing) {
    // One comma-separated text names three columns. The result keeps their order and gives the
    // names in upper case, whatever case the caller used.
    auto p = BuscaValores("zempo_ven.entidade", "nome, ativa, cpf_cnpj", "id_entidade", "",
                          db::Value(10));
    // The result is a pointer that is null when no row matches, so it is checked before it is
    // dereferenced.
    ASSERT_TRUE(p);
    ASSERT_EQ(p->count(), 3);
    EXPECT_EQ((*p)[0].name(), "NOME");
    EXPECT_EQ((*p)[0].asString(), "Ativo");
    EXPECT_EQ((*p)[0].paramType(), db::ParamType::InputOutput);
    EXPECT_EQ((*p)[1].name(), "ATIVA");
    EXPECT_TRUE(db::isNumericType((*p)[1].dataType()));
    EXPECT_EQ((*p)[1].asString(), "1");
    // SetUp never filled cpf_cnpj for this entity. The parameter is still there, and its Null
    // reads as empty text.
    EXPECT_EQ((*p)[2].asString(), "");  // Null
    EXPECT_EQ(BuscaValores("zempo_ven.entidade", "nome", "id_entidade", "", db::Value(99)),
              nullptr);
}

// ---------------------------------------------------------------- configuration and session

TEST_F(HelpersTest, ValorConfigReadsTheSingleRowOrNull) {
    // The configuration table has no row yet, and that gives Null instead of an exception.
    EXPECT_TRUE(ValorConfig("ativa_log_auditoria").isNull());
    session->execute(
        "INSERT INTO zempo.config_zempo (id_config_zempo, ativa_log_auditoria) VALUES (1, 0)");
    EXPECT_EQ(ValorConfig("ativa_log_auditoria").asInteger(), 0);
    // An unknown column raises the database error, so a misspelt name can't be mistaken for a
    // missing setting.
    EXPECT_THROW(ValorConfig("nao_existe"), db::Error);
}

TEST_F(HelpersTest, SessionValues) {
    EXPECT_EQ(UsuarioBanco(), "USUARIO1");
    EXPECT_EQ(CodigoUsuarioBanco(), session->uid());
    session->setCompany(2);
    EXPECT_EQ(EmpresaAtual(), 2);
    session->setClockOffsetSeconds(3600);
    // Times are counted in days: an offset of 3600 seconds is 1/24 of a day. The tolerance of
    // 2/86400 leaves two seconds for the time between the two clock readings.
    EXPECT_NEAR(DataServidor(), db::localNowDays() + 1.0 / 24, 2.0 / 86400);
}

TEST_F(HelpersTest, NomeEmpresa) {
    // Zero and negative codes stand for all companies and give a fixed text, while an unknown
    // positive code such as 9 gives an empty name.
    EXPECT_EQ(NomeEmpresa(0), "<Todas>");
    EXPECT_EQ(NomeEmpresa(-3), "<Todas>");
    // The stored name has mixed case. The result is upper case including the accented letters, so
    // í becomes Í.
    EXPECT_EQ(NomeEmpresa(1), "FRIGORÍFICO BOI DOURADO LTDA");
    EXPECT_EQ(NomeEmpresa(2), "FILIAL ARAGUAÍNA");
    EXPECT_EQ(NomeEmpresa(9), "");
}

TEST_F(HelpersTest, LogotipoEmpresaOfTheSessionCompany) {
    EXPECT_TRUE(LogotipoEmpresa().isNull());  // no logo stored

    // A small picture with unequal sides is encoded as PNG in memory. Its 8 by 4 size is enough to
    // recognise it when it comes back.
    QImage logo(8, 4, QImage::Format_RGB32);
    logo.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    // QImage::save needs a device that is open for writing.
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(logo.save(&buffer, "PNG"));
    session->execute("UPDATE zempo_fis.empresa SET logotipo = :l WHERE codigo_empresa = 2",
                     {{"l", db::Value(db::Blob(png.begin(), png.end()))}});
    // Company 1 gets four bytes that form no picture, to show that undecodable data ends in a null
    // image and not in an exception.
    session->execute("UPDATE zempo_fis.empresa SET logotipo = :l WHERE codigo_empresa = 1",
                     {{"l", db::Value(db::Blob{'n', 'o', 'p', 'e'})}});

    // LogotipoEmpresa takes no argument: the session's company selects the row, so it is switched
    // before each call.
    session->setCompany(2);
    const QImage got = LogotipoEmpresa();
    EXPECT_EQ(got.size(), QSize(8, 4));
    session->setCompany(1);
    EXPECT_TRUE(LogotipoEmpresa().isNull());  // not a picture
    session->setCompany(5);
    EXPECT_TRUE(LogotipoEmpresa().isNull());  // no such company
}

TEST_F(HelpersTest, EntidadeAtiva) {
    EXPECT_EQ(EntidadeAtiva(10), 1);
    EXPECT_EQ(EntidadeAtiva(11), 0);
    // Entity 12 does not exist and gives 0, the same answer as the inactive entity 11, so callers
    // can't tell the two apart.
    EXPECT_EQ(EntidadeAtiva(12), 0);
}

TEST_F(HelpersTest, IntegracaoApiDisponivel) {
    // Both integrations get a resource of the same name and differ in the URL, so in the
    // SemEndereco case the missing URL alone decides.
    session->execute(
        "INSERT INTO zempo_mat.integracao_api (id_integracao_api, nome, url) VALUES (1, "
        "'KorvantaWebhooks', 'https://api.example.test')");
    session->execute(
        "INSERT INTO zempo_mat.integracao_api (id_integracao_api, nome, url) VALUES (2, "
        "'SemEndereco', NULL)");
    session->execute(
        "INSERT INTO zempo_mat.integracao_recurso (id_integracao_recurso, id_integracao_api, "
        "nome_recurso) VALUES (1, 1, 'OrdemCompraAnimais')");
    session->execute(
        "INSERT INTO zempo_mat.integracao_recurso (id_integracao_recurso, id_integracao_api, "
        "nome_recurso) VALUES (2, 2, 'OrdemCompraAnimais')");
    struct Case {
        const char* api;
        const char* recurso;
        bool esperado;
    } cases[] = {
        {"KorvantaWebhooks", "OrdemCompraAnimais", true},
        {"korvanta", "ordemcompraanimais", true},  // part of the name, any case
        {"Webhooks", "OrdemCompraAnimais", true},
        {"KorvantaWebhooks", "OrdemCompra", false},    // the resource name must match whole
        {"SemEndereco", "OrdemCompraAnimais", false},  // no URL
        {"Outra", "OrdemCompraAnimais", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IntegracaoApiDisponivel(c.api, c.recurso), c.esperado)
            << c.api << " " << c.recurso;
}

TEST_F(HelpersTest, VerificaLiberacaoVencimentoPagarPassesItsArgumentsInOrder) {
    std::vector<db::Value> seen;
    // Registers a function of five arguments under the name the helper calls. It keeps the
    // arguments in seen and returns 7, which shows that the result is passed through unchanged.
    session->routines().addFunction("zempo_fin.pkg_titulo_pagar.LiberacaoVencimentoPagar", 5,
                                    [&](db::Session&, const std::vector<db::Value>& a) {
                                        seen = a;
                                        return db::Value(7);
                                    });
    const double vencimento = db::toDayNumber(2024, 5, 20);
    // The helper takes the two texts first and then company and supplier, while the database
    // function expects company and supplier first. The checks below pin that reordering.
    EXPECT_EQ(VerificaLiberacaoVencimentoPagar("NF-123", "MARIA", 1, 4711, vencimento), 7);
    // The size is asserted first because the lines below index the vector.
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen[0].asInteger(), 1);     // company
    EXPECT_EQ(seen[1].asInteger(), 4711);  // supplier
    EXPECT_EQ(seen[2].asString(), "NF-123");
    EXPECT_EQ(seen[3].asString(), "MARIA");
    EXPECT_DOUBLE_EQ(seen[4].asDateTime().days, vencimento);
}

// ---------------------------------------------------------------- sequences

TEST_F(HelpersTest, ProximoSequencialTrimsTheNameAndDrawsNewValues) {
    // The two spellings differ in blanks and case but draw from one sequence, so the second value
    // is one higher. The start value is left open and only the difference is checked.
    const double a = ProximoSequencial("  zempo_ven.sq_entidade ");
    const double b = ProximoSequencial("ZEMPO_VEN.SQ_ENTIDADE");
    EXPECT_EQ(b, a + 1);
}

TEST_F(HelpersTest, ProximoSequencialOfAMissingSequence) {
    // A well-formed name without a sequence, a name that is no identifier and an empty name all
    // have to end in the same message.
    for (const char* name : {" zempo.sq_nao_existe ", "zempo.x; drop", ""}) {
        try {
            ProximoSequencial(name);
            ADD_FAILURE() << name;
        } catch (const db::Error& e) {
            // A db::Error counts as a failure even if its text would fit: callers should get the
            // readable message as an exception of another type.
            ADD_FAILURE() << "database error instead of the message: " << e.what();
        } catch (const std::exception& e) {
            // Only the first name has blanks around it, and the message shows it trimmed. For the
            // empty name the expected text has two blanks in a row after "Sequence".
            const std::string trimmed = std::string(name) == " zempo.sq_nao_existe "
                                            ? "zempo.sq_nao_existe"
                                            : std::string(name);
            EXPECT_EQ(std::string(e.what()), "Sequence " + trimmed + " não existe!");
        }
    }
}

TEST_F(HelpersTest, ProximoSequencialCarriesAnyOtherCause) {
    // A connection that cannot open: its own error reaches the caller, not "não existe".
    dataModule->Database1.close();
    // The parameters are replaced while the connection is closed. The test does not reopen it, so
    // the attempt to open happens inside ProximoSequencial.
    dataModule->Database1.setParams(
        {"SERVER NAME=" + database.dir() + "/missing.db", "USER NAME=USUARIO1", "PASSWORD=senha1"});
    try {
        ProximoSequencial("zempo_ven.sq_entidade");
        FAIL();
    } catch (const db::Error& e) {
        EXPECT_EQ(e.code(), 12154) << e.what();
    }
}

// ---------------------------------------------------------------- audit row

class AuditTest : public HelpersTest {
protected:
    void SetUp() override {
        HelpersTest::SetUp();
        // The flag is a global and outlives the fixture object. It is set for each audit test and
        // cleared in TearDown, so that tests run later in the same process don't start with
        // auditing on.
        LogAuditoriaAtivo = true;
    }
    void TearDown() override {
        LogAuditoriaAtivo = false;
        HelpersTest::TearDown();
    }
    // Replaces the configuration row. The value goes into the statement as SQL text, so "NULL"
    // stores a null, while a null pointer leaves the table without a row.
    void setSwitch(const char* value) {
        session->execute("DELETE FROM zempo.config_zempo");
        if (value)
            session->execute(std::string("INSERT INTO zempo.config_zempo (id_config_zempo, "
                                         "ativa_log_auditoria) VALUES (1, ") +
                             value + ")");
    }
    int64_t rows() { return count("SELECT COUNT(*) FROM zempo.log_zempo"); }
};

// A row is written only if all three conditions hold: the switch is 0, the flag is set and the
// user is not the schema owner. Note that 0 means on, and that a null or missing switch means off.
TEST_F(AuditTest, WritesOnlyWhenSwitchedOnForAnAuditedUserAfterAListForm) {
    struct Case {
        const char* name;
        const char* sw;
        bool flag;
        bool zempoUser;
        int64_t expected;
    } cases[] = {
        {"switch 0 (on)", "0", true, false, 1},
        {"switch 1", "1", true, false, 0},
        {"switch null", "NULL", true, false, 0},
        {"no configuration row", nullptr, true, false, 0},
        {"no list form yet", "0", false, false, 0},
        {"schema owner", "0", true, true, 0},
    };
    for (const Case& c : cases) {
        // Rows of the case before are removed, so each expected count starts from zero.
        session->execute("DELETE FROM zempo.log_zempo");
        setSwitch(c.sw);
        LogAuditoriaAtivo = c.flag;
        // Declared outside the if so that the owner's connection lives until the end of this pass,
        // after the data module has been given back the normal session.
        std::unique_ptr<db::Session> owner;
        if (c.zempoUser) {
            owner = database.connect("ZEMPO", "zempo");
            // The data module is closed before it is attached to another session. It gets a plain
            // pointer, and the unique_ptr stays the owner.
            dataModule->Database1.close();
            dataModule->Database1.attach(owner.get());
        }
        GravaLogAuditoria("preço alterado", "update", "TF_OrdemCompraDetalhe");
        // The normal session is attached again before owner is destroyed, so the data module is
        // not left pointing at a dead session.
        if (owner) {
            dataModule->Database1.close();
            dataModule->Database1.attach(session.get());
        }
        EXPECT_EQ(rows(), c.expected) << c.name;
    }
}

TEST_F(AuditTest, TheRowHoldsUserDateFormActionAndRemark) {
    setSwitch("0");
    GravaLogAuditoria("preço alterado", "update", "TF_OrdemCompraDetalhe");
    auto st =
        session->prepare("SELECT usuario, data, form, action, observacao FROM zempo.log_zempo");
    st->execute();
    // The first row is current straight after execute, without a call to next().
    ASSERT_TRUE(st->hasRow());
    EXPECT_EQ(st->value(0).asString(), "USUARIO1");
    // The stored time may differ from the local clock by up to five seconds, written as a part of
    // a day.
    EXPECT_NEAR(st->value(1).asDateTime().days, db::localNowDays(), 5.0 / 86400);
    EXPECT_EQ(st->value(2).asString(), "TF_OrdemCompraDetalhe");
    EXPECT_EQ(st->value(3).asString(), "update");
    EXPECT_EQ(st->value(4).asString(), "preço alterado");
}

TEST_F(AuditTest, OutsideATransactionTheRowCommitsAtOnce) {
    setSwitch("0");
    GravaLogAuditoria("x", "update", "F");
    // A second connection sees committed rows only, so finding the row there proves that the
    // helper committed it without the caller's help.
    auto other = database.connect("USUARIO2", "senha2");
    EXPECT_EQ(other->selectValue("SELECT COUNT(*) FROM zempo.log_zempo").asInteger(), 1);
}

TEST_F(AuditTest, InsideATransactionTheRowJoinsItAndCommitsNothingOfTheCaller) {
    setSwitch("0");
    session->startTransaction();
    // This is the caller's own pending change. If the helper committed, this change would go with
    // it and survive the rollback below.
    session->execute("UPDATE zempo_ven.entidade SET nome = 'Alterado' WHERE id_entidade = 10");
    GravaLogAuditoria("x", "update", "F");
    EXPECT_TRUE(session->inTransaction());
    // Nothing is visible to another session before the caller commits.
    auto other = database.connect("USUARIO2", "senha2");
    EXPECT_EQ(other->selectValue("SELECT COUNT(*) FROM zempo.log_zempo").asInteger(), 0);
    // The rollback has to remove both the audit row and the caller's update, which shows that they
    // shared one transaction.
    session->rollback();
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM zempo_ven.entidade WHERE nome = 'Alterado'"), 0);

    // The second round ends in a commit, and then the audit row becomes visible to the other
    // connection.
    session->startTransaction();
    GravaLogAuditoria("y", "update", "F");
    session->commit();
    EXPECT_EQ(other->selectValue("SELECT COUNT(*) FROM zempo.log_zempo").asInteger(), 1);
}

// ---------------------------------------------------------------- CLAUSULA_IN

TEST_F(HelpersTest, InsereClausulaInPutsEachKindInItsColumn) {
    // The date has a time of 10:30. It is compared to within half a second, so losing the time
    // part would fail the test.
    const double dia = db::toDayNumber(2024, 3, 15, 10, 30, 0);
    // Whole and fractional numbers share the numero column. The row under key 2 is there to show
    // later that clearing key 1 leaves other keys alone.
    InsereClausulaIn(1, db::Value(42));
    InsereClausulaIn(1, db::Value(2.5));
    InsereClausulaIn(1, db::Value::date(dia));
    InsereClausulaIn(1, db::Value("Lote 7"));
    InsereClausulaIn(2, db::Value(9));

    // Ordering by rowid returns the rows as they were inserted, which the checks below rely on.
    auto st = session->prepare(
        "SELECT numero, data, caracter FROM zempo.clausula_in WHERE chave = 1 ORDER BY rowid");
    st->execute();
    ASSERT_TRUE(st->hasRow());
    EXPECT_EQ(st->value(0).asFloat(), 42);
    ASSERT_TRUE(st->next());
    EXPECT_EQ(st->value(0).asFloat(), 2.5);
    ASSERT_TRUE(st->next());
    EXPECT_TRUE(st->value(0).isNull());
    EXPECT_NEAR(st->value(1).asDateTime().days, dia, 0.5 / 86400);
    ASSERT_TRUE(st->next());
    EXPECT_EQ(st->value(2).asString(), "Lote 7");
    EXPECT_FALSE(st->next());

    LimpaClausulaIn(1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM zempo.clausula_in WHERE chave = 1"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM zempo.clausula_in WHERE chave = 2"), 1);
}

TEST_F(HelpersTest, InsereClausulaInRefusesOtherKinds) {
    // Turns the outcome into text: the exception's message, or "no failure" if the call returns,
    // so that a call that wrongly succeeds fails the comparison.
    auto refuses = [](auto&& call) {
        try {
            call();
            return std::string("no failure");
        } catch (const std::exception& e) {
            return std::string(e.what());
        }
    };
    EXPECT_EQ(refuses([] { InsereClausulaIn(1, true); }), "Tipo de dado inválido!");
    EXPECT_EQ(refuses([] { InsereClausulaIn(1, db::Value()); }), "Tipo de dado inválido!");
    EXPECT_EQ(refuses([] {
                  InsereClausulaIn(1, db::Value(db::Blob{1, 2}));
              }),
              "Tipo de dado inválido!");
    // A refused value must not leave a partly filled row behind.
    EXPECT_EQ(count("SELECT COUNT(*) FROM zempo.clausula_in"), 0);
}

TEST_F(HelpersTest, ClausulaInIsPrivateToTheSession) {
    // Both sessions use key 1. The other one adds 6 and deletes 5, yet this session still finds
    // its 5 and never sees the 6.
    InsereClausulaIn(1, db::Value(5));
    auto other = database.connect("USUARIO2", "senha2");
    other->execute("INSERT INTO zempo.clausula_in (chave, numero) VALUES (1, 6)");
    other->execute("DELETE zempo.clausula_in WHERE chave = 1 AND numero = 5");
    EXPECT_EQ(count("SELECT COUNT(*) FROM zempo.clausula_in WHERE chave = 1 AND numero = 5"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM zempo.clausula_in WHERE numero = 6"), 0);
}

// ---------------------------------------------------------------- queries

TEST_F(HelpersTest, AbreConsultaHandsOverAnOpenQuery) {
    auto q = AbreConsulta("SELECT nome FROM zempo_ven.entidade ORDER BY id_entidade");
    // The query arrives open and on its first row, so a field can be read at once.
    ASSERT_TRUE(q->active());
    EXPECT_EQ(q->fieldByName("NOME").asString(), "Ativo");
    EXPECT_EQ(q->recordCount(), 2);
}

TEST_F(HelpersTest, RegistroAlterado) {
    EXPECT_FALSE(RegistroAlterado(nullptr));
    // Declared before the query and so destroyed after it, which keeps the pointer given to
    // setUpdateObject valid for the query's whole life.
    db::UpdateSql update;
    db::Query q;
    setDatabaseName(q, "Data_Base");
    q.sql().setText(
        "SELECT id_entidade, nome, ativa FROM zempo_ven.entidade WHERE id_entidade = :id");
    q.setCachedUpdates(true);
    q.setUpdateObject(&update);
    EXPECT_FALSE(RegistroAlterado(&q));  // closed

    q.paramByName("id").setAsInteger(99);
    q.open();
    EXPECT_FALSE(RegistroAlterado(&q));  // empty

    // The query is closed before the parameter changes, and opening it again fetches the row for
    // the new value.
    q.close();
    q.paramByName("id").setAsInteger(10);
    q.open();
    EXPECT_FALSE(RegistroAlterado(&q));  // browsing
    q.edit();
    EXPECT_FALSE(RegistroAlterado(&q));  // editing, nothing changed
    // Assigning a field is not enough to count as a change: the value has to differ from the one
    // that was read.
    q.fieldByName("nome").setAsString("Ativo");
    EXPECT_FALSE(RegistroAlterado(&q));  // the same text written back
    q.fieldByName("nome").setAsString("Outro");
    EXPECT_TRUE(RegistroAlterado(&q));
    q.cancel();

    // A new record has no earlier values to compare with, so the first field that is filled makes
    // it changed.
    q.append();
    EXPECT_FALSE(RegistroAlterado(&q));  // a new record without values
    q.fieldByName("ativa").setAsInteger(1);
    EXPECT_TRUE(RegistroAlterado(&q));
    q.cancel();
}

}  // namespace
}  // namespace zempo::test
