/*
 * Builds a small database for a test and hands out queries over it. The constructor creates two
 * tables, opens the session and inserts the rows, so a test starts from the same data. items() and
 * species() build their query and data source on first use and return the same object afterwards.
 * The source accessors dereference a pointer that stays null until then, so items() or species()
 * has to be called first.
 */
#include "tests/support/ui/uidata.h"

namespace zempo::test {

UiDataTest::UiDataTest() {
    db::Session::runDdl(m_db.file(), R"(
        CREATE TABLE ZEMPO.UI_ITEM (
            ID NUMBER(10) NOT NULL PRIMARY KEY,
            NOME VARCHAR2(30),
            PESO NUMBER(12,2),
            ATIVO VARCHAR2(1),
            DATA_ABATE DATE,
            SLOT NUMBER(4),
            TEXTO VARCHAR2(400),
            ESPECIE NUMBER(4));
        CREATE TABLE ZEMPO.UI_ESPECIE (
            ID NUMBER(4) NOT NULL PRIMARY KEY,
            DESCRICAO VARCHAR2(30));
    )");
    m_session = m_db.connect();
    db::Session& s = *m_session;
    s.execute("insert into zempo.ui_especie values (1, 'BOVINO')");
    s.execute("insert into zempo.ui_especie values (2, 'BUBALINO')");
    // The rows cover both values of ATIVO, both species, two different dates, and TEXTO as markup
    // with a line break, as plain text and as single-paragraph markup. The weights add up to
    // 4080.75.
    const char* rows[] = {
        "insert into zempo.ui_item values (1, 'FAZENDA BOA VISTA', 1250.50, '1', "
        "to_date('04/03/2024','dd/mm/yyyy'), 0, '<P align=\"center\" bgcolor=\"clSilver\"><B>"
        "<FONT color=\"clGreen\">Liberado</FONT></B></P>' || chr(13) || chr(10) || "
        "'<P align=\"left\" >O.C: Nº 101</P>', 1)",
        "insert into zempo.ui_item values (2, 'SITIO SANTA RITA', 830.25, '0', "
        "to_date('04/03/2024','dd/mm/yyyy'), 1, 'O.C: Nº 102', 2)",
        "insert into zempo.ui_item values (3, 'AGROPECUARIA SOL', 2000, '1', "
        "to_date('06/03/2024','dd/mm/yyyy'), 0, '<P align=\"left\"><FONT color=\"clRed\">"
        "O.C: Nº 103</FONT></P>', 1)",
    };
    for (const char* r : rows) s.execute(r);
}

db::Query& UiDataTest::items() {
    if (!m_items) {
        m_items = std::make_unique<db::Query>(*m_session, "Q_Item");
        m_items->sql().setText(
            "select id, nome, peso, ativo, data_abate, slot, texto, especie from zempo.ui_item "
            "order by id");
        m_items->setCachedUpdates(true);
        m_itemsUpdate = std::make_unique<db::UpdateSql>("UPD_Item");
        // SLOT is read by the select but is not among the columns written here, so an edit to it
        // does not reach the table through this statement.
        m_itemsUpdate->modifySql().setText(
            "update zempo.ui_item set nome = :nome, peso = :peso, ativo = :ativo, "
            "data_abate = :data_abate, texto = :texto, especie = :especie where id = :old_id");
        m_items->setUpdateObject(m_itemsUpdate.get());
        m_items->open();
        m_itemsSource = std::make_unique<db::DataSource>(m_items.get(), "DS_Item");
    }
    return *m_items;
}

db::Query& UiDataTest::species() {
    if (!m_species) {
        m_species = std::make_unique<db::Query>(*m_session, "Q_Especie");
        m_species->sql().setText("select id, descricao from zempo.ui_especie order by id");
        m_species->open();
        m_speciesSource = std::make_unique<db::DataSource>(m_species.get(), "DS_Especie");
    }
    return *m_species;
}

}  // namespace zempo::test
