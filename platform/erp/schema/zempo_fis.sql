-- Schema ZEMPO_FIS: companies.

CREATE TABLE zempo_fis.empresa (
    codigo_empresa NUMBER(4) NOT NULL PRIMARY KEY,
    razao_social VARCHAR2(60) NOT NULL,
    nome_fantasia VARCHAR2(40),
    cnpj VARCHAR2(14),
    logotipo BLOB
);
