-- Cities of the demo plants and a few of their postal codes.

INSERT INTO zempo_fin.cidade (id_cidade, codigo, descricao, uf, codigo_municipio_ibge)
VALUES (1, 1, 'BARRETOS', 'SP', 3505500);
INSERT INTO zempo_fin.cidade (id_cidade, codigo, descricao, uf, codigo_municipio_ibge)
VALUES (2, 2, 'ARAGUAÍNA', 'TO', 1702109);
INSERT INTO zempo_fin.cidade (id_cidade, codigo, descricao, uf, codigo_municipio_ibge)
VALUES (3, 3, 'COLINA', 'SP', 3512001);

INSERT INTO zempo_fin.cep (cep, logradouro, codigo_cidade, bairro)
VALUES ('14780-120', 'AVENIDA 15', 1, 'CENTRO');
INSERT INTO zempo_fin.cep (cep, logradouro, codigo_cidade, bairro)
VALUES ('14781-230', 'RUA 30', 1, 'AMERICANO');
INSERT INTO zempo_fin.cep (cep, logradouro, codigo_cidade, bairro)
VALUES ('77804-010', 'AVENIDA CÔNEGO JOÃO LIMA', 2, 'CENTRO');
