-- Discount tables, sales contracts, ICMS guides and a signature card of the demo.
--   Barretos (company 1) controls the weight discounts of its orders and reports the ICMS guides
--   of their entry invoices. It keeps discount tables for steers (BOI) and cows (VACA) by weight
--   class, typification and quality; the pending order 17 holds three of them, one negotiated
--   below the company's percentage. Order 17 is bought for two sales contracts, one in reais and
--   one in dollars, and two of its entry invoices have guides (a third has no electronic
--   invoice and is not shown). The rancher of order 19 (UNIÃO EUROPEIA, signature checked) has
--   a signature card attached.

UPDATE zempo_pec.parametro_ordem_compra_gado SET controle_desconto = 1, informar_guia_recolhimento = 1
 WHERE codigo_empresa = 1;

-- ---- discount tables of Barretos: weight classes 111-114 (BOI) and 121-124 (VACA), typifications
-- 1 NORMAL and 2 TF, qualities 1 NORMAL and 2 REGULAR (registered by the weighing demo)
INSERT INTO zempo_pec.tabela_desconto (id_tabela_desconto, codigo_empresa, id_classificacao_pesagem, id_tipificacao_gado, id_qualidade_carcaca, percentual_desconto) VALUES (11111, 1, 111, 1, 1, 1);
INSERT INTO zempo_pec.tabela_desconto (id_tabela_desconto, codigo_empresa, id_classificacao_pesagem, id_tipificacao_gado, id_qualidade_carcaca, percentual_desconto) VALUES (11112, 1, 111, 1, 2, 2.5);
INSERT INTO zempo_pec.tabela_desconto (id_tabela_desconto, codigo_empresa, id_classificacao_pesagem, id_tipificacao_gado, id_qualidade_carcaca, percentual_desconto) VALUES (11121, 1, 111, 2, 1, 1.5);
INSERT INTO zempo_pec.tabela_desconto (id_tabela_desconto, codigo_empresa, id_classificacao_pesagem, id_tipificacao_gado, id_qualidade_carcaca, percentual_desconto) VALUES (11122, 1, 111, 2, 2, 3);
INSERT INTO zempo_pec.tabela_desconto (id_tabela_desconto, codigo_empresa, id_classificacao_pesagem, id_tipificacao_gado, id_qualidade_carcaca, percentual_desconto) VALUES (11211, 1, 112, 1, 1, 0);
INSERT INTO zempo_pec.tabela_desconto (id_tabela_desconto, codigo_empresa, id_classificacao_pesagem, id_tipificacao_gado, id_qualidade_carcaca, percentual_desconto) VALUES (11212, 1, 112, 1, 2, 1.5);
INSERT INTO zempo_pec.tabela_desconto (id_tabela_desconto, codigo_empresa, id_classificacao_pesagem, id_tipificacao_gado, id_qualidade_carcaca, percentual_desconto) VALUES (11221, 1, 112, 2, 1, 0.5);
INSERT INTO zempo_pec.tabela_desconto (id_tabela_desconto, codigo_empresa, id_classificacao_pesagem, id_tipificacao_gado, id_qualidade_carcaca, percentual_desconto) VALUES (11222, 1, 112, 2, 2, 2);
INSERT INTO zempo_pec.tabela_desconto (id_tabela_desconto, codigo_empresa, id_classificacao_pesagem, id_tipificacao_gado, id_qualidade_carcaca, percentual_desconto) VALUES (11311, 1, 113, 1, 1, 0);
INSERT INTO zempo_pec.tabela_desconto (id_tabela_desconto, codigo_empresa, id_classificacao_pesagem, id_tipificacao_gado, id_qualidade_carcaca, percentual_desconto) VALUES (11312, 1, 113, 1, 2, 1.5);
INSERT INTO zempo_pec.tabela_desconto (id_tabela_desconto, codigo_empresa, id_classificacao_pesagem, id_tipificacao_gado, id_qualidade_carcaca, percentual_desconto) VALUES (11321, 1, 113, 2, 1, 0.5);
INSERT INTO zempo_pec.tabela_desconto (id_tabela_desconto, codigo_empresa, id_classificacao_pesagem, id_tipificacao_gado, id_qualidade_carcaca, percentual_desconto) VALUES (11322, 1, 113, 2, 2, 2);
INSERT INTO zempo_pec.tabela_desconto (id_tabela_desconto, codigo_empresa, id_classificacao_pesagem, id_tipificacao_gado, id_qualidade_carcaca, percentual_desconto) VALUES (11411, 1, 114, 1, 1, 0);
INSERT INTO zempo_pec.tabela_desconto (id_tabela_desconto, codigo_empresa, id_classificacao_pesagem, id_tipificacao_gado, id_qualidade_carcaca, percentual_desconto) VALUES (11412, 1, 114, 1, 2, 1.5);
INSERT INTO zempo_pec.tabela_desconto (id_tabela_desconto, codigo_empresa, id_classificacao_pesagem, id_tipificacao_gado, id_qualidade_carcaca, percentual_desconto) VALUES (11421, 1, 114, 2, 1, 0.5);
INSERT INTO zempo_pec.tabela_desconto (id_tabela_desconto, codigo_empresa, id_classificacao_pesagem, id_tipificacao_gado, id_qualidade_carcaca, percentual_desconto) VALUES (11422, 1, 114, 2, 2, 2);
INSERT INTO zempo_pec.tabela_desconto (id_tabela_desconto, codigo_empresa, id_classificacao_pesagem, id_tipificacao_gado, id_qualidade_carcaca, percentual_desconto) VALUES (12111, 1, 121, 1, 1, 1);
INSERT INTO zempo_pec.tabela_desconto (id_tabela_desconto, codigo_empresa, id_classificacao_pesagem, id_tipificacao_gado, id_qualidade_carcaca, percentual_desconto) VALUES (12112, 1, 121, 1, 2, 2.5);
INSERT INTO zempo_pec.tabela_desconto (id_tabela_desconto, codigo_empresa, id_classificacao_pesagem, id_tipificacao_gado, id_qualidade_carcaca, percentual_desconto) VALUES (12121, 1, 121, 2, 1, 1.5);
INSERT INTO zempo_pec.tabela_desconto (id_tabela_desconto, codigo_empresa, id_classificacao_pesagem, id_tipificacao_gado, id_qualidade_carcaca, percentual_desconto) VALUES (12122, 1, 121, 2, 2, 3);
INSERT INTO zempo_pec.tabela_desconto (id_tabela_desconto, codigo_empresa, id_classificacao_pesagem, id_tipificacao_gado, id_qualidade_carcaca, percentual_desconto) VALUES (12211, 1, 122, 1, 1, 0);
INSERT INTO zempo_pec.tabela_desconto (id_tabela_desconto, codigo_empresa, id_classificacao_pesagem, id_tipificacao_gado, id_qualidade_carcaca, percentual_desconto) VALUES (12212, 1, 122, 1, 2, 1.5);
INSERT INTO zempo_pec.tabela_desconto (id_tabela_desconto, codigo_empresa, id_classificacao_pesagem, id_tipificacao_gado, id_qualidade_carcaca, percentual_desconto) VALUES (12221, 1, 122, 2, 1, 0.5);
INSERT INTO zempo_pec.tabela_desconto (id_tabela_desconto, codigo_empresa, id_classificacao_pesagem, id_tipificacao_gado, id_qualidade_carcaca, percentual_desconto) VALUES (12222, 1, 122, 2, 2, 2);
INSERT INTO zempo_pec.tabela_desconto (id_tabela_desconto, codigo_empresa, id_classificacao_pesagem, id_tipificacao_gado, id_qualidade_carcaca, percentual_desconto) VALUES (12311, 1, 123, 1, 1, 0);
INSERT INTO zempo_pec.tabela_desconto (id_tabela_desconto, codigo_empresa, id_classificacao_pesagem, id_tipificacao_gado, id_qualidade_carcaca, percentual_desconto) VALUES (12312, 1, 123, 1, 2, 1.5);
INSERT INTO zempo_pec.tabela_desconto (id_tabela_desconto, codigo_empresa, id_classificacao_pesagem, id_tipificacao_gado, id_qualidade_carcaca, percentual_desconto) VALUES (12321, 1, 123, 2, 1, 0.5);
INSERT INTO zempo_pec.tabela_desconto (id_tabela_desconto, codigo_empresa, id_classificacao_pesagem, id_tipificacao_gado, id_qualidade_carcaca, percentual_desconto) VALUES (12322, 1, 123, 2, 2, 2);
INSERT INTO zempo_pec.tabela_desconto (id_tabela_desconto, codigo_empresa, id_classificacao_pesagem, id_tipificacao_gado, id_qualidade_carcaca, percentual_desconto) VALUES (12411, 1, 124, 1, 1, 0);
INSERT INTO zempo_pec.tabela_desconto (id_tabela_desconto, codigo_empresa, id_classificacao_pesagem, id_tipificacao_gado, id_qualidade_carcaca, percentual_desconto) VALUES (12412, 1, 124, 1, 2, 1.5);
INSERT INTO zempo_pec.tabela_desconto (id_tabela_desconto, codigo_empresa, id_classificacao_pesagem, id_tipificacao_gado, id_qualidade_carcaca, percentual_desconto) VALUES (12421, 1, 124, 2, 1, 0.5);
INSERT INTO zempo_pec.tabela_desconto (id_tabela_desconto, codigo_empresa, id_classificacao_pesagem, id_tipificacao_gado, id_qualidade_carcaca, percentual_desconto) VALUES (12422, 1, 124, 2, 2, 2);

