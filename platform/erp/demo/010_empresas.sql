-- Demo plant: one meat-packing company with its head plant and a branch plant.

INSERT INTO zempo_fis.empresa (codigo_empresa, razao_social, nome_fantasia, cgc)
VALUES (1, 'Frigorífico Boi Dourado Ltda', 'Boi Dourado Barretos', '48276153000192');

INSERT INTO zempo_fis.empresa (codigo_empresa, razao_social, nome_fantasia, cgc)
VALUES (2, 'Frigorífico Boi Dourado Ltda - Filial Araguaína', 'Boi Dourado Araguaína', '48276153000273');
