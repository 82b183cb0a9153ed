-- The bank register: web pages, Banco do Brasil's default current account, and the cheque print
-- layout (line and column of each field on a 12-line, 80-column form) of Banco do Brasil and
-- Itaú.
UPDATE zempo_fin.banco SET home_page = 'www.bb.com.br', sequencial_conta_corrente = 1 WHERE codigo_banco = 1;
UPDATE zempo_fin.banco SET home_page = 'www.caixa.gov.br' WHERE codigo_banco = 104;
UPDATE zempo_fin.banco SET home_page = 'www.bradesco.com.br' WHERE codigo_banco = 237;
UPDATE zempo_fin.banco SET home_page = 'www.itau.com.br' WHERE codigo_banco = 341;
UPDATE zempo_fin.banco SET home_page = 'www.santander.com.br' WHERE codigo_banco = 33;

UPDATE zempo_fin.banco
   SET quantidade_linhas = 12, largura = 80,
       linha_valor = 1, coluna_valor = 60, linha_extenso1 = 3, coluna_extenso1 = 14,
       linha_extenso2 = 4, coluna_extenso2 = 2, linha_nominal = 6, coluna_nominal = 8,
       linha_data = 8, coluna_data = 34, linha_ano = 8, coluna_ano = 66,
       coluna_valor_cheque2 = 0, coluna_extenso1_cheque2 = 0, coluna_extenso2_cheque2 = 0,
       coluna_nominal_cheque2 = 0, coluna_data_cheque2 = 0, coluna_ano_cheque2 = 0,
       coluna_valor_cheque3 = 0, coluna_extenso1_cheque3 = 0, coluna_extenso2_cheque3 = 0,
       coluna_nominal_cheque3 = 0, coluna_data_cheque3 = 0, coluna_ano_cheque3 = 0,
       impressao_oitavos = 0, quantidade_cheques = 1
 WHERE codigo_banco IN (1, 341);