INSERT INTO zempo_pec.ordem_compra_tabela_desconto (id_oc_tabela_desconto, id_tabela_desconto,
       id_ordem_compra_gado, percentual_desconto, data_criacao, usuario_criacao, data_alteracao,
       usuario_alteracao)
VALUES (1, 11111, 17, 1, TRUNC(SYSDATE) - 2 + 0.40, 'COMPRADOR', NULL, NULL);
INSERT INTO zempo_pec.ordem_compra_tabela_desconto (id_oc_tabela_desconto, id_tabela_desconto,
       id_ordem_compra_gado, percentual_desconto, data_criacao, usuario_criacao, data_alteracao,
       usuario_alteracao)
VALUES (2, 11112, 17, 2, TRUNC(SYSDATE) - 2 + 0.40, 'COMPRADOR', TRUNC(SYSDATE) - 1 + 0.65, 'COMPRADOR');
INSERT INTO zempo_pec.ordem_compra_tabela_desconto (id_oc_tabela_desconto, id_tabela_desconto,
       id_ordem_compra_gado, percentual_desconto, data_criacao, usuario_criacao, data_alteracao,
       usuario_alteracao)
VALUES (3, 12212, 17, 1.5, TRUNC(SYSDATE) - 2 + 0.41, 'COMPRADOR', NULL, NULL);

