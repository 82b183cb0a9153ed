#include "weighing/RomaneioPesagemSql.h"

namespace zempo {

namespace {

bool formaArquivo(FormaRomaneio f) {
    return f == FormaRomaneio::Arquivo;
}

// The species filter of a summary on the alias given: 0 means every species, as
// "X.ID_ESPECIE_GADO = DECODE(:ID_ESPECIE_GADO,0,X.ID_ESPECIE_GADO,:ID_ESPECIE_GADO)" says (a row
// without species matches none), the file form reading a null species as 0 too. Written with
// plain comparisons so that no function runs for every weighing.
std::string filtroEspecie(const std::string& alias, FormaRomaneio f, bool porEspecie = false) {
    const std::string col = alias + ".ID_ESPECIE_GADO";
    if (porEspecie) return col + " IS NOT NULL";
    const std::string todas = formaArquivo(f) ? "(:ID_ESPECIE_GADO IS NULL OR :ID_ESPECIE_GADO = 0)"
                                              : ":ID_ESPECIE_GADO = 0";
    return "((" + todas + " AND " + col + " IS NOT NULL) OR " + col + " = :ID_ESPECIE_GADO)";
}

// The lot's weighings within the head range (lot parameter named as given).
std::string pesagensDoLote(const std::string& lote = ":ID_LOTE_ABATE") {
    return " C.ID_LOTE_ABATE = " + lote +
           " AND C.ID_CARCACA_PESAGEM BETWEEN :PRIMEIRA_CABECA AND :ULTIMA_CABECA ";
}

// The joins that make a weighing listable: species, classification, quality, typification.
const char* kJuncoesPesagem =
    "  JOIN ZEMPO_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = C.ID_ESPECIE_GADO "
    "  JOIN ZEMPO_PEC.CLASSIFICACAO_PESAGEM CL "
    "    ON CL.ID_CLASSIFICACAO_PESAGEM = C.ID_CLASSIFICACAO_PESAGEM "
    "  JOIN ZEMPO_PEC.QUALIDADE_CARCACA Q ON Q.ID_QUALIDADE_CARCACA = C.ID_QUALIDADE_CARCACA "
    "  JOIN ZEMPO_PEC.TIPIFICACAO_GADO T ON T.ID_TIPIFICACAO_GADO = C.ID_TIPIFICACAO_GADO ";

const char* kLayoutI =
    "(SELECT 1 FROM ZEMPO.CONFIG_ZEMPO Z WHERE UPPER(Z.LAYOUT_ROMANEIO_ORDEM_COMPRA) = "
    "'LAYOUT_I')";

}  // namespace

std::string SqlPesagemCarcaca(FormaRomaneio forma) {
    std::string sql =
        "SELECT * FROM ( "
        "SELECT DISTINCT /*PRG# 3362*/ "
        "       L.ID_LOTE_ABATE \"Lote\", "
        "       SUBSTR(ZEMPO_PEC.PKG_LOTE_ABATE.CURRAIS(L.ID_LOTE_ABATE),1,40) \"Curral\", "
        "       L.ID_ORDEM_COMPRA_GADO \"Ordem Compra\", "
        "       L.OBSERVACOES, "
        "       D.SIGLA ||' - ' || D.DESCRICAO DESCRICAO_DESTINO, "
        "       P.CODIGO_ENTIDADE \"Código Pecuarista\", "
        "       R.ID_PROPRIEDADE_RURAL, "
        "       PR.DESCRICAO \"Propriedade Rural\", "
        "       C.DESCRICAO \"Cidade\", "
        "       C.UF, "
        "       P.NOME \"Pecuarista\", "
        "       TO_CHAR(L.DATA_INICIO, 'HH24:MI') HORA_INICIO, "
        "       TO_CHAR(L.DATA_FIM, 'HH24:MI') HORA_FIM, "
        "       TO_CHAR(L.DATA_INICIO, 'DD/MM/YYYY') DATA_INICIO, "
        "       TO_CHAR(L.DATA_FIM, 'DD/MM/YYYY') DATA_FIM, "
        "       SUBSTR(ZEMPO_PEC.PKG_ESPECIE_GADO.ESPECIE_GADO(L.ID_ORDEM_COMPRA_GADO, "
        "              R.ID_PROPRIEDADE_RURAL, L.ID_LOTE_ABATE),1,200) \"Espécie\", "
        "       (SELECT SUM(I2.QUANTIDADE) "
        "          FROM ZEMPO_PEC.RECEBIMENTO_GADO R2 "
        "          JOIN ZEMPO_PEC.ITEM_RECEBIMENTO_GADO I2 "
        "            ON I2.ID_RECEBIMENTO_GADO = R2.ID_RECEBIMENTO_GADO "
        "         WHERE R2.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO "
        "           AND NVL(R2.ID_PROPRIEDADE_RURAL,0) = NVL(R.ID_PROPRIEDADE_RURAL,0) "
        "           AND EXISTS (SELECT 1 FROM ZEMPO_PEC.LOTE_ABATE_CURRAL LC2 "
        "                        WHERE LC2.ID_LOTE_ABATE = L.ID_LOTE_ABATE "
        "                          AND LC2.ID_ITEM_RECEBIMENTO_GADO = "
        "                              I2.ID_ITEM_RECEBIMENTO_GADO)) \"Cabeças\", "
        "       L.SEQUENCIA \"Sequência\", "
        "       O.DATA_ABATE, "
        // The weighings' ids are their key: counting the rows counts the distinct ids, and
        // the lot is the bound one, so that the count runs once and not for every joined row.
        "       (SELECT COUNT(*) FROM ZEMPO_PEC.CARCACA_PESAGEM CP "
        "         WHERE CP.ID_LOTE_ABATE = :ID_LOTE_ABATE) \"Pesadas\", "
        "       L.NUMERO_LOTE";
    if (!formaArquivo(forma)) sql += ", L.SEQUENCIA";
    // Cancelled settlement invoices and cancelled entry invoices are left out of the joins, so
    // that the receiving's owner and property stand when the settlement has no live invoice.
    sql +=
        "  FROM ZEMPO_PEC.LOTE_ABATE L "
        "  JOIN ZEMPO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO "
        "  LEFT JOIN ZEMPO_PEC.DESTINO_ABATE D ON D.ID_DESTINO_ABATE = L.ID_DESTINO_ABATE "
        "  LEFT JOIN ZEMPO_PEC.LOTE_ABATE_CURRAL LC ON LC.ID_LOTE_ABATE = L.ID_LOTE_ABATE "
        "  LEFT JOIN ZEMPO_PEC.ITEM_RECEBIMENTO_GADO I "
        "    ON I.ID_ITEM_RECEBIMENTO_GADO = LC.ID_ITEM_RECEBIMENTO_GADO "
        "  JOIN ZEMPO_PEC.RECEBIMENTO_GADO R ON R.ID_RECEBIMENTO_GADO = I.ID_RECEBIMENTO_GADO "
        "  JOIN ZEMPO_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = I.ID_ESPECIE_GADO "
        "  LEFT JOIN ZEMPO_PEC.ACERTO_LOTE AL ON AL.ID_LOTE_ABATE = L.ID_LOTE_ABATE "
        "  LEFT JOIN ZEMPO_PEC.ACERTO A ON A.ID_ACERTO = AL.ID_ACERTO "
        "  LEFT JOIN ZEMPO_PEC.ACERTO_NOTA_FISCAL ANF "
        "    ON ANF.ID_ACERTO = A.ID_ACERTO AND NVL(ANF.TIPO_NOTA,'X') <> 'C' "
        "  LEFT JOIN ZEMPO_MAT.NOTA_ENTRADA NE "
        "    ON NE.SEQUENCIAL_NOTA_ENTRADA = ANF.SEQUENCIAL_NOTA_ENTRADA "
        "   AND NVL(NE.SITUACAO,'A') <> 'C' "
        "  LEFT JOIN ZEMPO_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = NE.CODIGO_FORNECEDOR "
        "  JOIN ZEMPO_VEN.ENTIDADE P "
        "    ON P.ID_ENTIDADE = NVL(F.ID_ENTIDADE, R.ID_ENTIDADE_PROPRIETARIO) "
        "  JOIN ZEMPO_PEC.PROPRIEDADE_RURAL PR "
        "    ON PR.ID_PROPRIEDADE_RURAL = NVL(A.ID_PROPRIEDADE_RURAL,R.ID_PROPRIEDADE_RURAL) "
        "  LEFT JOIN ZEMPO_FIN.CEP CEP ON CEP.CEP = PR.CEP "
        "  LEFT JOIN ZEMPO_FIN.CIDADE C ON C.ID_CIDADE = CEP.CODIGO_CIDADE "
        " WHERE L.ID_LOTE_ABATE = :ID_LOTE_ABATE "
        ") ORDER BY \"Ordem Compra\"";
    return sql;
}

std::string SqlPrincipal(FormaRomaneio forma) {
    const bool f = formaArquivo(forma);
    auto ramo = [&](bool layoutI) {
        std::string s =
            "SELECT /*PRG# 3362*/ E.DESCRICAO \"Espécie\", "
            "       C.CARCACA1 \"Número Carcaça1\", C.PESO1 \"Peso\", "
            "       C.CARCACA2 \"Número Carcaça2\", C.PESO2 \"Peso2\", "
            "       C.PESO1 + C.PESO2 \"Total\", ";
        if (!f) s += "ROUND((C.PESO1 + C.PESO2)/15, 2) \"Peso@\", ";
        s += "       T.SIGLA, T.DESCRICAO \"Tipificação\", Q.DESCRICAO \"Qualidade\", "
             "       CL.DESCRICAO \"Classificação\", "
             "       C.ID_CARCACA_PESAGEM ID_CARCACA_PESAGEM, C.ID_LOTE_ABATE, C.ID_ESPECIE_GADO, "
             "       C.ID_CLASSIFICACAO_PESAGEM, C.ID_QUALIDADE_CARCACA, C.ID_TIPIFICACAO_GADO, "
             "       E.PESAGEM PESAGEM_UNICA, ";
        if (layoutI)
            s += "RA.SEQUENCIA_ABATE \"Sequência Abate\", 0 SEQUENCIA_ABATE_REGISTRO ";
        else if (f)
            s += "0 \"Sequência Abate\", 0 SEQUENCIA_ABATE_REGISTRO ";
        else
            s += "0 \"Sequência Abate\", RA.SEQUENCIA_ABATE SEQUENCIA_ABATE_REGISTRO ";
        s += "  FROM ZEMPO_PEC.CARCACA_PESAGEM C ";
        s += kJuncoesPesagem;
        if (layoutI)
            s += "  JOIN ZEMPO_PEC.REGISTRO_ABATE RA ON RA.ID_CARCACA_PESAGEM = "
                 "C.ID_CARCACA_PESAGEM ";
        else if (!f)
            s += "  LEFT JOIN ZEMPO_PEC.REGISTRO_ABATE RA ON RA.ID_CARCACA_PESAGEM = "
                 "C.ID_CARCACA_PESAGEM ";
        s += " WHERE C.ID_LOTE_ABATE = :ID_LOTE_ABATE AND ";
        s += layoutI ? "EXISTS " : "NOT EXISTS ";
        s += kLayoutI;
        return s;
    };
    // Each branch in the order of the lot's weighing index. The branches' guards exclude each
    // other (the configuration either names "LAYOUT_I" or not), so one of them has no rows and
    // the other's order is the order of the whole, without merging the two row by row.
    const std::string ramos = "SELECT * FROM (" + ramo(false) +
                              " ORDER BY C.ID_CARCACA_PESAGEM) "
                              "UNION ALL "
                              "SELECT * FROM (" +
                              ramo(true) + " ORDER BY C.ID_CARCACA_PESAGEM)";
    if (f) return ramos;
    return "SELECT ROWNUM \"Item\", X.* FROM (" + ramos + ") X";
}

std::string SqlEmpresaRomaneio() {
    return "SELECT substr(RAZAO_SOCIAL,1,30) RAZAO_SOCIAL FROM ZEMPO_FIS.EMPRESA "
           "WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA";
}

std::string SqlTotalizacao(FormaRomaneio forma, bool porEspecie) {
    const bool f = formaArquivo(forma);
    // The weighings are summed first (per species in the index's species order where the
    // statement groups by species), so that the totals run over a row per species instead of
    // one per weighing; the sanitary slaughters follow them one row each, as in the union of
    // every row, so that the sums of sums (and of counts) give the same figures.
    const std::string soma = "SUM(X.PESO)";
    const std::string quantos = "SUM(X.CABECAS)";
    const std::string cabecas = "DECODE(" + quantos + ",0,1," + quantos + ")";
    const std::string somaItens = "SUM(X.ITENS)";
    const std::string itens = "SUM(X.PESO_ITENS)";
    const std::string divItens = "DECODE(" + somaItens + ",0,1," + somaItens + ")";
    const std::string esp = porEspecie ? "C.ID_ESPECIE_GADO, " : "";
    std::string s =
        std::string("SELECT /*PRG# 3362*/ ") + (porEspecie ? "X.ID_ESPECIE_GADO, " : "") + soma +
        (f ? " Total_Final, " : " \"Total Final\", ") + quantos +
        (f ? " Qtde_Cabecas, " : " \"Qtde Cabeças\", ") + "ROUND(" + soma + "/" + cabecas + ", 2)" +
        (f ? " Media, " : " \"Média\", ") + "ROUND((" + soma + "/" + cabecas + ")/15, 2)" +
        (f ? " Media_Arroba, " : " \"Média Arroba\", ") + somaItens + " QTDE_CABECAS_ITENS, " +
        "ROUND(" + itens + "/" + divItens + ", 2) MEDIA_ITENS, " + "ROUND((" + itens + "/" +
        divItens + ")/15, 2) MEDIA_ARROBA_ITEM, " + itens + " TOTAL_FINAL_ITENS";
    if (!f) s += ", TRUNC((" + soma + "/15),2) \"TOTAL@\"";
    // A weighing counts as a head and as an item (SUM(1): no item at all when there is no
    // weighing), its weight PESO1 + PESO2 and as item weight PESO2 + PESO1; a sanitary
    // slaughter as a head of its average weight and no item.
    s += "  FROM (SELECT " + esp +
         "SUM(C.PESO1 + C.PESO2) PESO, COUNT(*) CABECAS, SUM(1) ITENS, "
         "               SUM(C.PESO2 + C.PESO1) PESO_ITENS "
         "          FROM ZEMPO_PEC.CARCACA_PESAGEM C "
         "         WHERE " +
         pesagensDoLote(":LOTE_ABATE") + " AND " + filtroEspecie("C", forma, porEspecie) +
         (porEspecie ? " GROUP BY C.ID_ESPECIE_GADO " : " ") +
         "        UNION ALL "
         "        SELECT " +
         (porEspecie ? "A.ID_ESPECIE_GADO, " : "") +
         "A.PESO_MEDIO, 1, 0, 0 "
         "          FROM ZEMPO_PEC.ABATE_SANITARIO A "
         "         WHERE A.ID_LOTE_ABATE = :LOTE_ABATE AND " +
         filtroEspecie("A", forma, porEspecie) + ") X";
    if (porEspecie) s += " GROUP BY X.ID_ESPECIE_GADO ORDER BY X.ID_ESPECIE_GADO";
    return s;
}

std::string SqlTotalEspecie() {
    // The weighings' species are grouped in the index's species order before the union, so
    // that the distinct species come from a row per species instead of one per weighing.
    return "SELECT DISTINCT /*PRG# 3362*/ X.ID_ESPECIE_GADO, E.DESCRICAO "
           "  FROM (SELECT C.ID_ESPECIE_GADO FROM ZEMPO_PEC.CARCACA_PESAGEM C WHERE " +
           pesagensDoLote() +
           " GROUP BY C.ID_ESPECIE_GADO "
           "        UNION ALL "
           "        SELECT A.ID_ESPECIE_GADO FROM ZEMPO_PEC.ABATE_SANITARIO A "
           "         WHERE A.ID_LOTE_ABATE = :ID_LOTE_ABATE) X "
           "  JOIN ZEMPO_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = X.ID_ESPECIE_GADO "
           " ORDER BY E.DESCRICAO, X.ID_ESPECIE_GADO";
}

std::string SqlCalcTotalClassif(FormaRomaneio forma, bool porEspecie) {
    // The weighings are summed per species and class first (the quality and typification joins
    // only keep out a weighing that lacks one), so that the description's grouping and its
    // joins run over a row per class instead of one per weighing; the sums of sums (and of
    // counts) give the same figures.
    const std::string esp = porEspecie ? "G.ID_ESPECIE_GADO, " : "";
    return "SELECT /*PRG# 3362*/ " + esp +
           "CL.DESCRICAO, SUM(G.QUANTIDADE) \"Quantidade\", SUM(G.PESO) \"Peso\", "
           "       ROUND(SUM(G.PESO)/SUM(G.QUANTIDADE), 2) \"Média\" "
           "  FROM (SELECT C.ID_ESPECIE_GADO, C.ID_CLASSIFICACAO_PESAGEM, "
           "               COUNT(C.ID_CARCACA_PESAGEM) QUANTIDADE, SUM(C.PESO1 + C.PESO2) PESO "
           "          FROM ZEMPO_PEC.CARCACA_PESAGEM C "
           "          JOIN ZEMPO_PEC.QUALIDADE_CARCACA Q "
           "            ON Q.ID_QUALIDADE_CARCACA = C.ID_QUALIDADE_CARCACA "
           "          JOIN ZEMPO_PEC.TIPIFICACAO_GADO T "
           "            ON T.ID_TIPIFICACAO_GADO = C.ID_TIPIFICACAO_GADO "
           "         WHERE " +
           pesagensDoLote() + " AND " + filtroEspecie("C", forma, porEspecie) +
           "         GROUP BY C.ID_ESPECIE_GADO, C.ID_CLASSIFICACAO_PESAGEM) G "
           "  JOIN ZEMPO_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = G.ID_ESPECIE_GADO "
           "  JOIN ZEMPO_PEC.CLASSIFICACAO_PESAGEM CL "
           "    ON CL.ID_CLASSIFICACAO_PESAGEM = G.ID_CLASSIFICACAO_PESAGEM "
           " GROUP BY " +
           esp + "CL.DESCRICAO ORDER BY " + esp + "CL.DESCRICAO DESC";
}

namespace {
// Rows of the typification or quality summary: each weighing's halves (printed form) or the
// whole carcass (file form), and the lot's sanitary slaughters as one head each. Columns ESP,
// ID, PESO, QUANTIDADE. The weighings are summed per species and class pair first, so that
// the final grouping (and its join) runs over a handful of rows instead of two per weighing;
// the printed form then takes each pair's sums once for half A and once for half B. The pairs
// are a named subquery read twice, so that the weighings are grouped once. Half B's value is
// written as COALESCE (NVL's meaning for two values), the expression of the lot's typification
// and quality indexes, so that the pairs come grouped in their order.
struct LinhasResumo {
    std::string com;     // the WITH clause that opens the statement, or empty
    std::string linhas;  // the rows' subquery
};

LinhasResumo metadesOuCarcacas(FormaRomaneio forma, bool porEspecie, const std::string& colA,
                               const std::string& colB, const std::string& colSanitario) {
    const std::string onde = " FROM ZEMPO_PEC.CARCACA_PESAGEM C WHERE " + pesagensDoLote() +
                             " AND " + filtroEspecie("C", forma, porEspecie);
    LinhasResumo r;
    if (formaArquivo(forma)) {
        r.linhas = "SELECT C.ID_ESPECIE_GADO ESP, " + colA +
                   " ID, SUM(C.PESO1 + C.PESO2) PESO, COUNT(*) QUANTIDADE" + onde +
                   " GROUP BY C.ID_ESPECIE_GADO, " + colA;
    } else {
        r.com = "WITH G AS (SELECT C.ID_ESPECIE_GADO ESP, " + colA + " ID_A, " + colB +
                " ID_B, SUM(C.PESO1) PESO_A, SUM(C.PESO2) PESO_B, COUNT(*) * 0.5 QUANTIDADE" +
                onde + " GROUP BY C.ID_ESPECIE_GADO, " + colA + ", " + colB + ") ";
        r.linhas =
            "SELECT G.ESP, G.ID_A ID, G.PESO_A PESO, G.QUANTIDADE FROM G "
            "UNION ALL SELECT G.ESP, G.ID_B, G.PESO_B, G.QUANTIDADE FROM G";
    }
    r.linhas += " UNION ALL SELECT A.ID_ESPECIE_GADO, " + colSanitario +
                ", A.PESO_MEDIO, 1 FROM ZEMPO_PEC.ABATE_SANITARIO A WHERE A.ID_LOTE_ABATE = "
                ":ID_LOTE_ABATE AND " +
                filtroEspecie("A", forma, porEspecie);
    return r;
}
}  // namespace

std::string SqlTotalTipificacao(FormaRomaneio forma, bool porEspecie) {
    const std::string esp = porEspecie ? "X.ESP, " : "";
    const LinhasResumo x = metadesOuCarcacas(
        forma, porEspecie, "C.ID_TIPIFICACAO_GADO",
        "COALESCE(C.ID_TIPIFICACAO_GADO_B, C.ID_TIPIFICACAO_GADO)", "A.ID_TIPIFICACAO_GADO");
    return x.com + "SELECT /*PRG# 3362*/ " +
           (porEspecie ? "X.ESP ID_ESPECIE_GADO, " : std::string()) +
           "T.ID_TIPIFICACAO_GADO, T.DESCRICAO, "
           "       SUM(X.QUANTIDADE) \"Quantidade\", SUM(X.PESO) \"Peso\" "
           "  FROM (" +
           x.linhas +
           ") X "
           "  JOIN ZEMPO_PEC.TIPIFICACAO_GADO T ON T.ID_TIPIFICACAO_GADO = X.ID "
           " GROUP BY " +
           esp + "T.ID_TIPIFICACAO_GADO, T.DESCRICAO ORDER BY " + esp +
           "T.DESCRICAO, T.ID_TIPIFICACAO_GADO";
}

std::string SqlTotalQualidade(FormaRomaneio forma, bool porEspecie) {
    const std::string esp = porEspecie ? "X.ESP, " : "";
    const LinhasResumo x = metadesOuCarcacas(
        forma, porEspecie, "C.ID_QUALIDADE_CARCACA",
        "COALESCE(C.ID_QUALIDADE_CARCACA_B, C.ID_QUALIDADE_CARCACA)", "A.ID_QUALIDADE_CARCACA");
    return x.com + "SELECT /*PRG# 3362*/ " +
           (porEspecie ? "X.ESP ID_ESPECIE_GADO, " : std::string()) +
           "Q.DESCRICAO, SUM(X.QUANTIDADE) \"Quantidade\", "
           "       SUM(X.PESO) \"Peso\", ROUND(SUM(X.PESO)/SUM(X.QUANTIDADE), 2) \"Média\" "
           "  FROM (" +
           x.linhas +
           ") X "
           "  JOIN ZEMPO_PEC.QUALIDADE_CARCACA Q ON Q.ID_QUALIDADE_CARCACA = X.ID "
           " GROUP BY " +
           esp + "Q.DESCRICAO ORDER BY " + esp + "Q.DESCRICAO";
}

std::string SqlTotalLayoutD(FormaRomaneio forma) {
    const std::string onde =
        " FROM ZEMPO_PEC.CARCACA_PESAGEM C WHERE C.ID_LOTE_ABATE = :ID_LOTE_ABATE "
        "AND C.ID_CARCACA_PESAGEM BETWEEN :PRIMEIRA_CABECA AND :ULTIMA_CABECA";
    const std::string cols = "C.ID_ESPECIE_GADO ESP, C.ID_CLASSIFICACAO_PESAGEM CLA, ";
    std::string linhas;
    std::string media;
    if (formaArquivo(forma)) {
        linhas = "SELECT " + cols +
                 "C.ID_TIPIFICACAO_GADO TIP, C.ID_QUALIDADE_CARCACA QUA, C.PESO1 + C.PESO2 PESO, "
                 "1 QUANTIDADE" +
                 onde;
        media = "ROUND(SUM(X.PESO)/SUM(X.QUANTIDADE), 2)";
    } else {
        linhas = "SELECT " + cols +
                 "C.ID_TIPIFICACAO_GADO TIP, C.ID_QUALIDADE_CARCACA QUA, C.PESO1 PESO, "
                 "0.5 QUANTIDADE" +
                 onde + " UNION ALL SELECT " + cols +
                 "NVL(C.ID_TIPIFICACAO_GADO_B, C.ID_TIPIFICACAO_GADO), C.ID_QUALIDADE_CARCACA, "
                 "C.PESO2, 0.5" +
                 onde;
        media = "ROUND(SUM(X.PESO)/DECODE(SUM(X.QUANTIDADE),0.5,1,SUM(X.QUANTIDADE)), 2)";
    }
    linhas +=
        " UNION ALL SELECT A.ID_ESPECIE_GADO, NULL, A.ID_TIPIFICACAO_GADO, "
        "A.ID_QUALIDADE_CARCACA, A.PESO_MEDIO, 1 FROM ZEMPO_PEC.ABATE_SANITARIO A "
        "WHERE A.ID_LOTE_ABATE = :ID_LOTE_ABATE";
    return "SELECT E.DESCRICAO \"Espécie\", CL.DESCRICAO \"Classificação\", "
           "       T.DESCRICAO \"Tipificação\", Q.DESCRICAO \"Qualidade\", "
           "       SUM(X.QUANTIDADE) \"Quantidade\", SUM(X.PESO) \"Peso\", " +
           media +
           " \"Média\" "
           "  FROM (" +
           linhas +
           ") X "
           "  JOIN ZEMPO_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = X.ESP "
           "  LEFT JOIN ZEMPO_PEC.CLASSIFICACAO_PESAGEM CL "
           "    ON CL.ID_CLASSIFICACAO_PESAGEM = X.CLA "
           "  LEFT JOIN ZEMPO_PEC.TIPIFICACAO_GADO T ON T.ID_TIPIFICACAO_GADO = X.TIP "
           "  LEFT JOIN ZEMPO_PEC.QUALIDADE_CARCACA Q ON Q.ID_QUALIDADE_CARCACA = X.QUA "
           " GROUP BY E.DESCRICAO, CL.DESCRICAO, T.DESCRICAO, Q.DESCRICAO "
           " ORDER BY E.DESCRICAO, CL.DESCRICAO, T.DESCRICAO, Q.DESCRICAO";
}

std::string SqlQtdeEspecies() {
    // The distinct species counted as the groups of the lot's species index, so that no set of
    // them is built row by row.
    return "SELECT COUNT(*) QTDE FROM (SELECT ID_ESPECIE_GADO FROM ZEMPO_PEC.CARCACA_PESAGEM "
           " WHERE ID_LOTE_ABATE = :ID_LOTE_ABATE "
           "   AND ID_CARCACA_PESAGEM BETWEEN :PRIMEIRA_CABECA AND :ULTIMA_CABECA "
           "   AND ID_ESPECIE_GADO IS NOT NULL GROUP BY ID_ESPECIE_GADO)";
}

std::string SqlClassificacaoPreco() {
    return "SELECT /*PRG# 3362*/ CL.DESCRICAO, COUNT(C.ID_CARCACA_PESAGEM) \"Quantidade\", "
           "       SUM(C.PESO1 + C.PESO2) \"Peso\", "
           "       TRUNC(SUM(C.PESO1 + C.PESO2)/15, 3) \"Total@\", "
           "       ROUND(SUM(C.PESO1 + C.PESO2)/COUNT(C.ID_CARCACA_PESAGEM), 2) \"Média\", "
           "       TRUNC((SUM(C.PESO1 + C.PESO2)/15)/COUNT(C.ID_CARCACA_PESAGEM), 3) \"Média@\", "
           "       L.VALOR_UNITARIO \"Valor@\" "
           "  FROM ZEMPO_PEC.CLASSIFICACAO_PESAGEM CL "
           "  JOIN ZEMPO_PEC.CARCACA_PESAGEM C "
           "    ON C.ID_CLASSIFICACAO_PESAGEM = CL.ID_CLASSIFICACAO_PESAGEM "
           "  JOIN ZEMPO_PEC.LOTE_ABATE_PRECO L "
           "    ON L.ID_CLASSIFICACAO_PESAGEM = CL.ID_CLASSIFICACAO_PESAGEM "
           "   AND L.ID_LOTE_ABATE = :ID_LOTE_ABATE "
           " WHERE " +
           pesagensDoLote() + " AND " + filtroEspecie("C", FormaRomaneio::Impressa) +
           " GROUP BY CL.DESCRICAO, L.VALOR_UNITARIO ORDER BY CL.DESCRICAO ASC";
}

}  // namespace zempo
