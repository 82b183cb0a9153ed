-- Settlements with the supplier of the calculated orders (2, 4 and 7 of Barretos, 34 of
-- Araguaína) as the orders' calculation leaves them: the lots' price lines, the entry invoice of
-- each settlement with the taxes credited on it (income tax and CSLL of the legal-person
-- rancher of order 7), the settlement's figures and state 'C', and its net value split into a
-- cash half and a 30-day half. Order 2's ICMS statement is recorded. Barretos informs the
-- payee accounts of its orders: Maria Aparecida Fonseca's two accounts pay orders 2 and 14.

-- The commitments a settlement's payment forms take: cash and term purchases of the group the
-- configuration names, and the company's transfers between its own plants.
INSERT INTO zempo_ger.empenho (codigo_empenho, descricao, codigo_grupo_empenho)
VALUES (4111, 'COMPRA DE GADO À VISTA', 1);
INSERT INTO zempo_ger.empenho (codigo_empenho, descricao, codigo_grupo_empenho)
VALUES (4112, 'COMPRA DE GADO A PRAZO', 1);
INSERT INTO zempo_ger.empenho (codigo_empenho, descricao, codigo_grupo_empenho)
VALUES (4113, 'TRANSFERÊNCIA DE GADO ENTRE FILIAIS', 1);
UPDATE zempo.config_zempo SET empenho_a_vista = 4111, empenho_a_prazo = 4112, grupo_empenho = 1;
UPDATE zempo_pec.parametros SET empenho_transferencia = 4113;
-- The payment form whose due date is typed.
INSERT INTO zempo_mat.forma_pagamento (codigo_forma_pagamento, descricao, dias, tipo)
VALUES (99, 'DATA INFORMADA', 0, 'PR');

-- One carcass price line per lot of a calculated order, at the order's price of the arroba.
INSERT INTO zempo_pec.lote_abate_preco (id_lote_abate_preco, id_lote_abate, tipo_peso, quantidade,
       quantidade_acerto, peso, peso_liquido, desconto, desconto_peso, valor_unitario_original,
       valor_unitario, id_especie_gado_nota, especie_pauta)
SELECT l.id_lote_abate * 10 + 1, l.id_lote_abate, 'M', l.quantidade, l.quantidade, w.peso, w.peso, 0, 0,
       i.valor_arroba, i.valor_arroba, 1, 1
  FROM zempo_pec.lote_abate l
  JOIN zempo_pec.ordem_compra_gado o ON o.id_ordem_compra_gado = l.id_ordem_compra_gado
  JOIN zempo_pec.item_ordem_compra_gado i ON i.id_ordem_compra_gado = o.id_ordem_compra_gado
                                         AND i.id_especie_gado = 1
  JOIN (SELECT c.id_lote_abate, SUM(NVL(c.peso1, 0) + NVL(c.peso2, 0)) peso
          FROM zempo_pec.carcaca_pesagem c
         GROUP BY c.id_lote_abate) w ON w.id_lote_abate = l.id_lote_abate
 WHERE o.situacao = 'AC';

-- The settlement's entry invoice.
INSERT INTO zempo_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, nota_entrada, serie, codigo_fornecedor,
       data_emissao, data_entrada, valor_total, valor_icms, situacao, id_ordem_compra_gado)
SELECT 6900 + a.id_acerto, o.codigo_empresa, 46900 + a.id_acerto, '1', o.id_entidade_proprietario, a.data,
       a.data, a.valor_bruto, 0, 'N', o.id_ordem_compra_gado
  FROM zempo_pec.acerto a
  JOIN zempo_pec.ordem_compra_gado o ON o.id_ordem_compra_gado = a.id_ordem_compra_gado
 WHERE o.situacao = 'AC';
INSERT INTO zempo_pec.acerto_nota_fiscal (id_acerto, sequencial_nota_entrada, tipo_nota)
SELECT a.id_acerto, 6900 + a.id_acerto, 'E'
  FROM zempo_pec.acerto a
  JOIN zempo_pec.ordem_compra_gado o ON o.id_ordem_compra_gado = a.id_ordem_compra_gado
 WHERE o.situacao = 'AC';
-- Income tax (1.5 %) and CSLL (1 %) withheld from the legal person of order 7.
INSERT INTO zempo_mat.tributacao_entrada (sequencial_tributacao_entrada, sequencial_nota_entrada,
       codigo_tipo_tributacao, codigo_tipo_imposto, base_calculo, aliquota, imposto_creditado)
SELECT 6971, 6907, 1, 5, a.valor_bruto, 1.5, ROUND(a.valor_bruto * 0.015, 2)
  FROM zempo_pec.acerto a WHERE a.id_acerto = 7;
