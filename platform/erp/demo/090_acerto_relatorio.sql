-- The settlement statement and its e-mail: order 90 of Maria Aparecida Fonseca, slaughtered in
-- Barretos three days ago in two lots (901 and 902, ten heads each) and settled in one
-- settlement; the lots' price lines by class and quality, their truck weighings at the plant's
-- scale and transit guides, one fetus weighed; the settlement's entry invoice with its TFSA
-- discount and Fundepec, the Fundesa per head, the due dates; the settlement e-mail's process
-- (8) with its sender, subject and text, and the rancher's personal address. The age classes
-- start where the previous one ends and the plants pay Fundepec and Fundeinfra on the state's
-- reference price. The settlement's advance is the purchase advance paid to the rancher before
-- the slaughter, with its advance payable; the settlement's payment forms are payables of its
-- entry invoice, whose cost distribution (the cattle on slaughter and on boning) they carry.

UPDATE zempo_pec.idade SET meses_inicio = CASE id_idade WHEN 1 THEN 0 WHEN 2 THEN 13 WHEN 3 THEN 25 ELSE 37 END;
UPDATE zempo_pec.parametros
   SET layout_acerto = 'A', aliquota_fundepec = 0.15, aliquota_fundeinfra = 0.1,
       descricao_campo_fundepec = NVL(descricao_campo_fundepec, 'Fundepec'),
       descricao_campo_fundeinfra = NVL(descricao_campo_fundeinfra, 'Fundeinfra');

INSERT INTO zempo.processo_notificacao (id_processo_notificacao, descricao, remetente_default)
VALUES (8, 'ACERTO COM O PECUARISTA', 'acerto@boidourado.com.br');
INSERT INTO zempo.auto_texto (id_auto_texto, nome, id_processo_notificacao, texto, assunto, mensagem)
VALUES (90, 'ACERTO DO PECUARISTA', 8, NULL,
        'Acerto do abate de <DATA_ABATE> - <NOME_FANTASIA_EMPRESA> <CIDADE_EMPRESA>/<UF_EMPRESA>',
        'Prezado(a) <NOME_PECUARISTA>, segue o acerto do abate de <DATA_ABATE> no frigorífico <NOME_FANTASIA_EMPRESA> de <CIDADE_EMPRESA>/<UF_EMPRESA>.');
INSERT INTO zempo_ven.entidade_email (id_entidade_email, id_entidade, e_mail, tipo)
VALUES (1, 102, 'fazenda.primavera@gmail.com', 'PE');
INSERT INTO zempo_ven.entidade_email (id_entidade_email, id_entidade, e_mail, tipo)
VALUES (2, 102, 'contabilidade@primavera.agr.br', 'CO');

-- ---- the order, its receiving and its two lots
INSERT INTO zempo_pec.ordem_compra_gado (id_ordem_compra_gado, tipo_registro, data_compra, usuario, situacao,
       codigo_empresa, id_linha_producao, id_propriedade_rural, id_entidade_acessor, id_entidade_proprietario,
       data_embarque, data_abate, data_emissao, pesar_balanca, peso_morto, funrural_livre, aliquota_funrural,
       valor_funrural, usuario_fechamento, data_fechamento, data_aprovacao, usuario_aprovacao,
       porcentagem_comissao, valor_comissao, quantidade_caminhao, km_frete, valor_total_frete, codigo_indice,
       tipo_frete, tipo_abate, participa_programa_bonus, cabeca, valor_total)
VALUES (90, 'C', TRUNC(SYSDATE) - 12, 'COMPRADOR', 'AC', 1, 1, 303, 202, 102, TRUNC(SYSDATE) - 4,
        TRUNC(SYSDATE) - 3, TRUNC(SYSDATE) - 12, 1, 1, 0, 1.5, 0, 'COMPRADOR', TRUNC(SYSDATE) - 10,
        TRUNC(SYSDATE) - 9 + 0.4, 'COMPRADOR', 1, 850, 2, 60, 3700, 1, 'C', 'P', 1, 20, 0);
-- Closed orders carry payment forms of 100 %: all of it in 30 days.
INSERT INTO zempo_pec.forma_pagamento_ordem_compra (id_forma_pagamen_ordem_compra, id_ordem_compra_gado,
       codigo_forma_pagamento, forma_pagamento, porcentagem, data, sequencial_especie_titulo)
VALUES (901, 90, 3, 'PR', 100, TRUNC(SYSDATE) + 27, 1);
INSERT INTO zempo_pec.item_ordem_compra_gado (id_item_ordem_compra_gado, id_ordem_compra_gado, id_especie_gado,
       quantidade, peso_medio, valor_arroba, valor_pauta, forma_pagamento, situacao, usuario_criacao, data_criacao)
