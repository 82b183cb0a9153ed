-- Schema ZEMPO_ACAD: academic enrolments (payables of origin C belong to one).

CREATE TABLE zempo_acad.curso (
    id_curso NUMBER(10) NOT NULL PRIMARY KEY,
    descricao VARCHAR2(100),
    codigo_empresa NUMBER(4)
);

CREATE TABLE zempo_acad.serie (
    id_serie NUMBER(10) NOT NULL PRIMARY KEY,
    id_curso NUMBER(10) NOT NULL,
    descricao VARCHAR2(100)
);

CREATE TABLE zempo_acad.matricula (
    id_matricula NUMBER(10) NOT NULL PRIMARY KEY,
    id_serie NUMBER(10) NOT NULL,
    ano NUMBER(4),
    id_pessoa_matriculada NUMBER(10),
    situacao VARCHAR2(1)
);

-- ---- Header of a payable: the people enrolled.
CREATE TABLE zempo_acad.pessoa (
    id_pessoa NUMBER(10) NOT NULL PRIMARY KEY,
    nome VARCHAR2(100)
);
