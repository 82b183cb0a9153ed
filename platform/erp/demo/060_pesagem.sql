-- Carcass weighing of the demo: products of the species, weight classes of both plants,
-- qualities and destinations, the received items and pens of the slaughtered lots with their
-- weighings, today's lots of Barretos (one being weighed, one imported from the scale, one
-- without pens yet), the cold chambers with their opening history and the storage addresses.

-- ---- products, classes and the reference tables
INSERT INTO zempo_ven.produto (sequencial_produto, codigo_produto, descricao) VALUES (1, '10001', 'CARCAÇA BOVINA MACHO');
INSERT INTO zempo_ven.produto (sequencial_produto, codigo_produto, descricao) VALUES (2, '10002', 'CARCAÇA BOVINA FÊMEA');
UPDATE zempo_pec.especie_gado SET sequencial_produto = CASE WHEN sexo = 'F' THEN 2 ELSE 1 END
 WHERE id_especie_gado <> 6;

INSERT INTO zempo_pec.classificacao_pesagem (id_classificacao_pesagem, id_especie_gado, descricao, codigo_empresa,
       ativo, peso_inicial, peso_final)
SELECT e.codigo_empresa * 100 + g.id_especie_gado * 10 + f.faixa, g.id_especie_gado,
       CASE f.faixa WHEN 1 THEN 'ATÉ 240 KG' WHEN 2 THEN '240 A 270 KG' WHEN 3 THEN '270 A 300 KG'
            ELSE 'ACIMA DE 300 KG' END,
       e.codigo_empresa, 1,
       CASE f.faixa WHEN 1 THEN 0 WHEN 2 THEN 240.01 WHEN 3 THEN 270.01 ELSE 300.01 END,
       CASE f.faixa WHEN 1 THEN 240 WHEN 2 THEN 270 WHEN 3 THEN 300 ELSE 9999 END
  FROM zempo_fis.empresa e, zempo_pec.especie_gado g,
       (SELECT 1 faixa FROM dual UNION ALL SELECT 2 FROM dual UNION ALL SELECT 3 FROM dual
        UNION ALL SELECT 4 FROM dual) f
 WHERE g.id_especie_gado <> 6;

INSERT INTO zempo_pec.qualidade_carcaca (id_qualidade_carcaca, descricao) VALUES (1, 'NORMAL');
INSERT INTO zempo_pec.qualidade_carcaca (id_qualidade_carcaca, descricao) VALUES (2, 'REGULAR');
INSERT INTO zempo_pec.qualidade_carcaca (id_qualidade_carcaca, descricao) VALUES (3, 'FRACO');
INSERT INTO zempo_pec.qualidade_carcaca (id_qualidade_carcaca, descricao) VALUES (4, 'CONSERVA');

INSERT INTO zempo_pec.tipificacao_gado (id_tipificacao_gado, descricao, sigla, desconto, gera_quarteio_virtual, ativo, condenacao)
VALUES (1, 'NORMAL', 'N', 0, 0, 1, 0);
INSERT INTO zempo_pec.tipificacao_gado (id_tipificacao_gado, descricao, sigla, desconto, gera_quarteio_virtual, ativo, condenacao)
VALUES (2, 'TF', 'TF', 0, 1, 1, 0);
INSERT INTO zempo_pec.tipificacao_gado (id_tipificacao_gado, descricao, sigla, desconto, gera_quarteio_virtual, ativo, condenacao)
VALUES (3, 'DESTINO CONDICIONAL', 'DC', 10, 0, 1, 1);
INSERT INTO zempo_pec.tipificacao_gado (id_tipificacao_gado, descricao, sigla, desconto, gera_quarteio_virtual, ativo, condenacao)
VALUES (4, 'MORTO NO TRANSPORTE', 'MT', 100, 0, 1, 1);
INSERT INTO zempo_pec.tipificacao_gado (id_tipificacao_gado, descricao, sigla, desconto, gera_quarteio_virtual, ativo, condenacao)
VALUES (5, 'MORTO NO SEQUESTRO', 'MS', 100, 0, 1, 1);

