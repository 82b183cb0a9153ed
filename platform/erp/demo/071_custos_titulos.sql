-- Cost allocation of the demo payables: the expense and non-operating commitment groups, the
-- commitments and cost objects the buyer may spread a payable over, an apportionment table
-- (freight 70% on slaughter, 30% on boning) and a kind of payable whose cost rows must add up
-- to its value.

INSERT INTO zempo_ger.grupo_empenho (codigo_grupo_empenho, descricao, tipo) VALUES (20, 'DESPESAS OPERACIONAIS', 'D');
INSERT INTO zempo_ger.grupo_empenho (codigo_grupo_empenho, descricao, tipo) VALUES (21, 'DESPESAS NÃO OPERACIONAIS', 'I');

UPDATE zempo_ger.empenho SET codigo_grupo_empenho = 20 WHERE codigo_empenho IN (4101, 4102);
INSERT INTO zempo_ger.empenho (codigo_empenho, descricao, codigo_grupo_empenho) VALUES (4201, 'MANUTENÇÃO DE CÂMARAS FRIAS', 20);
INSERT INTO zempo_ger.empenho (codigo_empenho, descricao, codigo_grupo_empenho) VALUES (4202, 'ENERGIA ELÉTRICA', 20);
INSERT INTO zempo_ger.empenho (codigo_empenho, descricao, codigo_grupo_empenho) VALUES (4301, 'MULTAS E JUROS', 21);

INSERT INTO zempo_ger.objeto_custo (codigo_objeto_custo, descricao) VALUES (11, 'DESOSSA');
INSERT INTO zempo_ger.objeto_custo (codigo_objeto_custo, descricao) VALUES (12, 'EXPEDIÇÃO');

INSERT INTO zempo_ger.objeto_custo_funcionario (codigo_objeto_custo, codigo_funcionario) VALUES (11, 1);
INSERT INTO zempo_ger.objeto_custo_funcionario (codigo_objeto_custo, codigo_funcionario) VALUES (12, 1);

INSERT INTO zempo_ger.empenho_conta (codigo_empenho, codigo_objeto_custo, codigo_empresa, codigo_grupo_empenho)
VALUES (4102, 11, 1, 20);
INSERT INTO zempo_ger.empenho_conta (codigo_empenho, codigo_objeto_custo, codigo_empresa, codigo_grupo_empenho)
VALUES (4201, 10, 1, 20);
INSERT INTO zempo_ger.empenho_conta (codigo_empenho, codigo_objeto_custo, codigo_empresa, codigo_grupo_empenho)
VALUES (4201, 12, 1, 20);
INSERT INTO zempo_ger.empenho_conta (codigo_empenho, codigo_objeto_custo, codigo_empresa, codigo_grupo_empenho)
VALUES (4202, 10, 1, 20);
INSERT INTO zempo_ger.empenho_conta (codigo_empenho, codigo_objeto_custo, codigo_empresa, codigo_grupo_empenho)
VALUES (4301, 10, 1, 21);

INSERT INTO zempo_ger.tabela_rateio (id_tabela_rateio, descricao) VALUES (1, 'FRETES ABATE / DESOSSA');
INSERT INTO zempo_ger.tabela_rateio_item (id_tabela_rateio_item, id_tabela_rateio, codigo_empenho,
       codigo_objeto_custo, percentual)
VALUES (1, 1, 4102, 10, 70);
INSERT INTO zempo_ger.tabela_rateio_item (id_tabela_rateio_item, id_tabela_rateio, codigo_empenho,
       codigo_objeto_custo, percentual)
VALUES (2, 1, 4102, 11, 30);

INSERT INTO zempo_fis.historico (id_historico, codigo_historico, descricao) VALUES (1, 15, 'PAGAMENTO A FORNECEDOR');
INSERT INTO zempo_fis.historico (id_historico, codigo_historico, descricao) VALUES (2, 16, 'PROVISÃO DE DESPESAS');

INSERT INTO zempo_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, descricao,
       obrigatorio_rateio_custo_pagar)
VALUES (5, 'DRC', 'DUPLICATA COM RATEIO', 1);
INSERT INTO zempo_fin.especie_titulo_usuario (id_especie_titulo, usuario)
SELECT 5, u.usuario FROM zempo.direito_usuario u;

UPDATE zempo_rh.funcionario SET permite_excluir_distrib_fin = 1 WHERE username = 'COMPRADOR';