INSERT INTO zempo_mat.tributacao_entrada (sequencial_tributacao_entrada, sequencial_nota_entrada,
       codigo_tipo_tributacao, codigo_tipo_imposto, base_calculo, aliquota, imposto_creditado)
SELECT 6972, 6907, 1, 11, a.valor_bruto, 1, ROUND(a.valor_bruto * 0.01, 2)
  FROM zempo_pec.acerto a WHERE a.id_acerto = 7;

-- The settlements' figures: ICMS of origin at 12 %, the order's Funrural rate, and the net value
-- after the Funrural and the advances.
UPDATE zempo_pec.acerto a
   SET situacao_acerto = 'C',
       sequencial_nota_entrada = 6900 + a.id_acerto,
       icms_origem = ROUND(a.valor_bruto * 0.12, 2),
       aliquota_funrural = (SELECT o.aliquota_funrural FROM zempo_pec.ordem_compra_gado o
                             WHERE o.id_ordem_compra_gado = a.id_ordem_compra_gado),
       valor_liquido = a.valor_bruto - NVL(a.valor_funrural, 0) - NVL(a.valor_adiantamento, 0)
 WHERE a.id_ordem_compra_gado IN (SELECT o.id_ordem_compra_gado FROM zempo_pec.ordem_compra_gado o
                                   WHERE o.situacao = 'AC');
UPDATE zempo_pec.acerto
   SET data_icms = data, cidade_icms = 'BARRETOS', especie_icms = 'NFP', serie_icms = '1',
       documento_icms = 'NFP 4102 SÉRIE 1 - GUIA DE TRÂNSITO ANIMAL 3527901 - ICMS DIFERIDO CONFORME RICMS/SP'
 WHERE id_acerto = 2;

-- Half in cash on the settlement day, half in 30 days.
INSERT INTO zempo_pec.acerto_forma_pagamento (id_acerto_forma_pagamento, id_acerto, codigo_forma_pagamento,
       sequencial_especie_titulo, data, percentagem, valor, codigo_empenho, situacao_pagamento)
SELECT a.id_acerto * 10 + 1, a.id_acerto, 1, 1, a.data, 50, ROUND(a.valor_liquido / 2, 2), 4111, 'C'
  FROM zempo_pec.acerto a WHERE a.situacao_acerto = 'C';
INSERT INTO zempo_pec.acerto_forma_pagamento (id_acerto_forma_pagamento, id_acerto, codigo_forma_pagamento,
       sequencial_especie_titulo, data, percentagem, valor, codigo_empenho, situacao_pagamento)
SELECT a.id_acerto * 10 + 2, a.id_acerto, 3, 1, a.data + 30, 50, a.valor_liquido - ROUND(a.valor_liquido / 2, 2),
       4112, 'C'
  FROM zempo_pec.acerto a WHERE a.situacao_acerto = 'C';

-- Payee accounts: Barretos names them on its orders.
UPDATE zempo_pec.parametro_ordem_compra_gado SET conta_bancaria_favorecido = 1 WHERE codigo_empresa = 1;
INSERT INTO zempo_fin.conta_corrente_entidade (id_conta_corrente_entidade, id_entidade, codigo_banco, agencia,
       digito_agencia, conta, digito_conta, nome, ativa, tipo, tipo_conta, cnpj_cpf_favorecido,
       tipo_pessoa_favorecido)
VALUES (21, 102, 1, '0312', '5', '48211', '7', 'MARIA APARECIDA FONSECA', 1, 'COMPRA', 1, '27182818205', 'F');
INSERT INTO zempo_fin.conta_corrente_entidade (id_conta_corrente_entidade, id_entidade, codigo_banco, agencia,
       digito_agencia, conta, digito_conta, nome, ativa, tipo, tipo_conta, cnpj_cpf_favorecido,
       tipo_pessoa_favorecido)
VALUES (22, 102, 104, '2230', '1', '00013577', '2', 'MARIA APARECIDA FONSECA', 1, 'COMPRA', 2, '27182818205',
        'F');
INSERT INTO zempo_pec.acerto_conta_bancaria (id_acerto_conta_bancaria, id_ordem_compra_gado,
       id_conta_corrente_entidade)
VALUES (1, 2, 21);
INSERT INTO zempo_pec.acerto_conta_bancaria (id_acerto_conta_bancaria, id_ordem_compra_gado,
       id_conta_corrente_entidade)
VALUES (2, 14, 21);
INSERT INTO zempo_pec.acerto_conta_bancaria (id_acerto_conta_bancaria, id_ordem_compra_gado,
       id_conta_corrente_entidade)
VALUES (3, 14, 22);
