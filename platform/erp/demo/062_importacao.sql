-- Scale-file import of the demo: the files come from the slaughter-floor system registered for
-- supplier 105, with its own codes for genus, destination, typification, quality and age;
-- Barretos reads ";"-separated files (one line per half carcass, paired by the slaughter
-- sequence), Araguaína fixed-width files with both halves on one line.

INSERT INTO zempo_ven.fornecedor_integracao (id_fornecedor_integracao, cnpj, descricao)
SELECT 1, cgc, razao_social FROM zempo_mat.fornecedor WHERE codigo_fornecedor = 105;

INSERT INTO zempo_pec.especie_gado_integra (id_fornecedor_integracao, id_especie_gado_origem, id_especie_gado) VALUES (1, 'BOI', 1);
INSERT INTO zempo_pec.especie_gado_integra (id_fornecedor_integracao, id_especie_gado_origem, id_especie_gado) VALUES (1, 'VAC', 2);
INSERT INTO zempo_pec.especie_gado_integra (id_fornecedor_integracao, id_especie_gado_origem, id_especie_gado) VALUES (1, 'NOV', 3);
INSERT INTO zempo_pec.especie_gado_integra (id_fornecedor_integracao, id_especie_gado_origem, id_especie_gado) VALUES (1, 'GAR', 4);
INSERT INTO zempo_pec.especie_gado_integra (id_fornecedor_integracao, id_especie_gado_origem, id_especie_gado) VALUES (1, 'TOU', 5);
INSERT INTO zempo_pec.tipificacao_gado_integra (id_fornecedor_integracao, id_tipificacao_gado_origem, id_tipificacao_gado) VALUES (1, 'N', 1);
INSERT INTO zempo_pec.tipificacao_gado_integra (id_fornecedor_integracao, id_tipificacao_gado_origem, id_tipificacao_gado) VALUES (1, 'DC', 3);
INSERT INTO zempo_pec.tipificacao_carcaca_integra (id_fornecedor_integracao, id_tipificacao_carcaca_origem, id_tipificacao_carcaca) VALUES (1, 'I', 1);
INSERT INTO zempo_pec.tipificacao_carcaca_integra (id_fornecedor_integracao, id_tipificacao_carcaca_origem, id_tipificacao_carcaca) VALUES (1, 'C', 2);
INSERT INTO zempo_pec.tipificacao_carcaca_integra (id_fornecedor_integracao, id_tipificacao_carcaca_origem, id_tipificacao_carcaca) VALUES (1, 'F', 3);
INSERT INTO zempo_pec.qualidade_carcaca_integra (id_fornecedor_integracao, id_qualidade_carcaca_origem, id_qualidade_carcaca) VALUES (1, '1', 1);
INSERT INTO zempo_pec.qualidade_carcaca_integra (id_fornecedor_integracao, id_qualidade_carcaca_origem, id_qualidade_carcaca) VALUES (1, '2', 2);
INSERT INTO zempo_pec.idade_integra (id_fornecedor_integracao, id_idade_origem, id_idade) VALUES (1, '0', 1);
INSERT INTO zempo_pec.idade_integra (id_fornecedor_integracao, id_idade_origem, id_idade) VALUES (1, '2', 2);
INSERT INTO zempo_pec.idade_integra (id_fornecedor_integracao, id_idade_origem, id_idade) VALUES (1, '4', 3);
INSERT INTO zempo_pec.idade_integra (id_fornecedor_integracao, id_idade_origem, id_idade) VALUES (1, '8', 4);

