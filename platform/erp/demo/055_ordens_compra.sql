-- Purchase orders of the demo in every state, slaughtered from two weeks ago to two weeks
-- ahead of the day the database was created: received and calculated orders in the past,
-- approved ones around today, closed and pending ones ahead, a few cancelled. The forecast of
-- Barretos' slaughter line is closed for the day after tomorrow.

INSERT INTO zempo_pec.ordem_compra_gado (id_ordem_compra_gado, tipo_registro, data_compra, usuario, situacao,
       codigo_empresa, id_linha_producao, id_propriedade_rural, id_entidade_acessor, id_entidade_proprietario,
       data_embarque, data_abate, data_emissao, pesar_balanca, peso_morto, funrural_livre, observacao,
       aliquota_icms, reducao_icms, valor_icms, aliquota_funrural, valor_funrural, usuario_fechamento,
       data_fechamento, data_aprovacao, usuario_aprovacao, porcentagem_comissao, quantidade_caminhao, km_frete,
       valor_total_frete, codigo_indice, tipo_frete, sequencial_transportadora, tipo_abate, codigo_funcionario,
       rastreado, id_destino_abate, negociacao_mercado_futuro, situacao_negociacao_m_futuro,
       resposta_negociacao_m_futuro, justificativa_cancelamento, id_preco_originacao)