-- ---- sales contracts
INSERT INTO zempo_fin.cliente (codigo_cliente, nome, razao_social, tipo_pessoa)
VALUES (501, 'CASA DE CARNES PAULISTA', 'CASA DE CARNES PAULISTA LTDA', 'J');
INSERT INTO zempo_fin.cliente (codigo_cliente, nome, razao_social, tipo_pessoa)
VALUES (502, 'HAMBURG MEAT IMPORT', 'HAMBURG MEAT IMPORT GMBH', 'J');
INSERT INTO zempo_fin.representante (codigo_representante, razao_social)
VALUES (601, 'ATLÂNTICO TRADING S.A.');

INSERT INTO zempo_pcp.contrato (id_contrato, descricao, data_contrato, valor, situacao, tipo, codigo_moeda,
       codigo_cliente, trader)
VALUES (701, 'TRASEIRO SERROTE - MERCADO INTERNO', TRUNC(SYSDATE) - 20, 1250000, 2, 'I', 1, 501, NULL);
INSERT INTO zempo_pcp.contrato (id_contrato, descricao, data_contrato, valor, situacao, tipo, codigo_moeda,
       codigo_cliente, trader)
VALUES (702, 'CORTES HILTON - UNIÃO EUROPEIA', TRUNC(SYSDATE) - 35, 418500.5, 1, 'E', 2, 502, 601);
INSERT INTO zempo_pec.ordem_compra_gado_contrato (id_ordem_compra_gado_contrato, id_ordem_compra_gado, id_contrato)
VALUES (1, 17, 701);
INSERT INTO zempo_pec.ordem_compra_gado_contrato (id_ordem_compra_gado_contrato, id_ordem_compra_gado, id_contrato)
VALUES (2, 17, 702);

