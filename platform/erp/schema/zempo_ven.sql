-- Schema ZEMPO_VEN: entities (suppliers, ranchers, buyers' agents and other partners).

CREATE TABLE zempo_ven.entidade (
    id_entidade NUMBER(10) NOT NULL PRIMARY KEY,
    codigo_entidade NUMBER(10),
    nome VARCHAR2(60) NOT NULL,
    cpf_cnpj VARCHAR2(14),
    ativa NUMBER(1) DEFAULT 1 NOT NULL,
    -- 'F' natural person (CPF), 'J' legal person (CNPJ).
    tipo_entidade VARCHAR2(1),
    nome_fantasia VARCHAR2(60),
    -- Identity card of a natural person, state registration of a legal one.
    rg_inscricao VARCHAR2(20),
    uf VARCHAR2(2),
    e_mail VARCHAR2(100),
    telefone VARCHAR2(20),
    fax VARCHAR2(20)
);

CREATE INDEX zempo_ven.ix_entidade_codigo ON zempo_ven.entidade (codigo_entidade);

-- Kinds of relationship an entity has with the company (rancher, agent, carrier, ...).
CREATE TABLE zempo_ven.tipo_entidade (
    id_tipo_entidade NUMBER(10) NOT NULL PRIMARY KEY,
    codigo_tipo_entidade NUMBER(4) NOT NULL,
    descricao VARCHAR2(60) NOT NULL
);

CREATE TABLE zempo_ven.relacionamento_entidade (
    id_entidade NUMBER(10) NOT NULL REFERENCES zempo_ven.entidade (id_entidade),
    id_tipo_entidade NUMBER(10) NOT NULL REFERENCES zempo_ven.tipo_entidade (id_tipo_entidade),
    PRIMARY KEY (id_entidade, id_tipo_entidade)
);

-- Carriers of the cattle.
CREATE TABLE zempo_ven.transportadora (
    sequencial_transportadora NUMBER(10) NOT NULL PRIMARY KEY,
    razao_social VARCHAR2(60) NOT NULL,
    cnpj VARCHAR2(14),
    id_entidade NUMBER(10)
);

CREATE SEQUENCE zempo_ven.sq_entidade START WITH 1000;

-- Entities as the search dialogs list them.
CREATE VIEW zempo_ven.v_entidade AS
    SELECT id_entidade, codigo_entidade, nome, cpf_cnpj, ativa, tipo_entidade, nome_fantasia, uf
      FROM zempo_ven.entidade;

-- Products of the company (the stock products of the carcasses among them).
CREATE TABLE zempo_ven.produto (
    sequencial_produto NUMBER(10) NOT NULL PRIMARY KEY,
    codigo_produto VARCHAR2(20) NOT NULL,
    descricao VARCHAR2(100) NOT NULL
);

-- ---------------------------------------------------------------- scale-file suppliers

-- Suppliers whose systems send files with their own codes (cnpj: the supplier's CGC); their
-- code tables live in zempo_pec (the *_integra tables).
CREATE TABLE zempo_ven.fornecedor_integracao (
    id_fornecedor_integracao NUMBER(10) NOT NULL PRIMARY KEY,
    cnpj VARCHAR2(14) NOT NULL,
    descricao VARCHAR2(60)
);

CREATE INDEX zempo_ven.ix_fornecedor_integracao_cnpj ON zempo_ven.fornecedor_integracao (cnpj);

-- ---- Advance compensation: the travel advances (paid through a supplier advance), which an
-- advance payable's compensation leaves out.
CREATE TABLE zempo_ven.adiantamento_viagem (
    id_adiantamento_viagem NUMBER(10) NOT NULL PRIMARY KEY,
    id_adiantamento_fornecedor NUMBER(10) NOT NULL
);

CREATE INDEX zempo_ven.ix_adiantamento_viagem_adiant ON zempo_ven.adiantamento_viagem (id_adiantamento_fornecedor);

-- ---- Settlement e-mail: further addresses of an entity; tipo 'PE' personal.
CREATE TABLE zempo_ven.entidade_email (
    id_entidade_email NUMBER(10) NOT NULL PRIMARY KEY,
    id_entidade NUMBER(10) NOT NULL,
    e_mail VARCHAR2(100) NOT NULL,
    tipo VARCHAR2(2)
);
CREATE INDEX zempo_ven.ix_entidade_email ON zempo_ven.entidade_email (id_entidade);