VALUES (901, 90, 1, 20, 19.5, 316, 315, 'PR', 'PO', 'COMPRADOR', TRUNC(SYSDATE) - 12);

INSERT INTO zempo_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, data_recebimento,
       id_propriedade_rural, id_entidade_proprietario, pecuarista_principal, quantidade, numero_gta)
VALUES (9001, 90, TRUNC(SYSDATE) - 4 + 0.7, 303, 102, 1, 10, '3527901-A');
INSERT INTO zempo_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, data_recebimento,
       id_propriedade_rural, id_entidade_proprietario, pecuarista_principal, quantidade, numero_gta)
VALUES (9002, 90, TRUNC(SYSDATE) - 4 + 0.75, 303, 102, 1, 10, '3527902-A');
INSERT INTO zempo_pec.item_recebimento_gado (id_item_recebimento_gado, id_recebimento_gado, id_especie_gado, quantidade)
VALUES (90011, 9001, 1, 10);
INSERT INTO zempo_pec.item_recebimento_gado (id_item_recebimento_gado, id_recebimento_gado, id_especie_gado, quantidade)
VALUES (90021, 9002, 1, 10);

INSERT INTO zempo_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, numero_lote, sequencia, data, quantidade,
       data_inicio, data_fim, data_fechamento, data_encerramento, usuario_encerramento, data_liberacao_fat,
       situacao_lote, peso_fazenda, rendimento_negociado, observacoes_acerto, habilitado_ue)
SELECT 9000 + n, 90, 900 + n, n, TRUNC(SYSDATE) - 3, 10, TRUNC(SYSDATE) - 3 + 0.25 + n * 0.05,
       TRUNC(SYSDATE) - 3 + 0.3 + n * 0.05, TRUNC(SYSDATE) - 4 + 0.75, TRUNC(SYSDATE) - 3 + 0.6, 'COMPRADOR',
       TRUNC(SYSDATE) - 2, 'LF', CASE n WHEN 1 THEN 5230 ELSE 5180 END, 53,
       CASE n WHEN 1 THEN 'Lote com dois animais de acabamento fraco.' END, 0
  FROM (SELECT 1 n FROM dual UNION ALL SELECT 2 FROM dual) t;
INSERT INTO zempo_pec.lote_abate_curral (id_lote_abate, id_item_recebimento_gado, quantidade, quantidade_morto,
       numero_curral)
VALUES (9001, 90011, 10, 0, 'C901');
INSERT INTO zempo_pec.lote_abate_curral (id_lote_abate, id_item_recebimento_gado, quantidade, quantidade_morto,
       numero_curral)
VALUES (9002, 90021, 10, 0, 'C902');

-- The trucks at the plant's scale.
INSERT INTO zempo_pec.pesagem_gado (id_pesagem_gado, id_ordem_compra_gado, data, placa, peso_bruto, peso_tara,
       peso_liquido, id_lote_abate)
VALUES (9001, 90, TRUNC(SYSDATE) - 4 + 0.7, 'BXT4J21', 21570, 16420, 5150, 9001);
INSERT INTO zempo_pec.pesagem_gado (id_pesagem_gado, id_ordem_compra_gado, data, placa, peso_bruto, peso_tara,
       peso_liquido, id_lote_abate)
VALUES (9002, 90, TRUNC(SYSDATE) - 4 + 0.75, 'FRM2C07', 21500, 16390, 5110, 9002);

-- Ten heads a lot, halves from 130 to 152 kg; two of lot 901 of weak finish.
INSERT INTO zempo_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, sequencia, id_especie_gado, carcaca1,
       peso1, carcaca2, peso2, id_qualidade_carcaca, id_qualidade_carcaca_b, id_tipificacao_gado,
       id_tipificacao_carcaca, id_idade, id_endereco_almoxarifado, id_endereco_almoxarifado_b, origem, modificado,
       tara, nome_terminal, percentual_desconto_peso, liberado_entrada, id_classificacao_pesagem)
