-- Cattle purchasing of the demo plant: production lines, registers, the purchasing parameters
-- of both plants, ranchers with their rural properties, agents and buyers.
--   Barretos (company 1) buys from ranchers of São Paulo, works with approval of its orders
--   (approver COMPRADOR), checks prices against a price table and closes its slaughter
--   forecasts; Araguaína (company 2) buys from ranchers of Tocantins without approval.

-- ---- production lines: one slaughter line per plant is in use
INSERT INTO zempo_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, tipo_processo, ativa)
VALUES (1, 1, 'ABATE BOVINOS - BARRETOS', 'M', 1);
INSERT INTO zempo_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, tipo_processo, ativa)
VALUES (2, 1, 'DESOSSA - BARRETOS', 'D', 1);
INSERT INTO zempo_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, tipo_processo, ativa)
VALUES (3, 2, 'ABATE BOVINOS - ARAGUAÍNA', 'M', 1);
INSERT INTO zempo_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, tipo_processo, ativa)
VALUES (4, 2, 'ABATE BOVINOS LINHA 2 - ARAGUAÍNA', 'M', 0);

-- ---- addresses of the plants and of the ranchers' towns
UPDATE zempo_fis.empresa SET endereco = 'RODOVIA BRIGADEIRO FARIA LIMA, KM 421', numero = 'S/N',
       bairro = 'DISTRITO INDUSTRIAL', cep = '14781-230', codigo_cidade = 1, telefone = '(17) 3322-4100',
       fax = '(17) 3322-4101', inscricao_estadual = '204183915116', smtp = 'smtp.boidourado.com.br',
       porta = 587, pop3 = 995, porta_internet = 443, possui_conexao_segura_ssl = 1,
       e_mail_comprador = 'compras@boidourado.com.br', utiliza_autenticacao_servidor = 1,
       gravar_senha_autenticacao = 0
 WHERE codigo_empresa = 1;
UPDATE zempo_fis.empresa SET endereco = 'RODOVIA BR-153, KM 112', numero = 'S/N', bairro = 'SETOR INDUSTRIAL',
       cep = '77804-010', codigo_cidade = 2, telefone = '(63) 3411-2200', inscricao_estadual = '294106830',
       smtp = 'smtp.boidourado.com.br', porta = 587, pop3 = 995, porta_internet = 443,
       possui_conexao_segura_ssl = 1, e_mail_comprador = 'compras.araguaina@boidourado.com.br',
       utiliza_autenticacao_servidor = 1, gravar_senha_autenticacao = 0
 WHERE codigo_empresa = 2;

INSERT INTO zempo_fin.cidade (id_cidade, codigo, descricao, uf, codigo_municipio_ibge)
VALUES (101, 101, 'GUAÍRA', 'SP', 3517406);
INSERT INTO zempo_fin.cidade (id_cidade, codigo, descricao, uf, codigo_municipio_ibge)
VALUES (102, 102, 'OLÍMPIA', 'SP', 3533908);
INSERT INTO zempo_fin.cidade (id_cidade, codigo, descricao, uf, codigo_municipio_ibge)
VALUES (103, 103, 'COLINAS DO TOCANTINS', 'TO', 1705508);
INSERT INTO zempo_fin.cidade (id_cidade, codigo, descricao, uf, codigo_municipio_ibge)
VALUES (104, 104, 'WANDERLÂNDIA', 'TO', 1722107);
INSERT INTO zempo_fin.cep (cep, logradouro, codigo_cidade, bairro) VALUES ('14790-000', NULL, 101, 'ZONA RURAL');
INSERT INTO zempo_fin.cep (cep, logradouro, codigo_cidade, bairro) VALUES ('15400-000', NULL, 102, 'ZONA RURAL');
INSERT INTO zempo_fin.cep (cep, logradouro, codigo_cidade, bairro) VALUES ('77760-000', NULL, 103, 'ZONA RURAL');
INSERT INTO zempo_fin.cep (cep, logradouro, codigo_cidade, bairro) VALUES ('77860-000', NULL, 104, 'ZONA RURAL');

