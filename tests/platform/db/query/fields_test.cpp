// Field values: text conversions with the module-wide settings, Null and the empty string,
// dates, and BLOBs in and out through parameters, fields, files and the cache.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/db/datetime.h"
#include "platform/db/format.h"
#include "platform/db/query.h"
#include "tests/platform/db/query/fixture.h"

using namespace zempo;
using db::Value;

namespace {

TEST(FieldValues, ConversionsFollowTheModuleWideSettings) {
    test::QueryFixture fx;
    db::Query q(fx.session());
    db::UpdateSql upd;
    q.setCachedUpdates(true);
    q.setUpdateObject(&upd);
    q.sql().add("select id, valor, data_pedido, obs from zempo.qt_pedido where id = 12");
    q.open();
    db::Field& valor = q.fieldByName("VALOR");
    db::Field& data = q.fieldByName("DATA_PEDIDO");
    EXPECT_EQ(valor.asString(), "300,25");
    EXPECT_EQ(valor.asInteger(), 300);
    EXPECT_EQ(q.fieldByName("ID").asString(), "12");
    EXPECT_EQ(data.asString(), "03/03/2024");
    EXPECT_DOUBLE_EQ(data.asDateTime(), db::toDayNumber(2024, 3, 3));
    data.setDisplayFormat("dd/mm/yyyy hh:nn");
    EXPECT_EQ(data.displayText(), "03/03/2024 00:00");

    q.edit();
    struct Case {
        const char* field;
        const char* text;
        Value stored;
    } cases[] = {
        {"VALOR", "1234,5", Value(1234.5)},
        {"VALOR", " 7 ", Value(7.0)},
        {"ID", "15", Value(15)},
        {"DATA_PEDIDO", "05/03/2024 14:07", Value::date(db::toDayNumber(2024, 3, 5, 14, 7, 0))},
        {"OBS", "texto", Value("texto")},
        {"OBS", "", Value()},
        {"VALOR", "", Value()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " <- " + c.text);
        q.fieldByName(c.field).setAsString(c.text);
        EXPECT_EQ(q.fieldByName(c.field).value(), c.stored);
    }
    const char* refused[][3] = {
        {"VALOR", "1.5", "'1.5' não é um número válido"},
        {"VALOR", "abc", "'abc' não é um número válido"},
        {"ID", "1,5", "'1,5' não é um número inteiro válido"},
        {"DATA_PEDIDO", "31/02/2024",
         "Data Inválida! '31/02/2024'\nFormato válido : DD/MM/AAAA HH:MM:SS"}};
    for (const auto& r : refused) {
        SCOPED_TRACE(std::string(r[0]) + " <- " + r[1]);
        try {
            q.fieldByName(r[0]).setAsString(r[1]);
            ADD_FAILURE() << "no error";
        } catch (const db::ConvertError& e) {
            EXPECT_EQ(std::string(e.what()), r[2]);
        }
    }
    // Values set by type are stored as the field's type.
    q.fieldByName("ID").setAsFloat(2.5);
    EXPECT_EQ(q.fieldByName("ID").value(), Value(2));  // rounds half to even
    q.fieldByName("OBS").setAsFloat(1.5);
    EXPECT_EQ(q.fieldByName("OBS").value(), Value("1,5"));
    valor.setValue(Value("2,25"));
    EXPECT_DOUBLE_EQ(valor.asFloat(), 2.25);
    EXPECT_TRUE(q.fieldByName("OBS").isModified());
}

TEST(FieldValues, NullAndTheEmptyString) {
    test::QueryFixture fx;
    db::Session& s = fx.session();
    s.execute("update zempo.qt_pedido set obs = '' where id = 10");
    db::Query q(s);
    q.sql().add(
        "select id, valor, obs, data_pedido from zempo.qt_pedido where id in (10, 13) order by id");
    q.open();
    db::Field& obs = q.fieldByName("OBS");
    EXPECT_TRUE(obs.isNull());  // an empty string is NULL, as in Oracle
    EXPECT_EQ(obs.asString(), "");
    EXPECT_EQ(obs.displayText(), "");
    q.next();
    db::Field& data = q.fieldByName("DATA_PEDIDO");
    EXPECT_TRUE(data.isNull());
    EXPECT_EQ(data.asDateTime(), 0);
    EXPECT_EQ(data.asString(), "");
    q.fieldByName("VALOR").setDisplayFormat("##,###,##0.00");
    EXPECT_EQ(q.fieldByName("VALOR").displayText(), "50,00");

    // An empty text bound as a parameter is NULL.
    db::Query c(s);
    c.sql().add(
        "select count(*) n from zempo.qt_pedido where (:obs is null and obs is null) or obs = "
        ":obs");
    c.paramByName("obs").setAsString("");
    c.open();
    EXPECT_EQ(c.fieldByName("N").asInteger(), 2);
}

TEST(Blobs, RoundTripThroughParametersFieldsFilesAndTheCache) {
    test::QueryFixture fx;
    db::Session& s = fx.session();
    const db::Blob bytes = {0x00, 0xFF, 0x10, 0x00, 'P', 'D', 'F', 0x80};
    const std::string dir = fx.database().dir();

    db::Query ins(s);
    ins.sql().add("insert into zempo.qt_anexo (id, nome, arquivo) values (:id, :nome, :arquivo)");
    ins.paramByName("id").setAsInteger(1);
    ins.paramByName("nome").setAsString("a.bin");
    ins.paramByName("arquivo").setAsBlob(bytes);
    ins.execSql();
    {
        std::ofstream f(dir + "/in.bin", std::ios::binary);
        f.write("\x01\x00\x02", 3);
    }
    ins.paramByName("id").setAsInteger(2);
    ins.paramByName("arquivo").loadFromFile(dir + "/in.bin");
    ins.execSql();
    ins.paramByName("id").setAsInteger(3);
    ins.paramByName("arquivo").clear();
    ins.execSql();

    db::Query q(s);
    db::UpdateSql upd;
    upd.modifySql().add("update zempo.qt_anexo set arquivo = :ARQUIVO where id = :OLD_ID");
    q.setCachedUpdates(true);
    q.setUpdateObject(&upd);
    q.sql().add("select id, arquivo from zempo.qt_anexo order by id");
    q.open();
    db::Field& arquivo = q.fieldByName("ARQUIVO");
    EXPECT_EQ(arquivo.dataType(), db::DataType::Blob);
    EXPECT_EQ(arquivo.asBlob(), bytes);
    EXPECT_EQ(arquivo.displayText(), "(BLOB)");
    arquivo.saveToFile(dir + "/out.bin");
    std::ifstream back(dir + "/out.bin", std::ios::binary);
    const db::Blob read((std::istreambuf_iterator<char>(back)), std::istreambuf_iterator<char>());
    EXPECT_EQ(read, bytes);
    q.next();
    EXPECT_EQ(arquivo.asBlob(), (db::Blob{1, 0, 2}));
    q.next();
    EXPECT_TRUE(arquivo.isNull());
    arquivo.saveToFile(dir + "/empty.bin");
    EXPECT_EQ(std::ifstream(dir + "/empty.bin", std::ios::ate | std::ios::binary).tellg(), 0);

    // Through the cache and the update object.
    q.edit();
    EXPECT_FALSE(arquivo.isModified());
    arquivo.loadFromFile(dir + "/out.bin");
    EXPECT_TRUE(arquivo.isModified());
    q.post();
    q.applyUpdates();
    q.commitUpdates();
    EXPECT_EQ(s.selectValue("select arquivo from zempo.qt_anexo where id = 3").asBlob(), bytes);
    EXPECT_THROW(arquivo.saveToFile(dir + "/no/such/dir/x.bin"), db::DatasetError);
    q.edit();
    EXPECT_THROW(arquivo.loadFromFile(dir + "/missing.bin"), db::DatasetError);
}

}  // namespace
