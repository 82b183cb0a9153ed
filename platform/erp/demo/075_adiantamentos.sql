-- Advances of a pending order of José Carlos Menezes (order 17): the purchase advance already
-- turned into the advance payable 8, an ICMS advance and a freight advance paid to the carrier
-- (not deducted in the settlement). His register holds an account for purchases, one for
-- freight and an inactive one. The buyer reaches the purchase and freight commitments through
-- his cost object; the ICMS advance's commitment is a company parameter.

INSERT INTO zempo_ger.empenho (codigo_empenho, descricao) VALUES (4103, 'ICMS SOBRE COMPRAS');
INSERT INTO zempo_ger.grupo_empenho (codigo_grupo_empenho, descricao) VALUES (1, 'COMPRAS DE GADO');
INSERT INTO zempo_ger.objeto_custo_funcionario (codigo_objeto_custo, codigo_funcionario) VALUES (10, 1);
INSERT INTO zempo_ger.empenho_conta (codigo_empenho, codigo_objeto_custo, codigo_empresa, codigo_grupo_empenho)
VALUES (4101, 10, 1, 1);
INSERT INTO zempo_ger.empenho_conta (codigo_empenho, codigo_objeto_custo, codigo_empresa, codigo_grupo_empenho)
VALUES (4102, 10, 1, 1);
INSERT INTO zempo_ger.empenho_conta (codigo_empenho, codigo_objeto_custo, codigo_empresa, codigo_grupo_empenho)
VALUES (4103, 10, 1, 1);
UPDATE zempo_pec.parametros SET empenho_adiantamento_icms = 4103 WHERE codigo_empresa = 1;

INSERT INTO zempo_fin.conta_corrente_entidade (id_conta_corrente_entidade, id_entidade, codigo_banco, agencia,
       digito_agencia, conta, digito_conta, nome, ativa, tipo, tipo_conta, cnpj_cpf_favorecido,
       tipo_pessoa_favorecido)
VALUES (11, 101, 1, '0295', '6', '12345', '9', 'JOSE CARLOS MENEZES', 1, 'COMPRA', 1, '31415926590', 'F');
INSERT INTO zempo_fin.conta_corrente_entidade (id_conta_corrente_entidade, id_entidade, codigo_banco, agencia,
       digito_agencia, conta, digito_conta, nome, ativa, tipo, tipo_conta, cnpj_cpf_favorecido,
       tipo_pessoa_favorecido)
VALUES (12, 101, 341, '1410', '2', '77031', '4', 'TRANSPORTADORA RIO GRANDE LTDA', 1, 'FRETE', 1,
        '11222333000181', 'J');
INSERT INTO zempo_fin.conta_corrente_entidade (id_conta_corrente_entidade, id_entidade, codigo_banco, agencia,
       digito_agencia, conta, digito_conta, nome, ativa, tipo, tipo_conta, cnpj_cpf_favorecido,
       tipo_pessoa_favorecido)
VALUES (13, 101, 104, '0044', '0', '90817', '1', 'JOSE CARLOS MENEZES', 0, 'COMPRA', 2, '31415926590', 'F');

INSERT INTO zempo_pec.adiantamento_compra_gado (id_adiantamento_compra_gado, id_ordem_compra_gado, data_pagamento,
       valor, tipo, favorecido, cnpj_cpf_favorecido, tipo_pessoa_favorecido, codigo_banco, agencia, digito_agencia,
       conta_corrente, digito_conta_corrente, tipo_conta, deduz_acerto_final, sequencial_especie_titulo,
       codigo_empenho, codigo_empresa_local, sequencial_titulo_pagar)
VALUES (2, 17, TRUNC(SYSDATE) + 2, 50000, 'COMPRA', 'JOSE CARLOS MENEZES', '31415926590', 'F', 1, '0295', '6',
        '12345', '9', 1, 1, 3, 4101, 1, 8);
INSERT INTO zempo_pec.adiantamento_compra_gado (id_adiantamento_compra_gado, id_ordem_compra_gado, data_pagamento,
       valor, tipo, favorecido, cnpj_cpf_favorecido, tipo_pessoa_favorecido, codigo_banco, agencia, digito_agencia,
       conta_corrente, digito_conta_corrente, tipo_conta, deduz_acerto_final, sequencial_especie_titulo,
       codigo_empenho, codigo_empresa_local)
VALUES (3, 17, TRUNC(SYSDATE) + 3, 6480, 'ICMS COMPRA', 'JOSE CARLOS MENEZES', '31415926590', 'F', 1, '0295',
        '6', '12345', '9', 1, 1, 3, 4103, 1);
INSERT INTO zempo_pec.adiantamento_compra_gado (id_adiantamento_compra_gado, id_ordem_compra_gado, data_pagamento,
       valor, tipo, favorecido, cnpj_cpf_favorecido, tipo_pessoa_favorecido, codigo_banco, agencia, digito_agencia,
       conta_corrente, digito_conta_corrente, tipo_conta, deduz_acerto_final, sequencial_especie_titulo,
       codigo_empenho, codigo_empresa_local)
VALUES (4, 17, TRUNC(SYSDATE) + 1, 3700, 'FRETE', 'TRANSPORTADORA RIO GRANDE LTDA', '11222333000181', 'J', 341,
        '1410', '2', '77031', '4', 1, 0, 3, 4102, 1);
