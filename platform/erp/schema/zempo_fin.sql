-- Schema ZEMPO_FIN: finance registers.

-- ---- Cities, postal codes and customers (the postal-code lookup and the taxpayer query).

-- Cities; codigo repeats the key, codigo_municipio_ibge is the IBGE municipality code.
CREATE TABLE zempo_fin.cidade (
    id_cidade NUMBER(10) NOT NULL PRIMARY KEY,
    codigo NUMBER(10),
    descricao VARCHAR2(60) NOT NULL,
    uf VARCHAR2(2) NOT NULL,
    codigo_municipio_ibge NUMBER(7)
);

CREATE INDEX zempo_fin.ix_cidade_uf_descricao ON zempo_fin.cidade (uf, descricao);

CREATE SEQUENCE zempo_fin.sq_cidade START WITH 1000;

-- Postal codes, stored as five digits, "-", three digits.
CREATE TABLE zempo_fin.cep (
    cep VARCHAR2(9) NOT NULL PRIMARY KEY,
    logradouro VARCHAR2(100),
    codigo_cidade NUMBER(10) REFERENCES zempo_fin.cidade (id_cidade),
    bairro VARCHAR2(100)
);

-- Customers: CNPJ or CPF (cgc) and state registration, both as typed.
CREATE TABLE zempo_fin.cliente (
    codigo_cliente NUMBER(10) NOT NULL PRIMARY KEY,
    nome VARCHAR2(60),
    cgc VARCHAR2(18),
    inscricao_estadual VARCHAR2(20)
);

-- Purchasing

-- Currencies (índices) an order may be negotiated in; 1 is the national currency.
CREATE TABLE zempo_fin.indice (
    codigo_indice NUMBER(4) NOT NULL PRIMARY KEY,
    descricao VARCHAR2(40) NOT NULL,
    cifra VARCHAR2(5)
);

-- Kinds of payable (título) a purchase's payables and advances get.
CREATE TABLE zempo_fin.especie_titulo (
    sequencial_especie_titulo NUMBER(10) NOT NULL PRIMARY KEY,
    codigo_especie VARCHAR2(10) NOT NULL,
    descricao VARCHAR2(60)
);

-- Banks.
CREATE TABLE zempo_fin.banco (
    codigo_banco NUMBER(4) NOT NULL PRIMARY KEY,
    nome VARCHAR2(60) NOT NULL
);

-- Financial parameters of a company: the minimum days until a payable falls due, in general and
-- per accounting commitment.
CREATE TABLE zempo_fin.parametros (
    id_parametro NUMBER(10) NOT NULL PRIMARY KEY,
    codigo_empresa NUMBER(4) NOT NULL,
    dias_minimo_vencimento NUMBER(4)
);

CREATE TABLE zempo_fin.parametros_empenho (
    id_parametro_empenho NUMBER(10) NOT NULL PRIMARY KEY,
    id_parametro NUMBER(10) NOT NULL REFERENCES zempo_fin.parametros (id_parametro),
    codigo_empenho NUMBER(10) NOT NULL,
    dias_minimo_vencimento NUMBER(4)
);
