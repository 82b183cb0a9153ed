-- Payment instructions: every paying bank enabled for electronic payment remittances (Bradesco in
-- the CNAB 240 layout), the payment-type lists of the banks that keep them in the database, the
-- suppliers' accounts and PIX keys, and instructions on some payables.

UPDATE zempo_fin.banco SET remessa_pagamento_eletronico = 'SIM', leiaute_pagfor = 'CNAB 240' WHERE codigo_banco IN (1, 237, 341);
INSERT INTO zempo_fin.banco (codigo_banco, nome, leiaute_pagfor, remessa_pagamento_eletronico) VALUES (33, 'BANCO SANTANDER (BRASIL) S.A.', 'CNAB 240', 'SIM');
INSERT INTO zempo_fin.banco (codigo_banco, nome, leiaute_pagfor, remessa_pagamento_eletronico) VALUES (41, 'BANCO DO ESTADO DO RIO GRANDE DO SUL S.A.', 'CNAB 240', 'SIM');
INSERT INTO zempo_fin.banco (codigo_banco, nome, leiaute_pagfor, remessa_pagamento_eletronico) VALUES (356, 'BANCO REAL S.A.', 'CNAB 240', 'SIM');
INSERT INTO zempo_fin.banco (codigo_banco, nome, leiaute_pagfor, remessa_pagamento_eletronico) VALUES (399, 'HSBC BANK BRASIL S.A.', 'CNAB 240', 'SIM');
INSERT INTO zempo_fin.banco (codigo_banco, nome, leiaute_pagfor, remessa_pagamento_eletronico) VALUES (409, 'UNIBANCO S.A.', 'CNAB 240', 'SIM');
INSERT INTO zempo_fin.banco (codigo_banco, nome, leiaute_pagfor, remessa_pagamento_eletronico) VALUES (422, 'BANCO SAFRA S.A.', 'CNAB 240', 'SIM');
INSERT INTO zempo_fin.banco (codigo_banco, nome, leiaute_pagfor, remessa_pagamento_eletronico) VALUES (637, 'BANCO SOFISA S.A.', 'CNAB 240', 'SIM');
INSERT INTO zempo_fin.banco (codigo_banco, nome, leiaute_pagfor, remessa_pagamento_eletronico) VALUES (745, 'BANCO CITIBANK S.A.', 'CNAB 240', 'SIM');
INSERT INTO zempo_fin.banco (codigo_banco, nome, leiaute_pagfor, remessa_pagamento_eletronico) VALUES (756, 'BANCO COOPERATIVO SICOOB S.A.', 'CNAB 240', 'SIM');

-- The payment types of Banrisul, Safra, Sofisa and Sicoob.
INSERT INTO zempo_fin.modalidade_pagamento_banco (codigo_banco, modalidade_pagamento, descricao, tipo)
SELECT b, m, d, t FROM (
       SELECT 41 b, '01' m, 'CRÉDITO EM CONTA CORRENTE' d, 'CC' t FROM DUAL
 UNION ALL SELECT 41, '03', 'DOC', 'CC' FROM DUAL
 UNION ALL SELECT 41, '41', 'TED OUTRA TITULARIDADE', 'CC' FROM DUAL
 UNION ALL SELECT 41, '45', 'TRANSFERÊNCIAS VIA PIX', 'PX' FROM DUAL
 UNION ALL SELECT 41, '30', 'LIQUIDAÇÃO DE TÍTULOS DO PRÓPRIO BANCO', 'BL' FROM DUAL
 UNION ALL SELECT 41, '31', 'PAGAMENTO DE TÍTULOS DE OUTROS BANCOS', 'BL' FROM DUAL
 UNION ALL SELECT 41, '11', 'CONTAS E TRIBUTOS COM CÓDIGO DE BARRAS', 'CT' FROM DUAL
 UNION ALL SELECT 422, 'CC', 'CRÉDITO EM CONTA CORRENTE', 'CC' FROM DUAL
 UNION ALL SELECT 422, 'DOC', 'DOC', 'CC' FROM DUAL
 UNION ALL SELECT 422, 'TED', 'TED', 'CC' FROM DUAL
 UNION ALL SELECT 422, 'COB', 'COBRANÇA SAFRA', 'BL' FROM DUAL
 UNION ALL SELECT 422, 'CAB', 'COBRANÇA OUTROS BANCOS', 'BL' FROM DUAL
 UNION ALL SELECT 637, '01', 'CRÉDITO EM CONTA CORRENTE', 'CC' FROM DUAL
 UNION ALL SELECT 637, '41', 'TED OUTRA TITULARIDADE', 'CC' FROM DUAL
 UNION ALL SELECT 637, '45', 'PIX TRANSFERÊNCIA', 'PX' FROM DUAL
 UNION ALL SELECT 637, '31', 'PAGAMENTO DE TÍTULOS DE OUTROS BANCOS', 'BL' FROM DUAL
 UNION ALL SELECT 756, '01', 'CRÉDITO EM CONTA CORRENTE', 'CC' FROM DUAL
 UNION ALL SELECT 756, '41', 'TED OUTRA TITULARIDADE', 'CC' FROM DUAL
 UNION ALL SELECT 756, '30', 'LIQUIDAÇÃO DE TÍTULOS DO PRÓPRIO BANCO', 'BL' FROM DUAL
 UNION ALL SELECT 756, '16', 'TRIBUTO - DARF NORMAL', 'TR' FROM DUAL);