-- ---- registers
INSERT INTO zempo_fin.indice (codigo_indice, descricao, cifra) VALUES (1, 'REAL', 'R$');
INSERT INTO zempo_fin.indice (codigo_indice, descricao, cifra) VALUES (2, 'DÓLAR AMERICANO', 'US$');

INSERT INTO zempo_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, descricao) VALUES (1, 'DUP', 'DUPLICATA');
INSERT INTO zempo_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, descricao) VALUES (2, 'NFP', 'NOTA FISCAL DE PRODUTOR');
INSERT INTO zempo_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, descricao) VALUES (3, 'ADT', 'ADIANTAMENTO');

INSERT INTO zempo_fin.banco (codigo_banco, nome) VALUES (1, 'BANCO DO BRASIL S.A.');
INSERT INTO zempo_fin.banco (codigo_banco, nome) VALUES (104, 'CAIXA ECONÔMICA FEDERAL');
INSERT INTO zempo_fin.banco (codigo_banco, nome) VALUES (237, 'BANCO BRADESCO S.A.');
INSERT INTO zempo_fin.banco (codigo_banco, nome) VALUES (341, 'ITAÚ UNIBANCO S.A.');

INSERT INTO zempo_mat.forma_pagamento (codigo_forma_pagamento, descricao, dias, tipo) VALUES (1, 'À VISTA', 0, 'VI');
INSERT INTO zempo_mat.forma_pagamento (codigo_forma_pagamento, descricao, dias, tipo) VALUES (2, '15 DIAS', 15, 'PR');
INSERT INTO zempo_mat.forma_pagamento (codigo_forma_pagamento, descricao, dias, tipo) VALUES (3, '30 DIAS', 30, 'PR');

INSERT INTO zempo_mat.natureza_operacao (codigo_natureza_operacao, nome) VALUES (1101, 'COMPRA PARA INDUSTRIALIZAÇÃO');
INSERT INTO zempo_mat.natureza_operacao (codigo_natureza_operacao, nome) VALUES (1352, 'AQUISIÇÃO DE SERVIÇO DE TRANSPORTE');

INSERT INTO zempo_mat.categoria_nota_entrada (codigo_categoria, descricao, ativa) VALUES (1, 'CONHECIMENTO DE FRETE', 1);
INSERT INTO zempo_mat.categoria_nota_entrada (codigo_categoria, descricao, ativa) VALUES (2, 'MATÉRIA-PRIMA', 1);
INSERT INTO zempo_mat.categoria_nota_entrada (codigo_categoria, descricao, ativa) VALUES (3, 'FRETE ANTIGO (DESATIVADA)', 0);

INSERT INTO zempo.auto_texto (id_auto_texto, nome, id_processo_notificacao, texto)
VALUES (1, 'AVISO DE PROPRIEDADE BLOQUEADA', 8, 'A propriedade rural da Ordem de Compra está bloqueada.');
INSERT INTO zempo.auto_texto (id_auto_texto, nome, id_processo_notificacao, texto)
VALUES (2, 'ACEITE DE NEGOCIAÇÃO NO MERCADO FUTURO', 2, 'Confirme a negociação no mercado futuro.');

INSERT INTO zempo_pec.especie_gado (id_especie_gado, descricao, sexo, ativo, manter_preco_negociado, codigo_material_recebimento)
VALUES (1, 'BOI', 'M', 1, 0, 50001);
INSERT INTO zempo_pec.especie_gado (id_especie_gado, descricao, sexo, ativo, manter_preco_negociado, codigo_material_recebimento)
VALUES (2, 'VACA', 'F', 1, 0, 50002);
INSERT INTO zempo_pec.especie_gado (id_especie_gado, descricao, sexo, ativo, manter_preco_negociado, codigo_material_recebimento)
VALUES (3, 'NOVILHA', 'F', 1, 0, 50003);
INSERT INTO zempo_pec.especie_gado (id_especie_gado, descricao, sexo, ativo, manter_preco_negociado, codigo_material_recebimento)
VALUES (4, 'GARROTE', 'M', 1, 0, 50004);
INSERT INTO zempo_pec.especie_gado (id_especie_gado, descricao, sexo, ativo, manter_preco_negociado, codigo_material_recebimento)
VALUES (5, 'TOURO', 'M', 1, 1, 50005);
INSERT INTO zempo_pec.especie_gado (id_especie_gado, descricao, sexo, ativo, manter_preco_negociado, codigo_material_recebimento)
VALUES (6, 'BÚFALO', 'M', 0, 0, 50006);

