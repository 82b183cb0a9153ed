-- Payables of the demo plant in every state: open and due later, open and overdue, partly paid,
-- settled, visaed, approved, rejected, a supplier advance, one in dollars, one awaiting the
-- bank's return of an electronic payment.

UPDATE zempo.config_zempo SET moeda_nacional = 1, moeda_estrangeira1 = 2, recibo_titulo_pagar = 0,
       aprovacao_pagamento = 1, mascara_cnpj = '99.999.999/9999-99;0;_',
       mascara_cpf = '999.999.999-99;0;_';

UPDATE zempo_fis.empresa SET codigo_indice = 1;

UPDATE zempo_fin.indice SET mascara = ',0.00';

INSERT INTO zempo_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, descricao) VALUES (4, 'TIT', 'TÍTULO');

INSERT INTO zempo_fin.cotacao_indice (codigo_indice, data, valor) VALUES (1, TRUNC(SYSDATE) - 400, 1);
INSERT INTO zempo_fin.cotacao_indice (codigo_indice, data, valor) VALUES (2, TRUNC(SYSDATE) - 400, 5.02);
INSERT INTO zempo_fin.cotacao_indice (codigo_indice, data, valor) VALUES (2, TRUNC(SYSDATE) - 1, 5.37);

-- Who may use which kind of payable, and who sees every payable.
INSERT INTO zempo_fin.especie_titulo_usuario (id_especie_titulo, usuario)
SELECT e.sequencial_especie_titulo, u.usuario
  FROM zempo_fin.especie_titulo e, zempo.direito_usuario u;

UPDATE zempo_rh.funcionario SET visualizar_titulo_pagar = 1, alterar_distribuicao = 1 WHERE username = 'COMPRADOR';

INSERT INTO zempo_fin.parametros (id_parametro, codigo_empresa, dias_minimo_vencimento, altera_titulo_pagar,
       codigo_empresa_local_tit_pagar, dias_vencimento_futuro_pagar)
VALUES (1, 1, 0, 0, 1, 0);
INSERT INTO zempo_fin.parametros (id_parametro, codigo_empresa, dias_minimo_vencimento, altera_titulo_pagar,
       codigo_empresa_local_tit_pagar, dias_vencimento_futuro_pagar)
VALUES (2, 2, 0, 1, 2, 0);

INSERT INTO zempo_fis.parametro_contabil (nome, valor_n) VALUES ('p$dias_emissao_titulo_avulso', 30);

UPDATE zempo_mat.fornecedor SET situacao = 'A', tipo_pessoa = 'F', codigo_banco = 1, codigo_agencia = '0295',
       digito_agencia = '6', conta_corrente_fornecedor = '12345', digito_conta_corrente = '9', tipo_conta = 1;
UPDATE zempo_mat.fornecedor SET tipo_pessoa = 'J', nome_fantasia = 'Três Rios' WHERE codigo_fornecedor = 103;

INSERT INTO zempo_ger.empenho (codigo_empenho, descricao) VALUES (4101, 'COMPRA DE GADO');
INSERT INTO zempo_ger.empenho (codigo_empenho, descricao) VALUES (4102, 'FRETES SOBRE COMPRAS');
INSERT INTO zempo_ger.objeto_custo (codigo_objeto_custo, descricao) VALUES (10, 'ABATE');

INSERT INTO zempo_fin.modalidade_pagamento_banco (codigo_banco, modalidade_pagamento, descricao) VALUES (1, '01', 'CRÉDITO EM CONTA CORRENTE');
INSERT INTO zempo_fin.modalidade_pagamento_banco (codigo_banco, modalidade_pagamento, descricao) VALUES (1, '45', 'PIX TRANSFERÊNCIA');

INSERT INTO zempo_fin.agencia (sequencial_agencia, codigo_banco, codigo_agencia) VALUES (1, 1, '0295');
INSERT INTO zempo_fin.conta_corrente (sequencial_conta_corrente, sequencial_agencia, numero_conta, nome)
VALUES (1, 1, '45012-3', 'CONTA MOVIMENTO BARRETOS');

-- The payables (keys 1 to 10; the sequence starts above them).
INSERT INTO zempo_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_empresa_local, usuario_criacao,
       codigo_usuario, origem, codigo_fornecedor, numero_titulo, numero_titulo_banco, sequencial_especie_titulo,
       data_emissao, data_vencimento_original, data_vencimento, valor, desconto, multa, mora_diaria, abatimento,
       despesas, desconto_diario, juros_multa, juros_mora, valor_juros, valor_carteira, taxa_boleto,
       valor_fechamento_cambio, tipo_desconto, codigo_indice, modalidade_pagamento, situacao_aprovacao, observacao)