SELECT l.id_lote_abate * 100 + h.n, l.id_lote_abate, h.n, 1, 2 * h.n - 1,
       130 + MOD(h.n * 7 + l.id_lote_abate, 22), 2 * h.n, 129.5 + MOD(h.n * 5 + l.id_lote_abate, 21),
       CASE WHEN l.id_lote_abate = 9001 AND h.n IN (3, 8) THEN 3 ELSE 1 END,
       CASE WHEN l.id_lote_abate = 9001 AND h.n IN (3, 8) THEN 3 ELSE 1 END,
       1, 2, CASE WHEN h.n <= 6 THEN 2 ELSE 3 END, 11, 12, 'M', 0, 0.5, 'BALANCA01', 2, 1,
       (SELECT cp.id_classificacao_pesagem FROM zempo_pec.classificacao_pesagem cp
         WHERE cp.id_especie_gado = 1 AND cp.codigo_empresa = 1
           AND (260 + MOD(h.n * 7 + l.id_lote_abate, 22) + MOD(h.n * 5 + l.id_lote_abate, 21)) * 0.98
               BETWEEN cp.peso_inicial AND cp.peso_final)
  FROM zempo_pec.lote_abate l,
       (SELECT 1 n FROM dual UNION ALL SELECT 2 FROM dual UNION ALL SELECT 3 FROM dual UNION ALL SELECT 4 FROM dual
        UNION ALL SELECT 5 FROM dual UNION ALL SELECT 6 FROM dual UNION ALL SELECT 7 FROM dual
        UNION ALL SELECT 8 FROM dual UNION ALL SELECT 9 FROM dual UNION ALL SELECT 10 FROM dual) h
 WHERE l.id_lote_abate IN (9001, 9002);
UPDATE zempo_pec.registro_abate r
   SET id_especie = 1, id_qualidade = 1, id_tipificacao = 1,
       data_pesagem_banda_a = r.data_abate + 0.35, data_pesagem_banda_b = r.data_abate + 0.35
 WHERE r.id_lote_abate IN (9001, 9002);
INSERT INTO zempo_pec.registro_abate_ocorrencia (id_registro_abate_ocorrencia, id_carcaca_pesagem,
       id_ocorrencia_abate, desconto_quilos)
VALUES (90, 900103, 1, 3.5);
INSERT INTO zempo_pec.pesagem_feto (id_pesagem_feto, id_carcaca_pesagem, peso, tara, data_pesagem)
VALUES (90, 900208, 18.4, 1.2, TRUNC(SYSDATE) - 3 + 0.4);

-- The price lines as the closing built them: by class and quality, at 316 the arroba (the
-- weak-finish heads at 300).
INSERT INTO zempo_pec.lote_abate_preco (id_lote_abate_preco, id_lote_abate, tipo_peso, id_classificacao_pesagem,
       id_tipificacao_gado, id_qualidade_carcaca, id_idade, quantidade, quantidade_acerto, peso, peso_liquido,
       desconto, desconto_peso, valor_unitario_original, valor_unitario, id_especie_gado_nota, especie_pauta)
SELECT 90000 + ROW_NUMBER() OVER (ORDER BY c.id_lote_abate, c.id_classificacao_pesagem, c.id_qualidade_carcaca),
       c.id_lote_abate, 'M', c.id_classificacao_pesagem, 1, c.id_qualidade_carcaca, 2, COUNT(*), COUNT(*),
       SUM(c.peso1 + c.peso2), ROUND(SUM(c.peso1 + c.peso2) * 0.98, 3), 2, 0,
       CASE WHEN c.id_qualidade_carcaca = 3 THEN 300 ELSE 316 END,
       CASE WHEN c.id_qualidade_carcaca = 3 THEN 300 ELSE 316 END, 1, 1
  FROM zempo_pec.carcaca_pesagem c
 WHERE c.id_lote_abate IN (9001, 9002)
 GROUP BY c.id_lote_abate, c.id_classificacao_pesagem, c.id_qualidade_carcaca;

-- ---- the settlement of both lots, its invoice and its due dates
INSERT INTO zempo_pec.acerto (id_acerto, id_ordem_compra_gado, data, usuario, id_propriedade_rural, valor_bruto,
       valor_adiantamento, valor_despesas, valor_funrural, cancelado, encerrado, situacao_acerto, aliquota_funrural,
       valor_fundesa_cabeca, valor_gta)
SELECT 90, 90, TRUNC(SYSDATE) - 2, 'COMPRADOR', 303, ROUND(SUM(p.peso_liquido * p.valor_unitario / 15), 2), 5000,
       420, ROUND(SUM(p.peso_liquido * p.valor_unitario / 15) * 1.5 / 100, 2), 0, 1, 'C', 1.5, 0, 96.4
  FROM zempo_pec.lote_abate_preco p WHERE p.id_lote_abate IN (9001, 9002);