INSERT INTO zempo_pec.destino_abate (id_destino_abate, sigla, descricao, rastreado, exige_conferencia_assinatura, tipo_destino, ativo)
VALUES (1, 'MI', 'MERCADO INTERNO', 0, 0, 'P', 1);
INSERT INTO zempo_pec.destino_abate (id_destino_abate, sigla, descricao, rastreado, exige_conferencia_assinatura, tipo_destino, ativo)
VALUES (2, 'UE', 'UNIÃO EUROPEIA', 1, 1, 'P', 1);
INSERT INTO zempo_pec.destino_abate (id_destino_abate, sigla, descricao, rastreado, exige_conferencia_assinatura, tipo_destino, ativo)
VALUES (3, 'CHN', 'CHINA', 0, 0, 'P', 1);

INSERT INTO zempo_ven.transportadora (sequencial_transportadora, razao_social, cnpj)
VALUES (1, 'Transportes Boiadeiro Paulista Ltda', '61480572000148');
INSERT INTO zempo_ven.transportadora (sequencial_transportadora, razao_social, cnpj)
VALUES (2, 'Rodoboi Tocantins Transportes Ltda', '07295386000111');

-- ---- parameters of both plants
INSERT INTO zempo_pec.parametros (codigo_empresa, filtra_ordem_fechada, aprovacao_ordem_compra,
       bloq_negociacao_oc_aprovada, imprime_despesas_acessorias_oc, dias_limite_abate, habilitado_ue,
       utiliza_validade_oc, descricao_funrural, funcao, funrural_pessoa_fisica, funrural_pessoa_juridica)
VALUES (1, 0, 1, 1, 1, 30, 1, 0, 'FUNRURAL', 'Ctrl+F12', 1.5, 2.05);
INSERT INTO zempo_pec.parametros (codigo_empresa, filtra_ordem_fechada, aprovacao_ordem_compra,
       bloq_negociacao_oc_aprovada, imprime_despesas_acessorias_oc, dias_limite_abate, habilitado_ue,
       utiliza_validade_oc, descricao_funrural, funrural_pessoa_fisica, funrural_pessoa_juridica)
VALUES (2, 0, 0, 0, 0, 30, 0, 0, 'FUNRURAL', 1.5, 2.05);

INSERT INTO zempo_pec.parametro_ordem_compra_gado (id_parametro_ordem_compra_gado, codigo_empresa,
       sequencial_especie_titulo, natureza_operacao_ct, categoria_entrada_ct, unidade_compra,
       programa_bonus, valida_cadast_ambiental_rural, informar_comprador_oc, utiliza_fechamento_previsao,
       validar_cota_oc, cota_abate_data_digitacao, validar_cota_metodo, aprovacao_preco_acima_wf,
       aceite_negociacao_futura, url_criptografia_aceite_oc, url_processo_web_aceite_oc,
       id_auto_texto_aceite_oc, termo_de_aceite, exibicao_assessor_recebimento)
VALUES (1, 1, 1, 1352, 1, 'A', 1, 1, 1, 1, 2, 0, 'G', 0, 1, 'https://aceite.boidourado.com.br/cripto',
        'https://aceite.boidourado.com.br', 2,
        'Declaro estar de acordo com a negociação no mercado futuro desta Ordem de Compra.', 'R');
INSERT INTO zempo_pec.parametro_ordem_compra_gado (id_parametro_ordem_compra_gado, codigo_empresa,
       sequencial_especie_titulo, natureza_operacao_ct, categoria_entrada_ct, unidade_compra,
       utiliza_fechamento_previsao, validar_cota_oc, validar_cota_metodo, exibicao_assessor_recebimento)
