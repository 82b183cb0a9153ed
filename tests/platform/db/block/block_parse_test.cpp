// The block parser: what each construct becomes, how names inside SQL are bound, and the
// constructs it refuses.
#include <gtest/gtest.h>

#include "platform/db/block.h"
#include "platform/db/block_program.h"
#include "platform/db/error.h"
#include "platform/db/params.h"

using namespace zempo::db;
using namespace zempo::db::plsql;

namespace {

// Blocks are written here as the module writes them, with ":name" binds.
std::shared_ptr<const BlockProgram> parse(const std::string& text) {
    return parseBlock(parseParameters(text).text);
}

std::string parseError(const std::string& text) {
    try {
        parse(text);
    } catch (const Error& e) {
        EXPECT_EQ(e.code(), ora::PlsqlError) << e.what();
        return e.message();
    }
    return "(parsed)";
}

TEST(BlockParse, TheModulesBlocks) {
    struct Case {
        const char* name;
        const char* text;
        std::vector<Stmt::Kind> kinds;
        int binds;
    } cases[] = {
        {"procedure with a bind",
         "BEGIN ZEMPO.PKG_ZEMPO.SET_EMPRESA(:empresa); END;",
         {Stmt::Kind::Call},
         1},
        {"procedure without arguments",
         "BEGIN ZEMPO.SET_NLS_PARAMETERS; END;",
         {Stmt::Kind::Call},
         0},
        {"pieces joined without line breaks",
         "BEGIN  ZEMPO_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;  DELETE "
         "ZEMPO_FIS.INCONSISTENCIA_CONTABILIZACAO;END;",
         {Stmt::Kind::Call, Stmt::Kind::Dml},
         0},
        {"call and commit",
         "BEGIN pkg.proc(:p_id_lote_abate, :p_codigo_empresa); COMMIT; END;",
         {Stmt::Kind::Call, Stmt::Kind::Commit},
         2},
        {"package variable, colon doubled in the query text",
         "BEGIN ZEMPO_PEC.PKG_LOTE_ABATE_PRECO.g_gerar_registros ::= 1; END;",
         {Stmt::Kind::Assign},
         0},
        {"audit block",
         "BEGIN BEGIN INSERT INTO ZEMPO.LOG_ZEMPO (USUARIO, DATA, FORM, ACTION, OBSERVACAO) VALUES "
         "(USER, sysdate, :form, :action, :log); COMMIT; EXCEPTION WHEN OTHERS THEN NULL; END; "
         "END;",
         {Stmt::Kind::Block},
         3},
        {"replication block",
         "BEGIN zempo.pkg_rpl.enable_replication_mode; UPDATE zempo_pec.carcaca_pesagem SET "
         "modificado = 1 WHERE id_carcaca_pesagem = :id; COMMIT; "
         "zempo.pkg_rpl.disable_replication_mode; EXCEPTION WHEN OTHERS THEN "
         "zempo.pkg_rpl.disable_replication_mode; RAISE; END;",
         {Stmt::Kind::Call, Stmt::Kind::Dml, Stmt::Kind::Commit, Stmt::Kind::Call},
         1},
        {"lower-case keywords, no final semicolon",
         " begin update dual set dummy = dummy; end",
         {Stmt::Kind::Dml},
         0},
        {"comments", "BEGIN -- set the company\n pkg.p(/* id */ :id); END;", {Stmt::Kind::Call}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto p = parse(c.text);
        ASSERT_EQ(p->root.body.size(), c.kinds.size());
        for (size_t i = 0; i < c.kinds.size(); ++i) EXPECT_EQ(p->root.body[i].kind, c.kinds[i]);
        EXPECT_EQ(p->bindCount, c.binds);
    }
}

TEST(BlockParse, PackageVariableAndCallTargets) {
    auto p = parse("BEGIN ZEMPO_PEC.PKG_LOTE_ABATE_PRECO.g_gerar_registros ::= 1; END;");
    const Stmt& s = p->root.body[0];
    EXPECT_EQ(s.target.kind, Target::Kind::PackageVariable);
    EXPECT_EQ(s.target.name, "ZEMPO_PEC.PKG_LOTE_ABATE_PRECO.g_gerar_registros");
    EXPECT_EQ(s.value.kind, Expr::Kind::Literal);
    EXPECT_EQ(s.value.literal.asInteger(), 1);

    p = parse("DECLARE v NUMBER; BEGIN pkg.proc(p_b => :b, p_a => v + 1, p_c => v); END;");
    const Stmt& c = p->root.body[0];
    EXPECT_EQ(c.kind, Stmt::Kind::Call);
    EXPECT_EQ(c.name, "pkg.proc");
    EXPECT_EQ(c.argNames, (std::vector<std::string>{"P_B", "P_A", "P_C"}));
    ASSERT_EQ(c.writeBack.size(), 3u);
    EXPECT_GE(c.writeBack[0], 0);   // a bind receives OUT values
    EXPECT_EQ(c.writeBack[1], -1);  // an expression does not
    EXPECT_EQ(c.outArgs[static_cast<size_t>(c.writeBack[2])].kind, Target::Kind::Local);
}

TEST(BlockParse, LocalsInsideSqlBecomeParameters) {
    auto p = parse(
        "DECLARE v_id NUMBER := :id; v_total NUMBER(15,2); BEGIN "
        "SELECT SUM(valor), COUNT(*) INTO v_total, :n FROM t WHERE t.id = v_id AND x.v_id = 1 "
        "AND nome = 'v_id'; "
        "FOR r IN (SELECT id, valor FROM t WHERE id > v_id) LOOP "
        "UPDATE t SET valor = r.valor + v_total, id = :id WHERE id = r.id; END LOOP; "
        "INSERT INTO log (n) VALUES (SQL%ROWCOUNT); END;");
    ASSERT_EQ(p->root.decls.size(), 2u);
    EXPECT_EQ(p->root.decls[1].type.base, VarType::Base::Number);
    EXPECT_EQ(p->root.decls[1].type.scale, 2);

    const Stmt& sel = p->root.body[0];
    ASSERT_EQ(sel.kind, Stmt::Kind::SelectInto);
    // INTO is gone, the local became a parameter, a column of another alias and a string stay.
    EXPECT_EQ(
        sel.sql.text,
        "SELECT SUM(valor), COUNT(*) FROM t WHERE t.id = :p1 AND x.v_id = 1 AND nome = 'v_id'");
    ASSERT_EQ(sel.sql.refs.size(), 1u);
    EXPECT_EQ(sel.sql.refs[0].kind, Ref::Kind::Local);
    ASSERT_EQ(sel.into.size(), 2u);
    EXPECT_EQ(sel.into[0].kind, Target::Kind::Local);
    EXPECT_EQ(sel.into[1].kind, Target::Kind::Bind);

    const Stmt& loop = p->root.body[1];
    ASSERT_EQ(loop.kind, Stmt::Kind::ForQuery);
    EXPECT_EQ(loop.sql.text, "SELECT id, valor FROM t WHERE id > :p1");
    const Stmt& upd = loop.body[0];
    EXPECT_EQ(upd.sql.text, "UPDATE t SET valor = :p1 + :p2, id = :p3 WHERE id = :p4");
    ASSERT_EQ(upd.sql.refs.size(), 4u);
    EXPECT_EQ(upd.sql.refs[0].kind, Ref::Kind::Field);
    EXPECT_EQ(upd.sql.refs[0].field, "VALOR");
    EXPECT_EQ(upd.sql.refs[2].kind, Ref::Kind::Bind);
    EXPECT_EQ(upd.sql.refs[3].field, "ID");

    const Stmt& ins = p->root.body[2];
    EXPECT_EQ(ins.sql.text, "INSERT INTO log (n) VALUES (:p1)");
    EXPECT_EQ(ins.sql.refs[0].kind, Ref::Kind::SqlRowCount);
}

// The table a statement writes, its alias, an INSERT's columns and an UPDATE's SET targets are
// names, whatever the locals are called; the values stay bound.
TEST(BlockParse, TheNamesADmlWritesAreNoLocals) {
    const struct {
        const char* block;
        const char* sql;
        size_t refs;
    } cases[] = {
        {"DECLARE v NUMBER := 7; BEGIN INSERT INTO t (ID, V) VALUES (3, v); END;",
         "INSERT INTO t (ID, V) VALUES (3, :p1)", 1},
        {"DECLARE id NUMBER; nome VARCHAR2(9); BEGIN "
         "INSERT INTO zempo.t x (x.id, nome) SELECT id, nome FROM dual; END;",
         "INSERT INTO zempo.t x (x.id, nome) SELECT :p1, :p2 FROM dual", 2},
        {"DECLARE v NUMBER; BEGIN INSERT INTO t VALUES (v, (v)); END;",
         "INSERT INTO t VALUES (:p1, (:p1))", 1},
        {"DECLARE v NUMBER; BEGIN INSERT INTO t (SELECT v FROM dual); END;",
         "INSERT INTO t (SELECT :p1 FROM dual)", 1},
        {"DECLARE valor NUMBER; nome VARCHAR2(9); BEGIN UPDATE t SET valor = DECODE(:v, 1, 2), "
         "(nome, id) = (SELECT nome, 1 FROM dual) WHERE id = valor; END;",
         "UPDATE t SET valor = DECODE(:p1, 1, 2), (nome, id) = (SELECT :p2, 1 FROM dual) WHERE "
         "id = :p3",
         3},
        {"DECLARE t NUMBER; a NUMBER; BEGIN UPDATE t a SET a.id = t, id = a; END;",
         "UPDATE t a SET a.id = :p1, id = :p2", 2},
        {"DECLARE t NUMBER; BEGIN DELETE FROM t WHERE id = t; END;", "DELETE FROM t WHERE id = :p1",
         1},
        {"DECLARE t NUMBER; BEGIN DELETE t; END;", "DELETE t", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.block);
        auto p = parse(c.block);
        ASSERT_EQ(p->root.body.size(), 1u);
        const Stmt& dml = p->root.body[0];
        ASSERT_EQ(dml.kind, Stmt::Kind::Dml);
        EXPECT_EQ(dml.sql.text, c.sql);
        EXPECT_EQ(dml.sql.refs.size(), c.refs);
    }
}

TEST(BlockParse, ExpressionsAndConditions) {
    auto p = parse(
        "DECLARE v NUMBER; b BOOLEAN := TRUE; BEGIN "
        "v := -2.5; v := zempo.pkg.f(v, 'x'); v := zempo_pec.pkg.g_var; v := NVL(v, 0) * 2; "
        "IF b AND v > 1 THEN NULL; ELSIF v IS NULL THEN v := 1; ELSE NULL; END IF; "
        "WHILE v < 10 LOOP v := v + 1; EXIT WHEN v = CASE WHEN b THEN 5 END; END LOOP; END;");
    const auto& body = p->root.body;
    EXPECT_EQ(body[0].value.kind, Expr::Kind::Literal);
    EXPECT_DOUBLE_EQ(body[0].value.literal.asFloat(), -2.5);
    EXPECT_EQ(body[1].value.kind, Expr::Kind::Call);
    EXPECT_EQ(body[1].value.name, "zempo.pkg.f");
    ASSERT_EQ(body[1].value.args.size(), 2u);
    EXPECT_EQ(body[1].value.args[0].kind, Expr::Kind::Reference);
    EXPECT_EQ(body[1].value.sql.text, "SELECT zempo.pkg.f(:p1, 'x') FROM DUAL");
    EXPECT_EQ(body[2].value.kind, Expr::Kind::Dotted);
    EXPECT_EQ(body[3].value.kind, Expr::Kind::Sql);
    EXPECT_EQ(body[3].value.sql.text, "SELECT NVL(:p1, 0) * 2 FROM DUAL");

    const Stmt& ifs = body[4];
    ASSERT_EQ(ifs.kind, Stmt::Kind::If);
    EXPECT_EQ(ifs.conds.size(), 2u);
    EXPECT_EQ(ifs.branches.size(), 3u);
    EXPECT_EQ(ifs.conds[0].sql.text,
              "SELECT CASE WHEN (:p1 AND :p2 > 1) THEN 1 ELSE 0 END FROM DUAL");

    const Stmt& w = body[5];
    ASSERT_EQ(w.kind, Stmt::Kind::While);
    ASSERT_EQ(w.body.size(), 2u);
    EXPECT_EQ(w.body[1].kind, Stmt::Kind::Exit);
    // CASE ... END inside a condition does not end it; TRUE becomes 1 in the SQL text.
    EXPECT_EQ(w.body[1].conds[0].sql.text,
              "SELECT CASE WHEN (:p1 = CASE WHEN :p2 THEN 5 END) THEN 1 ELSE 0 END FROM DUAL");
}

TEST(BlockParse, ScopesOfNestedBlocksAndLoops) {
    auto p = parse(
        "DECLARE v NUMBER := 1; BEGIN "
        "DECLARE v VARCHAR2(10); BEGIN v := 'inner'; END; "
        "FOR i IN 1..3 LOOP v := v + i; END LOOP; "
        "FOR i IN REVERSE v .. v * 2 LOOP NULL; END LOOP; "
        "v := 2; END;");
    const auto& body = p->root.body;
    const int outer = p->root.decls[0].slot;
    ASSERT_EQ(body[0].kind, Stmt::Kind::Block);
    const int inner = body[0].block->decls[0].slot;
    EXPECT_NE(inner, outer);
    EXPECT_EQ(body[0].block->body[0].target.slot, inner);
    EXPECT_EQ(body[1].kind, Stmt::Kind::ForRange);
    EXPECT_FALSE(body[1].reverse);
    EXPECT_EQ(body[1].body[0].target.slot, outer);
    EXPECT_TRUE(body[2].reverse);
    EXPECT_EQ(body[2].args[0].kind, Expr::Kind::Reference);
    EXPECT_EQ(body[3].target.slot, outer);
    // The loop index is gone after its loop.
    EXPECT_NE(parseError("BEGIN FOR i IN 1..2 LOOP NULL; END LOOP; i := 1; END;")
                  .find("PLS-00201: identifier 'I' must be declared"),
              std::string::npos);
}

TEST(BlockParse, DeclarationsAndCursors) {
    auto p = parse(
        "DECLARE c_max CONSTANT INTEGER := 3; v_nome zempo.empresa.nome%TYPE; v2 v_nome%TYPE; "
        "s CHAR(2); d DATE DEFAULT SYSDATE; e_falha EXCEPTION; "
        "CURSOR c_custos(p_seq NUMBER) IS SELECT valor FROM custos WHERE seq = p_seq; "
        "BEGIN FOR r IN c_custos(:seq) LOOP IF r.valor > c_max THEN RAISE e_falha; END IF; "
        "END LOOP; EXCEPTION WHEN e_falha OR NO_DATA_FOUND THEN NULL; END;");
    const auto& decls = p->root.decls;
    ASSERT_EQ(decls.size(), 5u);
    EXPECT_TRUE(decls[0].constant);
    EXPECT_EQ(decls[1].typeTable, "zempo.empresa");
    EXPECT_EQ(decls[1].typeColumn, "nome");
    EXPECT_EQ(decls[2].typeOfSlot, decls[1].slot);
    EXPECT_EQ(decls[3].type.base, VarType::Base::Char);
    EXPECT_EQ(decls[3].type.size, 2);
    EXPECT_TRUE(decls[4].hasInit);
    ASSERT_EQ(p->cursors.size(), 1u);
    EXPECT_EQ(p->cursors[0].query.text, "SELECT valor FROM custos WHERE seq = :p1");
    const Stmt& loop = p->root.body[0];
    EXPECT_EQ(loop.cursor, 0);
    EXPECT_EQ(loop.args.size(), 1u);
    EXPECT_LT(loop.body[0].branches[0][0].exception, 0);
    ASSERT_EQ(p->root.handlers.size(), 1u);
    EXPECT_EQ(p->root.handlers[0].exceptions.size(), 2u);
    EXPECT_EQ(p->root.handlers[0].exceptions[1], ora::NoDataFound);
}

TEST(BlockParse, ErrorsNameTheConstruct) {
    struct Case {
        const char* name;
        const char* text;
        const char* message;  // a part of the message
    } cases[] = {
        {"cursor statement", "DECLARE CURSOR c IS SELECT 1 FROM dual; BEGIN OPEN c; END;",
         "unsupported PL/SQL construct: OPEN statement"},
        {"dynamic SQL", "BEGIN EXECUTE IMMEDIATE 'x'; END;",
         "unsupported PL/SQL construct: EXECUTE statement"},
        {"returning", "DECLARE v NUMBER; BEGIN DELETE t WHERE id = 1 RETURNING id INTO v; END;",
         "unsupported PL/SQL construct: RETURNING INTO"},
        {"rowtype", "DECLARE r t%ROWTYPE; BEGIN NULL; END;",
         "unsupported PL/SQL construct: %ROWTYPE"},
        {"pragma", "DECLARE e EXCEPTION; PRAGMA EXCEPTION_INIT(e, -1); BEGIN NULL; END;",
         "unsupported PL/SQL construct: PRAGMA"},
        {"label", "BEGIN <<x>> NULL; END;", "unsupported PL/SQL construct: label"},
        {"case statement", "BEGIN CASE WHEN 1 = 1 THEN NULL; END CASE; END;",
         "unsupported PL/SQL construct: CASE statement"},
        {"bulk collect", "DECLARE v NUMBER; BEGIN SELECT 1 BULK COLLECT INTO v FROM dual; END;",
         "unsupported PL/SQL construct: BULK COLLECT"},
        {"cursor attribute",
         "DECLARE CURSOR c IS SELECT 1 FROM dual; BEGIN IF c%ISOPEN THEN NULL; END IF; END;",
         "unsupported PL/SQL construct: cursor attribute"},
        {"select without into", "BEGIN SELECT 1 FROM dual; END;", "PLS-00428"},
        {"undeclared variable", "BEGIN v := 1; END;", "PLS-00201: identifier 'V' must be declared"},
        {"undeclared INTO target", "BEGIN SELECT 1 INTO v FROM dual; END;", "PLS-00201"},
        {"constant assigned", "DECLARE c CONSTANT NUMBER := 1; BEGIN c := 2; END;", "PLS-00363"},
        {"loop index assigned", "BEGIN FOR i IN 1..2 LOOP i := 3; END LOOP; END;", "PLS-00363"},
        {"raise outside a handler", "BEGIN RAISE; END;", "PLS-00367"},
        {"exit outside a loop", "BEGIN EXIT; END;", "PLS-00376"},
        {"unknown exception", "BEGIN NULL; EXCEPTION WHEN FALHA THEN NULL; END;", "PLS-00201"},
        {"others not last",
         "BEGIN NULL; EXCEPTION WHEN OTHERS THEN NULL; WHEN NO_DATA_FOUND THEN NULL; END;",
         "PLS-00370"},
        {"duplicate declaration", "DECLARE v NUMBER; v DATE; BEGIN NULL; END;", "PLS-00371"},
        {"varchar2 without size", "DECLARE v VARCHAR2; BEGIN NULL; END;", "PLS-00215"},
        {"empty body", "BEGIN END;", "PLS-00103: Encountered the symbol \"END\""},
        {"missing END IF", "BEGIN IF 1 = 1 THEN NULL; END; END;", "PLS-00103"},
        {"missing semicolon", "BEGIN NULL END;", "PLS-00103"},
        {"text after the block", "BEGIN NULL; END; NULL;", "PLS-00103"},
        {"not a block", "UPDATE dual SET dummy = 1", "PLS-00103"},
        {"variable called as a procedure", "DECLARE v NUMBER; BEGIN v; END;", "PLS-00221"},
        {"named then positional", "BEGIN p(a => 1, 2); END;", "PLS-00312"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string m = parseError(c.text);
        EXPECT_NE(m.find(c.message), std::string::npos) << m;
    }
}

TEST(BlockParse, SyntaxErrorsGiveTheLine) {
    const std::string m = parseError("BEGIN\n  NULL;\n  v_x := ;\nEND;");
    EXPECT_NE(m.find("line 3"), std::string::npos) << m;
}

}  // namespace
