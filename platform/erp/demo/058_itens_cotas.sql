-- Breeds, the daily purchase quotas of both plants from two weeks before to two weeks after the
-- day the database was created, a quota release, and items in every price status: order 17
-- (pending, slaughtered today) holds an ox waiting for release (above the quota), a released
-- cow and a heifer within the quota; orders 23 and 26 hold items within and around the price
-- table.

INSERT INTO zempo_pec.raca (id_raca, codigo_raca, descricao) VALUES (1, 'NEL', 'NELORE');
INSERT INTO zempo_pec.raca (id_raca, codigo_raca, descricao) VALUES (2, 'ANG', 'ANGUS');
INSERT INTO zempo_pec.raca (id_raca, codigo_raca, descricao) VALUES (3, 'CRU', 'CRUZAMENTO INDUSTRIAL');
INSERT INTO zempo_pec.raca (id_raca, codigo_raca, descricao) VALUES (4, 'GIR', 'GIR');
INSERT INTO zempo_pec.raca (id_raca, codigo_raca, descricao) VALUES (5, 'BRA', 'BRAHMAN');

UPDATE zempo_pec.item_ordem_compra_gado
   SET id_raca = CASE WHEN MOD(id_ordem_compra_gado, 3) = 0 THEN 3 ELSE 1 END;

-- One quota a day and plant: Barretos buys in São Paulo, Araguaína in Tocantins.
INSERT INTO zempo_pec.cota_compra_gado (id_cota_compra_gado, data, codigo_empresa)
SELECT e.emp * 100 + d.n, TRUNC(SYSDATE) + d.n - 14, e.emp
  FROM (SELECT t.n * 10 + u.n n
          FROM (SELECT 0 n FROM dual UNION ALL SELECT 1 FROM dual UNION ALL SELECT 2 FROM dual) t,
               (SELECT 0 n FROM dual UNION ALL SELECT 1 FROM dual UNION ALL SELECT 2 FROM dual
                UNION ALL SELECT 3 FROM dual UNION ALL SELECT 4 FROM dual UNION ALL SELECT 5 FROM dual
                UNION ALL SELECT 6 FROM dual UNION ALL SELECT 7 FROM dual UNION ALL SELECT 8 FROM dual
                UNION ALL SELECT 9 FROM dual) u
         WHERE t.n * 10 + u.n <= 28) d,
       (SELECT 1 emp FROM dual UNION ALL SELECT 2 FROM dual) e;

INSERT INTO zempo_pec.item_cota_compra_gado (id_item_cota_compra_gado, id_cota_compra_gado,
       id_especie_gado, uf, preco_avista, preco_aprazo)
SELECT c.id_cota_compra_gado * 10 + p.especie, c.id_cota_compra_gado, p.especie,
       CASE WHEN c.codigo_empresa = 1 THEN 'SP' ELSE 'TO' END,
       p.vista - CASE WHEN c.codigo_empresa = 2 THEN 8 ELSE 0 END,
       p.prazo - CASE WHEN c.codigo_empresa = 2 THEN 8 ELSE 0 END
  FROM zempo_pec.cota_compra_gado c,
       (SELECT 1 especie, 312 vista, 318 prazo FROM dual
        UNION ALL SELECT 2, 288, 294 FROM dual
        UNION ALL SELECT 3, 300, 306 FROM dual
        UNION ALL SELECT 4, 305, 311 FROM dual
        UNION ALL SELECT 5, 280, 286 FROM dual) p;

-- The cow of order 17 was released above the quota.
INSERT INTO zempo_pec.liberacao_cota (id_liberacao_cota, codigo_empresa, id_ordem_compra_gado,
       id_especie_gado, forma_pagamento, data_vencimento, valor_arroba_liberado, usuario_liberacao,
       data_liberacao)
VALUES (1, 1, 17, 2, 'PR', TRUNC(SYSDATE), 305, 'COMPRADOR', TRUNC(SYSDATE) - 1 + 0.45);

UPDATE zempo_pec.item_ordem_compra_gado SET valor_arroba = 325, situacao = 'A'
 WHERE id_item_ordem_compra_gado = 171;
INSERT INTO zempo_pec.item_ordem_compra_gado (id_item_ordem_compra_gado, id_ordem_compra_gado,
       id_especie_gado, quantidade, peso_medio, valor_arroba, valor_pauta, forma_pagamento, id_raca,
       situacao, aliquota_comissao, usuario_criacao, data_criacao)
VALUES (172, 17, 2, 14, 16.5, 300, 290, 'PR', 2, 'L', NULL, 'COMPRADOR', TRUNC(SYSDATE) - 10 + 0.4);
INSERT INTO zempo_pec.item_ordem_compra_gado (id_item_ordem_compra_gado, id_ordem_compra_gado,
       id_especie_gado, quantidade, peso_medio, valor_arroba, valor_pauta, forma_pagamento, id_raca,
       situacao, aliquota_comissao, usuario_criacao, data_criacao)
VALUES (173, 17, 3, 8, 15.25, 302, 300, 'PR', 3, 'O', NULL, 'COMPRADOR', TRUNC(SYSDATE) - 10 + 0.4);

UPDATE zempo_pec.item_ordem_compra_gado SET situacao = 'DM' WHERE id_item_ordem_compra_gado = 231;
UPDATE zempo_pec.item_ordem_compra_gado SET situacao = 'O' WHERE id_item_ordem_compra_gado = 261;

UPDATE zempo_pec.ordem_compra_gado o
   SET valor_total = (SELECT ROUND(SUM(i.peso_medio * i.valor_arroba * i.quantidade), 2)
                        FROM zempo_pec.item_ordem_compra_gado i WHERE i.id_ordem_compra_gado = o.id_ordem_compra_gado),
       total_pauta = (SELECT ROUND(SUM(i.peso_medio * i.valor_pauta * i.quantidade), 2)
                        FROM zempo_pec.item_ordem_compra_gado i WHERE i.id_ordem_compra_gado = o.id_ordem_compra_gado),
       cabeca = (SELECT SUM(i.quantidade) FROM zempo_pec.item_ordem_compra_gado i
                  WHERE i.id_ordem_compra_gado = o.id_ordem_compra_gado)
 WHERE o.id_ordem_compra_gado = 17;