INSERT INTO zempo_pec.acerto_lote (id_acerto, id_lote_abate) VALUES (90, 9001);
INSERT INTO zempo_pec.acerto_lote (id_acerto, id_lote_abate) VALUES (90, 9002);
UPDATE zempo_pec.lote_abate SET id_acerto = 90 WHERE id_lote_abate IN (9001, 9002);
INSERT INTO zempo_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, nota_entrada, serie, codigo_fornecedor,
       data_emissao, data_entrada, valor_total, valor_icms, situacao, id_ordem_compra_gado, desconto_tfsa)
SELECT 6990, 1, 46990, '1', 102, a.data, a.data, a.valor_bruto, 0, 'N', 90, 38.6
  FROM zempo_pec.acerto a WHERE a.id_acerto = 90;
INSERT INTO zempo_mat.item_nota_entrada (sequencial_item_nota_entrada, sequencial_nota_entrada, quantidade,
       valor_total, valor_fundepec, valor_fundeinfra)
SELECT 69901, 6990, 20, a.valor_bruto, 61.2, 40.8 FROM zempo_pec.acerto a WHERE a.id_acerto = 90;
INSERT INTO zempo_pec.acerto_nota_fiscal (id_acerto, sequencial_nota_entrada, tipo_nota) VALUES (90, 6990, 'E');
UPDATE zempo_pec.acerto
   SET sequencial_nota_entrada = 6990, icms_origem = ROUND(valor_bruto * 0.12, 2),
       valor_liquido = valor_bruto - valor_funrural - valor_adiantamento - valor_despesas
 WHERE id_acerto = 90;
INSERT INTO zempo_pec.acerto_forma_pagamento (id_acerto_forma_pagamento, id_acerto, codigo_forma_pagamento,
       sequencial_especie_titulo, data, percentagem, valor, codigo_empenho, situacao_pagamento)
SELECT 901, 90, 1, 1, a.data, 50, ROUND(a.valor_liquido / 2, 2), 4111, 'C' FROM zempo_pec.acerto a WHERE a.id_acerto = 90;
INSERT INTO zempo_pec.acerto_forma_pagamento (id_acerto_forma_pagamento, id_acerto, codigo_forma_pagamento,
       sequencial_especie_titulo, data, percentagem, valor, codigo_empenho, situacao_pagamento)
SELECT 902, 90, 3, 1, a.data + 30, 50, a.valor_liquido - ROUND(a.valor_liquido / 2, 2), 4112, 'C'
  FROM zempo_pec.acerto a WHERE a.id_acerto = 90;
UPDATE zempo_pec.ordem_compra_gado
   SET valor_total = (SELECT a.valor_bruto FROM zempo_pec.acerto a WHERE a.id_acerto = 90),
       valor_funrural = (SELECT a.valor_funrural FROM zempo_pec.acerto a WHERE a.id_acerto = 90)
 WHERE id_ordem_compra_gado = 90;

-- ---- the advance the settlement deducts and the settlement's payables
-- The purchase advance of 5.000,00 paid a week before the slaughter, turned into the advance
-- payable 26 (its supplier advance linked) as "Gera Título" leaves it.
INSERT INTO zempo_pec.adiantamento_compra_gado (id_adiantamento_compra_gado, id_ordem_compra_gado, data_pagamento,
       valor, tipo, favorecido, cnpj_cpf_favorecido, tipo_pessoa_favorecido, codigo_banco, agencia, digito_agencia,
       conta_corrente, digito_conta_corrente, tipo_conta, deduz_acerto_final, sequencial_especie_titulo,
       codigo_empenho, codigo_empresa_local, sequencial_titulo_pagar)
VALUES (5, 90, TRUNC(SYSDATE) - 8, 5000, 'COMPRA', 'MARIA APARECIDA FONSECA', '27182818205', 'F', 1, '0312', '5',
        '48211', '7', 1, 1, 3, 4101, 1, 26);
-- The settlement's payables: its payment forms on its entry invoice 46990, the cash half (27)
-- and the half in 30 days (28), each at the form's value, due date and commitment.
INSERT INTO zempo_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_empresa_local, usuario_criacao,
       codigo_usuario, origem, codigo_fornecedor, numero_titulo, numero_titulo_banco, sequencial_especie_titulo,
       data_emissao, data_vencimento_original, data_vencimento, valor, desconto, multa, mora_diaria, abatimento,
       despesas, desconto_diario, juros_multa, juros_mora, valor_juros, valor_carteira, taxa_boleto,
       valor_fechamento_cambio, tipo_desconto, codigo_indice, modalidade_pagamento, situacao_aprovacao, observacao,
       codigo_empenho)
