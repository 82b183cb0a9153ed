-- Schema ZEMPO_FIS: companies.

CREATE TABLE zempo_fis.empresa (
    codigo_empresa NUMBER(4) NOT NULL PRIMARY KEY,
    razao_social VARCHAR2(60) NOT NULL,
    nome_fantasia VARCHAR2(40),
    cnpj VARCHAR2(14),
    logotipo BLOB
);

-- Inconsistencies of a failed accounting posting, recorded for the user who ran it: each
-- session lists and clears only its own user's rows.
CREATE TABLE zempo_fis.inconsistencia_contabilizacao (
    codigo_empresa NUMBER(4),
    data DATE,
    chave VARCHAR2(100),
    especie VARCHAR2(30),
    documento VARCHAR2(60),
    descricao_erro VARCHAR2(4000),
    usuario VARCHAR2(30) NOT NULL
);

CREATE INDEX zempo_fis.ix_inconsistencia_usuario ON zempo_fis.inconsistencia_contabilizacao (usuario);
