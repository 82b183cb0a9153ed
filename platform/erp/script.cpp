/*
 * Splits a SQL script into plain statements and blocks and runs them in order on the given
 * session. One pass over the tokens tracks where the current piece starts and whether it is a
 * block; flush hands the finished piece to session.execute. Pieces run as soon as they are found,
 * so an exception from execute leaves the earlier ones already run.
 */
#include "platform/db/error.h"
#include "platform/db/tokenizer.h"
#include "platform/erp/erp.h"

namespace zempo::erp {

void runScript(db::Session& session, const std::string& script) {
    // Statements end at a top-level ';'; a block (BEGIN / DECLARE) ends at a line holding "/".
    const auto tokens = db::tokenize(script);
    size_t start = 0;
    bool inBlock = false;
    bool atStatementStart = true;
    auto flush = [&](size_t end) {
        std::string text = script.substr(start, end - start);
        bool blank = true;
        // Tokenizes the piece again so that one with nothing but comments and blanks, such as the
        // rest after the last ';', is not executed.
        for (const db::Token& t : db::tokenize(text))
            if (!t.isTrivia() && t.kind != db::TokenKind::End) blank = false;
        if (!blank) session.execute(text);
    };
    for (size_t i = 0; i < tokens.size(); ++i) {
        const db::Token& t = tokens[i];
        if (t.kind == db::TokenKind::End) {
            flush(t.pos);
            break;
        }
        if (t.isTrivia()) continue;
        if (atStatementStart) {
            // The first word decides for the whole piece: "BEGIN a; b; END;" is not split at its
            // semicolons.
            inBlock = t.isWord("BEGIN") || t.isWord("DECLARE");
            atStatementStart = false;
        }
        if (!inBlock && t.isOp(";")) {
            flush(t.pos);
            start = t.pos + 1;
            atStatementStart = true;
        } else if (inBlock && t.isOp("/")) {
            // "/" alone on its line ends a block.
            const size_t lineStart = script.rfind('\n', t.pos == 0 ? 0 : t.pos - 1);
            const size_t lineEnd = script.find('\n', t.pos);
            std::string line =
                script.substr(lineStart == std::string::npos ? 0 : lineStart + 1,
                              (lineEnd == std::string::npos ? script.size() : lineEnd) -
                                  (lineStart == std::string::npos ? 0 : lineStart + 1));
            // A division such as "a / b" leaves other characters on the line, so the block goes
            // on.
            if (line.find_first_not_of(" \t\r/") == std::string::npos) {
                flush(t.pos);
                start = t.pos + 1;
                atStatementStart = true;
            }
        }
    }
}

}  // namespace zempo::erp