VALUES (2, 2, 1, 1352, 1, 'A', 0, 0, 'G', 'F');

-- Payment template of Barretos: half in cash, half in 30 days.
INSERT INTO zempo_pec.parametro_forma_pagamento (id_parametro_forma_pagamento, id_parametro_ordem_compra_gado,
       codigo_forma_pagamento, porcentagem, sequencial_especie_titulo)
VALUES (1, 1, 1, 50, 1);
INSERT INTO zempo_pec.parametro_forma_pagamento (id_parametro_forma_pagamento, id_parametro_ordem_compra_gado,
       codigo_forma_pagamento, porcentagem, sequencial_especie_titulo)
VALUES (2, 1, 3, 50, 1);

-- The buyer COMPRADOR approves the orders of both plants.
INSERT INTO zempo_pec.permissao_aprovacao (usuario, codigo_empresa) VALUES ('COMPRADOR', 1);
INSERT INTO zempo_pec.permissao_aprovacao (usuario, codigo_empresa) VALUES ('COMPRADOR', 2);

-- Price table of Barretos in force around today (R$ per arroba).
INSERT INTO zempo_pec.preco_originacao (id_preco_originacao, codigo_empresa, descricao, situacao, encerrada,
       vigencia_inicial, vigencia_final)
VALUES (1, 1, 'TABELA BOI GORDO - SÃO PAULO', 'A', 0, TRUNC(SYSDATE) - 30, TRUNC(SYSDATE) + 60);
INSERT INTO zempo_pec.preco_originacao_item (id_preco_originacao, id_especie_gado, valor_base, valor_margem_negociacao)
VALUES (1, 1, 315, 5);
INSERT INTO zempo_pec.preco_originacao_item (id_preco_originacao, id_especie_gado, valor_base, valor_margem_negociacao)
VALUES (1, 2, 290, 5);
INSERT INTO zempo_pec.preco_originacao_item (id_preco_originacao, id_especie_gado, valor_base, valor_margem_negociacao)
VALUES (1, 3, 300, 5);
INSERT INTO zempo_pec.preco_originacao_item (id_preco_originacao, id_especie_gado, valor_base, valor_margem_negociacao)
VALUES (1, 4, 305, 5);

-- ---- entities: the ranchers of the demo (legal and natural persons) and the agents
UPDATE zempo_ven.entidade SET tipo_entidade = 'F', uf = 'SP', rg_inscricao = '23.415.872-4',
       e_mail = 'jose.menezes@fazendasantahelena.com.br', telefone = '(17) 99712-3301'
 WHERE id_entidade = 101;
UPDATE zempo_ven.entidade SET tipo_entidade = 'F', uf = 'SP', rg_inscricao = '31.228.190-X',
       e_mail = 'maria.fonseca@gmail.com', telefone = '(17) 99641-8822'
 WHERE id_entidade = 102;
UPDATE zempo_ven.entidade SET tipo_entidade = 'J', uf = 'SP', rg_inscricao = '482901554110',
       nome_fantasia = 'Três Rios Agropecuária', e_mail = 'compras@tresrios.agr.br',
       telefone = '(17) 3331-7700', fax = '(17) 3331-7701'
 WHERE id_entidade = 103;
UPDATE zempo_ven.entidade SET tipo_entidade = 'F', uf = 'SP' WHERE id_entidade = 104;
UPDATE zempo_ven.entidade SET tipo_entidade = 'F', uf = 'TO', rg_inscricao = '881.442 SSP/TO',
       e_mail = 'luiz.prado@hotmail.com', telefone = '(63) 99211-4045'
 WHERE id_entidade = 105;
UPDATE zempo_ven.entidade SET tipo_entidade = 'F', uf = 'SP', e_mail = 'paulo.assis@assessoria.agr.br',
       telefone = '(17) 99155-2020'
 WHERE id_entidade = 201;
UPDATE zempo_ven.entidade SET tipo_entidade = 'F', uf = 'SP', e_mail = 'renata.lima@assessoria.agr.br',
       telefone = '(17) 99820-1717'
 WHERE id_entidade = 202;