INSERT INTO zempo_pec.tipificacao_carcaca (id_tipificacao_carcaca, descricao) VALUES (1, 'MACHO INTEIRO');
INSERT INTO zempo_pec.tipificacao_carcaca (id_tipificacao_carcaca, descricao) VALUES (2, 'MACHO CASTRADO');
INSERT INTO zempo_pec.tipificacao_carcaca (id_tipificacao_carcaca, descricao) VALUES (3, 'FÊMEA');

INSERT INTO zempo_pec.idade (id_idade, codigo_idade, descricao, meses_fim) VALUES (1, 'D', 'DENTE DE LEITE', 12);
INSERT INTO zempo_pec.idade (id_idade, codigo_idade, descricao, meses_fim) VALUES (2, '2', 'DOIS DENTES', 24);
INSERT INTO zempo_pec.idade (id_idade, codigo_idade, descricao, meses_fim) VALUES (3, '4', 'QUATRO DENTES', 36);
INSERT INTO zempo_pec.idade (id_idade, codigo_idade, descricao, meses_fim) VALUES (4, '8', 'OITO DENTES', 999);

INSERT INTO zempo_pec.ocorrencia_abate (id_ocorrencia_abate, descricao) VALUES (1, 'CONTUSÃO');
INSERT INTO zempo_pec.ocorrencia_abate (id_ocorrencia_abate, descricao) VALUES (2, 'ABSCESSO VACINAL');

-- Barretos types its weighings with the 2 % discount of its settlements taken off the class
-- weight and shows the second destination of a half; both plants mark their dead animals.
UPDATE zempo_pec.parametros
   SET tara_pesagem_carcaca = CASE codigo_empresa WHEN 1 THEN 0.5 ELSE 0 END,
       perc_desconto_acerto_preco = 2,
       utiliza_desconto_default_preco = CASE codigo_empresa WHEN 1 THEN 1 ELSE 0 END,
       utiliza_desclassificacao_banda = CASE codigo_empresa WHEN 1 THEN 1 ELSE 0 END,
       informar_animais_mortos = 0,
       tipificacao_mortos = 4,
       tipificacao_sequestro = 5;

UPDATE zempo.config_zempo SET versao_controle_estoque = 1, gerar_estoque_abate = 'P';

-- ---- chambers and addresses
INSERT INTO zempo_mat.camara (id_camara, descricao, tipo_camara, ativo, capacidade, sequencia_armazenagem)
VALUES (1, 'CÂMARA 01 - RESFRIAMENTO', 'C', 1, 240, 1);
INSERT INTO zempo_mat.camara (id_camara, descricao, tipo_camara, ativo, capacidade, sequencia_armazenagem)
VALUES (2, 'CÂMARA 02 - RESFRIAMENTO', 'C', 1, 240, 2);
INSERT INTO zempo_mat.camara (id_camara, descricao, tipo_camara, ativo, capacidade, sequencia_armazenagem)
VALUES (3, 'CÂMARA 03 - SEQUESTRO', 'S', 1, 40, 3);
INSERT INTO zempo_mat.camara (id_camara, descricao, tipo_camara, ativo, capacidade, sequencia_armazenagem)
VALUES (4, 'TÚNEL DE CONGELAMENTO', 'T', 1, 120, 4);
INSERT INTO zempo_mat.camara (id_camara, descricao, tipo_camara, ativo, capacidade, sequencia_armazenagem)
VALUES (5, 'CÂMARA 01 - ARAGUAÍNA', 'C', 1, 160, 1);

-- Chamber 2 was not released after yesterday's cleaning.
INSERT INTO zempo_pec.historico_abertura_camara (id_camara, data_abate, liberada) VALUES (1, TRUNC(SYSDATE) - 1, 1);
INSERT INTO zempo_pec.historico_abertura_camara (id_camara, data_abate, liberada) VALUES (2, TRUNC(SYSDATE) - 1, 0);
INSERT INTO zempo_pec.historico_abertura_camara (id_camara, data_abate, liberada) VALUES (3, TRUNC(SYSDATE) - 2, 1);

INSERT INTO zempo_mat.almoxarifado (codigo_almoxarifado, codigo_empresa, descricao, terceiros, id_entidade_relacionada)
VALUES (3, 1, 'CÂMARAS FRIAS - CARCAÇAS', 0, NULL);
INSERT INTO zempo_mat.almoxarifado (codigo_almoxarifado, codigo_empresa, descricao, terceiros, id_entidade_relacionada)
VALUES (4, 2, 'CÂMARAS FRIAS - ARAGUAÍNA', 0, NULL);

