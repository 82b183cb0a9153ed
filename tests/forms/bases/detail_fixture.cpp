/*
 * Builds the state the detail tests start from and takes it down again. The constructor creates
 * the table, opens the session, wires the data module, query and update object to it, and ends in
 * reinicia, which a test can call again between cases. The list's events and the session's
 * statement log both append to eventos, so a test can compare one ordered trace. The remaining
 * helpers read or set state through that same session.
 */
#include "tests/forms/bases/detail_fixture.h"

#include <cstdlib>
#include <stdexcept>

#include "platform/ui/translation.h"

namespace zempo::detalhe_test {

DetalheTest::DetalheTest() {
    test::isolateSettings();
    db::Session::runDdl(database.file(), R"(
        CREATE TABLE ZEMPO.TESTE_ANIMAL (
            CODIGO NUMBER(6) NOT NULL PRIMARY KEY,
            NOME VARCHAR2(40),
            PESO NUMBER(10,2) CHECK (PESO >= 0));
    )");
    session = database.connect("USUARIO1", "senha1");
    // The match is case-sensitive: the verb in capitals at the very start, and the table name in
    // lower case anywhere after it.
    session->setStatementLog([this](const std::string& sql) {
        for (const char* verbo : {"UPDATE", "INSERT", "DELETE"})
            if (sql.rfind(verbo, 0) == 0 && sql.find("teste_animal") != std::string::npos)
                eventos.push_back(verbo);
    });
    dataModule = std::make_unique<TDataModule_Library>();
    DataModule_Library = dataModule.get();
    dataModule->Database1.attach(session.get());
    ui::translator().setLanguage(ui::Portuguese);

    setDatabaseName(lista, "Data_Base");
    lista.sql().assign(std::vector<std::string>{"SELECT CODIGO, NOME, PESO FROM ZEMPO.TESTE_ANIMAL",
                                                "/* Clausula WHERE */", "/* Clausula ORDER BY */",
                                                "ORDER BY CODIGO"});
    upd.modifySql().add(
        "UPDATE ZEMPO.TESTE_ANIMAL SET NOME = :NOME, PESO = :PESO WHERE CODIGO = :OLD_CODIGO");
    upd.insertSql().add(
        "INSERT INTO ZEMPO.TESTE_ANIMAL (CODIGO, NOME, PESO) VALUES (:CODIGO, :NOME, :PESO)");
    upd.deleteSql().add("DELETE FROM ZEMPO.TESTE_ANIMAL WHERE CODIGO = :OLD_CODIGO");
    lista.setCachedUpdates(true);
    lista.setUpdateObject(&upd);
    lista.onNewRecord = [](db::Query& q) {
        q.fieldByName("CODIGO").setAsInteger(10 + q.recordCount());
        q.fieldByName("PESO").setAsFloat(0);
    };
    // The event is noted before the check, so a refused post still leaves "beforePost" in eventos.
    lista.beforePost = [this](db::Query& q) {
        eventos.push_back("beforePost");
        if (q.fieldByName("NOME").isNull()) throw std::runtime_error("Informe o nome do animal.");
    };
    ds = std::make_unique<db::DataSource>(&lista, "DS_MainTable");
    reinicia();
}

void DetalheTest::reinicia() {
    lista.close();
    session->execute("delete from zempo.teste_animal");
    session->execute("insert into zempo.teste_animal values (1, 'BOI NELORE', 450)");
    session->execute("insert into zempo.teste_animal values (2, 'VACA ANGUS', 380)");
    direitos(0, 0, 0);
    lista.open();
    // Cleared last, to drop whatever the steps above logged. Hooks a test has set on lista are not
    // put back here.
    eventos.clear();
    messages.clear();
}

DetalheTest::~DetalheTest() {
    ui::translator().setLanguage(ui::Portuguese);
    // The log callback writes to eventos, which is destroyed before session, so it is removed
    // while both still exist.
    session->setStatementLog({});
    dataModule->Database1.close();
    DataModule_Library = nullptr;
    dataModule.reset();
}

void DetalheTest::direitos(int noInsert, int noUpdate, int noDelete) {
    session->setRights(noInsert, noUpdate, noDelete);
}

std::string DetalheTest::nomeGravado(int codigo) {
    return session
        ->selectValue("select nome from zempo.teste_animal where codigo = :c", {{"c", codigo}})
        .asString();
}

int DetalheTest::linhasGravadas() {
    return static_cast<int>(
        session->selectValue("select count(*) from zempo.teste_animal").asInteger());
}

void DetalheTest::posiciona(int codigo) {
    // A failed ASSERT leaves just this helper; the calling test goes on.
    ASSERT_TRUE(lista.locate("CODIGO", codigo));
}

}  // namespace zempo::detalhe_test
