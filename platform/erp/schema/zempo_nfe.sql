-- Schema ZEMPO_NFE: electronic invoices.

-- The company's NF-e manager service: where it listens and how to sign in.
CREATE TABLE zempo_nfe.parametros (
    codigo_empresa NUMBER(4) NOT NULL PRIMARY KEY REFERENCES zempo_fis.empresa (codigo_empresa),
    edoc_host VARCHAR2(200),
    edoc_porta NUMBER(5),
    edoc_grupo VARCHAR2(60),
    edoc_usuario VARCHAR2(60),
    edoc_senha VARCHAR2(60)
);