INSERT INTO zempo_mat.endereco_almoxarifado (id_endereco_almoxarifado, descricao, id_camara, codigo_almoxarifado,
       alocado, tipo_endereco, numero_posicoes, modo_armazenagem, permite_misturar_produtos, ativo, situacao, busca)
SELECT 10 + t.n, 'C01-TR' || LPAD(TO_CHAR(t.n), 2, '0'), 1, 3, 0, 'C', 40, 'C', 0, 1, 'L', 'C01' || LPAD(TO_CHAR(t.n), 2, '0')
  FROM (SELECT 1 n FROM dual UNION ALL SELECT 2 FROM dual UNION ALL SELECT 3 FROM dual
        UNION ALL SELECT 4 FROM dual) t;
INSERT INTO zempo_mat.endereco_almoxarifado (id_endereco_almoxarifado, descricao, id_camara, codigo_almoxarifado,
       alocado, tipo_endereco, numero_posicoes, modo_armazenagem, permite_misturar_produtos, ativo, situacao, busca)
VALUES (21, 'C02-TR01', 2, 3, 0, 'C', 40, 'C', 1, 1, 'L', 'C0201');
INSERT INTO zempo_mat.endereco_almoxarifado (id_endereco_almoxarifado, descricao, id_camara, codigo_almoxarifado,
       alocado, tipo_endereco, numero_posicoes, modo_armazenagem, permite_misturar_produtos, ativo, situacao, busca)
VALUES (31, 'SEQ-01', 3, 3, 0, 'U', 1, 'C', 1, 1, 'L', 'SEQ01');
INSERT INTO zempo_mat.endereco_almoxarifado (id_endereco_almoxarifado, descricao, id_camara, codigo_almoxarifado,
       alocado, tipo_endereco, numero_posicoes, modo_armazenagem, permite_misturar_produtos, ativo, situacao, busca)
VALUES (32, 'SEQ-02', 3, 3, 0, 'U', 1, 'C', 1, 1, 'B', 'SEQ02');
INSERT INTO zempo_mat.endereco_almoxarifado (id_endereco_almoxarifado, descricao, id_camara, codigo_almoxarifado,
       alocado, tipo_endereco, numero_posicoes, modo_armazenagem, permite_misturar_produtos, ativo, situacao, busca)
VALUES (41, 'TUN-PALETE-01', 4, 3, 0, 'C', 24, 'P', 1, 1, 'L', 'TUN01');
INSERT INTO zempo_mat.endereco_almoxarifado (id_endereco_almoxarifado, descricao, id_camara, codigo_almoxarifado,
       alocado, tipo_endereco, numero_posicoes, modo_armazenagem, permite_misturar_produtos, ativo, situacao, busca)
VALUES (51, 'ARA-C01-TR01', 5, 4, 0, 'C', 40, 'C', 1, 1, 'L', 'ARA01');

INSERT INTO zempo_mat.motivo_bloqueio_endereco (id_motivo_bloqueio_endereco, descricao) VALUES (1, 'MANUTENÇÃO DO TRILHO');
INSERT INTO zempo_mat.motivo_bloqueio_endereco (id_motivo_bloqueio_endereco, descricao) VALUES (2, 'LIMPEZA');
INSERT INTO zempo_mat.historico_bloqueio_endereco (id_endereco_almoxarifado, id_motivo_bloqueio_endereco, tipo, data,
       usuario, observacao)
VALUES (32, 1, 'B', TRUNC(SYSDATE) - 3 + 0.4, 'COMPRADOR', 'Trilho travando.');
-- C01-TR04 was cleaned and released again.
INSERT INTO zempo_mat.historico_bloqueio_endereco (id_endereco_almoxarifado, id_motivo_bloqueio_endereco, tipo, data,
       usuario, observacao)
VALUES (14, 2, 'B', TRUNC(SYSDATE) - 5 + 0.3, 'COMPRADOR', NULL);
INSERT INTO zempo_mat.historico_bloqueio_endereco (id_endereco_almoxarifado, id_motivo_bloqueio_endereco, tipo, data,
       usuario, observacao)