-- ---- Barretos: ";"-separated, sequence;genus;age;weight;lot;selected (a sample file for
-- today's lot 915 is tests/weighing/import/files/demo_lote_915.csv). Young females marked
-- "X" are taken as tooth-milk; heifers past 24 months become cows.
UPDATE zempo_pec.importacao_carcaca
   SET codigo_fornecedor = 105, validar_quantidade_cabecas = '0', idade_meses_abaixo = 12, id_idade = 1,
       femea_meses_acima = 24, id_especie_femea_rec_idade = 3, id_especie_femea = 2,
       macho_meses_acima = 36, id_especie_macho_rec_idade = 4, id_especie_macho = 1
 WHERE id_importacao_carcaca = 1;

INSERT INTO zempo_pec.importacao_carcaca_campos (id_importacao_carcaca_campos, id_importacao_carcaca, importar, nome_campo, posicao_csv, posicao_inicial, posicao_final) VALUES (1, 1, 1, 'Sequência Abate', 1, 0, 0);
INSERT INTO zempo_pec.importacao_carcaca_campos (id_importacao_carcaca_campos, id_importacao_carcaca, importar, nome_campo, posicao_csv, posicao_inicial, posicao_final) VALUES (2, 1, 1, 'Gênero', 2, 0, 0);
INSERT INTO zempo_pec.importacao_carcaca_campos (id_importacao_carcaca_campos, id_importacao_carcaca, importar, nome_campo, posicao_csv, posicao_inicial, posicao_final) VALUES (3, 1, 1, 'Idade', 3, 0, 0);
INSERT INTO zempo_pec.importacao_carcaca_campos (id_importacao_carcaca_campos, id_importacao_carcaca, importar, nome_campo, posicao_csv, posicao_inicial, posicao_final) VALUES (4, 1, 1, 'Peso 1', 4, 0, 0);
INSERT INTO zempo_pec.importacao_carcaca_campos (id_importacao_carcaca_campos, id_importacao_carcaca, importar, nome_campo, posicao_csv, posicao_inicial, posicao_final) VALUES (5, 1, 1, 'Lote Abate', 5, 0, 0);
INSERT INTO zempo_pec.importacao_carcaca_campos (id_importacao_carcaca_campos, id_importacao_carcaca, importar, nome_campo, posicao_csv, posicao_inicial, posicao_final) VALUES (6, 1, 1, 'Animal Selecionado', 6, 0, 0);
INSERT INTO zempo_pec.importacao_carcaca_campos (id_importacao_carcaca_campos, id_importacao_carcaca, importar, nome_campo, posicao_csv, posicao_inicial, posicao_final) VALUES (7, 1, 0, 'Destino', 7, 0, 0);
INSERT INTO zempo_pec.importacao_carcaca_campos (id_importacao_carcaca_campos, id_importacao_carcaca, importar, nome_campo, posicao_csv, posicao_inicial, posicao_final) VALUES (8, 1, 0, 'Tipificação', 8, 0, 0);
INSERT INTO zempo_pec.importacao_carcaca_campos (id_importacao_carcaca_campos, id_importacao_carcaca, importar, nome_campo, posicao_csv, posicao_inicial, posicao_final) VALUES (9, 1, 0, 'Qualidade', 9, 0, 0);
INSERT INTO zempo_pec.importacao_carcaca_campos (id_importacao_carcaca_campos, id_importacao_carcaca, importar, nome_campo, posicao_csv, posicao_inicial, posicao_final) VALUES (10, 1, 0, 'Peso 2', 10, 0, 0);
INSERT INTO zempo_pec.importacao_carcaca_campos (id_importacao_carcaca_campos, id_importacao_carcaca, importar, nome_campo, posicao_csv, posicao_inicial, posicao_final) VALUES (11, 1, 0, 'Data Abate', 11, 0, 0);

-- ---- Araguaína: fixed width, one line per carcass with both halves:
-- columns 1-3 genus, 4-5 destination, 6 typification, 7 quality, 8 age, 9-15 and 16-22 the
-- weights ("0123,45"), 23-32 the slaughter date.
INSERT INTO zempo_pec.importacao_carcaca (id_importacao_carcaca, codigo_empresa, formato_arquivo, codigo_fornecedor,
       id_especie_padrao, id_tipificacao_gado_padrao, id_tipificacao_carcaca_padrao, id_qualidade_padrao,
       id_idade_padrao, id_endereco_padrao, validar_quantidade_cabecas)
VALUES (2, 2, 'B', 105, 1, 1, 2, 1, 2, NULL, '0');

INSERT INTO zempo_pec.importacao_carcaca_campos (id_importacao_carcaca_campos, id_importacao_carcaca, importar, nome_campo, posicao_csv, posicao_inicial, posicao_final) VALUES (21, 2, 1, 'Gênero', 0, 1, 3);
INSERT INTO zempo_pec.importacao_carcaca_campos (id_importacao_carcaca_campos, id_importacao_carcaca, importar, nome_campo, posicao_csv, posicao_inicial, posicao_final) VALUES (22, 2, 1, 'Destino', 0, 4, 5);
INSERT INTO zempo_pec.importacao_carcaca_campos (id_importacao_carcaca_campos, id_importacao_carcaca, importar, nome_campo, posicao_csv, posicao_inicial, posicao_final) VALUES (23, 2, 1, 'Tipificação', 0, 6, 6);
INSERT INTO zempo_pec.importacao_carcaca_campos (id_importacao_carcaca_campos, id_importacao_carcaca, importar, nome_campo, posicao_csv, posicao_inicial, posicao_final) VALUES (24, 2, 1, 'Qualidade', 0, 7, 7);
INSERT INTO zempo_pec.importacao_carcaca_campos (id_importacao_carcaca_campos, id_importacao_carcaca, importar, nome_campo, posicao_csv, posicao_inicial, posicao_final) VALUES (25, 2, 1, 'Idade', 0, 8, 8);
INSERT INTO zempo_pec.importacao_carcaca_campos (id_importacao_carcaca_campos, id_importacao_carcaca, importar, nome_campo, posicao_csv, posicao_inicial, posicao_final) VALUES (26, 2, 1, 'Peso 1', 0, 9, 15);
INSERT INTO zempo_pec.importacao_carcaca_campos (id_importacao_carcaca_campos, id_importacao_carcaca, importar, nome_campo, posicao_csv, posicao_inicial, posicao_final) VALUES (27, 2, 1, 'Peso 2', 0, 16, 22);
INSERT INTO zempo_pec.importacao_carcaca_campos (id_importacao_carcaca_campos, id_importacao_carcaca, importar, nome_campo, posicao_csv, posicao_inicial, posicao_final) VALUES (28, 2, 1, 'Data Abate', 0, 23, 32);
INSERT INTO zempo_pec.importacao_carcaca_campos (id_importacao_carcaca_campos, id_importacao_carcaca, importar, nome_campo, posicao_csv, posicao_inicial, posicao_final) VALUES (29, 2, 0, 'Sequência Abate', 0, 0, 0);
INSERT INTO zempo_pec.importacao_carcaca_campos (id_importacao_carcaca_campos, id_importacao_carcaca, importar, nome_campo, posicao_csv, posicao_inicial, posicao_final) VALUES (30, 2, 0, 'Lote Abate', 0, 0, 0);
INSERT INTO zempo_pec.importacao_carcaca_campos (id_importacao_carcaca_campos, id_importacao_carcaca, importar, nome_campo, posicao_csv, posicao_inicial, posicao_final) VALUES (31, 2, 0, 'Animal Selecionado', 0, 0, 0);