SELECT o.id, 'C', TRUNC(SYSDATE) + o.n - 10, CASE WHEN o.emp = 1 THEN 'COMPRADOR' ELSE 'USUARIO2' END, o.sit,
       o.emp, CASE WHEN o.emp = 1 THEN 1 ELSE 3 END, o.prop, o.ass, o.ent,
       TRUNC(SYSDATE) + o.n - 1, TRUNC(SYSDATE) + o.n, TRUNC(SYSDATE) + o.n - 10, 1, 1, 0, o.obs,
       0, 0, 1, CASE WHEN o.ent IN (103, 106) THEN 2.05 ELSE 1.5 END, 0,
       CASE WHEN o.sit IN ('FE', 'AP', 'AC', 'RE') THEN CASE WHEN o.emp = 1 THEN 'COMPRADOR' ELSE 'USUARIO2' END END,
       CASE WHEN o.sit IN ('FE', 'AP', 'AC', 'RE') THEN TRUNC(SYSDATE) + o.n - 8 END,
       CASE WHEN o.sit IN ('AP', 'AC', 'RE') AND o.emp = 1 THEN TRUNC(SYSDATE) + o.n - 7 + 0.4 END,
       CASE WHEN o.sit IN ('AP', 'AC', 'RE') AND o.emp = 1 THEN 'COMPRADOR' END,
       1, o.caminhoes, 60, o.caminhoes * 1850, 1, 'C', CASE WHEN o.emp = 1 THEN 1 ELSE 2 END, o.tipo_abate,
       CASE WHEN o.emp = 1 THEN 1 END, 0, o.destino, o.fut, o.sit_fut,
       CASE WHEN o.sit_fut IN ('A', 'R') THEN TRUNC(SYSDATE) + o.n - 9 + 0.6 END,
       CASE WHEN o.sit = 'CA' THEN 'Pecuarista desistiu da venda.' END,
       CASE WHEN o.emp = 1 THEN 1 END
  FROM (SELECT 1 id, 1 emp, 101 ent, 301 prop, 201 ass, -14 n, 'RE' sit, 2 caminhoes, 'P' tipo_abate, 1 destino, 0 fut, NULL sit_fut, NULL obs FROM dual
        UNION ALL SELECT 2, 1, 102, 303, 202, -13, 'AC', 1, 'P', 1, 0, NULL, NULL FROM dual
        UNION ALL SELECT 3, 1, 103, 304, 201, -12, 'RE', 3, 'P', 2, 0, NULL, 'Lote rastreado para a União Europeia.' FROM dual
        UNION ALL SELECT 4, 1, 107, 308, 202, -11, 'AC', 1, 'P', 1, 0, NULL, NULL FROM dual
        UNION ALL SELECT 5, 1, 101, 302, 201, -10, 'RE', 1, 'P', 1, 0, NULL, NULL FROM dual
        UNION ALL SELECT 6, 1, 102, 303, 202, -9, 'RE', 2, 'P', 1, 0, NULL, NULL FROM dual
        UNION ALL SELECT 7, 1, 103, 304, 201, -8, 'AC', 2, 'P', 3, 0, NULL, NULL FROM dual
        UNION ALL SELECT 8, 1, 107, 308, 202, -7, 'RE', 1, 'P', 1, 0, NULL, NULL FROM dual
        UNION ALL SELECT 9, 1, 101, 301, 201, -6, 'CA', 1, 'P', 1, 0, NULL, NULL FROM dual
        UNION ALL SELECT 10, 1, 102, 303, 202, -5, 'RE', 2, 'P', 1, 0, NULL, NULL FROM dual
        UNION ALL SELECT 11, 1, 103, 304, 201, -5, 'AP', 2, 'P', 3, 0, NULL, NULL FROM dual
        UNION ALL SELECT 12, 1, 107, 308, 202, -3, 'AP', 1, 'P', 1, 0, NULL, NULL FROM dual
        UNION ALL SELECT 13, 1, 101, 301, 201, -2, 'AP', 2, 'P', 1, 0, NULL, 'Aprovação refeita após correção do prazo.' FROM dual
        UNION ALL SELECT 14, 1, 102, 303, 202, -1, 'AP', 1, 'P', 1, 0, NULL, NULL FROM dual
        UNION ALL SELECT 15, 1, 103, 304, 201, 0, 'AP', 2, 'T', 1, 0, NULL, 'Abate por conta e ordem do fornecedor.' FROM dual
        UNION ALL SELECT 16, 1, 107, 308, 202, 0, 'FE', 1, 'P', 1, 0, NULL, NULL FROM dual
        UNION ALL SELECT 17, 1, 101, 302, 201, 0, 'PE', 1, 'P', 1, 0, NULL, NULL FROM dual
        UNION ALL SELECT 18, 1, 102, 303, 202, 1, 'FE', 1, 'P', 1, 0, NULL, NULL FROM dual
        UNION ALL SELECT 19, 1, 103, 304, 201, 2, 'AP', 3, 'P', 2, 0, NULL, NULL FROM dual
        UNION ALL SELECT 20, 1, 101, 301, 201, 2, 'FE', 2, 'P', 1, 0, NULL, NULL FROM dual
        UNION ALL SELECT 21, 1, 107, 308, 202, 2, 'CA', 1, 'P', 1, 0, NULL, NULL FROM dual
        UNION ALL SELECT 22, 1, 102, 303, 202, 3, 'CA', 1, 'P', 1, 0, NULL, NULL FROM dual
        UNION ALL SELECT 23, 1, 101, 301, 201, 4, 'PE', 2, 'P', 1, 0, NULL, NULL FROM dual
        UNION ALL SELECT 24, 1, 103, 304, 201, 5, 'PE', 3, 'P', 3, 1, 'P', 'Negociação no mercado futuro aguardando aceite.' FROM dual
        UNION ALL SELECT 25, 1, 107, 308, 202, 5, 'FE', 1, 'P', 1, 0, NULL, NULL FROM dual
        UNION ALL SELECT 26, 1, 102, 303, 202, 5, 'PE', 1, 'P', 1, 0, NULL, NULL FROM dual
        UNION ALL SELECT 27, 1, 101, 302, 201, 7, 'AP', 1, 'P', 1, 1, 'A', NULL FROM dual
        UNION ALL SELECT 28, 1, 103, 304, 201, 8, 'PE', 2, 'P', 2, 0, NULL, NULL FROM dual
        UNION ALL SELECT 29, 1, 102, 303, 202, 9, 'CA', 1, 'P', 1, 0, NULL, NULL FROM dual
        UNION ALL SELECT 30, 1, 107, 308, 202, 10, 'PE', 1, 'P', 1, 0, NULL, NULL FROM dual
        UNION ALL SELECT 31, 1, 101, 301, 201, 12, 'PE', 2, 'P', 1, 0, NULL, NULL FROM dual
        UNION ALL SELECT 32, 1, 103, 304, 201, 14, 'PE', 2, 'P', 1, 0, NULL, NULL FROM dual
        UNION ALL SELECT 33, 2, 105, 306, 203, -8, 'RE', 2, 'P', 1, 0, NULL, NULL FROM dual
        UNION ALL SELECT 34, 2, 106, 307, 203, -4, 'AC', 3, 'P', 1, 0, NULL, NULL FROM dual
        UNION ALL SELECT 35, 2, 105, 306, 203, -1, 'FE', 1, 'P', 1, 0, NULL, NULL FROM dual
        UNION ALL SELECT 36, 2, 106, 307, 203, 1, 'PE', 2, 'P', 1, 0, NULL, NULL FROM dual
        UNION ALL SELECT 37, 2, 105, 306, 203, 3, 'FE', 1, 'P', 1, 0, NULL, NULL FROM dual
        UNION ALL SELECT 38, 2, 106, 307, 203, 6, 'PE', 2, 'P', 1, 0, NULL, NULL FROM dual
        UNION ALL SELECT 39, 2, 105, 306, 203, 11, 'CA', 1, 'P', 1, 0, NULL, NULL FROM dual) o;

