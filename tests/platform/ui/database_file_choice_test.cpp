// A file the clerk chooses to open or save is never a file of the database in use: reading it
// with the process's own descriptor would drop the file's locks under every session of the
// process, and saving over it would overwrite the clerks' data.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "platform/ui/dialogs.h"
#include "tests/support/testdb.h"
#include "tests/support/ui/uitest.h"

namespace zempo::ui {
namespace {

class DatabaseFileChoice : public test::UiTest {
protected:
    test::TestDatabase tdb;
    test::ScriptedFileDialogs dialogs;
    static QString q(const std::string& s) { return QString::fromStdString(s); }
};

TEST_F(DatabaseFileChoice, AFileOfTheDatabaseInUseIsRefusedAsACancelledChoice) {
    const std::string other = tdb.dir() + "/pesagens.txt";
    test::writeDatabaseFile(other, "1;B;N\r\n");
    const std::string link = tdb.dir() + "/copia.db";
    ASSERT_EQ(::symlink(tdb.file().c_str(), link.c_str()), 0);
    auto s = tdb.connect();
    const std::string refused[] = {
        tdb.file(), tdb.file() + "-aux",    tdb.file() + "-wal", tdb.file() + "-shm",
        link,       tdb.dir() + "/./erp.db"};
    for (const std::string& path : refused) {
        SCOPED_TRACE(path);
        messages.clear();
        dialogs.answer(q(path));
        EXPECT_EQ(openFileName("Importar"), QString());
        dialogs.answer(q(path));
        EXPECT_EQ(saveFileName("Exportar", "*.pdf|*.pdf", "pdf"), QString());
        EXPECT_EQ(messages.texts(), QStringList(2, "O arquivo " + q(path) +
                                                       " é um arquivo do banco de dados em uso e "
                                                       "não pode ser escolhido."));
    }
    // Any other file is chosen as it is; the database file too once no session holds it.
    messages.clear();
    dialogs.answer(q(other));
    EXPECT_EQ(openFileName("Importar"), q(other));
    s.reset();
    dialogs.answer(q(tdb.file()));
    EXPECT_EQ(openFileName("Importar"), q(tdb.file()));
    EXPECT_EQ(messages.count(), 0);
}

}  // namespace
}  // namespace zempo::ui
