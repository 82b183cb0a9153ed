-- Receiving of the demo's cattle and two lots waiting for their invoicing release. The plants
-- link purchase orders to receiving orders: receiving order 61 registered at the gate the oxen
-- and cows bought at the Guaíra auction, which order 14 links; 62 (cattle of Maria Aparecida
-- Fonseca) and 63 (the Olímpia fair) are not linked yet. The receipts of the received orders
-- name their truck and the clerk who checked them. Lot 10 (order 10) has its price lines, the
-- order holds their discount tables, and the lot passes every check of the release; Araguaína
-- validates its quotas at the release, and lot 33 (order 33) is priced above the cash quota of
-- its slaughter day.

UPDATE zempo.config_zempo SET utiliza_ordem_recebimento = 1;

UPDATE zempo_pec.recebimento_gado r
   SET data_emissao = TRUNC(r.data_recebimento),
       sequencial_transportadora = (SELECT o.sequencial_transportadora FROM zempo_pec.ordem_compra_gado o
                                     WHERE o.id_ordem_compra_gado = r.id_ordem_compra_gado),
       placa_caminhao = CASE MOD(r.id_recebimento_gado, 3) WHEN 0 THEN 'BOI1A23' WHEN 1 THEN 'GDO4B56'
                             ELSE 'RDB7C89' END,
       conferente = 'ANTÔNIO DE PAULA'
 WHERE r.data_emissao IS NULL;

-- ---- receiving orders
INSERT INTO zempo_pec.ordem_compra_gado (id_ordem_compra_gado, tipo_registro, data_compra, usuario, situacao,
       codigo_empresa, id_linha_producao, id_entidade_proprietario, data_abate, procedencia, tipo_procedencia)
VALUES (61, 'R', TRUNC(SYSDATE) - 3, 'COMPRADOR', 'RE', 1, 1, NULL, TRUNC(SYSDATE) - 1,
        'LEILÃO DE GUAÍRA - LOTE 12', 'L');
INSERT INTO zempo_pec.ordem_compra_gado (id_ordem_compra_gado, tipo_registro, data_compra, usuario, situacao,
       codigo_empresa, id_linha_producao, id_entidade_proprietario, data_abate, procedencia, tipo_procedencia)
VALUES (62, 'R', TRUNC(SYSDATE) - 1, 'COMPRADOR', 'RE', 1, 1, 102, TRUNC(SYSDATE) + 1, NULL, 'C');
INSERT INTO zempo_pec.ordem_compra_gado (id_ordem_compra_gado, tipo_registro, data_compra, usuario, situacao,
       codigo_empresa, id_linha_producao, id_entidade_proprietario, data_abate, procedencia, tipo_procedencia)
VALUES (63, 'R', TRUNC(SYSDATE), 'COMPRADOR', 'RE', 1, 1, NULL, TRUNC(SYSDATE) + 2, 'FEIRA DE OLÍMPIA', 'F');
UPDATE zempo_pec.ordem_compra_gado SET id_ordem_recebimento = 61 WHERE id_ordem_compra_gado = 14;

-- The auction's cattle: twelve oxen and eight cows in one truck.
INSERT INTO zempo_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, data_recebimento, data_emissao,
       id_propriedade_rural, id_entidade_proprietario, pecuarista_principal, quantidade, sequencial_transportadora,
       placa_caminhao, conferente, observacao)
VALUES (6101, 61, TRUNC(SYSDATE) - 2 + 0.3, TRUNC(SYSDATE) - 2, 302, 101, 0, 20, 1, 'LEI2D34', 'ANTÔNIO DE PAULA',
        'Gado do leilão; duas vacas com GTA complementar.');
INSERT INTO zempo_pec.item_recebimento_gado (id_item_recebimento_gado, id_recebimento_gado, id_especie_gado,
       quantidade, id_raca)
VALUES (61011, 6101, 1, 12, 1);
INSERT INTO zempo_pec.item_recebimento_gado (id_item_recebimento_gado, id_recebimento_gado, id_especie_gado,
       quantidade, id_raca)
VALUES (61012, 6101, 2, 8, 3);

-- ---- lots waiting for the release: their price lines from the weighings, no discount typed
BEGIN
  zempo_pec.pkg_ordem_compra_gado.gerar_lote_abate_preco_lote(10);
  zempo_pec.pkg_ordem_compra_gado.gerar_lote_abate_preco_lote(33);
END;
/
UPDATE zempo_pec.lote_abate_preco SET desconto = 0 WHERE id_lote_abate IN (10, 33) AND desconto IS NULL;
-- The producer invoice of each of the two orders lists the species of its lot, and each line
-- names the species of its weight class as its invoice species.
INSERT INTO zempo_pec.item_nota_fiscal_produtor (id_item_nota_fiscal_produtor, id_nota_fiscal_produtor,
       id_especie_gado, quantidade)
SELECT 68000 + n.id_nota_fiscal_produtor * 10 + c.id_especie_gado, n.id_nota_fiscal_produtor, c.id_especie_gado,
       SUM(p.quantidade)
  FROM zempo_pec.nota_fiscal_produtor n
  JOIN zempo_pec.lote_abate a ON a.id_ordem_compra_gado = n.id_ordem_compra_gado
  JOIN zempo_pec.lote_abate_preco p ON p.id_lote_abate = a.id_lote_abate
  JOIN zempo_pec.classificacao_pesagem c ON c.id_classificacao_pesagem = p.id_classificacao_pesagem
 WHERE a.id_lote_abate IN (10, 33) AND p.quantidade > 0
 GROUP BY n.id_nota_fiscal_produtor, c.id_especie_gado;
UPDATE zempo_pec.lote_abate_preco p
   SET id_especie_gado_nota = (SELECT c.id_especie_gado FROM zempo_pec.classificacao_pesagem c
                                WHERE c.id_classificacao_pesagem = p.id_classificacao_pesagem)
 WHERE p.id_lote_abate IN (10, 33) AND p.id_especie_gado_nota IS NULL;
-- Barretos controls discounts: order 10 holds the tables of its lot's lines.
INSERT INTO zempo_pec.ordem_compra_tabela_desconto (id_oc_tabela_desconto, id_tabela_desconto,
       id_ordem_compra_gado, percentual_desconto, data_criacao, usuario_criacao)
SELECT 6800 + td.id_tabela_desconto, td.id_tabela_desconto, 10, td.percentual_desconto,
       TRUNC(SYSDATE) - 8 + 0.4, 'COMPRADOR'
  FROM zempo_pec.tabela_desconto td
 WHERE td.codigo_empresa = 1
   AND EXISTS (SELECT 1 FROM zempo_pec.lote_abate_preco p
                WHERE p.id_lote_abate = 10
                  AND p.id_classificacao_pesagem = td.id_classificacao_pesagem
                  AND p.id_tipificacao_gado = td.id_tipificacao_gado
                  AND p.id_qualidade_carcaca = td.id_qualidade_carcaca)
   AND NOT EXISTS (SELECT 1 FROM zempo_pec.ordem_compra_tabela_desconto o
                    WHERE o.id_ordem_compra_gado = 10 AND o.id_tabela_desconto = td.id_tabela_desconto);

UPDATE zempo_pec.parametro_ordem_compra_gado SET validar_cota_oc = 1, validar_cota_metodo = 'F'
 WHERE codigo_empresa = 2;
