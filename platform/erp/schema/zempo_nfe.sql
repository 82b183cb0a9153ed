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

-- ---- ICMS guides: electronic invoices, as far as an entry invoice refers to them.
CREATE TABLE zempo_nfe.nota_fiscal (
    id_nota_fiscal NUMBER(10) NOT NULL PRIMARY KEY,
    codigo_empresa NUMBER(4),
    chave_acesso VARCHAR2(44)
);