-- ---- ICMS guides of order 17's entry invoices (supplier 101)
INSERT INTO zempo_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, chave_acesso)
VALUES (8101, 1, '35261248276153000192550010000457101000457103');
INSERT INTO zempo_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, chave_acesso)
VALUES (8102, 1, '35261248276153000192550010000457111000457119');
INSERT INTO zempo_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, nota_entrada, serie, codigo_fornecedor,
       data_emissao, data_entrada, valor_total, valor_icms, situacao, id_nota_fiscal)
VALUES (5701, 1, 45710, '1', 101, TRUNC(SYSDATE) - 1, TRUNC(SYSDATE), 98400, 11808, 'N', 8101);
INSERT INTO zempo_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, nota_entrada, serie, codigo_fornecedor,
       data_emissao, data_entrada, valor_total, valor_icms, situacao, id_nota_fiscal)
VALUES (5702, 1, 45711, '1', 101, TRUNC(SYSDATE) - 1, TRUNC(SYSDATE), 51250, 6150, 'N', 8102);
INSERT INTO zempo_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, nota_entrada, serie, codigo_fornecedor,
       data_emissao, data_entrada, valor_total, valor_icms, situacao, id_nota_fiscal)
VALUES (5703, 1, 45712, '1', 101, TRUNC(SYSDATE) - 1, TRUNC(SYSDATE), 12000, 1440, 'N', NULL);
INSERT INTO zempo_pec.ordem_compra_guia_rec_icms (id_ordem_compra_guia_rec_icms, id_ordem_compra_gado,
       sequencial_nota_entrada, codigo_natureza_operacao, numero_guia, valor_pagamento, frete, icms_pauta, taxa,
       aproveitamento)
VALUES (1, 17, 5701, 1101.001, '2026.000.4571-0', 11808, 420, 11200, 12.5, 0);
INSERT INTO zempo_pec.ordem_compra_guia_rec_icms (id_ordem_compra_guia_rec_icms, id_ordem_compra_gado,
       sequencial_nota_entrada, codigo_natureza_operacao, numero_guia, valor_pagamento, frete, icms_pauta, taxa,
       aproveitamento)
VALUES (2, 17, 5702, 1101.001, '2026.000.4572-8', 6150, 210, 5980, 12.5, 615);
INSERT INTO zempo_pec.ordem_compra_guia_rec_icms (id_ordem_compra_guia_rec_icms, id_ordem_compra_gado,
       sequencial_nota_entrada, codigo_natureza_operacao, numero_guia, valor_pagamento, frete, icms_pauta, taxa,
       aproveitamento)
VALUES (3, 17, 5703, 1101.001, '2026.000.4573-6', 1440, 0, 1400, 12.5, 0);

-- ---- the signature card of rancher 103: a one-page PDF
INSERT INTO zempo_pec.pecuarista_assinatura (id_pecuarista_assinatura, id_pecuarista, data_inclusao, data_vigencia,
       cartao_assinatura_nome, cartao_assinatura_arquivo)
VALUES (1, 103, TRUNC(SYSDATE) - 90, NULL, 'cartao_assinatura_103.pdf', '%PDF-1.4
1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj
2 0 obj << /Type /Pages /Kids [3 0 R] /Count 1 >> endobj
3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 420 200] /Contents 4 0 R /Resources << /Font << /F1 5 0 R >> >> >> endobj
4 0 obj << /Length 88 >> stream
BT /F1 14 Tf 30 120 Td (Cartao de Assinatura - Pecuarista 103) Tj 0 -40 Td (Assinatura conferida) Tj ET
endstream endobj
5 0 obj << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> endobj
trailer << /Root 1 0 R >>
%%EOF
');
