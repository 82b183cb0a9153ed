-- Bank-slip layouts: the default bar-code type of Banco do Brasil, Santander, Bradesco and Itaú,
-- and where each piece of their slips lies in the 44-digit bar code (tipo 0) and in the 47-digit
-- typed line (tipo 1). Bank, currency, check digit, due-date factor and value sit where every
-- slip has them; the free field is laid out as each bank issues it. A free field split over the
-- typed line's three fields takes three rows of CAMPO_LIVRE, joined in ORDEM order.

INSERT INTO zempo_fin.tipo_codbar (id_tipo_codbar, codigo_banco, descricao, codigo_barra_padrao)
SELECT i, b, d, 1 FROM (
       SELECT 1 i, 1 b, 'BANCO DO BRASIL - CONVÊNIO DE 7 POSIÇÕES' d FROM DUAL
 UNION ALL SELECT 2, 33, 'SANTANDER - COBRANÇA SIMPLES RCR' FROM DUAL
 UNION ALL SELECT 3, 237, 'BRADESCO - CARTEIRA 09' FROM DUAL
 UNION ALL SELECT 4, 341, 'ITAÚ - CARTEIRA 109' FROM DUAL);

-- Pieces common to every slip, for each of the four banks.
INSERT INTO zempo_fin.config_boleto (sequencial_config_boleto, codigo_banco, ordem, nome_campo, posicao,
       tamanho, descricao, tipo)
SELECT b.n * 100 + c.o, b.codigo, c.o, c.campo, c.p, c.t, c.d, c.tipo FROM (
       SELECT 1 n, 1 codigo FROM DUAL
 UNION ALL SELECT 2, 33 FROM DUAL
 UNION ALL SELECT 3, 237 FROM DUAL
 UNION ALL SELECT 4, 341 FROM DUAL) b
 CROSS JOIN (
       SELECT 1 o, 'CODIGO_BANCO' campo, 1 p, 3 t, 'BANCO' d, 0 tipo FROM DUAL
 UNION ALL SELECT 2, 'MOEDA', 4, 1, 'MOEDA', 0 FROM DUAL
 UNION ALL SELECT 3, 'DIGITO_CODIGO_BARRA', 5, 1, 'DÍGITO VERIFICADOR', 0 FROM DUAL
 UNION ALL SELECT 4, 'FATOR_VENCIMENTO', 6, 4, 'FATOR VENCIMENTO', 0 FROM DUAL
 UNION ALL SELECT 5, 'VALOR_DOCUMENTO', 10, 10, 'VALOR', 0 FROM DUAL
 UNION ALL SELECT 6, 'CAMPO_LIVRE', 20, 25, 'CAMPO LIVRE', 0 FROM DUAL
 UNION ALL SELECT 21, 'CODIGO_BANCO', 1, 3, 'BANCO', 1 FROM DUAL
 UNION ALL SELECT 22, 'MOEDA', 4, 1, 'MOEDA', 1 FROM DUAL
 UNION ALL SELECT 23, 'CAMPO_LIVRE', 5, 5, 'CAMPO LIVRE', 1 FROM DUAL
 UNION ALL SELECT 24, 'CAMPO_LIVRE', 11, 10, 'CAMPO LIVRE', 1 FROM DUAL
 UNION ALL SELECT 25, 'CAMPO_LIVRE', 22, 10, 'CAMPO LIVRE', 1 FROM DUAL
 UNION ALL SELECT 26, 'DIGITO_CODIGO_BARRA', 33, 1, 'DÍGITO VERIFICADOR', 1 FROM DUAL
 UNION ALL SELECT 27, 'FATOR_VENCIMENTO', 34, 4, 'FATOR VENCIMENTO', 1 FROM DUAL
 UNION ALL SELECT 28, 'VALOR_DOCUMENTO', 38, 10, 'VALOR', 1 FROM DUAL) c;

-- The issuer's document number (nosso número) and portfolio of each bank's free field.
INSERT INTO zempo_fin.config_boleto (sequencial_config_boleto, codigo_banco, ordem, nome_campo, posicao,
       tamanho, descricao, tipo)
