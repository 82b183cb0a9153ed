-- Suppliers (ranchers) and agents of the demo plant; one supplier is no longer active.

INSERT INTO zempo_ven.entidade (id_entidade, codigo_entidade, nome, cpf_cnpj, ativa)
VALUES (101, 101, 'José Carlos Menezes', '31415926590', 1);
INSERT INTO zempo_ven.entidade (id_entidade, codigo_entidade, nome, cpf_cnpj, ativa)
VALUES (102, 102, 'Maria Aparecida Fonseca', '27182818205', 1);
INSERT INTO zempo_ven.entidade (id_entidade, codigo_entidade, nome, cpf_cnpj, ativa)
VALUES (103, 103, 'Agropecuária Três Rios Ltda', '09331827000152', 1);
INSERT INTO zempo_ven.entidade (id_entidade, codigo_entidade, nome, cpf_cnpj, ativa)
VALUES (104, 104, 'Antônio Ribeiro Neto', '16180339805', 0);
INSERT INTO zempo_ven.entidade (id_entidade, codigo_entidade, nome, cpf_cnpj, ativa)
VALUES (105, 105, 'Luiz Fernando Prado', '14142135651', 1);
-- Buyers' agents.
INSERT INTO zempo_ven.entidade (id_entidade, codigo_entidade, nome, cpf_cnpj, ativa)
VALUES (201, 201, 'Paulo Henrique Assis', '17320508052', 1);
INSERT INTO zempo_ven.entidade (id_entidade, codigo_entidade, nome, cpf_cnpj, ativa)
VALUES (202, 202, 'Renata Souza Lima', '22360679767', 1);
