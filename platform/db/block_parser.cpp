// Parser of anonymous PL/SQL blocks into the tree of block_program.h.
#include <algorithm>
#include <charconv>
#include <optional>
#include <utility>
#include <vector>

#include "platform/db/block.h"
#include "platform/db/block_program.h"
#include "platform/db/error.h"
#include "platform/db/limits.h"
#include "platform/db/tokenizer.h"
#include "platform/text/numbers.h"

namespace zempo::db {

using namespace plsql;

namespace {

// Words that end a statement list; none of them can start a statement.
bool isListEnd(const Token& t) {
    // The end of input counts as a list end too, so a block cut short leaves the statement loop
    // and the caller's expectWord("END") reports the missing word with its position.
    return t.kind == TokenKind::End || t.isWord("END") || t.isWord("EXCEPTION") ||
           t.isWord("WHEN") || t.isWord("ELSIF") || t.isWord("ELSE");
}

// Statement starts the interpreter knows and refuses rather than misread.
bool isUnsupportedStatementWord(const std::string& w) {
    // Upper-case words, since parseStatement passes the word already upper-cased. It tests them
    // after the statements it can parse and before it tries a call or an assignment, so "SET := 1"
    // is refused here even if a variable SET was declared.
    static const char* kWords[] = {
        "SAVEPOINT", "GOTO",  "CASE", "OPEN",     "FETCH", "CLOSE", "EXECUTE",   "FORALL",
        "CONTINUE",  "LOCK",  "SET",  "PRAGMA",   "TYPE",  "PIPE",  "PROCEDURE", "FUNCTION",
        "CREATE",    "ALTER", "DROP", "TRUNCATE", "GRANT", "REVOKE"};
    for (const char* k : kWords)
        if (w == k) return true;
    return false;
}

// Recursive-descent parser for one block. It tokenizes the text once, then walks the tokens by
// index and fills the BlockProgram it was given. Names are resolved while parsing: a local becomes
// a slot number, a cursor an index, an exception a code, so the scopes can be dropped when parsing
// ends. An error is thrown straight out and leaves the counters and scopes as they were, so a
// parser that has thrown must be discarded.
class Parser {
public:
    // The parser keeps a view of the text and a reference to the program, so both must outlive it.
    // The lookups fall back to the last token, and the scanning loops stop on an End token, so the
    // token list has to finish with one.
    Parser(std::string_view text, BlockProgram& program)
        : m_text(text), m_program(program), m_tok(significantTokens(tokenize(text))) {}

    // The first word is tested here, before parseBlockBody, so that the error names both permitted
    // openings. Whatever follows the outermost END is refused, so two blocks in one text don't
    // parse.
    void parseProgram() {
        if (!peek().isWord("BEGIN") && !peek().isWord("DECLARE"))
            syntaxError(peek(), "BEGIN or DECLARE");
        m_program.root = parseBlockBody(true);
        if (peek().kind != TokenKind::End) syntaxError(peek(), "end of input");
    }

    // Works from the tokens alone and needs no parsing, which lets parseBlock choose a stack
    // before the recursion starts.
    int nestingEstimate() const { return limits::blockNestingEstimate(m_tok); }

private:
    // The names declared at one level: a block, a cursor's parameter list or a FOR loop. Lookups
    // run from the innermost scope outwards. Slots are not reused, so an inner variable that hides
    // an outer one has its own slot and the two values stay apart.
    struct Scope {
        std::vector<std::pair<std::string, int>> vars;        // name -> slot
        std::vector<std::pair<std::string, int>> cursors;     // name -> cursor index
        // User exceptions have negative ids and the predefined ones positive error codes, so both
        // fit in one int list, and 0 is left to mean "not found" or "re-raise".
        std::vector<std::pair<std::string, int>> exceptions;  // name -> id (negative)
        std::vector<int> constants;                           // slots that are constants
    };

    // ---------------------------------------------------------------- tokens and errors

    const Token& peek(size_t ahead = 0) const {
        // Looking past the end yields the last token, so lookahead such as at(m_i + 1) needs no
        // bounds check by its callers.
        const size_t i = m_i + ahead;
        return i < m_tok.size() ? m_tok[i] : m_tok.back();
    }
    const Token& at(size_t i) const { return i < m_tok.size() ? m_tok[i] : m_tok.back(); }
    const Token& next() {
        const Token& t = peek();
        // The position stops on the last token, so repeated calls at the end keep returning it.
        // The token returned is the one before the step, and the reference stays valid because the
        // token list isn't changed after construction.
        if (m_i + 1 < m_tok.size()) ++m_i;
        return t;
    }
    bool acceptWord(std::string_view w) {
        if (!peek().isWord(w)) return false;
        next();
        return true;
    }
    bool acceptOp(std::string_view op) {
        if (!peek().isOp(op)) return false;
        next();
        return true;
    }
    void expectWord(std::string_view w) {
        // The unexpected token has not been consumed at this point, so the error shows the symbol
        // that stands where the word was expected.
        if (!acceptWord(w)) syntaxError(peek(), std::string(w));
    }
    void expectOp(std::string_view op) {
        if (!acceptOp(op)) syntaxError(peek(), "\"" + std::string(op) + "\"");
    }

