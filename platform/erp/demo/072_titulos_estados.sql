-- Payables of the demo plant that show how the detail locks and opens its fields: a contract
-- payable, an entry-invoice payable with its note and the buyer's collection place, a payroll
-- payable, one of a tax entry and an approved forecast; a blocked supplier, the enrolments of
-- the academic origin and a release of a short due date.

-- The collection place of the buyer's entry-invoice payables of Barretos is Araguaína.
INSERT INTO zempo_fin.parametro_local_cobranca (codigo_empresa, usuario, codigo_empresa_local)
VALUES (1, 'COMPRADOR', 2);

-- Supplier 107 is blocked for new operations.
UPDATE zempo_mat.fornecedor SET bloqueado = 1 WHERE codigo_fornecedor = 107;

-- A supply contract of supplier 101.
INSERT INTO zempo_fin.tipo_contrato (id_tipo_contrato, descricao, tipo) VALUES (1, 'FORNECIMENTO DE GADO', 'FO');
INSERT INTO zempo_fin.contrato (id_contrato, id_tipo_contrato, codigo_empresa, codigo_fornecedor, data,
       data_vencimento, valor)
VALUES (501, 1, 1, 101, TRUNC(SYSDATE) - 60, TRUNC(SYSDATE) + 300, 240000.00);

-- An entry invoice of supplier 102.
INSERT INTO zempo_mat.categoria_nota_entrada (codigo_categoria, descricao) VALUES (91, 'INSUMOS');
INSERT INTO zempo_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, nota_entrada, serie,
       codigo_fornecedor, data_emissao, data_entrada, valor_total, especie, codigo_categoria)
VALUES (9201, 1, 33871, '1', 102, TRUNC(SYSDATE) - 6, TRUNC(SYSDATE) - 5, 4380.00, 'NFE', 91);

-- The payables (keys 21 to 25).
INSERT INTO zempo_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_empresa_local, usuario_criacao,
       codigo_usuario, origem, codigo_fornecedor, numero_titulo, numero_titulo_banco, sequencial_especie_titulo,
       data_emissao, data_vencimento_original, data_vencimento, valor, desconto, multa, mora_diaria, abatimento,
       despesas, desconto_diario, juros_multa, juros_mora, valor_juros, valor_carteira, taxa_boleto,
       valor_fechamento_cambio, tipo_desconto, codigo_indice, modalidade_pagamento, situacao_aprovacao, observacao)
SELECT n, 1, 1, 'COMPRADOR', 1, o, f, nt, '.', 1,
       TRUNC(SYSDATE) + em, TRUNC(SYSDATE) + ve, TRUNC(SYSDATE) + ve, v, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
       0, 'P', 1, '00', s, obs
  FROM (SELECT 21 n, 'T' o, 101 f, 'CT-501/03' nt, -3 em, 27 ve, 20000.00 v, 'N' s, 'Parcela 3 do contrato 501' obs FROM DUAL
        UNION ALL SELECT 22, 'M', 102, 'NF-33871', -5, 25, 4380.00, 'N', 'Insumos da nota 33871' FROM DUAL
        UNION ALL SELECT 23, 'L', 103, 'FOLHA-11', -2, 3, 15730.90, 'N', 'Folha de pagamento' FROM DUAL
        UNION ALL SELECT 24, 'D', 105, 'GNRE-7781', -1, 9, 1288.13, 'N', 'Guia da entrada tributada' FROM DUAL
        UNION ALL SELECT 25, 'P', 106, 'PREV-2025-07', 0, 45, 8000.00, 'A', 'Previsão aprovada' FROM DUAL);

UPDATE zempo_fin.titulo_pagar SET id_contrato = 501 WHERE sequencial_titulo_pagar = 21;
UPDATE zempo_fin.titulo_pagar SET sequencial_nota_entrada = 9201 WHERE sequencial_titulo_pagar = 22;
UPDATE zempo_fin.titulo_pagar SET sequencial_tributacao_entrada = 7781 WHERE sequencial_titulo_pagar = 24;

-- The supervisor released a due date three days after emission for the payroll payable.
INSERT INTO zempo_fin.liberacao_vencimento_pagar (id_liberacao_vencimento_pagar, codigo_empresa, codigo_fornecedor,
       numero_titulo, usuario_liberado, data_vencimento, usuario_liberacao)
VALUES (1, 1, 103, 'FOLHA-11', 'COMPRADOR', TRUNC(SYSDATE) + 3, 'ZEMPO');

-- Academic enrolments (offered when the academic switch is on).
INSERT INTO zempo_acad.curso (id_curso, descricao, codigo_empresa) VALUES (1, 'TÉCNICO EM AGROPECUÁRIA', 1);
INSERT INTO zempo_acad.serie (id_serie, id_curso, descricao) VALUES (1, 1, '1º ANO');
INSERT INTO zempo_acad.pessoa (id_pessoa, nome) VALUES (1, 'MARIANA ALVES TEIXEIRA');
INSERT INTO zempo_acad.matricula (id_matricula, id_serie, ano, id_pessoa_matriculada, situacao)
VALUES (1, 1, 2026, 1, 'A');
