-- The bar-code reader of the payables clerks' workstation FINANCEIRO01: a hand scanner on the
-- first serial port, 9600 baud, 8 data bits, one stop bit, no parity and no flow control.
INSERT INTO zempo_pcp.parametro_balanca (codigo_empresa, estacao, porta_leitor, bits_segundos_leitor, bits_dados_leitor, bits_parada_leitor, paridade_leitor, controle_fluxo_leitor) VALUES (1, 'FINANCEIRO01', 'COM1', 9600, 8, 1, 'Nenhum', 'Nenhum');