SELECT s, b, o, campo, p, t, d, tipo FROM (
       -- Banco do Brasil: six zeros, agreement and complement (17), portfolio (2).
       SELECT 107 s, 1 b, 7 o, 'NOSSO_NUMERO' campo, 26 p, 17 t, 'NOSSO NÚMERO' d, 0 tipo FROM DUAL
 UNION ALL SELECT 108, 1, 8, 'CARTEIRA', 43, 2, 'CARTEIRA', 0 FROM DUAL
 UNION ALL SELECT 129, 1, 29, 'NOSSO_NUMERO', 12, 9, 'NOSSO NÚMERO', 1 FROM DUAL
 UNION ALL SELECT 130, 1, 30, 'NOSSO_NUMERO', 22, 8, 'NOSSO NÚMERO', 1 FROM DUAL
 UNION ALL SELECT 131, 1, 31, 'CARTEIRA', 30, 2, 'CARTEIRA', 1 FROM DUAL
       -- Santander: "9", the issuer's code (7), nosso número (13), IOF (1), portfolio (3).
 UNION ALL SELECT 207, 33, 7, 'CODIGO_EMPRESA_LOCAL', 21, 7, 'CÓDIGO DO CEDENTE', 0 FROM DUAL
 UNION ALL SELECT 208, 33, 8, 'NOSSO_NUMERO', 28, 13, 'NOSSO NÚMERO', 0 FROM DUAL
 UNION ALL SELECT 209, 33, 9, 'CARTEIRA', 42, 3, 'CARTEIRA', 0 FROM DUAL
 UNION ALL SELECT 232, 33, 32, 'CODIGO_EMPRESA_LOCAL', 6, 4, 'CÓDIGO DO CEDENTE', 1 FROM DUAL
 UNION ALL SELECT 233, 33, 33, 'CODIGO_EMPRESA_LOCAL', 11, 3, 'CÓDIGO DO CEDENTE', 1 FROM DUAL
 UNION ALL SELECT 234, 33, 34, 'NOSSO_NUMERO', 14, 7, 'NOSSO NÚMERO', 1 FROM DUAL
 UNION ALL SELECT 235, 33, 35, 'NOSSO_NUMERO', 22, 6, 'NOSSO NÚMERO', 1 FROM DUAL
 UNION ALL SELECT 236, 33, 36, 'CARTEIRA', 29, 3, 'CARTEIRA', 1 FROM DUAL
       -- Bradesco: branch (4), portfolio (2), nosso número (11), account (7), a zero.
 UNION ALL SELECT 307, 237, 7, 'CARTEIRA', 24, 2, 'CARTEIRA', 0 FROM DUAL
 UNION ALL SELECT 308, 237, 8, 'NOSSO_NUMERO', 26, 11, 'NOSSO NÚMERO', 0 FROM DUAL
 UNION ALL SELECT 329, 237, 29, 'CARTEIRA', 9, 1, 'CARTEIRA', 1 FROM DUAL
 UNION ALL SELECT 330, 237, 30, 'CARTEIRA', 11, 1, 'CARTEIRA', 1 FROM DUAL
 UNION ALL SELECT 331, 237, 31, 'NOSSO_NUMERO', 12, 9, 'NOSSO NÚMERO', 1 FROM DUAL
 UNION ALL SELECT 332, 237, 32, 'NOSSO_NUMERO', 22, 2, 'NOSSO NÚMERO', 1 FROM DUAL
       -- Itaú: portfolio (3), nosso número (8), its check digit, branch, account, zeros.
 UNION ALL SELECT 407, 341, 7, 'CARTEIRA', 20, 3, 'CARTEIRA', 0 FROM DUAL
 UNION ALL SELECT 408, 341, 8, 'NOSSO_NUMERO', 23, 8, 'NOSSO NÚMERO', 0 FROM DUAL
 UNION ALL SELECT 429, 341, 29, 'CARTEIRA', 5, 3, 'CARTEIRA', 1 FROM DUAL
 UNION ALL SELECT 430, 341, 30, 'NOSSO_NUMERO', 8, 2, 'NOSSO NÚMERO', 1 FROM DUAL
 UNION ALL SELECT 431, 341, 31, 'NOSSO_NUMERO', 11, 6, 'NOSSO NÚMERO', 1 FROM DUAL);