VALUES (26, 1, 1, 'COMPRADOR', 1, 'A', 102, '90', '.', 3, TRUNC(SYSDATE) - 9, TRUNC(SYSDATE) - 8,
        TRUNC(SYSDATE) - 8, 5000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'P', 1, '00', 'N',
        'Adiantamento da ordem de compra 90', 4101);
INSERT INTO zempo_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_empresa_local, usuario_criacao,
       codigo_usuario, origem, codigo_fornecedor, numero_titulo, numero_titulo_banco, sequencial_especie_titulo,
       data_emissao, data_vencimento_original, data_vencimento, valor, desconto, multa, mora_diaria, abatimento,
       despesas, desconto_diario, juros_multa, juros_mora, valor_juros, valor_carteira, taxa_boleto,
       valor_fechamento_cambio, tipo_desconto, codigo_indice, modalidade_pagamento, situacao_aprovacao, observacao,
       codigo_empenho, sequencial_nota_entrada)
SELECT 26 + MOD(f.id_acerto_forma_pagamento, 10), 1, 1, 'COMPRADOR', 1, 'M', 102,
       '46990-' || MOD(f.id_acerto_forma_pagamento, 10), '.', f.sequencial_especie_titulo, a.data, f.data, f.data,
       f.valor, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'P', 1, '00', 'N', 'Acerto da ordem de compra 90',
       f.codigo_empenho, a.sequencial_nota_entrada
  FROM zempo_pec.acerto_forma_pagamento f
  JOIN zempo_pec.acerto a ON a.id_acerto = f.id_acerto
 WHERE f.id_acerto = 90;
UPDATE zempo_pec.acerto_forma_pagamento SET sequencial_titulo_pagar = 26 + MOD(id_acerto_forma_pagamento, 10)
 WHERE id_acerto = 90;
INSERT INTO zempo_fin.adiantamento_fornecedor (id_adiantamento_fornecedor, sequencial_titulo_pagar, valor_adiantamento)
VALUES (2, 26, 5000);
UPDATE zempo_fin.titulo_pagar SET id_adiantamento_fornecedor = 2 WHERE sequencial_titulo_pagar = 26;
-- The invoice's cost distribution, 70 % of the cattle on slaughter and 30 % on boning, and the
-- payables' cost rows as the entry-invoice package writes them from it: each row the payable's
-- share rounded to the cent, the last row what the rounding left.
INSERT INTO zempo_mat.nota_entrada_custo (id_nota_entrada_custo, sequencial_nota_entrada, codigo_empenho,
       codigo_objeto_custo, valor)
SELECT 69901, 6990, 4101, 10, ROUND(a.valor_bruto * 0.7, 2) FROM zempo_pec.acerto a WHERE a.id_acerto = 90;
INSERT INTO zempo_mat.nota_entrada_custo (id_nota_entrada_custo, sequencial_nota_entrada, codigo_empenho,
       codigo_objeto_custo, valor)
SELECT 69902, 6990, 4101, 11, a.valor_bruto - ROUND(a.valor_bruto * 0.7, 2)
  FROM zempo_pec.acerto a WHERE a.id_acerto = 90;
INSERT INTO zempo_fin.custo_titulo_pagar (id_custo_titulo_pagar, sequencial_titulo_pagar, codigo_empenho,
       codigo_objeto_custo, valor, origem)
SELECT t.sequencial_titulo_pagar * 10 + 1, t.sequencial_titulo_pagar, c.codigo_empenho, c.codigo_objeto_custo,
       ROUND(t.valor * c.valor / n.valor_total, 2), 'N'
  FROM zempo_fin.titulo_pagar t
  JOIN zempo_mat.nota_entrada_custo c ON c.id_nota_entrada_custo = 69901
  JOIN zempo_mat.nota_entrada n ON n.sequencial_nota_entrada = c.sequencial_nota_entrada
 WHERE t.sequencial_titulo_pagar IN (27, 28);
INSERT INTO zempo_fin.custo_titulo_pagar (id_custo_titulo_pagar, sequencial_titulo_pagar, codigo_empenho,
       codigo_objeto_custo, valor, origem)
SELECT t.sequencial_titulo_pagar * 10 + 2, t.sequencial_titulo_pagar, 4101, 11, t.valor - c.valor, 'N'
  FROM zempo_fin.titulo_pagar t
  JOIN zempo_fin.custo_titulo_pagar c ON c.id_custo_titulo_pagar = t.sequencial_titulo_pagar * 10 + 1
 WHERE t.sequencial_titulo_pagar IN (27, 28);
INSERT INTO zempo_ger.empenho_conta (codigo_empenho, codigo_objeto_custo, codigo_empresa, codigo_grupo_empenho)
VALUES (4101, 11, 1, 1);
