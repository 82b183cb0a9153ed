-- Schema ZEMPO_VEN: entities (suppliers, ranchers, buyers' agents and other partners).

CREATE TABLE zempo_ven.entidade (
    id_entidade NUMBER(10) NOT NULL PRIMARY KEY,
    codigo_entidade NUMBER(10),
    nome VARCHAR2(60) NOT NULL,
    cpf_cnpj VARCHAR2(14),
    ativa NUMBER(1) DEFAULT 1 NOT NULL
);

CREATE SEQUENCE zempo_ven.sq_entidade START WITH 1000;