VALUES (14, NULL, 'D', TRUNC(SYSDATE) - 5 + 0.7, 'COMPRADOR', NULL);

-- ---- the slaughtered lots: received items, pens and their weighings
INSERT INTO zempo_pec.item_recebimento_gado (id_item_recebimento_gado, id_recebimento_gado, id_especie_gado, quantidade)
SELECT i.id_item_ordem_compra_gado, r.id_recebimento_gado, i.id_especie_gado, i.quantidade
  FROM zempo_pec.recebimento_gado r
  JOIN zempo_pec.item_ordem_compra_gado i ON i.id_ordem_compra_gado = r.id_ordem_compra_gado;

INSERT INTO zempo_pec.lote_abate_curral (id_lote_abate, id_item_recebimento_gado, quantidade, quantidade_morto)
SELECT l.id_lote_abate, it.id_item_recebimento_gado, it.quantidade, 0
  FROM zempo_pec.lote_abate l
  JOIN zempo_pec.recebimento_gado r ON r.id_ordem_compra_gado = l.id_ordem_compra_gado
  JOIN zempo_pec.item_recebimento_gado it ON it.id_recebimento_gado = r.id_recebimento_gado;

UPDATE zempo_pec.carcaca_pesagem c
   SET id_especie_gado = 1,
       carcaca1 = 2 * c.sequencia - 1,
       carcaca2 = 2 * c.sequencia,
       id_qualidade_carcaca = 1,
       id_qualidade_carcaca_b = 1,
       id_tipificacao_gado = 1,
       id_tipificacao_carcaca = 2,
       id_idade = 2,
       origem = 'M',
       modificado = 0,
       tara = 0.5,
       nome_terminal = 'BALANCA01',
       percentual_desconto_peso = 2,
       id_classificacao_pesagem = (SELECT cp.id_classificacao_pesagem
                                     FROM zempo_pec.classificacao_pesagem cp
                                     JOIN zempo_pec.lote_abate l ON l.id_lote_abate = c.id_lote_abate
                                     JOIN zempo_pec.ordem_compra_gado o ON o.id_ordem_compra_gado = l.id_ordem_compra_gado
                                    WHERE cp.id_especie_gado = 1 AND cp.codigo_empresa = o.codigo_empresa
                                      AND (c.peso1 + c.peso2) * 0.98 BETWEEN cp.peso_inicial AND cp.peso_final);
UPDATE zempo_pec.registro_abate r
   SET id_especie = 1, id_qualidade = 1, id_tipificacao = 1,
       data_pesagem_banda_a = r.data_abate + 0.35, data_pesagem_banda_b = r.data_abate + 0.35;

-- ---- today's lots of Barretos: the receivings of orders 15 and 16, lot 915 being weighed,
-- lot 916 imported from the scale file, lot 917 (order 17) still without pens.
INSERT INTO zempo_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, data_recebimento,
       id_propriedade_rural, id_entidade_proprietario, pecuarista_principal, quantidade)
SELECT 900 + o.id_ordem_compra_gado, o.id_ordem_compra_gado, o.data_abate - 1 + 0.7, o.id_propriedade_rural,
       o.id_entidade_proprietario, 1, o.cabeca
  FROM zempo_pec.ordem_compra_gado o WHERE o.id_ordem_compra_gado IN (15, 16);
INSERT INTO zempo_pec.item_recebimento_gado (id_item_recebimento_gado, id_recebimento_gado, id_especie_gado, quantidade)
SELECT 9000 + i.id_item_ordem_compra_gado, 900 + i.id_ordem_compra_gado, i.id_especie_gado, i.quantidade
  FROM zempo_pec.item_ordem_compra_gado i WHERE i.id_ordem_compra_gado IN (15, 16);

INSERT INTO zempo_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, numero_lote, sequencia, data, quantidade,
       data_fechamento, pesagens_importadas)
SELECT 900 + o.id_ordem_compra_gado, o.id_ordem_compra_gado, o.id_ordem_compra_gado, 1, o.data_abate, o.cabeca,
       o.data_abate - 1 + 0.75, CASE WHEN o.id_ordem_compra_gado = 16 THEN 1 ELSE 0 END
  FROM zempo_pec.ordem_compra_gado o WHERE o.id_ordem_compra_gado IN (15, 16, 17);

