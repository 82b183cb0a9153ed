// The Oracle-to-SQLite translator on its own, with a fixed catalogue of routines and columns.
// What the translated statements do on a real database is pinned in the *.test scripts.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/db/dialect.h"
#include "platform/db/error.h"
#include "platform/db/params.h"

namespace zempo::db {
namespace {

// Runs the translator over tables of Oracle statements and compares what comes back with fixed
// expectations. Catalogue plays the part of the database: its context() supplies the lookups that
// tell routines from package variables and give column types. run() feeds a statement through
// parseParameters and then translate, using one shared context, and the tests check different
// parts of the resulting Translation: the SQL text, the statement kind, the parameter hints and
// the column hints. The table-driven tests tag each row in their failure output, so one broken
// construct can be found without stepping through the loop. classify, storedName and the schema
// helpers are called directly, without the catalogue.
struct Catalogue {
    // Keys are compared exactly: the table as lower-case schema.table, the column in upper case,
    // the value as the declared Oracle type. An entry written in another case would not be found.
    // Tables missing here, such as zempo.a and zempo.t, are unknown to the translator, and some
    // rows rely on that: the error for y(+) needs Y to belong to no listed table, while codigo(+)
    // can be tied to zempo.cidade because CODIGO is listed there and not under zempo.cep.
    std::map<std::string, std::map<std::string, std::string>> columns = {
        {"zempo.clausula_in",
         {{"CHAVE", "NUMBER(10)"},
          {"NUMERO", "NUMBER"},
          {"DATA", "DATE"},
          {"CARACTER", "VARCHAR2(4000)"}}},
        {"zempo_pec.entidade", {{"ID_ENTIDADE", "NUMBER(10)"}, {"NOME", "VARCHAR2(60)"}}},
        {"zempo_pec.ordem",
         {{"ID_ORDEM", "NUMBER(10)"}, {"ID_ENTIDADE_ACESSOR", "NUMBER(10)"}, {"DATA", "DATE"}}},
        {"zempo.cep", {{"CEP", "VARCHAR2(8)"}, {"CODIGO_CIDADE", "NUMBER(7)"}}},
        {"zempo.cidade", {{"CODIGO", "NUMBER(7)"}, {"NOME", "VARCHAR2(60)"}}},
    };
    // Builds the set of callbacks the translator asks about names. The column callback keeps a
    // pointer to this Catalogue, so the Catalogue must stay alive, at the same address, for as
    // long as the returned context is used.
    DialectContext context() const {
        DialectContext ctx;
        // Matches full lower-case names, so the translator has to fold case before asking:
        // ZEMPO.PKG_ZEMPO.Get_Empresa is expected to end up as
        // zempo_call('zempo.pkg_zempo.get_empresa'). A qualified name that is not listed, such as
        // zempo.pkg_nada.fn, is expected to fail with code 904, whereas an unqualified f(a) passes
        // through as F(A).
        ctx.isFunction = [](const std::string& n) {
            return n == "zempo.pkg_zempo.get_empresa" || n == "zempo.pkg_zempo.get_no_insert" ||
                   n == "zempo.pkg_erro.mensagem_erro" || n == "zempo.permissao_empresa" ||
                   n == "zempo_pec.pkg_lote_abate.currais";
        };
        // Kept apart from isFunction because the two kinds are written differently: a variable
        // becomes zempo_pkgvar('...') and a routine becomes zempo_call('...'). A name listed in
        // both callbacks would leave the outcome to the order in which the translator asks.
        ctx.isPackageVariable = [](const std::string& n) {
            return n == "zempo_pec.pkg_lote_abate_preco.g_gerar_registros";
        };
        // The return type is spelled out because the body returns both std::nullopt and a
        // std::string, from which the compiler could not deduce one type. An empty result means
        // the type is not known, which is different from a column with a type that needs no hint.
        ctx.columnDeclType = [this](const std::string& t,
                                    const std::string& c) -> std::optional<std::string> {
            // find is used because columns is const inside this const method, so operator[] is not
            // available; it also leaves the map unchanged for unknown names.
            auto it = columns.find(t);
            if (it == columns.end()) return std::nullopt;
            auto j = it->second.find(c);
            // A known table without the column gives the same answer as an unknown table, so the
            // translator cannot tell the two apart from this callback.
            if (j == it->second.end()) return std::nullopt;
            return j->second;
        };
        // The context is returned by value, but the column callback inside it still points back to
        // this Catalogue rather than to a copy of the map.
        return ctx;
    }
};

// Parameters are parsed before translation, so a bind such as :Chave in the Oracle text shows up
// as ?1 in the expected SQL, numbered by order of appearance: b not in (:x, :y) gives ?1 and ?2.
// Exceptions from either step reach the calling test.
Translation run(const std::string& oracle) {
    // Must be declared before ctx, whose column callback points at it. Function-level statics are
    // built in order on the first call and destroyed in reverse, so the catalogue outlives the
    // context.
    static const Catalogue cat;
    // Built once and shared by the tests that call run(). It is const, so one row cannot change
    // the lookups seen by the next.
    static const DialectContext ctx = cat.context();
    // The text is the one part of the parse result handed on; what else parseParameters reports
    // about the binds is not looked at in these tests.
    return translate(parseParameters(oracle).text, ctx);
}

// Plain pointers to string literals, which live for the whole program, so the table needs no
// set-up and owns nothing. A new construct needs just another row in kCases, placed under the
// matching group heading.
struct Case {
    // Printed when the row fails and used for nothing else, so it may hold spaces and symbols and
    // need not be a valid test name.
    const char* name;
    // Oracle text as an application would send it. The letter case is mixed on purpose in several
    // rows: Zempo_Pec.Entidade and zempo_pec.entidade must both lead to the same stored table.
    const char* oracle;
    // Exact expected text, including spacing. Schema and table become one quoted lower-case name
    // with the dot inside it, while unquoted columns and aliases are upper case. Sort keys carry
    // explicit NULLS clauses because the defaults differ: Oracle treats nulls as largest and
    // SQLite as smallest, so a bare "order by a" must become "A NULLS LAST" and "b desc" must
    // become "B DESC NULLS FIRST" to keep Oracle's order.
    const char* sqlite;
};

// One row per construct: the Oracle text and the SQLite text it must become.
const Case kCases[] = {
    // names
    {"dual", "select 1 x from dual", "SELECT 1 AS X FROM \"dual\""},
    {"schema dual", "select 1 liberacao from zempo.dual",
     "SELECT 1 AS LIBERACAO FROM \"zempo.dual\""},
    {"schema table, alias, upper case", "select e.nome from zempo_pec.entidade e",
     "SELECT E.NOME FROM \"zempo_pec.entidade\" E"},
    {"mixed-case schema name", "select nome from Zempo_Pec.Entidade",
     "SELECT NOME FROM \"zempo_pec.entidade\""},
    {"bare table name as qualifier",
     "select entidade.nome from zempo_pec.entidade where entidade.id_entidade = 1",
     "SELECT \"zempo_pec.entidade\".NOME FROM \"zempo_pec.entidade\" WHERE "
     "\"zempo_pec.entidade\".ID_ENTIDADE = 1"},
    {"bare table name in ORDER BY",
     "select nome from zempo_pec.entidade order by entidade.nome desc",
     "SELECT NOME FROM \"zempo_pec.entidade\" ORDER BY \"zempo_pec.entidade\".NOME DESC NULLS "
     "FIRST"},
    {"schema.table.column", "select zempo_pec.entidade.nome from zempo_pec.entidade",
     "SELECT \"zempo_pec.entidade\".NOME FROM \"zempo_pec.entidade\""},
    {"quoted names kept", "select \"Código\", x \"Descrição\" from zempo.t",
     "SELECT \"Código\", X AS \"Descrição\" FROM \"zempo.t\""},
    {"SQLite keyword as column", "select action, key from zempo.log_zempo",
     "SELECT \"ACTION\", \"KEY\" FROM \"zempo.log_zempo\""},
    {"strings and comments untouched", "select 'zempo.x || y' /* zempo.t */ a from dual -- sysdate",
     "SELECT 'zempo.x || y' AS A FROM \"dual\""},
    {"expression named as Oracle names it", "select count(*), nvl(a, 0) from zempo.t",
     "SELECT COUNT(*) AS \"COUNT(*)\", NVL(A, 0) AS \"NVL(A,0)\" FROM \"zempo.t\""},
    {"alias.* and rowid", "select m.*, rowid from zempo.t m",
     "SELECT M.*, ROWID AS ROWID FROM \"zempo.t\" M"},
    // pseudo-columns, sequences, routines
    {"sysdate user uid", "select sysdate, user, uid from dual",
     "SELECT zempo_sysdate() AS \"SYSDATE\", zempo_user() AS \"USER\", zempo_uid() AS \"UID\" FROM "
     "\"dual\""},
    {"user as a column after a dot", "select u.user from zempo.t u",
     "SELECT U.USER FROM \"zempo.t\" U"},
    {"nextval", "SELECT ZEMPO_PEC.SQ_CARCACA_PESAGEM.NEXTVAL SEQUENCIAL FROM DUAL",
     "SELECT zempo_nextval('zempo_pec.sq_carcaca_pesagem') AS SEQUENCIAL FROM \"dual\""},
    {"currval without schema", "select sq_x.currval from dual",
     "SELECT zempo_currval('sq_x') AS \"SQ_X.CURRVAL\" FROM \"dual\""},
    {"package function without parentheses", "select ZEMPO.PKG_ZEMPO.Get_Empresa EMPRESA from dual",
     "SELECT zempo_call('zempo.pkg_zempo.get_empresa') AS EMPRESA FROM \"dual\""},
    {"package function in WHERE",
     "select 1 a from zempo.t where CODIGO_EMPRESA = ZEMPO.PKG_ZEMPO.GET_EMPRESA",
     "SELECT 1 AS A FROM \"zempo.t\" WHERE CODIGO_EMPRESA = "
     "zempo_call('zempo.pkg_zempo.get_empresa')"},
    {"function with arguments", "select zempo.pkg_erro.mensagem_erro(:1) mensagem from dual",
     "SELECT zempo_call('zempo.pkg_erro.mensagem_erro', ?1) AS MENSAGEM FROM \"dual\""},
    {"schema function", "select 1 a from zempo.t where ZEMPO.PERMISSAO_EMPRESA(codigo_empresa) = 1",
     "SELECT 1 AS A FROM \"zempo.t\" WHERE zempo_call('zempo.permissao_empresa', CODIGO_EMPRESA) = "
     "1"},
    {"package variable", "select ZEMPO_PEC.PKG_LOTE_ABATE_PRECO.g_gerar_registros g from dual",
     "SELECT zempo_pkgvar('zempo_pec.pkg_lote_abate_preco.g_gerar_registros') AS G FROM \"dual\""},
    {"NVL of a package function", "SELECT NVL(zempo.pkg_zempo.get_NO_INSERT,0) NO_INSERT from DUAL",
     "SELECT NVL(zempo_call('zempo.pkg_zempo.get_no_insert'), 0) AS NO_INSERT FROM \"dual\""},
    // concatenation
    {"|| chain", "select a || ' - ' || b x from zempo.t",
     "SELECT zempo_concat(A, ' - ', B) AS X FROM \"zempo.t\""},
    {"|| operands are whole terms",
     "select f(a) || (b + 1) || -c || case when d = 1 then 'x' end x from zempo.t",
     "SELECT zempo_concat(F(A), (B + 1), -C, CASE WHEN D = 1 THEN 'x' END) AS X FROM \"zempo.t\""},
    {"|| and + share one precedence",
     "select 'a' || 1 + 2 x, 1 + 2 || 'a' y, a * 2 || b z from dual",
     "SELECT zempo_concat('a', 1) + 2 AS X, zempo_concat(1 + 2, 'a') AS Y, zempo_concat(A * 2, B) "
     "AS Z FROM \"dual\""},
    {"|| in LIKE", "select 1 a from zempo.t where upper(nome) like ('%'||upper(:nomeApi)||'%')",
     "SELECT 1 AS A FROM \"zempo.t\" WHERE UPPER(NOME) LIKE (zempo_concat('%', UPPER(?1), '%'))"},
    {"empty string is NULL", "select nvl('', 'x') a from dual",
     "SELECT NVL(NULL, 'x') AS A FROM \"dual\""},
    // ordering
    {"NULLS LAST ascending, FIRST descending", "select a from zempo.t order by a, b desc, c asc",
     "SELECT A FROM \"zempo.t\" ORDER BY A NULLS LAST, B DESC NULLS FIRST, C ASC NULLS LAST"},
    {"explicit NULLS kept", "select a from zempo.t order by a nulls first, b desc nulls last",
     "SELECT A FROM \"zempo.t\" ORDER BY A NULLS FIRST, B DESC NULLS LAST"},
    {"NULLS in OVER", "select sum(a) over (partition by b order by c desc) s from zempo.t",
     "SELECT SUM(A) OVER (PARTITION BY B ORDER BY C DESC NULLS FIRST) AS S FROM \"zempo.t\""},
    {"marker comment after ORDER BY", "select a from zempo.t ORDER BY \"A\" DESC /* ORDER DESC */",
     "SELECT A FROM \"zempo.t\" ORDER BY \"A\" DESC NULLS FIRST"},
    // DML
    {"DELETE without FROM", "DELETE ZEMPO.CLAUSULA_IN WHERE CHAVE = :Chave",
     "DELETE FROM \"zempo.clausula_in\" WHERE CHAVE = ?1"},
    {"DELETE without WHERE", "DELETE ZEMPO_FIS.INCONSISTENCIA_CONTABILIZACAO",
     "DELETE FROM \"zempo_fis.inconsistencia_contabilizacao\""},
    {"UPDATE DUAL", "UPDATE DUAL SET DUMMY = DUMMY", "UPDATE \"dual\" SET DUMMY = DUMMY"},
    {"UPDATE with alias and qualified SET",
     "UPDATE /*PRG# 3362*/ zempo_pec.ordem o SET o.data = sysdate WHERE o.id_ordem = :id",
     "UPDATE \"zempo_pec.ordem\" AS O SET DATA = zempo_sysdate() WHERE O.ID_ORDEM = ?1"},
    {"INSERT with pseudo-columns",
     "INSERT INTO ZEMPO.LOG_ZEMPO (USUARIO, DATA, ACTION) VALUES (USER, sysdate, :action)",
     "INSERT INTO \"zempo.log_zempo\" (USUARIO, DATA, \"ACTION\") VALUES (zempo_user(), "
     "zempo_sysdate(), ?1)"},
    {"INSERT ... SELECT", "insert into zempo.a (x) select y from zempo.b where z = 1",
     "INSERT INTO \"zempo.a\" (X) SELECT Y FROM \"zempo.b\" WHERE Z = 1"},
    {"TRUNCATE", "truncate table zempo.t", "DELETE FROM \"zempo.t\""},
    // ROWNUM
    {"ROWNUM <= n", "select a from zempo.t where rownum <= 1", "SELECT A FROM \"zempo.t\" LIMIT 1"},
    {"ROWNUM < n with other conditions",
     "select a from zempo.t where a > 1 and rownum < 3 and b = 2",
     "SELECT A FROM \"zempo.t\" WHERE A > 1 AND B = 2 LIMIT 2"},
    {"ROWNUM = 1", "select a from zempo.t where rownum = 1", "SELECT A FROM \"zempo.t\" LIMIT 1"},
    {"n >= ROWNUM", "select a from zempo.t where 2 >= rownum", "SELECT A FROM \"zempo.t\" LIMIT 2"},
    {"ROWNUM = 2 finds nothing", "select a from zempo.t where rownum = 2",
     "SELECT A FROM \"zempo.t\" LIMIT 0"},
    {"ROWNUM numbered before ORDER BY", "select a from zempo.t x where rownum <= 2 order by a",
     "SELECT A FROM (SELECT * FROM \"zempo.t\" X LIMIT 2 OFFSET 0) X ORDER BY A NULLS LAST"},
    {"ROWNUM before an aggregate", "select count(*) n from zempo.t where b = 1 and rownum < 5",
     "SELECT COUNT(*) AS N FROM (SELECT * FROM \"zempo.t\" WHERE B = 1 LIMIT 4 OFFSET 0) "
     "\"zempo.t\""},
    {"ROWNUM over a join with ORDER BY",
     "select a.x, b.y from zempo.a a, zempo.b b where a.k = b.k and rownum <= 3 order by a.x desc",
     "SELECT * FROM (SELECT A.X, B.Y FROM \"zempo.a\" A, \"zempo.b\" B WHERE A.K = B.K LIMIT 3 "
     "OFFSET 0) ORDER BY X DESC NULLS FIRST"},
    {"ROWNUM in a compound member",
     "select a from zempo.t where rownum = 1 union all select b from zempo.u",
     "SELECT A FROM (SELECT * FROM \"zempo.t\" LIMIT 1 OFFSET 0) \"zempo.t\" UNION ALL SELECT B "
     "FROM \"zempo.u\""},
    {"ROWNUM over an ordered inline view",
     "select * from (select a from zempo.t order by a desc) where rownum <= 1",
     "SELECT * FROM (SELECT A FROM \"zempo.t\" ORDER BY A DESC NULLS FIRST) LIMIT 1"},
    {"ROWNUM bound", "select a from zempo.t where rownum <= :n",
     "SELECT A FROM \"zempo.t\" LIMIT MAX(0, CAST(CAST(?1 AS REAL) AS INTEGER))"},
    {"ROWNUM in the select list", "select rownum item, a from (select a from zempo.t order by a)",
     "SELECT NULL AS ITEM, A FROM (SELECT A FROM \"zempo.t\" ORDER BY A NULLS LAST)"},
    {"ROWNUM in the select list of a sorted block", "select rownum item, a from zempo.t order by a",
     "SELECT row_number() OVER () AS ITEM, A FROM \"zempo.t\" ORDER BY A NULLS LAST"},
    {"ROWNUM inside NVL", "select nvl(ra.seq, rownum) s from zempo.t ra",
     "SELECT NVL(RA.SEQ, row_number() OVER ()) AS S FROM \"zempo.t\" RA"},
    {"MAX(ROWNUM) OVER ()", "select max(rownum) over() total from zempo.t",
     "SELECT COUNT(*) OVER () AS TOTAL FROM \"zempo.t\""},
    // outer joins
    {"(+) on the left",
     "select e.nome from zempo_pec.entidade e, zempo_pec.ordem o where e.id_entidade(+) = "
     "o.id_entidade_acessor",
     "SELECT E.NOME FROM \"zempo_pec.ordem\" O LEFT JOIN \"zempo_pec.entidade\" E ON E.ID_ENTIDADE "
     "= O.ID_ENTIDADE_ACESSOR"},
    {"(+) chain keeps the other conditions in WHERE",
     "SELECT CI.NOME FROM ZEMPO.CEP CEP, ZEMPO.CIDADE CI, ZEMPO.PROPRIEDADE PR WHERE "
     "CEP.CODIGO_CIDADE = CI.CODIGO(+) AND CEP.CEP(+) = PR.CEP AND PR.ID = :id",
     "SELECT CI.NOME FROM \"zempo.propriedade\" PR LEFT JOIN \"zempo.cep\" CEP ON CEP.CEP = PR.CEP "
     "LEFT JOIN \"zempo.cidade\" CI ON CEP.CODIGO_CIDADE = CI.CODIGO WHERE PR.ID = ?1"},
    {"(+) with a constant condition",
     "select 1 a from zempo.a a, zempo.b b where a.x = b.x(+) and b.situacao(+) = 'A'",
     "SELECT 1 AS A FROM \"zempo.a\" A LEFT JOIN \"zempo.b\" B ON A.X = B.X AND B.SITUACAO = 'A'"},
    {"(+) on an unqualified column",
     "select nome from zempo.cep c, zempo.cidade where c.codigo_cidade = codigo(+)",
     "SELECT NOME FROM \"zempo.cep\" C LEFT JOIN \"zempo.cidade\" ON C.CODIGO_CIDADE = CODIGO"},
    // other constructs
    {"MINUS", "select a from zempo.t minus select a from zempo.u",
     "SELECT A FROM \"zempo.t\" EXCEPT SELECT A FROM \"zempo.u\""},
    {"parenthesised compound members",
     "(select 1 a from dual) union all (select 2 a from dual) order by 1",
     "SELECT * FROM (SELECT 1 AS A FROM \"dual\") UNION ALL SELECT * FROM (SELECT 2 AS A FROM "
     "\"dual\") ORDER BY 1 NULLS LAST"},
    {"WITH", "with q as (select 1 a from dual) select q.a from q",
     "WITH \"q\" AS (SELECT 1 AS A FROM \"dual\") SELECT Q.A FROM \"q\""},
    {"ANSI joins",
     "select t.x from zempo.t t join zempo.u u on u.k = t.k left outer join zempo.v v on v.k = u.k",
     "SELECT T.X FROM \"zempo.t\" T JOIN \"zempo.u\" U ON U.K = T.K LEFT JOIN \"zempo.v\" V ON V.K "
     "= U.K"},
    {"correlated EXISTS by bare name",
     "select x from zempo.t where exists (select 1 from zempo.v v where v.k = t.k)",
     "SELECT X FROM \"zempo.t\" WHERE EXISTS (SELECT 1 AS \"1\" FROM \"zempo.v\" V WHERE V.K = "
     "\"zempo.t\".K)"},
    {"FOR UPDATE dropped", "select a from zempo.t where b = 1 for update of a nowait",
     "SELECT A FROM \"zempo.t\" WHERE B = 1"},
    {"FETCH FIRST", "select a from zempo.t order by a fetch first 5 rows only",
     "SELECT A FROM \"zempo.t\" ORDER BY A NULLS LAST LIMIT 5"},
    {"TRIM forms",
     "select trim(leading '0' from a) x, trim(trailing from b) y, trim('x' from c) z, trim(d) w "
     "from zempo.t",
     "SELECT LTRIM(A, '0') AS X, RTRIM(B) AS Y, TRIM(C, 'x') AS Z, TRIM(D) AS W FROM \"zempo.t\""},
    {"LISTAGG", "select listagg(a, ', ') within group (order by b desc) l from zempo.t group by c",
     "SELECT zempo_listagg(A, ', ', B, 3) AS L FROM \"zempo.t\" GROUP BY C"},
    {"CAST",
     "select cast(a as number(10,2)) x, cast(b as varchar2(10)) y, cast(c as integer) z from "
     "zempo.t",
     "SELECT ROUND(TO_NUMBER(A), 2) AS X, TO_CHAR(B) AS Y, ROUND(TO_NUMBER(C), 0) AS Z FROM "
     "\"zempo.t\""},
    {"DATE literal", "select a from zempo.t where d >= date '2024-01-31'",
     "SELECT A FROM \"zempo.t\" WHERE D >= TO_DATE('2024-01-31', 'YYYY-MM-DD')"},
    {"EXTRACT", "select extract(year from d) y from zempo.t",
     "SELECT CAST(TO_CHAR(D, 'YYYY') AS INTEGER) AS Y FROM \"zempo.t\""},
    {"^= and IN list",
     "select a from zempo.t where a ^= 1 and b not in (:x, :y) and c not like 'a%' escape '\\'",
     "SELECT A FROM \"zempo.t\" WHERE A <> 1 AND B NOT IN (?1, ?2) AND C NOT LIKE 'a%' ESCAPE "
     "'\\'"},
    {"row value IN", "select a from zempo.t where (a, b) in (select a, b from zempo.u)",
     "SELECT A FROM \"zempo.t\" WHERE (A, B) IN (SELECT A, B FROM \"zempo.u\")"},
    {"DISTINCT and UNIQUE", "select unique a from zempo.t", "SELECT DISTINCT A FROM \"zempo.t\""},
    {"trailing semicolon", "select a from zempo.t;", "SELECT A FROM \"zempo.t\""},
    // DDL
    {"CREATE TABLE in Oracle types",
     "CREATE TABLE zempo_pec.lote (id NUMBER(10) NOT NULL, nome VARCHAR2(40 CHAR), data DATE "
     "DEFAULT SYSDATE NOT NULL, "
     "usuario VARCHAR2(30) DEFAULT USER, obs CLOB, foto BLOB, valor NUMBER(15,2) DEFAULT 0, "
     "situacao CHAR(1) DEFAULT 'A' CHECK (situacao IN ('A','C')), "
     "CONSTRAINT pk_lote PRIMARY KEY (id) USING INDEX TABLESPACE idx, "
     "CONSTRAINT fk_x FOREIGN KEY (nome) REFERENCES zempo.x (nome) ON DELETE CASCADE) TABLESPACE "
     "dados STORAGE (INITIAL 1M)",
     // A NUMBER(p,s) column is held to its precision, a text column to its length, by a
     // CHECK named after it.
     "CREATE TABLE \"zempo_pec.lote\" (ID NUMBER(10) NOT NULL CONSTRAINT \"zempo_precision "
     "ZEMPO_PEC.LOTE.ID\" CHECK (typeof(ID) NOT IN ('integer', 'real') OR (ID > "
     "-9999999999.5 AND ID < 9999999999.5)), NOME VARCHAR2(40) CONSTRAINT \"zempo_length "
     "ZEMPO_PEC.LOTE.NOME\" CHECK (NOME IS NULL OR length(NOME) <= 40 OR "
     "sqlite_compileoption_used('zempo_length value too large for column "
     "\"ZEMPO_PEC\".\"LOTE\".\"NOME\" (actual: ' || length(NOME) || ', maximum: 40)')), "
     "DATA DATE DEFAULT (zempo_sysdate()) NOT NULL, "
     "USUARIO VARCHAR2(30) DEFAULT (zempo_user()) CONSTRAINT \"zempo_length "
     "ZEMPO_PEC.LOTE.USUARIO\" CHECK (USUARIO IS NULL OR length(USUARIO) <= 30 OR "
     "sqlite_compileoption_used('zempo_length value too large for column "
     "\"ZEMPO_PEC\".\"LOTE\".\"USUARIO\" (actual: ' || length(USUARIO) || ', maximum: 30)')), "
     "OBS CLOB, FOTO BLOB, VALOR NUMBER(15,2) DEFAULT "
     "0 CONSTRAINT \"zempo_precision ZEMPO_PEC.LOTE.VALOR\" CHECK (typeof(VALOR) NOT IN "
     "('integer', 'real') OR (VALOR > -9999999999999.995 AND VALOR < 9999999999999.995)), "
     "SITUACAO CHAR(1) DEFAULT 'A' CHECK (SITUACAO IN ('A', 'C')) CONSTRAINT \"zempo_length "
     "ZEMPO_PEC.LOTE.SITUACAO\" CHECK (SITUACAO IS NULL OR length(SITUACAO) <= 1 OR "
     "sqlite_compileoption_used('zempo_length value too large for column "
     "\"ZEMPO_PEC\".\"LOTE\".\"SITUACAO\" (actual: ' || length(SITUACAO) || ', maximum: "
     "1)')), CONSTRAINT PK_LOTE PRIMARY KEY (ID), "
     "CONSTRAINT FK_X FOREIGN KEY (NOME) REFERENCES \"zempo.x\" (NOME) ON DELETE CASCADE)"},
    {"global temporary table",
     "CREATE GLOBAL TEMPORARY TABLE ZEMPO.CLAUSULA_IN (CHAVE NUMBER(10)) ON COMMIT PRESERVE ROWS",
     "CREATE TABLE \"zempo.clausula_in\" (CHAVE NUMBER(10) CONSTRAINT \"zempo_precision "
     "ZEMPO.CLAUSULA_IN.CHAVE\" CHECK (typeof(CHAVE) NOT IN ('integer', 'real') OR "
     "(CHAVE > -9999999999.5 AND CHAVE < 9999999999.5)))"},
    {"CREATE INDEX", "CREATE UNIQUE INDEX zempo.ix_t ON zempo.t (a, upper(b) desc) TABLESPACE x",
     "CREATE UNIQUE INDEX \"zempo.ix_t\" ON \"zempo.t\" (A, UPPER(B) DESC)"},
    {"CREATE VIEW",
     "CREATE OR REPLACE VIEW zempo.v (a, b) AS SELECT t.x || 'y', nvl(t.z, 0) FROM zempo.t t WITH "
     "READ ONLY",
     "CREATE VIEW \"zempo.v\" (A, B) AS SELECT zempo_concat(T.X, 'y') AS \"T.X||'Y'\", NVL(T.Z, 0) "
     "AS \"NVL(T.Z,0)\" FROM \"zempo.t\" T"},
    {"DROP TABLE", "DROP TABLE zempo.t CASCADE CONSTRAINTS PURGE", "DROP TABLE \"zempo.t\""},
    {"ALTER TABLE ADD", "ALTER TABLE zempo.t ADD (y NUMBER(3) DEFAULT -1)",
     "ALTER TABLE \"zempo.t\" ADD COLUMN Y NUMBER(3) DEFAULT -1 CONSTRAINT \"zempo_precision "
     "ZEMPO.T.Y\" CHECK (typeof(Y) NOT IN ('integer', 'real') OR (Y > -999.5 AND Y < "
     "999.5))"},
};

// Only the SQL text is compared here; the kind and the hints have their own tests. Precedence rows
// are worth reading closely: || and + rank equally and group from the left, so 'a' || 1 + 2
// becomes zempo_concat('a', 1) + 2, but 1 + 2 || 'a' becomes zempo_concat(1 + 2, 'a').
TEST(DialectTranslate, Constructs) {
    for (const Case& c : kCases) {
        // All rows share the same EXPECT line, so without this trace a failure would not say which
        // construct broke. The trace ends with each pass of the loop.
        SCOPED_TRACE(c.name);
        // An exception that left the loop would end the whole test and hide the result of the
        // remaining rows, so it is turned into a failure for this row.
        try {
            // Two families of rows hold derived numbers. ROWNUM < 3 becomes LIMIT 2, and ROWNUM =
            // 2 becomes LIMIT 0, since Oracle numbers the first accepted row 1 and never gets to
            // 2. In DDL the precision check uses the largest value plus half a unit of the last
            // digit: NUMBER(3) gives 999 + 0.5 = 999.5, and NUMBER(15,2) has 13 whole digits,
            // giving 9999999999999.99 + 0.005 = 9999999999999.995.
            EXPECT_EQ(run(c.oracle).sql, c.sqlite);
        } catch (const std::exception& e) {
            // Reports the exception's message and lets the loop go on, since ADD_FAILURE does not
            // return from the test.
            ADD_FAILURE() << "threw: " << e.what();
        }
    }
}

// One statement that must be refused, with the code and message that must come back. Some rows are
// close neighbours of ones in kCases: rownum = 2 translates to LIMIT 0, while rownum > 1 is
// refused.
struct ErrorCase {
    const char* name;
    // Each text holds one problem, so the code points to a single cause. In a.x(+) = b.x and
    // b.y(+) = a.y, for example, both tables are optional and none is left to start the FROM
    // clause with.
    const char* oracle;
    // Oracle's error number without its prefix. Here 900 goes with the "unsupported SQL construct"
    // rows, while plain mistakes keep the number Oracle gives them, such as 907 for a missing
    // right parenthesis and 936 for a missing expression.
    int code;
    // Looked for inside the message rather than compared with all of it, so the message may carry
    // more around it. For unsupported constructs the part after the colon names the construct,
    // which is how rows sharing code 900 are told apart.
    const char* text;
};

// Constructs without a faithful SQLite form fail, naming the construct; never a silent change.
const ErrorCase kErrors[] = {
    {"CONNECT BY", "select a from zempo.t start with a = 1 connect by prior a = b", 900,
     "unsupported SQL construct: CONNECT BY"},
    {"MERGE", "merge into zempo.t using dual on (1 = 1) when matched then update set a = 1", 900,
     "unsupported SQL construct: MERGE"},
    {"PIVOT", "select * from zempo.t pivot (sum(a) for b in (1, 2))", 900,
     "unsupported SQL construct: PIVOT"},
    {"MODEL", "select a from zempo.t model dimension by (a) measures (b) rules ()", 900,
     "unsupported SQL construct: MODEL"},
    {"q-string", "select q'[it's]' from dual", 900,
     "unsupported SQL construct: q-quoted string literal"},
    {"RETURNING", "insert into zempo.t (a) values (1) returning a into :x", 900,
     "unsupported SQL construct: RETURNING INTO"},
    {"SELECT INTO", "select a into :x from zempo.t", 900,
     "unsupported SQL construct: SELECT ... INTO"},
    {"ROWNUM > n", "select a from zempo.t where rownum > 1", 900,
     "unsupported SQL construct: ROWNUM"},
    {"ROWNUM under OR", "select a from zempo.t where a = 1 or rownum <= 1", 900,
     "unsupported SQL construct: ROWNUM"},
    {"ROWNUM in ORDER BY", "select a from zempo.t order by rownum", 900,
     "unsupported SQL construct: ROWNUM in ORDER BY"},
    {"ROWNUM in DELETE", "delete zempo.t where rownum <= 1", 900,
     "unsupported SQL construct: ROWNUM in DELETE"},
    {"ROWNUM with GROUP BY over a join",
     "select a.x, count(*) from zempo.a a, zempo.b b where a.k = b.k and rownum <= 2 group by a.x",
     900, "unsupported SQL construct: ROWNUM with GROUP BY"},
    {"SUM(ROWNUM)", "select sum(rownum) from zempo.t", 900,
     "unsupported SQL construct: ROWNUM inside SUM"},
    {"(+) under OR", "select 1 from zempo.a a, zempo.b b where a.x = b.x(+) or a.y = 1", 900,
     "unsupported SQL construct: outer join (+) under OR or NOT"},
    {"(+) on both sides", "select 1 from zempo.a a, zempo.b b where a.x(+) = b.x(+)", 900,
     "unsupported SQL construct: outer join (+) on two tables in one condition"},
    {"(+) with ANSI joins",
     "select 1 from zempo.a a join zempo.c c on c.k = a.k, zempo.b b where a.x = b.x(+)", 900,
     "unsupported SQL construct: outer join (+) mixed with ANSI joins"},
    {"(+) in the select list", "select b.x(+) from zempo.a a, zempo.b b where a.x = b.x(+)", 900,
     "unsupported SQL construct: outer join (+) outside WHERE"},
    {"(+) in ON", "select 1 from zempo.a a join zempo.b b on a.x = b.x(+)", 900,
     "unsupported SQL construct: outer join (+) in an ANSI join"},
    {"(+) on an unknown column", "select 1 from zempo.a a, zempo.b b where a.x = y(+)", 900,
     "unsupported SQL construct: outer join (+) on a column whose table is not known: Y"},
    {"(+) on every table", "select 1 from zempo.a a, zempo.b b where a.x(+) = b.x and b.y(+) = a.y",
     900, "unsupported SQL construct: outer join (+) with no required table"},
    {"ANY", "select a from zempo.t where a = any (select b from zempo.u)", 900,
     "unsupported SQL construct: comparison with ANY/SOME/ALL"},
    {"KEEP", "select max(a) keep (dense_rank first order by b) from zempo.t", 900,
     "unsupported SQL construct: KEEP"},
    {"database link", "select a from zempo.t@remote", 900,
     "unsupported SQL construct: database link"},
    {"database link in UPDATE", "update zempo.t@remote set a = 1", 900,
     "unsupported SQL construct: database link"},
    {"database link in DELETE", "delete from zempo.t@remote where a = 1", 900,
     "unsupported SQL construct: database link"},
    {"INTERVAL", "select sysdate + interval '1' day from dual", 900,
     "unsupported SQL construct: INTERVAL"},
    {"CREATE SEQUENCE", "create sequence zempo.sq_x", 900,
     "unsupported SQL construct: CREATE SEQUENCE"},
    {"unknown statement", "grant select on zempo.t to x", 900, "unsupported SQL construct: GRANT"},
    {"unknown routine", "select zempo.pkg_nada.fn(1) from dual", 904,
     "\"ZEMPO\".\"PKG_NADA\".\"FN\": invalid identifier"},
    {"missing FROM", "select 1", 923, "FROM keyword not found where expected"},
    {"missing parenthesis", "select nvl(a, 1 from zempo.t", 907, "missing right parenthesis"},
    {"trailing words", "select a from zempo.t where a = 1 2", 933,
     "SQL command not properly ended"},
    {"missing expression", "select a from zempo.t where a = ", 936, "missing expression"},
};

// The reverse of the Constructs test: here a successful translation is the failure.
TEST(DialectTranslate, UnsupportedAndInvalid) {
    for (const ErrorCase& c : kErrors) {
        SCOPED_TRACE(c.name);
        try {
            // Expected to throw. If it does not, the next line runs and prints the SQL that was
            // produced, which shows how the construct was wrongly accepted.
            const Translation t = run(c.oracle);
            ADD_FAILURE() << "translated to: " << t.sql;
        } catch (const Error& e) {
            // Code and text are checked separately, so a right number with a wrong message still
            // fails, and both checks print the full error. Only db::Error is handled here; another
            // exception type is left to the test framework and stops the loop.
            EXPECT_EQ(e.code(), c.code) << e.what();
            // npos is what find returns when the text is absent, so this passes when the expected
            // words appear anywhere in the message.
            EXPECT_NE(e.message().find(c.text), std::string::npos) << e.what();
        }
    }
}

// Calls classify on the raw text, without parameter parsing or a context, so the kind has to come
// from the words alone.
TEST(DialectTranslate, Classify) {
    // The rows cover what may stand before the deciding keyword: blanks, both comment styles and
    // an opening parenthesis. WITH counts as a query, DECLARE as a block like BEGIN, and CREATE
    // falls to Other. "set   role r" has several blanks, so the two words must be matched one by
    // one and not as a fixed string. Text made up of just a comment is classed as Dml.
    const std::pair<const char*, StatementKind> cases[] = {
        {"select 1 from dual", StatementKind::Query},
        {"  /* tag */ WITH q AS (select 1 from dual) select * from q", StatementKind::Query},
        {"(select 1 from dual)", StatementKind::Query},
        {"-- note\nINSERT INTO t VALUES (1)", StatementKind::Dml},
        {"update t set a = 1", StatementKind::Dml},
        {"DELETE t", StatementKind::Dml},
        {"BEGIN NULL; END;", StatementKind::Block},
        {"declare x number; begin null; end;", StatementKind::Block},
        {"SET ROLE ZEMPO_USER IDENTIFIED BY x", StatementKind::SetRole},
        {"set   role r", StatementKind::SetRole},
        {"COMMIT", StatementKind::Control},
        {"rollback work", StatementKind::Control},
        {"SAVEPOINT a", StatementKind::Control},
        {"CREATE TABLE zempo.t (a NUMBER)", StatementKind::Other},
        {"/* inserido para permitir alterar */", StatementKind::Dml},
    };
    // The statement itself is printed on failure, as these rows have no name to trace.
    for (const auto& [sql, kind] : cases) EXPECT_EQ(classify(sql), kind) << sql;
}

// Covers the full path for such text: it must come back without an error, as an empty statement of
// kind Dml, and not fail as an unknown statement.
TEST(DialectTranslate, CommentOnlyTextDoesNothing) {
    const Translation t = run("/* inserido para permitir alterar */");
    EXPECT_EQ(t.kind, StatementKind::Dml);
    // The empty text is the sign that there is nothing to run; the kind by itself does not show
    // it.
    EXPECT_EQ(t.sql, "");
}

// Transaction statements keep their meaning but are brought to one spelling: the optional WORK is
// dropped and keywords are upper case.
TEST(DialectTranslate, ControlStatements) {
    EXPECT_EQ(run("commit work").sql, "COMMIT");
    EXPECT_EQ(run("ROLLBACK").sql, "ROLLBACK");
    // The savepoint name is folded to upper case here and in the SAVEPOINT statement below, so
    // both refer to A1 however the caller typed it.
    EXPECT_EQ(run("rollback to savepoint a1").sql, "ROLLBACK TO SAVEPOINT A1");
    EXPECT_EQ(run("savepoint a1").sql, "SAVEPOINT A1");
    // A PL/SQL block is not turned into SQL. It is reported by its kind with empty text, so a
    // caller has to look at the kind before deciding that an empty statement means no work.
    EXPECT_EQ(run("BEGIN NULL; END;").kind, StatementKind::Block);
    EXPECT_EQ(run("BEGIN NULL; END;").sql, "");
}

// The password of SET ROLE reaches neither the translation nor an error, whatever it holds.
TEST(DialectTranslate, SetRolePasswordNeverShown) {
    // The samples go from a plain password to text that a normal tokenizer would reject: an
    // unterminated double quote, an unterminated single quote, and stray words and symbols at the
    // end. All four must be accepted, so the part after the role cannot be required to be
    // well-formed, in parseParameters as well as in translate.
    for (const char* text : {"SET ROLE ZEMPO_USER IDENTIFIED BY s3cr3t",
                             "SET ROLE ZEMPO_USER IDENTIFIED BY \"s3cr3t",  // unterminated quote
                             "SET ROLE ZEMPO_USER IDENTIFIED BY 's3cr3t",
                             "set role zempo_user identified by s3cr3t garbage ( ;"}) {
        SCOPED_TRACE(text);
        try {
            const Translation t = run(text);
            // With the SQL text left empty, the kind is what tells a caller that this was a SET
            // ROLE.
            EXPECT_EQ(t.kind, StatementKind::SetRole);
            // Checked apart from emptiness so that, if text ever does come back, the report says
            // plainly whether the password was in it.
            EXPECT_EQ(t.sql.find("s3cr3t"), std::string::npos);
            EXPECT_TRUE(t.sql.empty());
        } catch (const std::exception& e) {
            // A parser error often quotes the text it stopped at, so the message is searched
            // before the failure below is recorded.
            EXPECT_EQ(std::string(e.what()).find("s3cr3t"), std::string::npos);
            // Reached for an exception of any content: even an error that hides the password fails
            // the test, because the statement has to be accepted.
            ADD_FAILURE() << "SET ROLE must be accepted";
        }
    }
}

// A hint tells which type a bind should have, worked out from the column it is compared with or
// assigned to. For :d = o.data the alias o leads to zempo_pec.ordem, whose DATA is declared DATE
// in the catalogue, so the hint is Date.
TEST(DialectTranslate, ParameterHints) {
    struct HintCase {
        const char* name;
        const char* oracle;
        // The entry at index i belongs to bind ?(i+1). Trailing binds without a hint are left out
        // of the expected list: the INSERT into CHAVE, DATA and CARACTER has three binds but lists
        // just Number and Date, because a text column gives no hint.
        std::vector<ParamHint> hints;
    };
    using P = ParamHint;
    // The rows vary how a bind meets its column: by position in INSERT, through SET, on either
    // side of a comparison, in BETWEEN and IN lists, and from an inner block to a table of the
    // outer one. BETWEEN hints both of its bounds. The ROWNUM row has no column at all, yet its
    // bind must still be hinted as Number.
    const HintCase cases[] = {
        {"INSERT values",
         "INSERT INTO ZEMPO.CLAUSULA_IN (CHAVE, DATA, CARACTER) VALUES (:CHAVE, :DADOS, :C)",
         {P::Number, P::Date}},
        {"INSERT numero",
         "INSERT INTO ZEMPO.CLAUSULA_IN ( CHAVE , NUMERO ) VALUES ( :CHAVE , :DADOS )",
         {P::Number, P::Number}},
        {"UPDATE SET and WHERE",
         "update zempo_pec.ordem o set o.data = :d, id_entidade_acessor = :e where o.id_ordem = "
         ":id",
         {P::Date, P::Number, P::Number}},
        {"comparison with a qualified column",
         "select 1 from zempo_pec.ordem o where :d = o.data",
         {P::Date}},
        {"comparison with an unqualified column of one table",
         "select 1 from zempo_pec.ordem o, zempo_pec.entidade e where data between :a and :b and "
         "nome = :n",
         {P::Date, P::Date}},
        {"ambiguous column gets no hint",
         "select 1 from zempo_pec.ordem o, zempo_pec.entidade e where id_entidade = :a and data = "
         ":b",
         {P::Number, P::Date}},
        {"IN list",
         "select 1 from zempo.clausula_in where chave in (:a, :b)",
         {P::Number, P::Number}},
        {"column of an outer block",
         "select 1 from zempo_pec.ordem o where exists (select 1 from dual where o.data = :d)",
         {P::Date}},
        {"DELETE", "DELETE ZEMPO.CLAUSULA_IN WHERE CHAVE = :Chave", {P::Number}},
        {"ROWNUM limit", "select 1 from zempo.clausula_in where rownum <= :n", {P::Number}},
        {"text column", "select 1 from zempo.clausula_in where caracter = :c", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Taken by value because the next line shortens it. Only trailing None entries are
        // removed, so {Number, Date, None} becomes {Number, Date}; a None between two hints stays,
        // as removing it would shift the later binds.
        std::vector<ParamHint> got = run(c.oracle).paramHints;
        while (!got.empty() && got.back() == P::None) got.pop_back();
        // After trimming it no longer matters whether the translator returned None for the last
        // binds or stopped short of them.
        EXPECT_EQ(got, c.hints);
    }
}

// Checks the type and length that can be read from a select expression without running it, in
// three steps: a whole select list, single expressions, and a list containing "*".
TEST(DialectTranslate, ColumnHints) {
    // The condition 1 = 0 returns no rows, so a column's width cannot be learned from data. It has
    // to come from the expression: the second argument of RPAD is the length, and rpad(' ',30)
    // must give 30.
    const Translation t =
        run("select rpad(' ',2) conector, rpad(' ',30) campo, rpad(' ',15) operador, rpad(' ',40) "
            "valor1, "
            "rpad(' ',40) valor2 from dual where 1 = 0");
    // ASSERT and not EXPECT, because the loop below reads five entries by index and would run past
    // the end of a shorter vector.
    ASSERT_EQ(t.columnHints.size(), 5u);
    // The lengths passed to RPAD in the query above, in select-list order.
    const int sizes[] = {2, 30, 15, 40, 40};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(t.columnHints[i].type, DataType::String) << i;
        EXPECT_EQ(t.columnHints[i].size, sizes[i]) << i;
    }

    // One select expression with the hint expected for it; separate from the parameter HintCase of
    // the test before, which is local to that test.
    struct HintCase {
        // Pasted between "select " and an alias, so it must be one expression without an alias of
        // its own.
        const char* expr;
        DataType type;
        // Length in characters for strings. Zero stands for no known length, as with to_char, and
        // is also what the non-string rows expect.
        int size;
    };
    // Lengths are derived by rule. Concatenation adds: 'ab' || 'cde' is 2 + 3 = 5. NVL, DECODE and
    // CASE take the longest possible result: 'Aberto' has 6 and 'Fechado' 7, so the CASE gives 7,
    // and nvl(substr(a, 1, 10), 'x') gives 10. 'Não' counts as 3 although it takes 4 bytes in
    // UTF-8. A date minus a number is still a DateTime, numeric results are Float even for
    // count(*), and a bare column of an uncatalogued table is Unknown.
    const HintCase cases[] = {
        {"substr(a, 1, 250)", DataType::String, 250},
        {"'abc'", DataType::String, 3},
        {"'Não'", DataType::String, 3},
        {"to_char(sysdate, 'DD/MM/YYYY')", DataType::String, 0},
        {"sysdate", DataType::DateTime, 0},
        {"trunc(sysdate)", DataType::DateTime, 0},
        {"trunc(sysdate) - 2", DataType::DateTime, 0},
        {"add_months(sysdate, 1)", DataType::DateTime, 0},
        {"last_day(d)", DataType::DateTime, 0},
        {"to_date(:a, 'dd/mm/yyyy')", DataType::DateTime, 0},
        {"count(*)", DataType::Float, 0},
        {"sum(a)", DataType::Float, 0},
        {"avg(a)", DataType::Float, 0},
        {"1", DataType::Float, 0},
        {"a", DataType::Unknown, 0},
        {"'ab' || 'cde'", DataType::String, 5},
        {"nvl(substr(a, 1, 10), 'x')", DataType::String, 10},
        {"decode(a, 1, 'Sim', 'Não')", DataType::String, 3},
        {"case when a = 1 then 'Aberto' else 'Fechado' end", DataType::String, 7},
        {"(select 'xy' from dual)", DataType::String, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expr);
        // The string is created first because two character pointers cannot be joined with +. The
        // alias x gives each expression a simple column name, whatever it contains.
        const Translation h = run(std::string("select ") + c.expr + " x from zempo.t");
        // Guards the [0] below. A failed ASSERT leaves the whole test, so the expressions after
        // this one are then not tried.
        ASSERT_EQ(h.columnHints.size(), 1u);
        EXPECT_EQ(h.columnHints[0].type, c.type);
        EXPECT_EQ(h.columnHints[0].size, c.size);
    }
    // After a "*" the positions are unknown: no hints from there on.
    EXPECT_TRUE(run("select t.*, rpad(' ', 2) x from zempo.t t").columnHints.empty());
}

// storedName gives the table name as SQLite holds it, the same form that appears between quotes in
// the translated statements.
TEST(DialectTranslate, StoredNames) {
    EXPECT_EQ(storedName("ZEMPO_PEC.LOTE_ABATE"), "zempo_pec.lote_abate");
    // No schema is added to a bare name, so DUAL and zempo.dual remain two different tables, as
    // the first rows of kCases also expect.
    EXPECT_EQ(storedName("DUAL"), "dual");
    EXPECT_EQ(storedName("zempo.dual"), "zempo.dual");
    // Quoting works per part: ZEMPO is folded to lower case, while "Mixed" loses its quotes but
    // keeps its capitals.
    EXPECT_EQ(storedName("ZEMPO.\"Mixed\""), "zempo.Mixed");
    // Blanks around the dot and at both ends are dropped, so a loosely typed name finds the same
    // table.
    EXPECT_EQ(storedName(" Zempo_Fin . Titulo_Pagar "), "zempo_fin.titulo_pagar");
    // The schema check ignores case, as the upper-case and lower-case names here show.
    EXPECT_TRUE(isKnownSchema("ZEMPO_PEC"));
    EXPECT_TRUE(isKnownSchema("inac"));
    EXPECT_FALSE(isKnownSchema("sys"));
    // Fixes the size of the list, so adding or removing a schema means changing this number too.
    EXPECT_EQ(knownSchemas().size(), 11u);
}

// A long statement translates in one pass (the session caches it; this guards against a
// quadratic blow-up on generated IN lists and long UNION chains).
TEST(DialectTranslate, LongGeneratedStatements) {
    // Starts the IN list; the loop adds 0 to 4999 and the line after it closes the parenthesis.
    std::string in = "select a from zempo.t where a in (";
    // The separator is skipped for the first item, giving "0, 1, 2" with no leading comma, which
    // would be a syntax error.
    for (int i = 0; i < 5000; ++i) in += (i ? ", " : "") + std::to_string(i);
    in += ")";
    // Asserts that the statement is accepted; the SQL it produces is not compared.
    EXPECT_NO_THROW(run(in));
    std::string u;
    // Joins 300 one-column selects into a single compound statement. The first gets no "union
    // all", and each gives its number the alias c.
    for (int i = 0; i < 300; ++i)
        u += (i ? " union all " : "") + std::string("select ") + std::to_string(i) + " c from dual";
    const Translation t = run(u);
    // Hints describe the columns of the result, not of each member: 300 members with one column
    // each still give 1 hint, not 300.
    EXPECT_EQ(t.columnHints.size(), 1u);
}

}  // namespace
}  // namespace zempo::db