-- Items: about 18 to 21 arrobas of carcass a head, at the table's prices.
INSERT INTO zempo_pec.item_ordem_compra_gado (id_item_ordem_compra_gado, id_ordem_compra_gado, id_especie_gado,
       quantidade, peso_medio, valor_arroba, valor_pauta, forma_pagamento, situacao, usuario_criacao, data_criacao)
SELECT o.id_ordem_compra_gado * 10 + i.seq, o.id_ordem_compra_gado, i.especie,
       i.cabecas * CASE WHEN MOD(o.id_ordem_compra_gado, 3) = 0 THEN 2 ELSE 1 END,
       i.peso + MOD(o.id_ordem_compra_gado, 4) * 0.25, i.valor + MOD(o.id_ordem_compra_gado, 5), i.pauta, 'PR',
       CASE WHEN i.valor + MOD(o.id_ordem_compra_gado, 5) > i.pauta + 5 THEN 'AM' ELSE 'PO' END,
       o.usuario, o.data_compra
  FROM zempo_pec.ordem_compra_gado o,
       (SELECT 1 seq, 1 especie, 20 cabecas, 19.5 peso, 314 valor, 315 pauta FROM dual
        UNION ALL SELECT 2, 2, 12, 16.75, 288, 290 FROM dual) i
 WHERE i.seq = 1 OR MOD(o.id_ordem_compra_gado, 2) = 0;

UPDATE zempo_pec.ordem_compra_gado o
   SET valor_total = (SELECT ROUND(SUM(i.peso_medio * i.valor_arroba * i.quantidade), 2)
                        FROM zempo_pec.item_ordem_compra_gado i WHERE i.id_ordem_compra_gado = o.id_ordem_compra_gado),
       total_pauta = (SELECT ROUND(SUM(i.peso_medio * i.valor_pauta * i.quantidade), 2)
                        FROM zempo_pec.item_ordem_compra_gado i WHERE i.id_ordem_compra_gado = o.id_ordem_compra_gado),
       cabeca = (SELECT SUM(i.quantidade) FROM zempo_pec.item_ordem_compra_gado i
                  WHERE i.id_ordem_compra_gado = o.id_ordem_compra_gado);

-- Payment forms: half in cash on the slaughter day, half in 30 days; the pending orders of
-- Araguaína have none yet.
INSERT INTO zempo_pec.forma_pagamento_ordem_compra (id_forma_pagamen_ordem_compra, id_ordem_compra_gado,
       codigo_forma_pagamento, forma_pagamento, porcentagem, data, sequencial_especie_titulo)
SELECT o.id_ordem_compra_gado * 10 + 1, o.id_ordem_compra_gado, 1, 'VI', 50, o.data_abate, 1
  FROM zempo_pec.ordem_compra_gado o WHERE NOT (o.codigo_empresa = 2 AND o.situacao = 'PE');
INSERT INTO zempo_pec.forma_pagamento_ordem_compra (id_forma_pagamen_ordem_compra, id_ordem_compra_gado,
       codigo_forma_pagamento, forma_pagamento, porcentagem, data, sequencial_especie_titulo)
SELECT o.id_ordem_compra_gado * 10 + 2, o.id_ordem_compra_gado, 3, 'PR', 50, o.data_abate + 30, 1
  FROM zempo_pec.ordem_compra_gado o WHERE NOT (o.codigo_empresa = 2 AND o.situacao = 'PE');