INSERT INTO zempo_ven.entidade (id_entidade, codigo_entidade, nome, cpf_cnpj, ativa, tipo_entidade, nome_fantasia,
       rg_inscricao, uf, e_mail, telefone)
VALUES (106, 106, 'Agropecuária Vale do Araguaia S/A', '26717643000170', 1, 'J', 'Vale do Araguaia', '290877120',
        'TO', 'gado@valedoaraguaia.com.br', '(63) 3413-9000');
INSERT INTO zempo_ven.entidade (id_entidade, codigo_entidade, nome, cpf_cnpj, ativa, tipo_entidade, rg_inscricao,
       uf, e_mail, telefone)
VALUES (107, 107, 'Sebastião Ferreira Campos', '57721566138', 1, 'F', '12.903.447-1', 'SP',
        'tiao.campos@uol.com.br', '(17) 99306-5544');
INSERT INTO zempo_ven.entidade (id_entidade, codigo_entidade, nome, cpf_cnpj, ativa, tipo_entidade, uf, e_mail,
       telefone)
VALUES (203, 203, 'Marcos Vinícius Rocha', '11447766530', 1, 'F', 'TO', 'marcos.rocha@gmail.com', '(63) 99277-0303');
-- The buyers' own entities.
INSERT INTO zempo_ven.entidade (id_entidade, codigo_entidade, nome, cpf_cnpj, ativa, tipo_entidade, uf)
VALUES (301, 301, 'Carlos Eduardo Nogueira', '40128850802', 1, 'F', 'SP');
INSERT INTO zempo_ven.entidade (id_entidade, codigo_entidade, nome, cpf_cnpj, ativa, tipo_entidade, uf)
VALUES (302, 302, 'Ana Paula Martins', '39815537089', 1, 'F', 'SP');

-- Kinds of entity: 5 rancher (supplier), 6 agent.
INSERT INTO zempo_ven.tipo_entidade (id_tipo_entidade, codigo_tipo_entidade, descricao) VALUES (1, 5, 'PECUARISTA');
INSERT INTO zempo_ven.tipo_entidade (id_tipo_entidade, codigo_tipo_entidade, descricao) VALUES (2, 6, 'ASSESSOR PECUÁRIO');
INSERT INTO zempo_ven.relacionamento_entidade (id_entidade, id_tipo_entidade)
SELECT id_entidade, 1 FROM zempo_ven.entidade WHERE id_entidade IN (101, 102, 103, 104, 105, 106, 107);
INSERT INTO zempo_ven.relacionamento_entidade (id_entidade, id_tipo_entidade)
SELECT id_entidade, 2 FROM zempo_ven.entidade WHERE id_entidade IN (201, 202, 203);

-- Buyers and their purchasing rights.
INSERT INTO zempo_rh.funcionario (codigo_funcionario, nome, id_entidade, username, data_admissao,
       permissao_ordem_compra_gado, permite_alterar_precos_lote, cancelar_ordem_compra_gado,
       altera_tab_desconto_gado, alterar_valor_negociado)
VALUES (1, 'CARLOS EDUARDO NOGUEIRA', 301, 'COMPRADOR', TRUNC(SYSDATE) - 2200, 1, 1, 1, 1, 1);
INSERT INTO zempo_rh.funcionario (codigo_funcionario, nome, id_entidade, username, data_admissao,
       permissao_ordem_compra_gado, permite_alterar_precos_lote, cancelar_ordem_compra_gado,
       altera_tab_desconto_gado, alterar_valor_negociado)
VALUES (2, 'ANA PAULA MARTINS', 302, 'USUARIO1', TRUNC(SYSDATE) - 800, 1, 0, 0, 0, 0);

-- ---- ranchers and their rural properties
INSERT INTO zempo_pec.pecuarista (id_pecuarista, id_entidade, previdencia_contribuicao, destaca_funrural, tipo_pessoa, incidencia_funrural)
SELECT id_entidade, id_entidade, CASE WHEN tipo_entidade = 'J' THEN NULL WHEN id_entidade = 102 THEN 'S' ELSE 'I' END,
       1, tipo_entidade, 'R'
  FROM zempo_ven.entidade WHERE id_entidade IN (101, 102, 103, 104, 105, 106, 107);