    std::string where(const Token& t) const {
        int line = 1, column = 1;
        for (size_t i = 0; i < t.pos && i < m_text.size(); ++i) {
            if (m_text[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        return "line " + std::to_string(line) + ", column " + std::to_string(column) + ":\n";
    }

    [[noreturn]] void syntaxError(const Token& t, const std::string& expected) const {
        const std::string sym = t.kind == TokenKind::End ? "end-of-file" : std::string(t.text);
        throw Error(ora::PlsqlError, where(t) + "PLS-00103: Encountered the symbol \"" + sym +
                                         "\" when expecting one of the following: " + expected);
    }
    [[noreturn]] void plsError(const Token& t, const std::string& text) const {
        throw Error(ora::PlsqlError, where(t) + text);
    }
    // Reports a construct by name and without a position, unlike syntaxError and plsError.
    [[noreturn]] void unsupported(const std::string& what) const {
        throw Error(ora::PlsqlError, "unsupported PL/SQL construct: " + what);
    }

    // One level of statement lists (a block's body, a branch, a loop body, a handler) or of call
    // arguments, bounded by limits::kMaxBlockNesting.
    class Nesting {
    public:
        explicit Nesting(Parser& p) : m_p(p) {
            // The parser recurses for nested statement lists and call arguments, so this count
            // also bounds how deep the C++ stack can grow.
            if (++m_p.m_depth > limits::kMaxBlockNesting) {
                // A constructor that throws gets no destructor call, so the count has to be taken
                // back here.
                --m_p.m_depth;
                m_p.plsError(m_p.peek(), "PLS-00123: program too large: more than " +
                                             std::to_string(limits::kMaxBlockNesting) +
                                             " nested levels of blocks, IF, loops and calls");
            }
        }
        ~Nesting() { --m_p.m_depth; }
        Nesting(const Nesting&) = delete;
        Nesting& operator=(const Nesting&) = delete;

    private:
        Parser& m_p;
    };

    // ---------------------------------------------------------------- scopes

    int newSlot(const std::string& name, bool record) {
        // A slot is an index into the program's slot list. The same name may appear there several
        // times, once for each declaration, because the list is not a lookup table; findVar does
        // that through the scopes. record marks the loop variable of a query, whose fields are
        // used rather than the slot as a whole.
        m_program.slots.push_back(SlotInfo{toUpperAscii(name), record});
        return static_cast<int>(m_program.slots.size()) - 1;
    }
    void declareVar(const Token& at, const std::string& upper, int slot) {
        // A second declaration is refused in the same scope only. Hiding a name of an outer block
        // is permitted.
        checkFree(at, upper);
        m_scopes.back().vars.emplace_back(upper, slot);
    }
    void checkFree(const Token& at, const std::string& upper) const {
        // Variables, cursors and exceptions share one set of names in a scope, so a cursor can't
        // reuse the name of a variable declared beside it.
        const Scope& s = m_scopes.back();
        for (const auto& v : s.vars)
            if (v.first == upper) dup(at, upper);
        for (const auto& v : s.cursors)
            if (v.first == upper) dup(at, upper);
        for (const auto& v : s.exceptions)
            if (v.first == upper) dup(at, upper);
    }
    [[noreturn]] void dup(const Token& at, const std::string& upper) const {
        plsError(at, "PLS-00371: at most one declaration for '" + upper + "' is permitted");
    }
    // The innermost declaration wins, which is what makes hiding work. Names are compared as
    // stored, in upper case, so callers have to upper-case theirs first.
    int findVar(const std::string& upper) const {
        for (auto s = m_scopes.rbegin(); s != m_scopes.rend(); ++s)
            for (auto v = s->vars.rbegin(); v != s->vars.rend(); ++v)
                if (v->first == upper) return v->second;
        // Slot 0 is a valid variable, so "not found" has to be negative.
        return -1;
    }
    int findCursor(const std::string& upper) const {
        for (auto s = m_scopes.rbegin(); s != m_scopes.rend(); ++s)
            for (const auto& c : s->cursors)
                if (c.first == upper) return c.second;
        return -1;
    }
    int findException(const std::string& upper) const {
        for (auto s = m_scopes.rbegin(); s != m_scopes.rend(); ++s)
            for (const auto& c : s->exceptions)
                if (c.first == upper) return c.second;
        // Exception ids are below zero, so 0 is free to mean "not found" and callers can test the
        // result directly as a condition.
        return 0;
    }
    // Compares slots and not names, so a plain variable that hides a constant of the same name can
    // still be assigned.
    bool isConstant(int slot) const {
        for (const Scope& s : m_scopes)
            for (int c : s.constants)
                if (c == slot) return true;
        return false;
    }
    bool isRecord(int slot) const { return m_program.slots[static_cast<size_t>(slot)].record; }

    // ---------------------------------------------------------------- blocks

    // [DECLARE decls] BEGIN stmts [EXCEPTION handlers] END [label] ;
    Block parseBlockBody(bool top) {
        Block b;
        // The scope opens before the declarations and closes after the handlers, so the block's
        // locals are visible in its EXCEPTION part as well.
        m_scopes.emplace_back();
        if (acceptWord("DECLARE")) parseDeclarations(b);
        expectWord("BEGIN");
        b.body = parseStatements();
        if (acceptWord("EXCEPTION")) {
            // EXCEPTION needs at least one handler. The handlers are parsed with the block passed
            // along, because parseHandler checks the ones already stored.
            if (!peek().isWord("WHEN")) syntaxError(peek(), "WHEN");
            while (peek().isWord("WHEN")) b.handlers.push_back(parseHandler(b));
        }
        expectWord("END");
        // The word after END is taken as a label only when a ';' follows it. Its spelling is not
        // compared with anything.
        if (peek().kind == TokenKind::Identifier && at(m_i + 1).isOp(";")) next();  // END label;
        if (top && peek().kind == TokenKind::End) {
            // The final ';' of a block sent on its own may be left out.
        } else {
            expectOp(";");
        }
        m_scopes.pop_back();
        return b;
    }

    void parseDeclarations(Block& b) {
        // Reads declarations until BEGIN. Each one either registers a cursor or an exception and
        // continues, or falls through to the variable part at the end of the loop.
        while (!peek().isWord("BEGIN")) {
            const Token& t = peek();
            if (t.kind == TokenKind::End) syntaxError(t, "BEGIN");
            if (t.kind != TokenKind::Identifier) syntaxError(t, "a declaration");
            const std::string w = toUpperAscii(t.text);
            if (w == "CURSOR") {
                next();
                parseCursor(b);
                continue;
            }
            if (w == "PRAGMA" || w == "TYPE" || w == "SUBTYPE" || w == "PROCEDURE" ||
                w == "FUNCTION")
                unsupported(w + " in a declaration");
            // The name is consumed, but t still refers to its token, so later errors about this
            // declaration point at the name and not at what follows it.
            next();
            if (peek().isWord("EXCEPTION")) {
                next();
                expectOp(";");
                checkFree(t, w);
                m_program.userExceptions.push_back(w);
                // The id is the negated size after the push: the first user exception gets -1, the
                // second -2. The name for id n is therefore at index -n - 1 of userExceptions.
                m_scopes.back().exceptions.emplace_back(
                    w, -static_cast<int>(m_program.userExceptions.size()));
                continue;
            }
            Decl d;
            d.constant = acceptWord("CONSTANT");
            // The declaration goes along so that a %TYPE reference can be stored in it. The
            // variable itself is not yet declared here, so "x x%TYPE" refers to an outer x.
            parseType(d.type, &d);
            // NOT is taken only together with NULL. Alone it stays in place and the expectOp below
            // reports it.
            if (peek().isWord("NOT") && at(m_i + 1).isWord("NULL")) {
                next();
                next();
                d.notNull = true;
            }
            if (acceptOp(":=") || acceptWord("DEFAULT")) {
                d.hasInit = true;
                // The initial value is parsed before the name is declared, so in "x NUMBER := x +
                // 1" the x on the right is that of an enclosing block, while variables declared
                // earlier in this block are already visible.
                d.init = parseExprUntil({";"}, false);
            } else if (d.constant || d.notNull) {
                // Constants are held to the same rule as NOT NULL variables: without an initial
                // value they would have nothing valid to hold.
                plsError(t,
                         "PLS-00218: a variable declared NOT NULL must have an initialization "
                         "assignment");
            }
            expectOp(";");
            d.slot = newSlot(w, false);
            declareVar(t, w, d.slot);
            // Recorded by slot, so that assignments, INTO targets and OUT arguments can refuse it
            // or leave it alone.
            if (d.constant) m_scopes.back().constants.push_back(d.slot);
            b.decls.push_back(std::move(d));
        }
    }

    // CURSOR name [(p type, ...)] IS select ;
    void parseCursor(Block& b) {
        const Token& nameTok = next();
        if (nameTok.kind != TokenKind::Identifier) syntaxError(nameTok, "a cursor name");
        const std::string name = toUpperAscii(nameTok.text);
        // Must run before the parameter scope is opened, because checkFree looks at the innermost
        // scope and the cursor's name belongs to the block.
        checkFree(nameTok, name);
        CursorDef c;
        c.name = name;
        m_scopes.emplace_back();  // the parameters are visible in the query only
        if (acceptOp("(")) {
            for (;;) {
                const Token& p = next();
                if (p.kind != TokenKind::Identifier) syntaxError(p, "a parameter name");
                const std::string pn = toUpperAscii(p.text);
                // The IN mode is optional and changes nothing here. OUT is not accepted: it would
                // be read as a type name.
                acceptWord("IN");
                VarType type;
                parseType(type, nullptr);
                if (acceptOp(":=") || acceptWord("DEFAULT"))
                    unsupported("cursor parameter default");
                // A parameter takes a slot like a variable, so the query refers to it through an
                // ordinary local reference. Slots and types are kept in declaration order, side by
                // side.
                const int slot = newSlot(pn, false);
                declareVar(p, pn, slot);
                c.paramSlots.push_back(slot);
                c.paramTypes.push_back(type);
                if (acceptOp(",")) continue;
                expectOp(")");
                break;
            }
        }
        expectWord("IS");
        if (!peek().isWord("SELECT") && !peek().isWord("WITH")) syntaxError(peek(), "SELECT");
        // The query is not parsed in detail. Its end is found by scanning for the ';', and the
        // tokens between are turned into SQL text.
        const size_t from = m_i;
        const size_t to = findStatementEnd(from);
        // Has to happen while the parameter scope is still open, otherwise the parameter names
        // would stay in the SQL as column names.
        c.query = buildSql(from, to, "", "", false);
        m_i = to;
        expectOp(";");
        m_scopes.pop_back();
        // The cursor is registered after its query has been read, and in the block's scope since
        // the parameter scope is gone. The index stays valid because cursors are only appended.
        m_program.cursors.push_back(std::move(c));
        const int index = static_cast<int>(m_program.cursors.size()) - 1;
        m_scopes.back().cursors.emplace_back(name, index);
        b.cursors.push_back(index);
    }

    // A declared type. decl (optional) receives the %TYPE reference.
    void parseType(VarType& type, Decl* decl) {
        const Token& t = next();
        if (t.kind != TokenKind::Identifier) syntaxError(t, "a type name");
        const std::string w = toUpperAscii(t.text);
        // Reads an optional "(a[, b])" after a type. Without parentheses a is 0, which stands for
        // "no length given", and b is -1 for "no second number"; types that need a length pass
        // required and get an error instead.
        auto sizeArgs = [&](bool required, int& a, int& b) {
            a = 0;
            b = -1;
            if (!acceptOp("(")) {
                if (required)
                    plsError(t,
                             "PLS-00215: String length constraints must be in range (1 .. "
                             "32767)");
                return;
            }
            a = integerToken();
            if (acceptOp(",")) {
                const bool neg = acceptOp("-");
                b = integerToken();
                if (neg) b = -b;
            }
            // The length unit is read and dropped, so VARCHAR2(10 BYTE) and VARCHAR2(10 CHAR) both
            // give size 10.
            acceptWord("BYTE") || acceptWord("CHAR");
            expectOp(")");
        };
        int a = 0, s = -1;
        if (w == "NUMBER" || w == "NUMERIC" || w == "DECIMAL" || w == "DEC") {
            sizeArgs(false, a, s);
            type.base = VarType::Base::Number;
            type.precision = a;
            // A precision without a scale means whole numbers. NUMBER(10) gives precision 10 and
            // scale 0, NUMBER(10,2) keeps scale 2, and a bare NUMBER stays at precision 0 and
            // scale -1, which marks it as unconstrained.
            type.scale = a > 0 && s < 0 ? 0 : s;
        } else if (w == "INTEGER" || w == "INT" || w == "SMALLINT" || w == "PLS_INTEGER" ||
                   w == "BINARY_INTEGER" || w == "NATURAL" || w == "POSITIVE" ||
                   w == "SIMPLE_INTEGER") {
            type.base = VarType::Base::Integer;
        } else if (w == "FLOAT" || w == "REAL" || w == "BINARY_DOUBLE" || w == "BINARY_FLOAT") {
            // The precision is read to get past it but not stored, so FLOAT(53) ends up with the
            // same type as FLOAT.
            sizeArgs(false, a, s);
            type.base = VarType::Base::Number;
        } else if (w == "DOUBLE") {
            expectWord("PRECISION");
            type.base = VarType::Base::Number;
        } else if (w == "VARCHAR2" || w == "VARCHAR" || w == "NVARCHAR2" || w == "STRING") {
            sizeArgs(true, a, s);
            type.base = VarType::Base::Text;
            type.size = a;
        } else if (w == "CHAR" || w == "NCHAR" || w == "CHARACTER") {
            sizeArgs(false, a, s);
            type.base = VarType::Base::Char;
            // CHAR without a length is one character long.
            type.size = a > 0 ? a : 1;
        } else if (w == "LONG") {
            if (acceptWord("RAW"))
                type.base = VarType::Base::Blob;
            else
                type.base = VarType::Base::Text;
        } else if (w == "CLOB" || w == "NCLOB") {
            type.base = VarType::Base::Clob;
        } else if (w == "BLOB") {
            type.base = VarType::Base::Blob;
        } else if (w == "RAW") {
            // A length is required by the syntax, yet it is not kept in the type.
            sizeArgs(true, a, s);
            type.base = VarType::Base::Blob;
        } else if (w == "DATE") {
            type.base = VarType::Base::Date;
        } else if (w == "BOOLEAN") {
            type.base = VarType::Base::Boolean;
        } else if (w == "TIMESTAMP" || w == "INTERVAL" || w == "ROWID" || w == "UROWID" ||
                   w == "XMLTYPE" || w == "SYS_REFCURSOR") {
            // Refused by name, because the branch below would otherwise take the word for an
            // undeclared identifier.
            unsupported("type " + w);
        } else {
            // name%TYPE: another local, or [schema.]table.column
            std::vector<std::string> parts{std::string(t.text)};
            // A dot is followed only if an identifier comes after it. The parts keep their written
            // case; they are upper-cased where a local is looked up.
            while (peek().isOp(".") && at(m_i + 1).kind == TokenKind::Identifier) {
                next();
                parts.emplace_back(next().text);
            }
            // A word that is neither a known type nor followed by '%' is reported as an undeclared
            // name.
            if (!peek().isOp("%"))
                plsError(t, "PLS-00201: identifier '" + w + "' must be declared");
            next();
            if (acceptWord("ROWTYPE")) unsupported("%ROWTYPE");
            expectWord("TYPE");
            // A cursor parameter has no Decl to hold the reference, so %TYPE is refused there.
            if (!decl) unsupported("%TYPE of a cursor parameter");
            if (parts.size() == 1) {
                // A single name can only be another local. The lookup sees this block's earlier
                // declarations as well as the outer ones. A record has no single type to copy, so
                // it is refused.
                const int slot = findVar(toUpperAscii(parts[0]));
                if (slot < 0 || isRecord(slot))
                    plsError(t, "PLS-00201: identifier '" + toUpperAscii(parts[0]) +
                                    "' must be declared");
                decl->typeOfSlot = slot;
            } else {
                // The last part is the column and the rest, joined again with dots, is the table:
                // hr.emp.sal%TYPE gives typeTable "hr.emp" and typeColumn "sal". Nothing checks
                // here that they exist.
                decl->typeColumn = parts.back();
                parts.pop_back();
                std::string table;
                for (const auto& p : parts) table += (table.empty() ? "" : ".") + p;
                decl->typeTable = table;
            }
        }
    }

    int integerToken() {
        const Token& t = next();
        if (t.kind != TokenKind::Number) syntaxError(t, "an integer");
        int v = 0;
        // The number must be used up to its last character. This turns away 10.5 and 1e3, which
        // stop early, and values too large for an int, which set an error code.
        auto r = std::from_chars(t.text.data(), t.text.data() + t.text.size(), v);
        if (r.ec != std::errc() || r.ptr != t.text.data() + t.text.size())
            syntaxError(t, "an integer");
        return v;
    }

    // Parses one WHEN ... THEN handler. It receives the block because the place of WHEN OTHERS
    // depends on the handlers already stored there; this one is added by the caller after the
    // return.
    Handler parseHandler(Block& b) {
        expectWord("WHEN");
        Handler h;
        for (;;) {
            const Token& t = next();
            if (t.kind != TokenKind::Identifier) syntaxError(t, "an exception name");
            const std::string w = toUpperAscii(t.text);
            if (w == "OTHERS") {
                h.others = true;
            } else if (const int user = findException(w)) {
                h.exceptions.push_back(user);
            } else if (const PredefinedException* p = predefinedException(w)) {
                h.exceptions.push_back(p->code);
            } else if (peek().isOp(".")) {
                unsupported("exception of a package (" + w + "...)");
            } else {
                plsError(t, "PLS-00201: identifier '" + w + "' must be declared");
            }
            if (!acceptWord("OR")) break;
        }
        // OTHERS can't be joined with other names by OR, in either order, so the test waits until
        // the whole list has been read.
        if (h.others && !h.exceptions.empty())
            plsError(peek(),
                     "PLS-00370: OTHERS handler must be last among the exception handlers "
                     "of a block");
        // If a stored handler is already OTHERS, this one comes after it and could not be reached,
        // so it is refused.
        for (const Handler& earlier : b.handlers)
            if (earlier.others)
                plsError(peek(),
                         "PLS-00370: OTHERS handler must be last among the exception "
                         "handlers of a block");
        expectWord("THEN");
        // A counter and not a flag, because a handler can hold a block with handlers of its own.
        // While it is above zero a RAISE without a name is accepted, also in blocks nested inside
        // the handler.
        ++m_handlerDepth;
        h.body = parseStatements();
        --m_handlerDepth;
        return h;
    }

    // ---------------------------------------------------------------- statements

    std::vector<Stmt> parseStatements() {
        // Held until the list is complete, so the levels counted are those open at the same time
        // and not the number of lists in the block.
        Nesting nesting(*this);
        std::vector<Stmt> list;
        while (!isListEnd(peek())) list.push_back(parseStatement());
        // An empty list is a syntax error, as in Oracle; a branch that does nothing has to say
        // NULL.
        if (list.empty()) syntaxError(peek(), "a statement");
        return list;
    }

    // Picks the statement by its first token. Keywords are tested before names, and whatever is
    // left over is taken for a call or an assignment. The branches consume their own closing ';',
    // so the next call starts at a fresh statement.
    Stmt parseStatement() {
        const Token& t = peek();
        Stmt s;
        // The statement's offset in the block text, taken before anything is consumed.
        s.pos = t.pos;
        if (t.kind == TokenKind::Parameter) {
            // A statement that begins with a bind variable can only be an assignment to it.
            s.kind = Stmt::Kind::Assign;
            s.target.kind = Target::Kind::Bind;
            s.target.bind = bindIndex(next());
            expectOp(":=");
            s.value = parseExprUntil({";"}, false);
            expectOp(";");
            return s;
        }
        if (t.isOp("<<") || t.isOp("<")) unsupported("label");
        if (t.kind != TokenKind::Identifier) syntaxError(t, "a statement");
        const std::string w = toUpperAscii(t.text);
        if (w == "NULL") {
            next();
            expectOp(";");
            s.kind = Stmt::Kind::Null;
        } else if (w == "BEGIN" || w == "DECLARE") {
            s.kind = Stmt::Kind::Block;
            // A nested block gets false, so its final ';' is required. Only the outermost one may
            // leave it out.
            s.block = std::make_shared<const Block>(parseBlockBody(false));
        } else if (w == "IF") {
            parseIf(s);
        } else if (w == "LOOP") {
            next();
            s.kind = Stmt::Kind::Loop;
            s.body = parseLoopBody();
        } else if (w == "WHILE") {
            next();
            s.kind = Stmt::Kind::While;
            // The stop word is left in place, so if LOOP is missing the expectWord below reports
            // it. true asks for a condition, which yields 1 or 0.
            s.conds.push_back(parseExprUntil({"LOOP"}, true));
            expectWord("LOOP");
            s.body = parseLoopBody();
        } else if (w == "FOR") {
            parseFor(s);
        } else if (w == "EXIT") {
            next();
            // The depth is not reset by a nested block, so an EXIT inside a BEGIN ... END within a
            // loop is accepted and concerns that loop.
            if (m_loopDepth == 0)
                plsError(t, "PLS-00376: illegal EXIT statement; it must appear inside a loop");
            s.kind = Stmt::Kind::Exit;
            // With WHEN there is one condition; without it conds stays empty, which means an
            // unconditional exit.
            if (acceptWord("WHEN")) s.conds.push_back(parseExprUntil({";"}, true));
            if (peek().kind == TokenKind::Identifier) unsupported("EXIT with a label");
            expectOp(";");
        } else if (w == "COMMIT" || w == "ROLLBACK") {
            next();
            acceptWord("WORK");
            if (w == "ROLLBACK" && peek().isWord("TO")) unsupported("ROLLBACK TO SAVEPOINT");
            // Further words, as in "COMMIT COMMENT ...", are refused instead of being dropped
            // unnoticed.
            if (!peek().isOp(";")) unsupported(w + " " + std::string(peek().text));
            next();
            s.kind = w == "COMMIT" ? Stmt::Kind::Commit : Stmt::Kind::Rollback;
        } else if (w == "RAISE") {
            next();
            s.kind = Stmt::Kind::Raise;
            if (acceptOp(";")) {
                // Without a name RAISE repeats the exception being handled, so outside a handler
                // there would be nothing to repeat.
                if (m_handlerDepth == 0)
                    plsError(t,
                             "PLS-00367: a RAISE statement with no exception name must be "
                             "inside an exception handler");
                // 0 can't collide with an exception: user ids are negative and predefined codes
                // positive.
                s.exception = 0;
            } else {
                const Token& e = next();
                const std::string en = toUpperAscii(e.text);
                if (e.kind != TokenKind::Identifier) syntaxError(e, "an exception name");
                // The same lookup order as in parseHandler. The two must agree, or a raised name
                // and the handler of that name could mean different exceptions.
                if (const int user = findException(en)) {
                    s.exception = user;
                } else if (const PredefinedException* p = predefinedException(en)) {
                    s.exception = p->code;
                } else if (peek().isOp(".")) {
                    unsupported("exception of a package (" + en + "...)");
                } else {
                    plsError(e, "PLS-00201: identifier '" + en + "' must be declared");
                }
                expectOp(";");
            }
        } else if (w == "RETURN") {
            next();
            if (!peek().isOp(";")) unsupported("RETURN with a value in an anonymous block");
            next();
            s.kind = Stmt::Kind::Return;
        } else if (w == "SELECT" || w == "WITH") {
            parseSelectInto(s);
        } else if (w == "INSERT" || w == "UPDATE" || w == "DELETE" || w == "MERGE") {
            parseDml(s);
        } else if (isUnsupportedStatementWord(w)) {
            unsupported(w + " statement");
        } else {
            parseCallOrAssignment(s);
        }
        return s;
    }

    std::vector<Stmt> parseLoopBody() {
        // Raised around the body only, so the range, the query or the condition of the loop is
        // parsed outside it. The method also consumes "END LOOP;", which the three kinds of loop
        // share.
        ++m_loopDepth;
        std::vector<Stmt> body = parseStatements();
        --m_loopDepth;
        expectWord("END");
        expectWord("LOOP");
        if (peek().kind == TokenKind::Identifier) unsupported("loop label");
        expectOp(";");
        return body;
    }

    void parseIf(Stmt& s) {
        s.kind = Stmt::Kind::If;
        next();  // IF
        for (;;) {
            // Conditions and branches are stored side by side, so branch i belongs to condition i.
            // An ELSE adds a branch without a condition: IF a ... ELSIF b ... ELSE ... gives two
            // conditions and three branches, and the extra last one is the ELSE.
            s.conds.push_back(parseExprUntil({"THEN"}, true));
            expectWord("THEN");
            s.branches.push_back(parseStatements());
            if (acceptWord("ELSIF")) continue;
            break;
        }
        if (acceptWord("ELSE")) s.branches.push_back(parseStatements());
        expectWord("END");
        expectWord("IF");
        expectOp(";");
    }

    // FOR i IN [REVERSE] a..b LOOP / FOR r IN (select) LOOP / FOR r IN cursor[(args)] LOOP
    void parseFor(Stmt& s) {
        // The three forms are told apart by lookahead: "(" followed by SELECT or WITH is a query,
        // a known cursor followed by LOOP or "(" is a cursor loop, and the rest has to be a range.
        // A range may also begin with a parenthesis, as in (n + 1)..10, so "(" alone decides
        // nothing.
        next();  // FOR
        const Token& var = next();
        if (var.kind != TokenKind::Identifier) syntaxError(var, "a loop variable");
        const std::string name = toUpperAscii(var.text);
        expectWord("IN");
        s.reverse = acceptWord("REVERSE");
        bool record = false;
        if (peek().isOp("(") && (at(m_i + 1).isWord("SELECT") || at(m_i + 1).isWord("WITH"))) {
            if (s.reverse) syntaxError(peek(), "a range");
            const size_t open = m_i;
            const size_t close = matchingParen(open);
            s.kind = Stmt::Kind::ForQuery;
            // The outer parentheses are left out of the SQL text, and parsing goes on behind the
            // closing one.
            s.sql = buildSql(open + 1, close, "", "", false);
            m_i = close + 1;
            record = true;
        } else if (peek().kind == TokenKind::Identifier &&
                   findCursor(toUpperAscii(peek().text)) >= 0 &&
                   (at(m_i + 1).isWord("LOOP") || at(m_i + 1).isOp("("))) {
            if (s.reverse) syntaxError(peek(), "a range");
            s.kind = Stmt::Kind::ForQuery;
            s.cursor = findCursor(toUpperAscii(next().text));
            // This reference is used just for the checks below. parseArguments appends no cursors,
            // so it stays valid across that call.
            const CursorDef& c = m_program.cursors[static_cast<size_t>(s.cursor)];
            if (peek().isOp("(")) parseArguments(s.args, s.argNames);
            if (!s.argNames.empty())
                for (const auto& n : s.argNames)
                    if (!n.empty()) unsupported("named notation in cursor arguments");
            // Parameters have no defaults, so the number of arguments has to match exactly.
            if (s.args.size() != c.paramSlots.size())
                plsError(var, "PLS-00306: wrong number or types of arguments in call to '" +
                                  c.name + "'");
            record = true;
        } else {
            s.kind = Stmt::Kind::ForRange;
            const size_t from = m_i;
            // 0 stands for "not found". Token 0 is the block's own BEGIN or DECLARE, so no range
            // can have its dots there.
            size_t dots = 0, end = 0;
            int depth = 0;
            // Looks for the first ".." and for LOOP outside parentheses, so the bounds can be cut
            // into two token ranges before either is parsed. A ';' or the end of input means that
            // LOOP is missing.
            for (size_t k = from;; ++k) {
                const Token& u = at(k);
                if (u.kind == TokenKind::End || u.isOp(";")) syntaxError(u, "LOOP");
                if (u.isOp("(")) ++depth;
                if (u.isOp(")")) --depth;
                if (depth == 0 && u.isOp("..") && dots == 0) dots = k;
                if (depth == 0 && u.isWord("LOOP")) {
                    end = k;
                    break;
                }
            }
            if (dots == 0) syntaxError(at(end), "\"..\"");
            // The bounds are stored as written, lower first. REVERSE does not swap them; it is
            // kept in s.reverse.
            s.args.push_back(parseExprRange(from, dots, false));
            s.args.push_back(parseExprRange(dots + 1, end, false));
            m_i = end;
        }
        expectWord("LOOP");
        // The loop variable's scope opens after the bounds, query or arguments have been parsed,
        // so in "FOR i IN i..10" the second i is an outer variable.
        m_scopes.emplace_back();
        // For a query or a cursor the slot is a record, so the body reads its columns as r.name.
        // For a range it is a plain number.
        s.slot = newSlot(name, record);
        declareVar(var, name, s.slot);
        m_scopes.back().constants.push_back(s.slot);  // the loop index is read-only
        s.body = parseLoopBody();
        m_scopes.pop_back();
    }

    // SELECT ... INTO targets FROM ... ;
    void parseSelectInto(Stmt& s) {
        s.kind = Stmt::Kind::SelectInto;
        const size_t from = m_i;
        const size_t end = findStatementEnd(from);
        // 0 means "no INTO", since the statement's own first word stands at from and INTO can't
        // come before it. An INTO inside parentheses is passed over.
        size_t into = 0;
        int depth = 0;
        for (size_t k = from; k < end; ++k) {
            if (at(k).isOp("(")) ++depth;
            if (at(k).isOp(")")) --depth;
            if (depth == 0 && at(k).isWord("INTO")) {
                into = k;
                break;
            }
        }
        if (into == 0)
            plsError(at(from), "PLS-00428: an INTO clause is expected in this SELECT statement");
        if (at(into - 1).isWord("COLLECT")) unsupported("BULK COLLECT");
        m_i = into + 1;
        for (;;) {
            s.into.push_back(parseTarget());
            if (!acceptOp(",")) break;
        }
        // The targets must be followed directly by FROM, which shows that the list was read to its
        // end.
        const size_t intoEnd = m_i;
        if (!peek().isWord("FROM")) syntaxError(peek(), "FROM");
        // The INTO clause is cut out and the rest goes to SQL: "SELECT a INTO x FROM t" becomes
        // "SELECT a FROM t". The targets stay in s.into, in the order of the list.
        s.sql = buildSql(from, end, "", "", false, into, intoEnd);
        m_i = end;
        expectOp(";");
    }

    void parseDml(Stmt& s) {
        s.kind = Stmt::Kind::Dml;
        const size_t from = m_i;
        const size_t end = findStatementEnd(from);
        int depth = 0;
        for (size_t k = from; k < end; ++k) {
            if (at(k).isOp("(")) ++depth;
            if (at(k).isOp(")")) --depth;
            // Refused up front, because the clause would need targets in the block and Stmt gets
            // only SQL text from this method.
            if (depth == 0 && (at(k).isWord("RETURNING") || at(k).isWord("RETURN")))
                unsupported("RETURNING INTO");
            if (at(k).isWord("CURRENT") && at(k + 1).isWord("OF")) unsupported("WHERE CURRENT OF");
        }
        // The two zeros mean that nothing is skipped. The last argument protects table and column
        // names from being replaced by locals of the same name.
        s.sql = buildSql(from, end, "", "", false, 0, 0, dmlNames(from, end));
        m_i = end;
        expectOp(";");
    }

    // The tokens of the DML statement [from, to) that name what it writes: the table (maybe
    // schema-qualified) and its alias after INSERT INTO, UPDATE or DELETE [FROM], an INSERT's
    // column list and an UPDATE's SET targets. SQL reads them as names, never as the block's
    // locals; wherever else a local's name stands (the VALUES, the right of SET's "=", a
    // WHERE) it binds the local as before.
    std::vector<size_t> dmlNames(size_t from, size_t to) const {
        // Holds token indexes and not names, because the same word can be a column in one place
        // and a local in another. With a local sal, "UPDATE emp SET sal = sal + 1" lists the first
        // sal only, so the SQL reads "UPDATE emp SET sal = :p1 + 1".
        std::vector<size_t> names;
        const auto word = [&](size_t k) { return k < to && at(k).kind == TokenKind::Identifier; };
        // The identifiers inside the parentheses opening at open, up to the matching one.
        const auto namesIn = [&](size_t open) {
            // Returns the index behind the closing parenthesis, so the caller can go on from
            // there. Dots and commas are passed over, which means both parts of a qualified name
            // are collected.
            int depth = 0;
            size_t k = open;
            for (; k < to; ++k) {
                if (at(k).isOp("(")) ++depth;
                if (at(k).isOp(")") && --depth == 0) break;
                if (word(k)) names.push_back(k);
            }
            return k + 1;
        };
        size_t k = from;
        const bool insert = at(k).isWord("INSERT"), update = at(k).isWord("UPDATE");
        ++k;
        if (insert) {
            // An INSERT of another form gives an empty list, and its words then go through the
            // ordinary lookup in buildSql.
            if (!at(k).isWord("INTO")) return names;
            ++k;
        } else if (at(k - 1).isWord("DELETE")) {
            if (at(k).isWord("FROM")) ++k;
        } else if (!update) {
            return names;  // MERGE
        }
        if (!word(k)) return names;
        names.push_back(k++);
        while (k + 1 < to && at(k).isOp(".") && word(k + 1)) {
            names.push_back(k + 1);
            k += 2;
        }
        // Words that can stand right after the table name and so are not its alias. Without this
        // list the SET of "UPDATE emp SET ..." would be taken for an alias and the search for the
        // SET targets below would find nothing.
        static const char* const kAfterTable[] = {"VALUES", "SELECT",    "WITH",   "SET",
                                                  "WHERE",  "RETURNING", "RETURN", "LOG"};
        bool alias = word(k);
        for (const char* w : kAfterTable) alias = alias && !at(k).isWord(w);
        if (alias) names.push_back(k++);
        // A parenthesis after the table is a column list unless it opens a query, as in INSERT
        // INTO t (SELECT ...). In a query the locals must still be bound.
        if (insert && k < to && at(k).isOp("(") && !at(k + 1).isWord("SELECT") &&
            !at(k + 1).isWord("WITH"))
            namesIn(k);
        if (!update || !at(k).isWord("SET")) return names;
        // SET target = value, ...: a target is a column (maybe alias-qualified) or a
        // parenthesised list of them; its value runs to a comma of its own level.
        ++k;
        // Each round collects one target and then passes over its value. In "SET a = NVL(b, 0), c
        // = 1" the comma inside NVL is at depth 1 and is ignored, the next one ends the value, and
        // c is collected as the second target.
        while (k < to) {
            if (at(k).isOp("(")) {
                k = namesIn(k);
            } else {
                while (word(k)) {
                    names.push_back(k++);
                    if (!at(k).isOp(".")) break;
                    ++k;
                }
            }
            int depth = 0;
            for (; k < to; ++k) {
                if (at(k).isOp("(")) ++depth;
                if (at(k).isOp(")")) --depth;
                if (depth == 0 && (at(k).isOp(",") || at(k).isWord("WHERE") ||
                                   at(k).isWord("RETURNING") || at(k).isWord("RETURN")))
                    break;
            }
            // Anything other than a comma ends the SET list, so names in the WHERE part are not
            // collected.
            if (k >= to || !at(k).isOp(",")) break;
            ++k;
        }
        return names;
    }

    // name[.name...] := expr ;  or  name[.name...][(args)] ;
    void parseCallOrAssignment(Stmt& s) {
        // Reads the dotted name first and decides afterwards: ":=" makes it an assignment, "(" or
        // ";" a call. first keeps the start of the name for error messages.
        const Token& first = peek();
        std::vector<std::string> parts;
        parts.emplace_back(next().text);
        while (peek().isOp(".")) {
            next();
            const Token& p = next();
            if (p.kind != TokenKind::Identifier) syntaxError(p, "an identifier");
            parts.emplace_back(p.text);
        }
        const std::string joined = joinName(parts);
        const std::string upperFirst = toUpperAscii(parts[0]);
        if (peek().isOp(":=")) {
            next();
            s.kind = Stmt::Kind::Assign;
            const int slot = findVar(upperFirst);
            // A target is tried as a plain local, then as a field of a record. A local used in
            // another shape, or an unknown single name, is an error. What remains is a dotted name
            // whose first part is not a local, which is left to be resolved as a package variable
            // at run time.
            if (slot >= 0 && parts.size() == 1 && !isRecord(slot)) {
                if (isConstant(slot))
                    plsError(first, "PLS-00363: expression '" + upperFirst +
                                        "' cannot be used as an assignment target");
                s.target.kind = Target::Kind::Local;
                s.target.slot = slot;
            } else if (slot >= 0 && parts.size() == 2 && isRecord(slot)) {
                s.target.kind = Target::Kind::Field;
                s.target.slot = slot;
                s.target.name = toUpperAscii(parts[1]);
            } else if (slot >= 0 || parts.size() == 1) {
                plsError(first,
                         "PLS-00201: identifier '" + toUpperAscii(joined) + "' must be declared");
            } else {
                s.target.kind = Target::Kind::PackageVariable;
                s.target.name = joined;
            }
            s.value = parseExprUntil({";"}, false);
            expectOp(";");
            return;
        }
        if (!peek().isOp("(") && !peek().isOp(";")) syntaxError(peek(), ":= . ( ;");
        // A local hides a procedure of the same name, so calling it is an error and not a lookup
        // in the registry.
        if (parts.size() == 1 && findVar(upperFirst) >= 0)
            plsError(first, "PLS-00221: '" + upperFirst + "' is not a procedure or is undefined");
        s.name = joined;
        if (peek().isOp("(")) parseArguments(s.args, s.argNames);
        expectOp(";");
        // Handled as a statement of its own and not as a registered routine. It takes two or three
        // arguments, all by position.
        if (parts.size() == 1 && upperFirst == "RAISE_APPLICATION_ERROR") {
            if (s.args.size() < 2 || s.args.size() > 3)
                plsError(first,
                         "PLS-00306: wrong number or types of arguments in call to "
                         "'RAISE_APPLICATION_ERROR'");
            for (const auto& n : s.argNames)
                if (!n.empty()) unsupported("named notation in RAISE_APPLICATION_ERROR");
            s.kind = Stmt::Kind::RaiseAppError;
            return;
        }
        s.kind = Stmt::Kind::Call;
        // Arguments that are variables receive OUT values back.
        for (const Expr& a : s.args) {
            Target t;
            bool writable = true;
            // Constants are left out, so an OUT value can't change them; this covers the index of
            // a FOR loop as well.
            if (a.kind == Expr::Kind::Reference && a.ref.kind == Ref::Kind::Local &&
                !isConstant(a.ref.slot)) {
                t.kind = Target::Kind::Local;
                t.slot = a.ref.slot;
            } else if (a.kind == Expr::Kind::Reference && a.ref.kind == Ref::Kind::Bind) {
                t.kind = Target::Kind::Bind;
                t.bind = a.ref.bind;
            } else if (a.kind == Expr::Kind::Reference && a.ref.kind == Ref::Kind::Field) {
                t.kind = Target::Kind::Field;
                t.slot = a.ref.slot;
                t.name = a.ref.field;
            } else if (a.kind == Expr::Kind::Dotted) {
                // A dotted name without arguments is offered as a target although it may turn out
                // not to be a variable. The parser has no means to tell.
                t.kind = Target::Kind::PackageVariable;
                t.name = a.name;
            } else {
                writable = false;
            }
            if (writable) {
                // writeBack has one entry per argument: an index into outArgs, or -1 if nothing
                // can be stored back. For p(1, x, y + 1, ?1), with x and y variables, it is -1, 0,
                // -1, 1 and outArgs holds x and the bind. The index is taken before the push, so
                // it is that of the new element.
                s.writeBack.push_back(static_cast<int>(s.outArgs.size()));
                s.outArgs.push_back(std::move(t));
            } else {
                s.writeBack.push_back(-1);
            }
        }
    }

    // ( [name =>] expr, ... ) at the current '('.
    void parseArguments(std::vector<Expr>& args, std::vector<std::string>& names) {
        // Arguments can hold calls with arguments of their own, which come back here through
        // parseExprRange, so they count towards the nesting limit.
        Nesting nesting(*this);
        const size_t open = m_i;
        const size_t close = matchingParen(open);
        size_t k = open + 1;
        if (k == close) {
            m_i = close + 1;  // "proc()"
            return;
        }
        bool named = false;
        // The bound includes the closing parenthesis on purpose. After "f(a,)" k stands on it, the
        // argument found is empty and an error follows. After a complete list k is one past it and
        // the loop ends.
        while (k <= close) {
            std::string name;
            size_t start = k;
            // Names are upper-cased; a positional argument gets an empty name, so names stays as
            // long as args. Once one argument is named, the following ones must be as well.
            if (at(k).kind == TokenKind::Identifier && at(k + 1).isOp("=>")) {
                name = toUpperAscii(at(k).text);
                start = k + 2;
                named = true;
            } else if (named) {
                plsError(at(k),
                         "PLS-00312: a positional parameter association may not follow a "
                         "named association");
            }
            size_t e = start;
            int depth = 0;
            // Splits at commas outside inner parentheses. It needs no end test, because
            // matchingParen has already shown that the closing one exists.
            for (;; ++e) {
                const Token& u = at(e);
                if (u.isOp("(")) ++depth;
                if (u.isOp(")")) {
                    if (depth == 0) break;
                    --depth;
                }
                if (depth == 0 && u.isOp(",")) break;
            }
            if (e == start) syntaxError(at(e), "an expression");
            args.push_back(parseExprRange(start, e, false));
            names.push_back(name);
            k = e + 1;
        }
        m_i = close + 1;
    }

    // An INTO target follows the same rules as the left side of an assignment in
    // parseCallOrAssignment. A change to one should be made in the other.
    Target parseTarget() {
        const Token& t = next();
        Target target;
        if (t.kind == TokenKind::Parameter) {
            target.kind = Target::Kind::Bind;
            target.bind = bindIndex(t);
            return target;
        }
        if (t.kind != TokenKind::Identifier) syntaxError(t, "a variable");
        std::vector<std::string> parts{std::string(t.text)};
        while (peek().isOp(".") && at(m_i + 1).kind == TokenKind::Identifier) {
            next();
            parts.emplace_back(next().text);
        }
        const int slot = findVar(toUpperAscii(parts[0]));
        if (slot >= 0 && parts.size() == 1 && !isRecord(slot)) {
            // The code differs from the one for assignments, since Oracle has a message of its own
            // for INTO.
            if (isConstant(slot))
                plsError(t, "PLS-00403: expression '" + toUpperAscii(parts[0]) +
                                "' cannot be used as an INTO-target");
            target.kind = Target::Kind::Local;
            target.slot = slot;
        } else if (slot >= 0 && parts.size() == 2 && isRecord(slot)) {
            target.kind = Target::Kind::Field;
            target.slot = slot;
            target.name = toUpperAscii(parts[1]);
        } else if (slot < 0 && parts.size() > 1) {
            target.kind = Target::Kind::PackageVariable;
            target.name = joinName(parts);
        } else {
            plsError(t, "PLS-00201: identifier '" + toUpperAscii(joinName(parts)) +
                            "' must be declared");
        }
        return target;
    }

    // ---------------------------------------------------------------- expressions

    // An expression from the current token up to (not including) one of the stop words or
    // operators at nesting depth 0.
    Expr parseExprUntil(std::initializer_list<std::string_view> stops, bool condition) {
        const size_t from = m_i;
        size_t k = from;
        // Counts open CASE expressions, so that their words don't end the surrounding one. In "IF
        // CASE WHEN a THEN 1 END = 1 THEN" the first THEN is inside the CASE and is passed over;
        // the second ends the condition.
        int depth = 0, caseDepth = 0;
        for (;; ++k) {
            const Token& u = at(k);
            if (u.kind == TokenKind::End) break;
            if (depth == 0 && caseDepth == 0) {
                bool stop = false;
                for (std::string_view w : stops)
                    if (u.isWord(w) || u.isOp(w)) stop = true;
                if (stop) break;
                // A ';' ends the expression even if it is not among the stops. The caller then
                // finds a ';' where it wants THEN or LOOP and reports it there.
                if (u.isOp(";")) break;
            }
            if (u.isOp("(")) ++depth;
            if (u.isOp(")")) --depth;
            if (u.isWord("CASE")) ++caseDepth;
            if (u.isWord("END") && caseDepth > 0) --caseDepth;
        }
        if (k == from) syntaxError(at(k), "an expression");
        // The position moves to the stop token before the range is parsed, and parseExprRange
        // leaves it there.
        m_i = k;
        return parseExprRange(from, k, condition);
    }

    // Turns tokens [from, to) into an expression. Simple forms, such as a literal, a variable, a
    // bind, a record field or an SQL attribute, are recognised first and return without SQL text.
    // The rest gets a SELECT with placeholders, and a package name or call also keeps its name and
    // arguments. The range must not be empty.
    Expr parseExprRange(size_t from, size_t to, bool condition) {
        Expr e;
        e.pos = at(from).pos;
        e.condition = condition;
        for (size_t k = from; k < to; ++k) {
            // An assignment sign here usually means a missing ';' before it: in "x := 1 y := 2;"
            // the expression runs to the only ';' and the error points at the second ":=".
            if (at(k).isOp(":=") || at(k).isOp("=>") || at(k).isOp(";"))
                syntaxError(at(k), "an operator");
            if (at(k).kind == TokenKind::Colon) syntaxError(at(k), "an operand");
        }
        const size_t n = to - from;
        const Token& t = at(from);
        if (n == 1) {
            switch (t.kind) {
                case TokenKind::Number:
                    e.kind = Expr::Kind::Literal;
                    e.literal = numberValue(t);
                    return e;
                case TokenKind::String:
                    e.kind = Expr::Kind::Literal;
                    e.literal = Value(unquote(t.text));
                    return e;
                case TokenKind::Parameter:
                    e.kind = Expr::Kind::Reference;
                    e.ref.kind = Ref::Kind::Bind;
                    e.ref.bind = bindIndex(t);
                    return e;
                case TokenKind::Identifier: {
                    const std::string w = toUpperAscii(t.text);
                    if (w == "NULL") {
                        // The literal keeps its default value, which stands for NULL.
                        e.kind = Expr::Kind::Literal;
                        return e;
                    }
                    if (w == "TRUE" || w == "FALSE") {
                        e.kind = Expr::Kind::Literal;
                        // Booleans are the numbers 1 and 0, the same values that buildSql writes
                        // for TRUE and FALSE inside a longer expression.
                        e.literal = Value(w == "TRUE" ? 1 : 0);
                        return e;
                    }
                    // Tested before the locals, so a variable declared with one of these names
                    // can't be read by it.
                    if (w == "SQLCODE" || w == "SQLERRM") {
                        e.kind = Expr::Kind::Reference;
                        e.ref.kind = w == "SQLCODE" ? Ref::Kind::SqlCode : Ref::Kind::SqlErrm;
                        return e;
                    }
                    const int slot = findVar(w);
                    if (slot >= 0) {
                        if (isRecord(slot)) unsupported("a record used as a value");
                        e.kind = Expr::Kind::Reference;
                        e.ref.kind = Ref::Kind::Local;
                        e.ref.slot = slot;
                        return e;
                    }
                    // An unknown single word is not an error here. It may be something that SQL
                    // knows, such as SYSDATE, so it goes on to the SQL form below.
                    break;
                }
                default:
                    break;
            }
        }
        // The minus sign is a token of its own, so -5 arrives as two tokens. It is folded into a
        // literal to spare the SQL form; integers stay integers.
        if (n == 2 && t.isOp("-") && at(from + 1).kind == TokenKind::Number) {
            e.kind = Expr::Kind::Literal;
            const Value v = numberValue(at(from + 1));
            e.literal =
                v.kind() == Value::Kind::Integer ? Value(-v.asInteger()) : Value(-v.asFloat());
            return e;
        }
        if (n == 3 && t.kind == TokenKind::Identifier && at(from + 1).isOp(".") &&
            at(from + 2).kind == TokenKind::Identifier) {
            // If the name is not a record, the three tokens go on and become a package variable
            // below, or an error if it is a plain local used inside SQL.
            const int slot = findVar(toUpperAscii(t.text));
            if (slot >= 0 && isRecord(slot)) {
                e.kind = Expr::Kind::Reference;
                e.ref.kind = Ref::Kind::Field;
                e.ref.slot = slot;
                e.ref.field = toUpperAscii(at(from + 2).text);
                return e;
            }
        }
        if (n == 3 && t.isWord("SQL") && at(from + 1).isOp("%")) {
            e.kind = Expr::Kind::Reference;
            e.ref.kind = sqlAttribute(at(from + 2));
            return e;
        }
        // A dotted name, maybe with arguments, that is not a local: a package variable or a
        // registered routine at run time.
        if (t.kind == TokenKind::Identifier && findVar(toUpperAscii(t.text)) < 0 &&
            !t.isWord("SQL") && !isSqlWord(t)) {
            // Collects the dotted name. Behind it there must be nothing, or one pair of
            // parentheses that reaches to the end of the range: pkg.f(a) is a call, while pkg.f(a)
            // + 1 is left to SQL as a whole.
            std::vector<std::string> parts{std::string(t.text)};
            size_t k = from + 1;
            while (k + 1 < to && at(k).isOp(".") && at(k + 1).kind == TokenKind::Identifier) {
                parts.emplace_back(at(k + 1).text);
                k += 2;
            }
            if (k == to && parts.size() > 1) {
                e.kind = Expr::Kind::Dotted;
                e.name = joinName(parts);
            } else if (k < to && at(k).isOp("(") && matchingParen(k) == to - 1) {
                // parseArguments works at the current position and moves it, whereas this method
                // must not, so the position is saved and put back.
                const size_t saved = m_i;
                m_i = k;
                parseArguments(e.args, e.argNames);
                m_i = saved;
                e.kind = Expr::Kind::Call;
                e.name = joinName(parts);
            }
        }
        bool named = false;
        for (const auto& nm : e.argNames)
            if (!nm.empty()) named = true;
        if (!named) {
            // Dotted names and calls get SQL text as well as their name. A condition is wrapped so
            // that it yields a number: "x > 1" becomes "SELECT CASE WHEN (:p1 > 1) THEN 1 ELSE 0
            // END FROM DUAL". A condition that is NULL takes the ELSE and counts as false.
            e.sql = condition ? buildSql(from, to, "SELECT CASE WHEN (",
                                         ") THEN 1 ELSE 0 END FROM DUAL", true)
                              : buildSql(from, to, "SELECT ", " FROM DUAL", true);
        }
        return e;
    }

    // Words that begin an SQL expression form rather than a routine name.
    static bool isSqlWord(const Token& t) {
        // Without this test "NOT (a = b)" or "EXISTS (SELECT ...)" would look like a call with one
        // argument.
        return t.isWord("CASE") || t.isWord("NOT") || t.isWord("EXISTS") || t.isWord("PRIOR") ||
               t.isWord("DISTINCT");
    }

    // Maps the word after "SQL%" to a reference that is filled in at run time, so that the
    // attribute shows the state when the expression is evaluated.
    Ref::Kind sqlAttribute(const Token& a) const {
        if (a.isWord("ROWCOUNT")) return Ref::Kind::SqlRowCount;
        if (a.isWord("FOUND")) return Ref::Kind::SqlFound;
        if (a.isWord("NOTFOUND")) return Ref::Kind::SqlNotFound;
        if (a.isWord("ISOPEN")) return Ref::Kind::SqlIsOpen;
        if (a.isWord("BULK_ROWCOUNT") || a.isWord("BULK_EXCEPTIONS"))
            unsupported("SQL%" + toUpperAscii(a.text));
        syntaxError(a, "ROWCOUNT FOUND NOTFOUND ISOPEN");
    }

    Value numberValue(const Token& t) const {
        const std::string s(t.text);
        // Whole numbers are tried as 64-bit integers first to stay exact. 9223372036854775807 is
        // kept as an integer; one more does not fit, so it falls through and becomes a double.
        if (s.find_first_of(".eE") == std::string::npos) {
            long long v = 0;
            auto r = std::from_chars(s.data(), s.data() + s.size(), v);
            if (r.ec == std::errc() && r.ptr == s.data() + s.size()) return Value(v);
        }
        // A literal beyond a double's range is Oracle's overflow, never an infinity.
        const std::optional<double> d = text::toDouble(s);
        if (!d) throw Error(1426, "numeric overflow");
        return Value(*d);
    }

    int bindIndex(const Token& t) {
        // A parameter token is '?' followed by its number. A lone '?' has no number to bind by.
        if (t.text.size() < 2) unsupported("positional '?' parameter");
        int n = 0;
        auto r = std::from_chars(t.text.data() + 1, t.text.data() + t.text.size(), n);
        if (r.ec != std::errc() || n < 1) syntaxError(t, "a bind variable");
        // bindCount is the highest number seen and not how many binds occur: a block that uses
        // only ?3 has a count of 3. Reading the same token twice therefore does no harm.
        if (n > m_program.bindCount) m_program.bindCount = n;
        // Numbers in the text start at 1, indexes into the values at 0: ?1 is index 0.
        return n - 1;
    }

    // Joins with dots and keeps the written case; callers that need upper case convert the result.
    static std::string joinName(const std::vector<std::string>& parts) {
        std::string r;
        for (const auto& p : parts) r += (r.empty() ? "" : ".") + p;
        return r;
    }

    // ---------------------------------------------------------------- SQL fragments

    // Index of the ';' ending the SQL statement that starts at from (depth 0).
    size_t findStatementEnd(size_t from) const {
        // Reaching the end of input is an error, so the index returned is that of a real ';' and
        // callers can expect one there.
        int depth = 0;
        for (size_t k = from;; ++k) {
            const Token& u = at(k);
            if (u.kind == TokenKind::End) syntaxError(u, "\";\"");
            if (u.isOp("(")) ++depth;
            if (u.isOp(")")) --depth;
            if (depth == 0 && u.isOp(";")) return k;
        }
    }

    size_t matchingParen(size_t open) const {
        // The token at open must be a "(", so that the depth starts at 1. A ';' stops the search
        // with an error, because otherwise an unclosed parenthesis would swallow the statements
        // after it.
        int depth = 0;
        for (size_t k = open;; ++k) {
            const Token& u = at(k);
            if (u.kind == TokenKind::End || u.isOp(";")) syntaxError(u, "\")\"");
            if (u.isOp("(")) ++depth;
            if (u.isOp(")") && --depth == 0) return k;
        }
    }

    // The Oracle text of tokens [from, to) with locals, binds, record fields and PL/SQL
    // attributes replaced by placeholders (tokens [skipFrom, skipTo) left out, the tokens at
    // the indexes in names kept as written). plsql: the fragment is a PL/SQL expression (TRUE /
    // FALSE become 1 / 0).
    SqlText buildSql(size_t from, size_t to, const std::string& prefix, const std::string& suffix,
                     bool plsql, size_t skipFrom = 0, size_t skipTo = 0,
                     const std::vector<size_t>& names = {}) {
        // Copies the tokens one by one and replaces those that mean something in the block. The
        // prefix and suffix are taken as they are, and out.refs tells what to bind to the
        // placeholders. The scopes at the time of the call decide what counts as a local.
        SqlText out;
        out.text = prefix;
        // The same reference keeps one number however often it occurs: with locals a and b, "a + b
        // + a" becomes ":p1 + :p2 + :p1" and refs holds a and b. Placeholder n belongs to refs[n -
        // 1].
        auto placeholder = [&](Ref r) {
            size_t idx = 0;
            while (idx < out.refs.size() && !out.refs[idx].sameAs(r)) ++idx;
            if (idx == out.refs.size()) out.refs.push_back(std::move(r));
            out.text += ":p" + std::to_string(idx + 1);
        };
        for (size_t k = from; k < to; ++k) {
            const Token& t = at(k);
            const bool skipping = skipTo > skipFrom;
            if (skipping && k >= skipFrom && k < skipTo) continue;
            if (k > from) {
                const Token& prev = at(k - 1);
                // A space is written wherever the tokens did not touch in the source, so words
                // stay apart and emp.sal stays together. After a skipped part a space is forced,
                // since the tokens on both sides of it are now neighbours.
                const bool gap = (skipping && k == skipTo) || t.pos > prev.pos + prev.text.size();
                if (gap && !out.text.empty() && out.text.back() != ' ') out.text += ' ';
            }
            // A word after a dot is a column or a member of what stands before it, so it is not
            // looked up: in e.sal the sal is not the local sal.
            const bool afterDot = k > from && at(k - 1).isOp(".");
            if (t.kind == TokenKind::Parameter) {
                Ref r;
                r.kind = Ref::Kind::Bind;
                r.bind = bindIndex(t);
                placeholder(std::move(r));
                continue;
            }
            const bool name = std::find(names.begin(), names.end(), k) != names.end();
            if (t.kind == TokenKind::Identifier && !afterDot && !name) {
                const std::string w = toUpperAscii(t.text);
                if (w == "SQL" && k + 2 < to && at(k + 1).isOp("%")) {
                    Ref r;
                    r.kind = sqlAttribute(at(k + 2));
                    placeholder(std::move(r));
                    // Together with the loop's own step this passes over all three tokens of
                    // "SQL%ROWCOUNT".
                    k += 2;
                    continue;
                }
                // A word directly before "(" is a function name, even if a local is called the
                // same, so it is not bound.
                const bool call = k + 1 < to && at(k + 1).isOp("(");
                if ((w == "SQLCODE" || w == "SQLERRM") && !call) {
                    Ref r;
                    r.kind = w == "SQLCODE" ? Ref::Kind::SqlCode : Ref::Kind::SqlErrm;
                    placeholder(std::move(r));
                    continue;
                }
                // Done for PL/SQL expressions only. In a query or a DML statement the words are
                // copied as written.
                if (plsql && (w == "TRUE" || w == "FALSE")) {
                    out.text += w == "TRUE" ? "1" : "0";
                    continue;
                }
                // Refused here, because otherwise "%" would reach SQL as an operator between two
                // names.
                if (k + 1 < to && at(k + 1).isOp("%") && findCursor(w) >= 0)
                    unsupported("cursor attribute " + w + "%" + std::string(at(k + 2).text));
                const int slot = findVar(w);
                if (slot >= 0 && !call) {
                    const bool dotted = k + 1 < to && at(k + 1).isOp(".");
                    if (isRecord(slot)) {
                        // A field takes three tokens, r.name, and becomes one placeholder. A
                        // record without a field has no single value to bind.
                        if (dotted && k + 2 < to && at(k + 2).kind == TokenKind::Identifier) {
                            Ref r;
                            r.kind = Ref::Kind::Field;
                            r.slot = slot;
                            r.field = toUpperAscii(at(k + 2).text);
                            placeholder(std::move(r));
                            k += 2;
                            continue;
                        }
                        unsupported("a record used as a value");
                    }
                    // A plain variable has no members, so before a dot the word must be a table or
                    // an alias. It is copied, and the part after the dot is kept by afterDot.
                    if (!dotted) {
                        Ref r;
                        r.kind = Ref::Kind::Local;
                        r.slot = slot;
                        placeholder(std::move(r));
                        continue;
                    }
                }
            }
            out.text += t.text;
        }
        out.text += suffix;
        return out;
    }

    // Kept to work out line and column for errors.
    std::string_view m_text;
    BlockProgram& m_program;
    // Not changed after construction, so token references and the saved indexes stay valid for the
    // whole parse.
    std::vector<Token> m_tok;
    size_t m_i = 0;
    // The innermost scope is last. It is empty only outside parseBlockBody, so declarations can
    // use back().
    std::vector<Scope> m_scopes;
    int m_handlerDepth = 0;
    int m_loopDepth = 0;
    int m_depth = 0;
};

}  // namespace

namespace plsql {

// Looks the name up without regard to case. The codes are positive, without the minus sign of
// SQLCODE, which keeps them apart from the ids of user exceptions. The table is static, so the
// pointer stays valid; a null pointer means the name is not predefined.
const PredefinedException* predefinedException(std::string_view name) {
    static const PredefinedException kTable[] = {
        {"NO_DATA_FOUND", 1403, "no data found"},
        {"TOO_MANY_ROWS", 1422, "exact fetch returns more than requested number of rows"},
        {"DUP_VAL_ON_INDEX", 1, "unique constraint violated"},
        {"VALUE_ERROR", 6502, "PL/SQL: numeric or value error"},
        {"ZERO_DIVIDE", 1476, "divisor is equal to zero"},
        {"INVALID_NUMBER", 1722, "invalid number"},
        {"INVALID_CURSOR", 1001, "invalid cursor"},
        {"CURSOR_ALREADY_OPEN", 6511, "PL/SQL: cursor already open"},
        {"LOGIN_DENIED", 1017, "invalid username/password; logon denied"},
        {"NOT_LOGGED_ON", 1012, "not logged on"},
        {"PROGRAM_ERROR", 6501, "PL/SQL: program error"},
        {"STORAGE_ERROR", 6500, "PL/SQL: storage error"},
        {"TIMEOUT_ON_RESOURCE", 51, "timeout occurred while waiting for a resource"},
        {"ROWTYPE_MISMATCH", 6504,
         "PL/SQL: Return types of Result Set variables or query do not match"},
        {"CASE_NOT_FOUND", 6592, "CASE not found while executing CASE statement"},
    };
    for (const auto& p : kTable)
        if (iequals(p.name, name)) return &p;
    return nullptr;
}

const PredefinedException* predefinedException(int code) {
    // Finds a code by trying the names in turn through the other overload. The list has to repeat
    // the table's names exactly: one that is missing here would not be found by its code, and one
    // that is missing in the table would give a null pointer to the test below.
    for (const char* n : {"NO_DATA_FOUND", "TOO_MANY_ROWS", "DUP_VAL_ON_INDEX", "VALUE_ERROR",
                          "ZERO_DIVIDE", "INVALID_NUMBER", "INVALID_CURSOR", "CURSOR_ALREADY_OPEN",
                          "LOGIN_DENIED", "NOT_LOGGED_ON", "PROGRAM_ERROR", "STORAGE_ERROR",
                          "TIMEOUT_ON_RESOURCE", "ROWTYPE_MISMATCH", "CASE_NOT_FOUND"}) {
        const PredefinedException* p = predefinedException(std::string_view(n));
        if (p->code == code) return p;
    }
    return nullptr;
}

}  // namespace plsql

// Checks the text, estimates how deep it nests, and parses it on a stack that suits that depth.
// The program is filled in place and handed out as const, so it can be shared afterwards.
std::shared_ptr<const BlockProgram> parseBlock(std::string_view parsedText) {
    if (parsedText.find('\0') != std::string_view::npos)
        throw Error(911, "invalid character: the block holds a NUL byte");
    auto program = std::make_shared<BlockProgram>();
    Parser parser(parsedText, *program);
    // Stored before parsing, because the choice of stack depends on it, and kept in the program
    // for later use.
    program->nesting = parser.nestingEstimate();
    if (program->nesting <= limits::kInlineNesting)
        parser.parseProgram();
    else
        limits::runOnDeepStack([&] { parser.parseProgram(); });
    return program;
}

}  // namespace zempo::db