-- Approval history of Barretos' approved orders; order 13 was approved, undone and approved again.
INSERT INTO zempo_pec.historico_aprovacao_compra (id_historico_aprovacao_compra, id_ordem_compra_gado, tipo)
SELECT o.id_ordem_compra_gado, o.id_ordem_compra_gado, 'AP'
  FROM zempo_pec.ordem_compra_gado o WHERE o.data_aprovacao IS NOT NULL;
INSERT INTO zempo_pec.historico_aprovacao_compra (id_historico_aprovacao_compra, id_ordem_compra_gado, tipo)
VALUES (101, 13, 'CA');
INSERT INTO zempo_pec.historico_aprovacao_compra (id_historico_aprovacao_compra, id_ordem_compra_gado, tipo)
VALUES (102, 13, 'AP');

-- The slaughter forecast of Barretos' line closed for the day after tomorrow.
INSERT INTO zempo_pec.previsao_escala_abate (id_linha_producao, data_abate, situacao, data_fechamento, usuario_fechamento)
VALUES (1, TRUNC(SYSDATE) + 2, 'F', TRUNC(SYSDATE) + 0.375, 'COMPRADOR');

-- Received and calculated orders: truck weighings, the receiving, one slaughter lot each (its
-- schedule closed the day before), a few carcasses; the calculated ones have their settlement.
INSERT INTO zempo_pec.pesagem_gado (id_pesagem_gado, id_ordem_compra_gado, data, placa, peso_bruto, peso_tara, peso_liquido)
SELECT o.id_ordem_compra_gado * 10 + t.viagem, o.id_ordem_compra_gado, o.data_abate - 1 + 0.3 * t.viagem,
       CASE t.viagem WHEN 1 THEN 'BOI1A23' WHEN 2 THEN 'GDO4B56' ELSE 'RDB7C89' END, 38500, 16200, 22300
  FROM zempo_pec.ordem_compra_gado o,
       (SELECT 1 viagem FROM dual UNION ALL SELECT 2 FROM dual UNION ALL SELECT 3 FROM dual) t
 WHERE o.situacao IN ('RE', 'AC') AND t.viagem <= o.quantidade_caminhao;

INSERT INTO zempo_pec.recebimento_gado_assinatura (id_recebimento_gado_assinatura, documentacao_aceita,
       data_conferencia, usuario_conferencia)
SELECT o.id_ordem_compra_gado, 1, o.data_abate - 1, 'COMPRADOR'
  FROM zempo_pec.ordem_compra_gado o WHERE o.situacao IN ('RE', 'AC') AND o.id_destino_abate = 2;

INSERT INTO zempo_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, data_recebimento,
       id_propriedade_rural, id_entidade_proprietario, pecuarista_principal, quantidade, id_recebimento_gado_assinatura)
SELECT o.id_ordem_compra_gado, o.id_ordem_compra_gado, o.data_abate - 1 + 0.7, o.id_propriedade_rural,
       o.id_entidade_proprietario, 1, o.cabeca, CASE WHEN o.id_destino_abate = 2 THEN o.id_ordem_compra_gado END
  FROM zempo_pec.ordem_compra_gado o WHERE o.situacao IN ('RE', 'AC');

INSERT INTO zempo_pec.nota_fiscal_produtor (id_nota_fiscal_produtor, id_ordem_compra_gado, id_propriedade_rural,
       id_entidade, numero_nota, serie, data_emissao, quantidade, valor)
SELECT o.id_ordem_compra_gado, o.id_ordem_compra_gado, o.id_propriedade_rural, o.id_entidade_proprietario,
       TO_CHAR(4100 + o.id_ordem_compra_gado), '1', o.data_abate - 1, o.cabeca, o.valor_total
  FROM zempo_pec.ordem_compra_gado o WHERE o.situacao IN ('RE', 'AC');

INSERT INTO zempo_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, numero_lote, sequencia, data, quantidade,
       data_inicio, data_fim, data_fechamento, data_encerramento, usuario_encerramento, data_liberacao_fat, situacao_lote)
SELECT o.id_ordem_compra_gado, o.id_ordem_compra_gado, o.id_ordem_compra_gado, 1, o.data_abate, o.cabeca,
       o.data_abate + 0.30, o.data_abate + 0.45, o.data_abate - 1 + 0.75, o.data_abate + 0.6, 'COMPRADOR',
       CASE WHEN o.situacao = 'AC' THEN o.data_abate + 1 END, CASE WHEN o.situacao = 'AC' THEN 'LF' ELSE 'EN' END
  FROM zempo_pec.ordem_compra_gado o WHERE o.situacao IN ('RE', 'AC');

