-- Slaughter lots of the demo plant: the pens' numbers in the corral yard, the farm weight and
-- negotiated yield of the weighed lots, one weight discount for a slaughter occurrence and the
-- bonus programme's percents for the rancher of the first weighed lot.
UPDATE zempo_pec.lote_abate_curral
   SET numero_curral = 'C' || LPAD(id_item_recebimento_gado, 3, '0')
 WHERE numero_curral IS NULL;

UPDATE zempo_pec.lote_abate l
   SET peso_fazenda = (SELECT ROUND(SUM(NVL(c.peso1, 0) + NVL(c.peso2, 0)) / 0.53, 0)
                         FROM zempo_pec.carcaca_pesagem c
                        WHERE c.id_lote_abate = l.id_lote_abate),
       rendimento_negociado = 53
 WHERE l.peso_fazenda IS NULL
   AND EXISTS (SELECT 1 FROM zempo_pec.carcaca_pesagem c WHERE c.id_lote_abate = l.id_lote_abate);

INSERT INTO zempo_pec.registro_abate_ocorrencia (id_registro_abate_ocorrencia, id_carcaca_pesagem,
                                                 id_ocorrencia_abate, desconto_quilos)
SELECT 1, (SELECT MIN(c.id_carcaca_pesagem) FROM zempo_pec.carcaca_pesagem c), NULL, 4.5
  FROM DUAL
 WHERE EXISTS (SELECT 1 FROM zempo_pec.carcaca_pesagem);

INSERT INTO zempo_pec.bonus_pecuarista (id_bonus_pecuarista, id_entidade, bonus_fidelidade,
                                        bonus_ue, bonus_peso, bonus_acabamento, bonus_idade)
SELECT 1, o.id_entidade_proprietario, 1.5, 1, 0.5, 0.5, 0
  FROM zempo_pec.lote_abate l
  JOIN zempo_pec.ordem_compra_gado o ON o.id_ordem_compra_gado = l.id_ordem_compra_gado
 WHERE l.id_lote_abate = (SELECT MIN(c.id_lote_abate) FROM zempo_pec.carcaca_pesagem c);

INSERT INTO zempo_pec.bonus_pecuarista_lote (id_bonus_pecuarista, id_lote_abate)
SELECT 1, (SELECT MIN(c.id_lote_abate) FROM zempo_pec.carcaca_pesagem c)
  FROM DUAL
 WHERE EXISTS (SELECT 1 FROM zempo_pec.bonus_pecuarista WHERE id_bonus_pecuarista = 1);