INSERT INTO zempo_pec.propriedade_rural (id_propriedade_rural, id_entidade, descricao, cnpj_propriedade,
       inscricao_produtor, cep, endereco, numero_car, latitude, longitude, roteiro, habilitado_ue)
VALUES (301, 101, 'FAZENDA SANTA HELENA', NULL, '517.008.441.112', '14790-000', 'ESTRADA GUA-040, KM 12',
        'SP-3517406-6F3A90C1B2E44D0E9A7F1C2B3D4E5F60', '-20.3181', '-48.3110',
        'Saindo de Guaíra pela GUA-040, 12 km, porteira à direita.', 1);
INSERT INTO zempo_pec.propriedade_rural (id_propriedade_rural, id_entidade, descricao, inscricao_produtor, cep,
       endereco, numero_car, latitude, longitude)
VALUES (302, 101, 'SÍTIO BOA VISTA', '517.008.441.120', '14790-000', 'ESTRADA GUA-155, KM 4',
        'SP-3517406-1A2B3C4D5E6F708192A3B4C5D6E7F801', '-20.2877', '-48.2632');
INSERT INTO zempo_pec.propriedade_rural (id_propriedade_rural, id_entidade, descricao, inscricao_produtor, cep,
       endereco, numero_car, latitude, longitude)
VALUES (303, 102, 'FAZENDA PRIMAVERA', '498.119.302.118', '15400-000', 'ESTRADA MUNICIPAL OLM-010, KM 8',
        'SP-3533908-0F1E2D3C4B5A69788796A5B4C3D2E1F0', '-20.7366', '-48.9150');
INSERT INTO zempo_pec.propriedade_rural (id_propriedade_rural, id_entidade, descricao, cnpj_propriedade,
       inscricao_produtor, cep, endereco, numero_car, latitude, longitude, habilitado_ue)
VALUES (304, 103, 'FAZENDA TRÊS RIOS', '09331827000152', '482.901.554.110', '14790-000',
        'RODOVIA SP-425, KM 18', 'SP-3517406-99AA88BB77CC66DD55EE44FF33001122', '-20.4021', '-48.2455', 1);
INSERT INTO zempo_pec.propriedade_rural (id_propriedade_rural, id_entidade, descricao, inscricao_produtor, cep,
       endereco, latitude, longitude)
VALUES (305, 104, 'FAZENDA PARAÍSO', '517.221.003.101', '15400-000', 'ESTRADA OLM-220, KM 21', '-20.8012', '-48.8807');
INSERT INTO zempo_pec.propriedade_rural (id_propriedade_rural, id_entidade, descricao, inscricao_produtor, cep,
       endereco, numero_car, latitude, longitude)
VALUES (306, 105, 'FAZENDA SANTO ANTÔNIO', '29.441.087-3', '77760-000', 'TO-335, KM 30',
        'TO-1705508-7C6B5A4F3E2D1C0B9A8F7E6D5C4B3A21', '-8.0540', '-48.4790');
INSERT INTO zempo_pec.propriedade_rural (id_propriedade_rural, id_entidade, descricao, cnpj_propriedade,
       inscricao_produtor, cep, endereco, numero_car, latitude, longitude)
VALUES (307, 106, 'FAZENDA VALE DO ARAGUAIA', '26717643000170', '29.087.712-0', '77860-000', 'BR-153, KM 78',
        'TO-1722107-0123456789ABCDEF0123456789ABCDEF', '-6.8301', '-48.0122');
INSERT INTO zempo_pec.propriedade_rural (id_propriedade_rural, id_entidade, descricao, inscricao_produtor, cep,
       endereco, numero_car, latitude, longitude)
VALUES (308, 107, 'ESTÂNCIA SÃO SEBASTIÃO', '498.330.671.119', '15400-000', 'ESTRADA OLM-080, KM 15',
        'SP-3533908-ABCDEF0123456789ABCDEF0123456789', '-20.6521', '-48.9733');