INSERT INTO zempo_pec.lote_abate_curral (id_lote_abate, id_item_recebimento_gado, quantidade, quantidade_morto)
SELECT 900 + r.id_ordem_compra_gado, it.id_item_recebimento_gado, it.quantidade,
       CASE WHEN r.id_ordem_compra_gado = 15 AND it.id_especie_gado = 1 THEN 1 ELSE 0 END
  FROM zempo_pec.recebimento_gado r
  JOIN zempo_pec.item_recebimento_gado it ON it.id_recebimento_gado = r.id_recebimento_gado
 WHERE r.id_ordem_compra_gado IN (15, 16);

-- Twelve heads of lot 915 weighed so far (the halves into the first two rails of chamber 1,
-- one head dead in transport) and eight of lot 916 read from the scale file.
INSERT INTO zempo_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, id_especie_gado, carcaca1, peso1, carcaca2,
       peso2, id_qualidade_carcaca, id_qualidade_carcaca_b, id_tipificacao_gado, id_tipificacao_carcaca, id_idade,
       id_endereco_almoxarifado, id_endereco_almoxarifado_b, origem, modificado, tara, nome_terminal,
       percentual_desconto_peso, liberado_entrada, id_classificacao_pesagem)
SELECT l.id_lote_abate * 100 + h.n, l.id_lote_abate, 1, 2 * h.n - 1, h.p1, 2 * h.n, h.p2,
       CASE WHEN h.n = 7 THEN 2 ELSE 1 END, CASE WHEN h.n = 7 THEN 2 ELSE 1 END,
       CASE WHEN h.n = 11 THEN 4 ELSE 1 END, 2, 2,
       CASE WHEN l.id_lote_abate = 915 THEN 11 END, CASE WHEN l.id_lote_abate = 915 THEN 12 END,
       'M', 0, 0.5, 'BALANCA01', CASE WHEN l.id_lote_abate = 915 THEN 2 END, 0,
       (SELECT cp.id_classificacao_pesagem FROM zempo_pec.classificacao_pesagem cp
         WHERE cp.id_especie_gado = 1 AND cp.codigo_empresa = 1
           AND (h.p1 + h.p2) * 0.98 BETWEEN cp.peso_inicial AND cp.peso_final)
  FROM zempo_pec.lote_abate l,
       (SELECT 1 n, 131.4 p1, 129.8 p2 FROM dual UNION ALL SELECT 2, 142.6, 140.1 FROM dual
        UNION ALL SELECT 3, 118.2, 117.5 FROM dual UNION ALL SELECT 4, 150.3, 152.0 FROM dual
        UNION ALL SELECT 5, 136.7, 135.9 FROM dual UNION ALL SELECT 6, 127.0, 128.4 FROM dual
        UNION ALL SELECT 7, 112.9, 110.6 FROM dual UNION ALL SELECT 8, 145.5, 144.8 FROM dual
        UNION ALL SELECT 9, 139.2, 138.0 FROM dual UNION ALL SELECT 10, 124.6, 126.1 FROM dual
        UNION ALL SELECT 11, 98.4, 97.7 FROM dual UNION ALL SELECT 12, 141.8, 143.3 FROM dual) h
 WHERE (l.id_lote_abate = 915) OR (l.id_lote_abate = 916 AND h.n <= 8);
UPDATE zempo_pec.registro_abate r
   SET data_pesagem_banda_a = r.data_abate + 0.3 + r.sequencia_abate / 1440,
       data_pesagem_banda_b = r.data_abate + 0.3 + r.sequencia_abate / 1440
 WHERE r.id_lote_abate IN (915, 916);
UPDATE zempo_pec.lote_abate SET data_inicio = data + 0.29 WHERE id_lote_abate IN (915, 916);

-- ---- the scale-file layout of Barretos (";"-separated, one line per half carcass)
INSERT INTO zempo_pec.importacao_carcaca (id_importacao_carcaca, codigo_empresa, formato_arquivo, codigo_fornecedor,
       id_especie_padrao, id_tipificacao_gado_padrao, id_tipificacao_carcaca_padrao, id_qualidade_padrao,
       id_idade_padrao, id_endereco_padrao, validar_quantidade_cabecas)
VALUES (1, 1, 'C', NULL, 1, 1, 2, 1, 2, 11, '1');
