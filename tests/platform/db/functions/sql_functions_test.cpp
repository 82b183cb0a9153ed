// The Oracle functions through real SQL on a raw connection: Brazilian NLS (decimal comma,
// Portuguese names, "DD/MM/YYYY HH24:MI:SS") and a fixed clock unless a test says otherwise.
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "sql_fixture.h"

namespace zempo::db::testing {
namespace {

using Functions = OracleSql;

// The number formats under the session's decimal comma are in to_char.test (run by the dialect
// tests); a session that writes the decimal point follows it.
TEST_F(Functions, NumbersWithoutFormatFollowTheSessionDecimal) {
    m_nls.decimal = '.';
    m_nls.group = ',';
    checkCases({
        {"TO_CHAR(0.5)", "'.5'"},
        {"TO_CHAR(-0.5)", "'-.5'"},
        {"zempo_concat('x', 2.25)", "'x2.25'"},
        {"TO_CHAR(1234.5,'FM99G990D00')", "'1,234.50'"},
    });
}

TEST_F(Functions, OtherArithmetic) {
    checkCases({
        {"MOD(10,3)", "1"},
        {"MOD(-10,3)", "-1"},
        {"MOD(10,-3)", "1"},
        {"MOD(10,0)", "10"},
        {"MOD(5.5,2)", "1.5"},
        {"MOD(5.5,0.1)", "0.0"},
        {"MOD(-7.5,2)", "-1.5"},
        {"MOD(NULL,2)", "<null>"},
        {"SIGN(-2.5)", "-1"},
        {"SIGN(0)", "0"},
        {"SIGN('3')", "1"},
        {"CEIL(2.1)", "3.0"},
        {"CEIL(-2.1)", "-2.0"},
        {"CEIL(0.1*3/0.3)", "1.0"},
        {"FLOOR(2.9)", "2.0"},
        {"FLOOR(-2.1)", "-3.0"},
        {"FLOOR(4)", "4"},
        {"POWER(2,10)", "1024.0"},
        {"POWER(-8,0.5)", "error: ORA-01428: argument '.5' is out of range"},
        {"SQRT(16)", "4.0"},
        {"SQRT(-1)", "error: ORA-01428: argument '-1' is out of range"},
        {"ABS(-3)", "3"},
        {"ABS('-2,5')", "2.5"},
        {"GREATEST(1,3,2)", "3"},
        {"LEAST(1,3,2)", "1"},
        {"LEAST(2,1.5)", "1.5"},
        {"GREATEST(1,'5')", "5.0"},
        {"GREATEST(1,NULL,3)", "<null>"},
        {"GREATEST('b','a','c')", "'c'"},
        {"LEAST('b','a','c')", "'a'"},
        {"GREATEST(1,'x')", "error: ORA-01722: invalid number"},
    });
}

TEST_F(Functions, ToNumber) {
    checkCases({
        {"TO_NUMBER('1234,5')", "1234.5"},
        {"TO_NUMBER('1234.5')", "1234.5"},
        {"TO_NUMBER(' -12 ')", "-12.0"},
        {"TO_NUMBER('+,5')", "0.5"},
        {"TO_NUMBER('1e3')", "1000.0"},
        {"TO_NUMBER(12)", "12"},
        {"TO_NUMBER('')", "<null>"},
        {"TO_NUMBER(NULL)", "<null>"},
        {"TO_NUMBER('1.234,5')", "error: ORA-01722: invalid number"},
        {"TO_NUMBER('abc')", "error: ORA-01722: invalid number"},
        {"TO_NUMBER('12a')", "error: ORA-01722: invalid number"},
        {"TO_NUMBER('1.234,50','99G999D99')", "1234.5"},
        {"TO_NUMBER('12,345.6','99,999.9')", "12345.6"},
        {"TO_NUMBER('-1.234,50','FM99G999D99')", "-1234.5"},
        {"TO_NUMBER('5-','999MI')", "-5.0"},
        {"TO_NUMBER('<5>','999PR')", "-5.0"},
        {"TO_NUMBER('$12','$999')", "12.0"},
        {"TO_NUMBER('FF','XX')", "255.0"},
        {"TO_NUMBER('123456','999')", "error: ORA-01722: invalid number"},
        {"TO_NUMBER('1,234','9D99')", "error: ORA-01722: invalid number"},
    });
}

TEST_F(Functions, DateNamesInEnglish) {
    m_nls.dateLanguage = "AMERICAN";
    exec("CREATE TABLE d(v)");
    exec("INSERT INTO d VALUES (TO_DATE('05/03/2026','DD/MM/YYYY'))");
    EXPECT_EQ(query("SELECT TO_CHAR(v,'FMMonth DD, YYYY') FROM d"), "'March 5, 2026'");
    EXPECT_EQ(query("SELECT TO_CHAR(v,'DAY') FROM d"), "'THURSDAY '");
    EXPECT_EQ(query("SELECT TO_CHAR(v,'Dy DD-MON-YY') FROM d"), "'Thu 05-MAR-26'");
    EXPECT_EQ(eval("TO_CHAR(TO_DATE('05-MAR-2026','DD-MON-YYYY'),'DD/MM/YYYY')"), "'05/03/2026'");
    EXPECT_EQ(eval("TO_CHAR(TO_DATE('05-MAR-2026','DD-MON-YYYY','NLS_DATE_LANGUAGE=PORTUGUESE')"
                   ",'DD/MM/YYYY')"),
              "'05/03/2026'");
}

// TO_DATE results shown back through one fixed format.
std::string dateOf(const char* text, const char* fmt) {
    return std::string("TO_CHAR(TO_DATE('") + text + "','" + fmt + "'),'DD/MM/YYYY HH24:MI:SS')";
}

// TO_DATE of text that leaves out the century, the year or the month takes them from the clock
// (Sunday 15 March 2026 here); the rest of TO_DATE is in to_date.test.
TEST_F(Functions, ToDateParsesLikeOracle) {
    const struct {
        const char* text;
        const char* fmt;
        const char* expected;
    } cases[] = {
        {"261231", "YYMMDD", "'31/12/2026 00:00:00'"},
        {"31/12/26", "DD/MM/RR", "'31/12/2026 00:00:00'"},
        {"31/12/75", "DD/MM/RR", "'31/12/1975 00:00:00'"},
        {"31/12/26", "dd/mm/rrrr", "'31/12/2026 00:00:00'"},
        {"31/12/26", "DD/MM/YY", "'31/12/2026 00:00:00'"},
        {"02:30 PM", "HH:MI AM", "'01/03/2026 14:30:00'"},
        {"12:05 am", "HH12:MI AM", "'01/03/2026 00:05:00'"},
        {"2026", "YYYY", "'01/03/2026 00:00:00'"},
        {"50829", "SSSSS", "'01/03/2026 14:07:09'"},
    };
    for (const auto& c : cases) EXPECT_EQ(eval(dateOf(c.text, c.fmt)), c.expected) << c.text;
}

// A value that already is a date stays as it is: the raw connection shows its day number (a
// session would show it as a date). TO_DATE without a format is in to_date.test.
TEST_F(Functions, ToDateOfADateStaysTheDate) {
    checkCases({
        {"TO_DATE(46086.5,'DD/MM/YYYY')", "46086.5"},
    });
}

TEST_F(Functions, DateArithmetic) {
    checkCases({
        {"TO_CHAR(ADD_MONTHS(TO_DATE('31/01/2026','DD/MM/YYYY'),1),'DD/MM/YYYY')", "'28/02/2026'"},
        {"TO_CHAR(ADD_MONTHS(TO_DATE('31/01/2024','DD/MM/YYYY'),1),'DD/MM/YYYY')", "'29/02/2024'"},
        // The last day of a month goes to the last day of the other month.
        {"TO_CHAR(ADD_MONTHS(TO_DATE('28/02/2026','DD/MM/YYYY'),1),'DD/MM/YYYY')", "'31/03/2026'"},
        {"TO_CHAR(ADD_MONTHS(TO_DATE('30/04/2026','DD/MM/YYYY'),1),'DD/MM/YYYY')", "'31/05/2026'"},
        {"TO_CHAR(ADD_MONTHS(TO_DATE('31/03/2026','DD/MM/YYYY'),-1),'DD/MM/YYYY')", "'28/02/2026'"},
        {"TO_CHAR(ADD_MONTHS(TO_DATE('15/01/2026 10:30','DD/MM/YYYY HH24:MI'),13),"
         "'DD/MM/YYYY HH24:MI')",
         "'15/02/2027 10:30'"},
        {"TO_CHAR(ADD_MONTHS(TO_DATE('15/01/2026','DD/MM/YYYY'),-13),'DD/MM/YYYY')",
         "'15/12/2024'"},
        {"TO_CHAR(ADD_MONTHS('31/01/2026',1.9),'DD/MM/YYYY')", "'28/02/2026'"},
        {"ADD_MONTHS(NULL,1)", "<null>"},
        {"TO_CHAR(LAST_DAY(TO_DATE('15/02/2024 08:00','DD/MM/YYYY HH24:MI')),'DD/MM/YYYY HH24:MI')",
         "'29/02/2024 08:00'"},
        {"TO_CHAR(LAST_DAY(TO_DATE('15/12/2026','DD/MM/YYYY')),'DD/MM/YYYY')", "'31/12/2026'"},
        {"MONTHS_BETWEEN(TO_DATE('15/03/2026','DD/MM/YYYY'),TO_DATE('15/01/2026','DD/MM/YYYY'))",
         "2.0"},
        {"MONTHS_BETWEEN(TO_DATE('31/03/2026','DD/MM/YYYY'),TO_DATE('28/02/2026','DD/MM/YYYY'))",
         "1.0"},
        {"MONTHS_BETWEEN(TO_DATE('15/01/2026','DD/MM/YYYY'),TO_DATE('15/03/2026','DD/MM/YYYY'))",
         "-2.0"},
        {"ROUND(MONTHS_BETWEEN(TO_DATE('16/02/2026','DD/MM/YYYY'),"
         "TO_DATE('01/02/2026','DD/MM/YYYY')),6)",
         "0.483871"},
        {"MONTHS_BETWEEN('02/01/2026 12:00:00','01/01/2026')", "0.04838709677419355"},
    });
}

TEST_F(Functions, TruncAndRoundOfDates) {
    const char* d = "TO_DATE('17/08/2026 14:35:50','DD/MM/YYYY HH24:MI:SS')";
    auto shown = [&](const std::string& fn) {
        return eval("TO_CHAR(" + fn + ",'DD/MM/YYYY HH24:MI:SS')");
    };
    EXPECT_EQ(shown(std::string("TRUNC(") + d + ")"), "'17/08/2026 00:00:00'");
    EXPECT_EQ(shown(std::string("TRUNC(") + d + ",'MM')"), "'01/08/2026 00:00:00'");
    EXPECT_EQ(shown(std::string("TRUNC(") + d + ",'YYYY')"), "'01/01/2026 00:00:00'");
    EXPECT_EQ(shown(std::string("TRUNC(") + d + ",'yyyy')"), "'01/01/2026 00:00:00'");
    EXPECT_EQ(shown(std::string("TRUNC(") + d + ",'Q')"), "'01/07/2026 00:00:00'");
    EXPECT_EQ(shown(std::string("TRUNC(") + d + ",'DD')"), "'17/08/2026 00:00:00'");
    EXPECT_EQ(shown(std::string("TRUNC(") + d + ",'HH24')"), "'17/08/2026 14:00:00'");
    EXPECT_EQ(shown(std::string("TRUNC(") + d + ",'MI')"), "'17/08/2026 14:35:00'");
    // 17/08/2026 is a Monday: the week starts on Sunday, the ISO week on Monday.
    EXPECT_EQ(shown(std::string("TRUNC(") + d + ",'D')"), "'16/08/2026 00:00:00'");
    EXPECT_EQ(shown(std::string("TRUNC(") + d + ",'IW')"), "'17/08/2026 00:00:00'");
    EXPECT_EQ(shown(std::string("ROUND(") + d + ",'MM')"), "'01/09/2026 00:00:00'");
    EXPECT_EQ(shown(std::string("ROUND(") + d + ",'YYYY')"), "'01/01/2027 00:00:00'");
    EXPECT_EQ(shown(std::string("ROUND(") + d + ",'DD')"), "'18/08/2026 00:00:00'");
    EXPECT_EQ(shown(std::string("ROUND(") + d + ",'MI')"), "'17/08/2026 14:36:00'");
    EXPECT_EQ(shown("TRUNC('17/08/2026 14:35:50')"), "'17/08/2026 00:00:00'");
    EXPECT_EQ(eval(std::string("TRUNC(") + d + ",'XX')"),
              "error: ORA-01899: bad precision specifier");
    // Day arithmetic on day numbers.
    EXPECT_EQ(eval(std::string("TRUNC(") + d + ") - TRUNC(TO_DATE('15/08/2026','DD/MM/YYYY'))"),
              "2.0");
}

TEST_F(Functions, SysdateReadsTheSessionClock) {
    EXPECT_EQ(eval("TO_CHAR(zempo_sysdate(),'DD/MM/YYYY HH24:MI:SS')"), "'15/03/2026 10:20:30'");
    EXPECT_EQ(eval("TO_CHAR(TRUNC(zempo_sysdate())-2,'DD/MM/YYYY HH24:MI:SS')"),
              "'13/03/2026 00:00:00'");
    m_now += 1.0 / 24;
    EXPECT_EQ(eval("TO_CHAR(zempo_sysdate(),'HH24:MI')"), "'11:20'");
}

TEST_F(Functions, NullHandling) {
    checkCases({
        {"NVL(NULL,1)", "1"},
        {"NVL('','x')", "'x'"},
        {"NVL('a','x')", "'a'"},
        {"NVL(NULL,NULL)", "<null>"},
        {"NVL(0,5)", "0"},
        {"NVL2(NULL,'a','b')", "'b'"},
        {"NVL2(1,'a','b')", "'a'"},
        {"NVL2('','a','b')", "'b'"},
        {"NVL2(1,NULL,'b')", "<null>"},
        {"DECODE(NULL,NULL,'null',1,'one','other')", "'null'"},
        {"DECODE(1,NULL,'null',1,'one','other')", "'one'"},
        {"DECODE(2,1,'one')", "<null>"},
        {"DECODE(2,1,'one','other')", "'other'"},
        {"DECODE('',NULL,'empty is null')", "'empty is null'"},
        {"DECODE(5,0,10,5)", "5"},
        {"DECODE(0,0,1,0.5)", "1"},
        // The first search value's type decides: numbers compare as numbers ...
        {"DECODE('5',5,'five')", "'five'"},
        {"DECODE('05',5,'five')", "'five'"},
        {"DECODE(5.0,5,'five')", "'five'"},
        {"DECODE(0.1+0.2,0.3,'equal')", "'equal'"},
        {"DECODE('abc',1,'x')", "error: ORA-01722: invalid number"},
        // ... and text as text.
        {"DECODE('J','J','cnpj','F','cpf')", "'cnpj'"},
        {"DECODE('F','J','cnpj','F','cpf')", "'cpf'"},
        {"DECODE('X','J','cnpj','F','cpf')", "<null>"},
        {"DECODE(5,'5','match')", "'match'"},
        {"DECODE(0.5,'0,5','match','no')", "'no'"},
        {"DECODE(1,2)", "error: ORA-00938: not enough arguments for function"},
        {"UPPER(NULL)", "<null>"},
        {"LOWER('')", "<null>"},
        {"SUBSTR(NULL,1,2)", "<null>"},
        {"SUBSTR('abc',NULL)", "<null>"},
        {"ADD_MONTHS(zempo_sysdate(),NULL)", "<null>"},
        {"TO_CHAR('',NULL)", "<null>"},
    });
}

TEST_F(Functions, Concatenation) {
    checkCases({
        {"zempo_concat(NULL,'a',NULL)", "'a'"},
        {"zempo_concat(NULL,NULL)", "<null>"},
        {"zempo_concat('','')", "<null>"},
        {"zempo_concat(12,' - ','Fazenda')", "'12 - Fazenda'"},
        {"zempo_concat(12.0,'')", "'12'"},
        {"zempo_concat(1.5,'Km')", "'1,5Km'"},
        {"zempo_concat('(',NULL,')')", "'()'"},
        {"zempo_concat('x')", "'x'"},
        {"zempo_concat()", "<null>"},
        {"zempo_concat(RPAD(SUBSTR('NORMAL',1,18),7),DECODE(0,1,'x',NULL))", "'NORMAL '"},
    });
}

TEST_F(Functions, Substr) {
    checkCases({
        {"SUBSTR('abcdef',0,2)", "'ab'"},
        {"SUBSTR('abcdef',1,2)", "'ab'"},
        {"SUBSTR('abcdef',3)", "'cdef'"},
        {"SUBSTR('abcdef',-2)", "'ef'"},
        {"SUBSTR('abcdef',-3,2)", "'de'"},
        {"SUBSTR('abcdef',-6,1)", "'a'"},
        {"SUBSTR('abcdef',7)", "<null>"},
        {"SUBSTR('abcdef',-7)", "<null>"},
        {"SUBSTR('abcdef',2,0)", "<null>"},
        {"SUBSTR('abcdef',2,-1)", "<null>"},
        {"SUBSTR('abcdef',2,100)", "'bcdef'"},
        {"SUBSTR('abc',1.9,1)", "'a'"},
        {"SUBSTR('ação',2,2)", "'çã'"},
        {"SUBSTR('ação',-1)", "'o'"},
        {"SUBSTR(12345,2,3)", "'234'"},
        {"SUBSTR('abc','2')", "'bc'"},
    });
}

TEST_F(Functions, Instr) {
    checkCases({
        {"INSTR('abcabc','bc')", "2"},
        {"INSTR('abcabc','bc',3)", "5"},
        {"INSTR('abcabc','bc',1,2)", "5"},
        {"INSTR('abcabc','bc',1,3)", "0"},
        {"INSTR('abcabc','bc',-1)", "5"},
        {"INSTR('abcabc','bc',-2)", "5"},
        {"INSTR('abcabc','bc',-3)", "2"},
        {"INSTR('abcabc','bc',-1,2)", "2"},
        {"INSTR('aaa','aa',1,2)", "2"},
        {"INSTR('abc','x')", "0"},
        {"INSTR('abc','b',0)", "0"},
        {"INSTR('abc','b',10)", "0"},
        {"INSTR('abc','b',1,0)", "error: ORA-01428: argument '0' is out of range"},
        {"INSTR('ação','ã')", "3"},
        {"INSTR('http://host:8080/x',':',1,2)", "12"},
        {"INSTR(NULL,'a')", "<null>"},
        {"INSTR('abc','')", "<null>"},
        {"INSTR(12345,3)", "3"},
    });
}

TEST_F(Functions, Padding) {
    checkCases({
        {"LPAD('5',3,'0')", "'005'"},
        {"LPAD('abc',2)", "'ab'"},
        {"RPAD('abc',2)", "'ab'"},
        {"RPAD('ab',5)", "'ab   '"},
        {"LENGTH(RPAD(' ',30))", "30"},
        {"LPAD('x',0)", "<null>"},
        {"LPAD('x',-1)", "<null>"},
        {"LPAD('ação',6,'*')", "'**ação'"},
        {"RPAD('ação',3)", "'açã'"},
        {"RPAD('ab',5,'xy')", "'abxyx'"},
        {"LPAD('ab',5,'çé')", "'çéçab'"},
        {"LPAD(NULL,3)", "<null>"},
        {"RPAD('ab',3,NULL)", "<null>"},
        {"LPAD('ab',2.7)", "'ab'"},
        {"LPAD(7,3,0)", "'007'"},
    });
}

TEST_F(Functions, CaseAndLength) {
    checkCases({
        {"UPPER('ação é çà ü ñ')", "'AÇÃO É ÇÀ Ü Ñ'"},
        {"LOWER('ÁÉÍÓÚ ÇÃÕ ÂÊÔ')", "'áéíóú çãõ âêô'"},
        {"UPPER('abc')", "'ABC'"},
        {"UPPER(1.5)", "'1,5'"},
        {"INITCAP('joão da SILVA-souza')", "'João Da Silva-Souza'"},
        {"INITCAP('ÁGUA')", "'Água'"},
        {"LENGTH('')", "<null>"},
        {"LENGTH(NULL)", "<null>"},
        {"LENGTH('ação')", "4"},
        {"LENGTH(12.5)", "4"},
        {"LENGTH('abc  ')", "5"},
    });
}

TEST_F(Functions, ReplaceAndTrim) {
    checkCases({
        {"REPLACE('a,b,c',',',';')", "'a;b;c'"},
        {"REPLACE('abc','b')", "'ac'"},
        {"REPLACE('abc','b',NULL)", "'ac'"},
        {"REPLACE('abc',NULL,'x')", "'abc'"},
        {"REPLACE('b','b')", "<null>"},
        {"REPLACE(NULL,'a','b')", "<null>"},
        {"REPLACE('ação','ç','c')", "'acão'"},
        {"TRIM('  ab  ')", "'ab'"},
        {"TRIM('   ')", "<null>"},
        {"TRIM('xxabxx','x')", "'ab'"},
        {"LTRIM('xxabx','x')", "'abx'"},
        {"RTRIM('xxabx','x')", "'xxab'"},
        {"RTRIM('http://host/','/')", "'http://host'"},
        {"LTRIM('  ab  ')", "'ab  '"},
        {"RTRIM('ab  ')", "'ab'"},
        {"LTRIM('ããb','ã')", "'b'"},
        {"RTRIM('bçãç','çã')", "'b'"},
        {"RTRIM('ação ')", "'ação'"},
        {"LTRIM('abc','abc')", "<null>"},
        {"TRIM(NULL)", "<null>"},
    });
}

TEST_F(Functions, CharacterCodes) {
    checkCases({
        {"CHR(65)", "'A'"},
        {"CHR(231)", "'ç'"},
        {"CHR(10) = char(10)", "1"},
        {"ASCII('A')", "65"},
        {"ASCII('ç')", "231"},
        {"ASCII('Abc')", "65"},
        {"ASCII(NULL)", "<null>"},
        {"CHR(NULL)", "<null>"},
        {"CHR(-1)", "error: ORA-01428: argument '-1' is out of range"},
    });
}

TEST_F(Functions, TextArgumentsConvertAsTheSessionSays) {
    checkCases({
        {"ROUND('1,25',1)", "1.3"},
        {"MOD('7',2)", "1.0"},
        {"SUBSTR('abcdef','2','3')", "'bcd'"},
        {"ROUND('x',1)", "error: ORA-01722: invalid number"},
        {"MOD('x',2)", "error: ORA-01722: invalid number"},
        {"TO_CHAR(ADD_MONTHS('31/01/2026',1),'DD/MM/YYYY')", "'28/02/2026'"},
        {"ADD_MONTHS('31/13/2026',1)", "error: ORA-01843: not a valid month"},
    });
}

// Formats from a column change per row; a constant format is compiled once per statement.
TEST_F(Functions, FormatsPerRow) {
    exec("CREATE TABLE t(n, v, f)");
    exec(
        "INSERT INTO t VALUES (1, 1234.5, 'FM99G990D00'), (2, 5, '09'),"
        " (3, 46086.5, 'DD/MM/YYYY HH24:MI'), (4, 7, 'FM00000000')");
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(
        sqlite3_prepare_v2(m_db, "SELECT TO_CHAR(v, f), TO_CHAR(v, 'FM9990D0') FROM t ORDER BY n",
                           -1, &st, nullptr),
        SQLITE_OK);
    std::vector<std::string> perRow, constant;
    while (sqlite3_step(st) == SQLITE_ROW) {
        perRow.push_back(show(st, 0));
        constant.push_back(show(st, 1));
    }
    sqlite3_finalize(st);
    EXPECT_EQ(perRow, (std::vector<std::string>{"'1.234,50'", "' 05'", "'05/03/2026 12:00'",
                                                "'00000007'"}));
    EXPECT_EQ(constant, (std::vector<std::string>{"'1234,5'", "'5,0'", "'#######'", "'7,0'"}));
}

// ROUND of a stored double takes a shortcut where its binary value cannot sit on a decimal half;
// it must agree with rounding the value's decimal digits (a text argument), also next to halves.
TEST_F(Functions, RoundOfADoubleAgreesWithRoundingItsDecimalDigits) {
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(m_db, "SELECT ROUND(?1, ?3), ROUND(?2, ?3)", -1, &st, nullptr),
              SQLITE_OK);
    uint64_t seed = 12345;
    const auto next = [&seed] {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        return seed >> 11;
    };
    static constexpr double kEscala[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6};
    int diferentes = 0;
    for (int i = 0; i < 60000; ++i) {
        const int casas = static_cast<int>(next() % 7);
        double v;
        switch (i % 3) {
            case 0:  // anything up to a million
                v = static_cast<double>(next() % 1000000000000ULL) / 1e6;
                break;
            case 1:  // a decimal half at the rounding place, as typed
                v = (static_cast<double>(next() % 10000000) + 0.5) / kEscala[casas];
                break;
            default:  // a few units of the last place around such a half
                v = std::nextafter((static_cast<double>(next() % 10000000) + 0.5) / kEscala[casas],
                                   (next() & 1) ? 1e300 : -1e300);
        }
        if (next() & 1) v = -v;
        char texto[64];
        std::snprintf(texto, sizeof texto, "%.15g", v);
        for (char* c = texto; *c; ++c)
            if (*c == '.') *c = ',';
        sqlite3_bind_double(st, 1, v);
        sqlite3_bind_text(st, 2, texto, -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(st, 3, casas);
        ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
        const double rapido = sqlite3_column_double(st, 0);
        const double decimal = sqlite3_column_double(st, 1);
        if (rapido != decimal && ++diferentes <= 5)
            ADD_FAILURE() << texto << " to " << casas << ": " << rapido << " against " << decimal;
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    EXPECT_EQ(diferentes, 0);
}

TEST_F(Functions, OverridesOfSqliteBuiltinsApply) {
    // SQLite's own SUBSTR gives '' for a start of 0, its ROUND rounds the binary double, its
    // UPPER leaves accents alone and its LENGTH of '' is 0.
    checkCases({
        {"substr('abc',0,1)", "'a'"},
        {"round(2.675,2)", "2.68"},
        {"upper('ç')", "'Ç'"},
        {"length('')", "<null>"},
        {"Trim(' a ')", "'a'"},
    });
}

}  // namespace
}  // namespace zempo::db::testing