INSERT INTO zempo_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, sequencia, peso1, peso2, liberado_entrada)
SELECT l.id_lote_abate * 100 + c.seq, l.id_lote_abate, c.seq, 142.5 + c.seq, 141.0 + c.seq, 1
  FROM zempo_pec.lote_abate l,
       (SELECT 1 seq FROM dual UNION ALL SELECT 2 FROM dual UNION ALL SELECT 3 FROM dual) c;

INSERT INTO zempo_pec.acerto (id_acerto, id_ordem_compra_gado, data, usuario, id_propriedade_rural, valor_bruto,
       valor_adiantamento, valor_despesas, valor_funrural, cancelado, encerrado)
SELECT o.id_ordem_compra_gado, o.id_ordem_compra_gado, o.data_abate + 1, o.usuario, o.id_propriedade_rural,
       o.valor_total, 0, o.valor_total_frete, ROUND(o.valor_total * o.aliquota_funrural / 100, 2), 0, 1
  FROM zempo_pec.ordem_compra_gado o WHERE o.situacao = 'AC';
INSERT INTO zempo_pec.acerto_lote (id_acerto, id_lote_abate)
SELECT a.id_acerto, l.id_lote_abate FROM zempo_pec.acerto a, zempo_pec.lote_abate l
 WHERE l.id_ordem_compra_gado = a.id_ordem_compra_gado;
UPDATE zempo_pec.lote_abate l SET id_acerto = (SELECT a.id_acerto FROM zempo_pec.acerto a
                                                 WHERE a.id_ordem_compra_gado = l.id_ordem_compra_gado);

-- An advance paid on an approved order.
INSERT INTO zempo_pec.adiantamento_compra_gado (id_adiantamento_compra_gado, id_ordem_compra_gado, data_pagamento,
       valor, tipo, favorecido, cnpj_cpf_favorecido, tipo_pessoa_favorecido, codigo_banco, agencia, digito_agencia,
       conta_corrente, digito_conta_corrente, tipo_conta, deduz_acerto_final, sequencial_especie_titulo,
       codigo_empresa_local)
VALUES (1, 14, TRUNC(SYSDATE) - 3, 20000, 'COMPRA', 'MARIA APARECIDA FONSECA', '27182818205', 'F', 1, '0312', '5',
        '48211', '7', 1, 1, 3, 1);

-- Origin monitoring: released, under analysis and blocked properties.
INSERT INTO zempo_pec.ordem_compra_monitoramento (id_ordem_compra_monitoramento, id_ordem_compra_gado,
       id_solicitacao, data_solicitacao, data_conclusao, situacao_solicitacao, id_monitoramento, usuario_solicitacao,
       situacao_monitoramento, mensagem, id_propriedade_rural)
VALUES (1, 15, '88101', TRUNC(SYSDATE) - 6 + 0.4, TRUNC(SYSDATE) - 5 + 0.6, 2, '551204', 'COMPRADOR', 1,
        'Propriedade liberada.', 304);
INSERT INTO zempo_pec.ordem_compra_monitoramento (id_ordem_compra_monitoramento, id_ordem_compra_gado,
       id_solicitacao, data_solicitacao, situacao_solicitacao, usuario_solicitacao, situacao_monitoramento, mensagem,
       id_propriedade_rural)
VALUES (2, 16, '88102', TRUNC(SYSDATE) - 2 + 0.5, 1, 'COMPRADOR', 0, 'Solicitação em análise.', 308);
INSERT INTO zempo_pec.ordem_compra_monitoramento (id_ordem_compra_monitoramento, id_ordem_compra_gado,
       id_solicitacao, data_solicitacao, data_conclusao, situacao_solicitacao, id_monitoramento, usuario_solicitacao,
       situacao_monitoramento, mensagem, id_propriedade_rural)
VALUES (3, 30, '88107', TRUNC(SYSDATE) - 1 + 0.4, TRUNC(SYSDATE) + 0.3, 2, '551290', 'COMPRADOR', 3,
        'Desmatamento detectado após 2008.', 308);