SELECT n, 1, 1, 'COMPRADOR', 1, o, f, 'NF-' || TO_CHAR(4200 + n), '.', e,
       TRUNC(SYSDATE) + em, TRUNC(SYSDATE) + ve, TRUNC(SYSDATE) + ve, v, 0, m, mo, 0, 0, 0, 0, 0, 0, 0, 0,
       0, 'P', i, '00', s, obs
  FROM (SELECT 1 n, 'D' o, 101 f, 1 e, -5 em, 25 ve, 18450.00 v, 0 m, 0 mo, 1 i, 'N' s, 'Frete de bezerros' obs FROM DUAL
        UNION ALL SELECT 2, 'D', 102, 1, -40, -10, 9120.50, 182.41, 3.04, 1, 'N', 'Vencido: multa e mora em curso' FROM DUAL
        UNION ALL SELECT 3, 'D', 103, 4, -60, -30, 25300.00, 0, 0, 1, 'N', 'Liquidado' FROM DUAL
        UNION ALL SELECT 4, 'D', 105, 1, -20, 10, 12000.00, 0, 0, 1, 'N', 'Pago em parte' FROM DUAL
        UNION ALL SELECT 5, 'D', 101, 1, -3, 27, 7600.00, 0, 0, 1, 'V', 'Vistado' FROM DUAL
        UNION ALL SELECT 6, 'D', 102, 1, -2, 28, 31250.00, 0, 0, 1, 'A', 'Aprovado' FROM DUAL
        UNION ALL SELECT 7, 'D', 105, 4, -8, 22, 4380.00, 0, 0, 1, 'R', 'Não aprovado' FROM DUAL
        UNION ALL SELECT 8, 'A', 101, 3, -1, 2, 50000.00, 0, 0, 1, 'N', 'Adiantamento da ordem de compra' FROM DUAL
        UNION ALL SELECT 9, 'D', 103, 4, -10, 35, 8000.00, 0, 0, 2, 'N', 'Importação de sêmen (US$)' FROM DUAL
        UNION ALL SELECT 10, 'D', 101, 1, -7, 3, 15900.00, 0, 0, 1, 'N', 'PagFor: aguardando retorno do banco' FROM DUAL);

UPDATE zempo_fin.titulo_pagar SET data_baixa = TRUNC(SYSDATE) - 29, valor_pago = 25300.00, codigo_tipo_baixa = 1,
       usuario_baixa = 'COMPRADOR' WHERE sequencial_titulo_pagar = 3;

INSERT INTO zempo_fin.movimento_bancario (sequencial_movimento_bancario, sequencial_conta_corrente, especie, documento,
       situacao, data, usuario_criacao, data_criacao)
VALUES (1, 1, 'TED', '88123', 'C', TRUNC(SYSDATE) - 29, 'COMPRADOR', TRUNC(SYSDATE) - 29);
INSERT INTO zempo_fin.movimento_bancario (sequencial_movimento_bancario, sequencial_conta_corrente, especie, documento,
       situacao, data, usuario_criacao, data_criacao)
VALUES (2, 1, 'PIX', '90211', NULL, TRUNC(SYSDATE) - 4, 'COMPRADOR', TRUNC(SYSDATE) - 4);
INSERT INTO zempo_fin.pagamento_titulo (sequencial_pagamento_titulo, sequencial_titulo_pagar, data, usuario, data_criacao,
       sequencial_movimento_bancario, codigo_tipo_baixa, acrescimo1, acrescimo2, desconto1, desconto2, valor_liquido,
       valor_bruto, valor_cotacao, observacao, moeda_pagamento)
VALUES (1, 3, TRUNC(SYSDATE) - 29, 'COMPRADOR', TRUNC(SYSDATE) - 29, 1, 1, 0, 0, 0, 0, 25300.00, 25300.00, 1,
        'Liquidação por TED', 1);
INSERT INTO zempo_fin.pagamento_titulo (sequencial_pagamento_titulo, sequencial_titulo_pagar, data, usuario, data_criacao,
       sequencial_movimento_bancario, codigo_tipo_baixa, acrescimo1, acrescimo2, desconto1, desconto2, valor_liquido,
       valor_bruto, valor_cotacao, observacao, moeda_pagamento)
VALUES (2, 4, TRUNC(SYSDATE) - 4, 'COMPRADOR', TRUNC(SYSDATE) - 4, 2, 2, 0, 0, 0, 0, 5000.00, 5000.00, 1,
        'Primeira parcela por PIX', 1);

INSERT INTO zempo_fin.titulo_pagar_aprovacao (id_titulo_pagar_aprovacao, sequencial_titulo_pagar, tipo, usuario, data)
VALUES (1, 5, 'V', 'COMPRADOR', TRUNC(SYSDATE) - 2);
INSERT INTO zempo_fin.titulo_pagar_aprovacao (id_titulo_pagar_aprovacao, sequencial_titulo_pagar, tipo, usuario, data)
VALUES (2, 6, 'V', 'COMPRADOR', TRUNC(SYSDATE) - 2);
INSERT INTO zempo_fin.titulo_pagar_aprovacao (id_titulo_pagar_aprovacao, sequencial_titulo_pagar, tipo, usuario, data)
VALUES (3, 6, 'A', 'ZEMPO', TRUNC(SYSDATE) - 1);
INSERT INTO zempo_fin.titulo_pagar_aprovacao (id_titulo_pagar_aprovacao, sequencial_titulo_pagar, tipo, usuario, data)
VALUES (4, 7, 'R', 'ZEMPO', TRUNC(SYSDATE) - 1);

INSERT INTO zempo_fin.adiantamento_fornecedor (id_adiantamento_fornecedor, sequencial_titulo_pagar, valor_adiantamento)
VALUES (1, 8, 50000.00);
UPDATE zempo_fin.titulo_pagar SET id_adiantamento_fornecedor = 1 WHERE sequencial_titulo_pagar = 8;

INSERT INTO zempo_fin.titulo_pagar_modalidade (id_titulo_pagar_modalidade, sequencial_titulo_pagar,
       codigo_banco_modalidade, modalidade_pagamento, valor)
VALUES (1, 10, 1, '01', 15900.00);
INSERT INTO zempo_fin.item_pagamento_eletronico (id_item_pagamento_eletronico, sequencial_titulo_pagar, retorno)
VALUES (1, 10, NULL);

INSERT INTO zempo_fin.custo_titulo_pagar (id_custo_titulo_pagar, sequencial_titulo_pagar, codigo_empenho,
       codigo_objeto_custo, valor)
VALUES (1, 1, 4102, 10, 18450.00);