-- Road distances to each plant (dirt road, asphalt).
INSERT INTO zempo_pec.propriedade_rural_distancia (id_propriedade_rural, codigo_empresa, distancia_terra, distancia_asfalto)
VALUES (301, 1, 12, 48);
INSERT INTO zempo_pec.propriedade_rural_distancia (id_propriedade_rural, codigo_empresa, distancia_terra, distancia_asfalto)
VALUES (302, 1, 4, 52);
INSERT INTO zempo_pec.propriedade_rural_distancia (id_propriedade_rural, codigo_empresa, distancia_terra, distancia_asfalto)
VALUES (303, 1, 8, 86);
INSERT INTO zempo_pec.propriedade_rural_distancia (id_propriedade_rural, codigo_empresa, distancia_terra, distancia_asfalto)
VALUES (304, 1, 0, 61);
INSERT INTO zempo_pec.propriedade_rural_distancia (id_propriedade_rural, codigo_empresa, distancia_terra, distancia_asfalto)
VALUES (305, 1, 21, 90);
INSERT INTO zempo_pec.propriedade_rural_distancia (id_propriedade_rural, codigo_empresa, distancia_terra, distancia_asfalto)
VALUES (306, 2, 30, 95);
INSERT INTO zempo_pec.propriedade_rural_distancia (id_propriedade_rural, codigo_empresa, distancia_terra, distancia_asfalto)
VALUES (307, 2, 0, 78);
INSERT INTO zempo_pec.propriedade_rural_distancia (id_propriedade_rural, codigo_empresa, distancia_terra, distancia_asfalto)
VALUES (308, 1, 15, 79);

-- Fazenda Paraíso is blocked; Sítio Boa Vista was blocked and released again.
INSERT INTO zempo_pec.historico_bloqueio_propriedade (id_historico_bloqueio_propried, id_propriedade_rural, data,
       tipo, situacao_aprovacao, motivo, usuario)
VALUES (1, 305, TRUNC(SYSDATE) - 40, 'B', 'P', 'Área embargada pelo órgão ambiental.', 'COMPRADOR');
INSERT INTO zempo_pec.historico_bloqueio_propriedade (id_historico_bloqueio_propried, id_propriedade_rural, data,
       tipo, situacao_aprovacao, motivo, usuario)
VALUES (2, 302, TRUNC(SYSDATE) - 90, 'B', 'P', 'GTA vencida.', 'COMPRADOR');
INSERT INTO zempo_pec.historico_bloqueio_propriedade (id_historico_bloqueio_propried, id_propriedade_rural, data,
       tipo, situacao_aprovacao, motivo, usuario)
VALUES (3, 302, TRUNC(SYSDATE) - 60, 'D', 'A', 'GTA regularizada.', 'COMPRADOR');

-- Warehouses; the third-party stock of Agropecuária Três Rios lets Barretos slaughter on its behalf.
INSERT INTO zempo_mat.almoxarifado (codigo_almoxarifado, codigo_empresa, descricao, terceiros, id_entidade_relacionada)
VALUES (1, 1, 'ALMOXARIFADO CENTRAL', 0, NULL);
INSERT INTO zempo_mat.almoxarifado (codigo_almoxarifado, codigo_empresa, descricao, terceiros, id_entidade_relacionada)
VALUES (2, 1, 'ESTOQUE DE TERCEIRO - AGROPECUÁRIA TRÊS RIOS', 2, 103);
INSERT INTO zempo_mat.endereco_almoxarifado (id_endereco_almoxarifado, codigo_almoxarifado, descricao) VALUES (1, 1, 'A-01-01');
INSERT INTO zempo_mat.endereco_almoxarifado (id_endereco_almoxarifado, codigo_almoxarifado, descricao) VALUES (2, 2, 'T-01-01');

INSERT INTO zempo_mat.fornecedor (codigo_fornecedor, id_entidade, razao_social, cgc)
SELECT id_entidade, id_entidade, nome, cpf_cnpj FROM zempo_ven.entidade
 WHERE id_entidade IN (101, 102, 103, 105, 106, 107);
