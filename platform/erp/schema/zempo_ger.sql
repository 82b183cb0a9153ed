-- Schema ZEMPO_GER: the ERP's general services used by the module.

-- Files attached to the records a workflow approves. id_tabela_base names the kind of record
-- (8: a cattle purchase order) and chave its key; a record keeps one attachment of a name.
CREATE TABLE zempo_ger.workflow_anexo (
    id_workflow_anexo NUMBER(10) NOT NULL PRIMARY KEY,
    id_tabela_base NUMBER(5) NOT NULL,
    chave VARCHAR2(60) NOT NULL,
    data_criacao DATE,
    usuario_criacao VARCHAR2(30),
    nome_anexo VARCHAR2(200),
    anexo BLOB
);

CREATE INDEX zempo_ger.ix_workflow_anexo_chave ON zempo_ger.workflow_anexo (id_tabela_base, chave);

CREATE SEQUENCE zempo_ger.sq_workflow_anexo START WITH 1 INCREMENT BY 1;
