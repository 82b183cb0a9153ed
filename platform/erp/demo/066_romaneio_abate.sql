-- Slaughter lists and the synthetic weighing generator: the quality and destination the generator
-- writes on its rows (settings [pesagem] QualidadeGerada and TipificacaoGerada, 24 and 54 by
-- default), and the generator right of the demo buyer.
INSERT INTO zempo_pec.qualidade_carcaca (id_qualidade_carcaca, descricao) VALUES (24, 'PADRAO');
INSERT INTO zempo_pec.tipificacao_gado (id_tipificacao_gado, descricao, sigla, desconto, gera_quarteio_virtual, ativo, condenacao)
VALUES (54, 'PADRAO', 'P', 0, 0, 1, 0);
UPDATE zempo_rh.funcionario SET permite_gerar_pesagem = 1 WHERE username = 'COMPRADOR';