INSERT INTO zempo_fin.finalidade_doc_pagto (codigo_banco, finalidade_doc, descricao_finalidade_doc)
SELECT b, f, d FROM (
       SELECT 41 b, '3' f, 'PAGAMENTO DE DUPLICATAS/TÍTULOS' d FROM DUAL
 UNION ALL SELECT 41, '20', 'PAGAMENTO FORNECEDOR' FROM DUAL
 UNION ALL SELECT 422, '20', 'PAGAMENTO FORNECEDOR' FROM DUAL
 UNION ALL SELECT 637, '20', 'PAGAMENTO FORNECEDOR' FROM DUAL
 UNION ALL SELECT 756, '20', 'PAGAMENTO FORNECEDOR' FROM DUAL
 UNION ALL SELECT 756, '3', 'PAGAMENTO DE DUPLICATAS/TÍTULOS' FROM DUAL);
INSERT INTO zempo_fin.comp_tipo_servico_pagto (codigo_banco, comp_tipo_servico, descricao_comp_tipo_servico)
SELECT b, c, 'CRÉDITO EM CONTA' FROM (SELECT 41 b, '01' c FROM DUAL UNION ALL SELECT 637, '01' FROM DUAL
 UNION ALL SELECT 756, '01' FROM DUAL UNION ALL SELECT 422, '01' FROM DUAL);
INSERT INTO zempo_fin.finalidade_ted_pagto (codigo_banco, finalidade_ted, descricao_finalidade_ted)
SELECT b, '5', 'PAGAMENTO DE FORNECEDORES' FROM (SELECT 41 b FROM DUAL UNION ALL SELECT 637 FROM DUAL
 UNION ALL SELECT 756 FROM DUAL UNION ALL SELECT 422 FROM DUAL);

INSERT INTO zempo_rh.parametro_pagamento_inss (id_parametro_pagamento_inss, codigo, descricao) VALUES (1, 2100, 'EMPRESAS EM GERAL - CNPJ');
INSERT INTO zempo_rh.parametro_pagamento_inss (id_parametro_pagamento_inss, codigo, descricao) VALUES (2, 1007, 'CONTRIBUINTE INDIVIDUAL - RECOLHIMENTO MENSAL');

-- The suppliers' accounts and PIX keys.
UPDATE zempo_mat.fornecedor SET tipo_chave = '03', chave_pix = cgc WHERE codigo_fornecedor IN (101, 103);
UPDATE zempo_mat.fornecedor SET codigo_banco = 237, codigo_agencia = '3391', digito_agencia = '0',
       conta_corrente_fornecedor = '40021', digito_conta_corrente = '7', tipo_conta = 2,
       tipo_chave = '02', chave_pix = 'financeiro@agrosaojose.com.br' WHERE codigo_fornecedor = 102;
UPDATE zempo_mat.fornecedor SET codigo_banco = NULL, codigo_agencia = NULL, digito_agencia = NULL,
       conta_corrente_fornecedor = NULL, digito_conta_corrente = NULL WHERE codigo_fornecedor = 105;
INSERT INTO zempo_fin.conta_corrente_entidade (id_conta_corrente_entidade, id_entidade, codigo_banco, agencia,
       digito_agencia, conta, digito_conta, nome, ativa)
VALUES (1, 105, 756, '3012', '1', '88410', '3', 'CONTA MOVIMENTO', 1);

-- Instructions: the PagFor payable's credit (linked to its electronic payment item), a Bradesco
-- PIX on the partly paid payable and a Sicoob credit on the forecast one.
UPDATE zempo_fin.titulo_pagar_modalidade SET descricao_modalidade = 'Crédito Conta Corrente',
       razao_social_favorecido = 'JOSE CARLOS MENEZES', tipo_pessoa_favorecido = 'F', tipo_conta = '1',
       codigo_indice = 1, pagamento_fgts = 0 WHERE id_titulo_pagar_modalidade = 1;
UPDATE zempo_fin.item_pagamento_eletronico SET id_titulo_pagar_modalidade = 1 WHERE id_item_pagamento_eletronico = 1;
INSERT INTO zempo_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade, sequencial_titulo_pagar, valor,
       modalidade_pagamento, descricao_modalidade, razao_social_favorecido, tipo_pessoa_favorecido, tipo_conta,
       finalidade_doc, codigo_banco_modalidade, tipo_chave, chave_pix, codigo_indice, pagamento_fgts,
       cnpj_cpf_favorecido)
VALUES (2, 4, 3000.00, '45', 'Pix Transferência', 'AGROPECUARIA SAO JOSE', 'J', '01', '07', 237, '02',
        'financeiro@agrosaojose.com.br', 1, 0, '11222333000181');
INSERT INTO zempo_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade, sequencial_titulo_pagar, valor,
       modalidade_pagamento, descricao_modalidade, codigo_banco_modalidade, codigo_compensacao, tipo_conta,
       codigo_indice, pagamento_fgts)
VALUES (3, 7, 4380.00, '01', 'CRÉDITO EM CONTA CORRENTE', 756, NULL, '1', 1, 0);
