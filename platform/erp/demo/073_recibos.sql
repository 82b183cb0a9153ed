-- Payment receipts of the demo plant: the settlement types of its payments, where the companies
-- and the suppliers are, and the receipt button of the payable list, printing layout B.

UPDATE zempo.config_zempo SET recibo_titulo_pagar = 1, imprime_recibo_pagar = 'LAYOUT_B';

INSERT INTO zempo_fin.tipo_baixa (codigo_tipo_baixa, descricao, pagar, tipo) VALUES (1, 'TED', 1, 'B');
INSERT INTO zempo_fin.tipo_baixa (codigo_tipo_baixa, descricao, pagar, tipo) VALUES (2, 'PIX', 1, 'B');
INSERT INTO zempo_fin.tipo_baixa (codigo_tipo_baixa, descricao, pagar, tipo) VALUES (29, 'COMPENSAÇÃO', 1, 'C');
INSERT INTO zempo_fin.tipo_baixa (codigo_tipo_baixa, descricao, pagar, tipo) VALUES (40, 'CANCELAMENTO', 0, 'B');

UPDATE zempo_fis.empresa SET endereco = 'RODOVIA BRIGADEIRO FARIA LIMA', numero = 'KM 420', cep = '14780-000',
       codigo_cidade = 1, telefone = '(17) 3321-4000', inscricao_estadual = '188123456110'
 WHERE codigo_empresa = 1;
UPDATE zempo_fis.empresa SET endereco = 'RODOVIA BR 153', numero = 'KM 112', cep = '77800-000',
       codigo_cidade = 2, telefone = '(63) 3411-2000', inscricao_estadual = '294561230'
 WHERE codigo_empresa = 2;

UPDATE zempo_mat.fornecedor SET endereco = 'FAZENDA SANTA RITA', numero = 'S/N', codigo_cidade = 3,
       telefone = '(17) 3341-1020';
UPDATE zempo_mat.fornecedor SET endereco = 'AVENIDA 43', numero = '1250', codigo_cidade = 1,
       telefone = '(17) 3322-5566'
 WHERE codigo_fornecedor = 103;
