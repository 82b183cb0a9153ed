-- Weighing lists of the demo: one head of today's lot 915 slaughtered apart under sanitary
-- rules, counted in the lot's summaries at its average weight.
INSERT INTO zempo_pec.abate_sanitario (id_abate_sanitario, id_lote_abate, id_especie_gado, id_tipificacao_gado,
       id_qualidade_carcaca, peso_medio)
SELECT 1, l.id_lote_abate, 1, 1, 1, 236.4 FROM zempo_pec.lote_abate l WHERE l.id_lote_abate = 915;
