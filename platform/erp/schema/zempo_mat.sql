-- Schema ZEMPO_MAT: outside APIs the ERP integrates with, and their resources.

-- One outside API: its name, base URL and the credentials of its basic authentication.
CREATE TABLE zempo_mat.integracao_api (
    id_integracao_api NUMBER(10) NOT NULL PRIMARY KEY,
    nome VARCHAR2(60) NOT NULL,
    url VARCHAR2(400),
    usuario VARCHAR2(100),
    senha VARCHAR2(200),
    dominio VARCHAR2(100),
    id_integracao_api_principal NUMBER(10)
);

-- One resource (kind of document) of an API; stored_procedure is the service path appended to
-- the API's URL.
CREATE TABLE zempo_mat.integracao_recurso (
    id_integracao_recurso NUMBER(10) NOT NULL PRIMARY KEY,
    id_integracao_api NUMBER(10) NOT NULL REFERENCES zempo_mat.integracao_api (id_integracao_api),
    nome_recurso VARCHAR2(100) NOT NULL,
    stored_procedure VARCHAR2(200),
    frequencia NUMBER(10),
    id_job NUMBER(10),
    ponteiro_integracao NUMBER(10),
    ultima_mensagem VARCHAR2(4000),
    resolve_automatico NUMBER(1) DEFAULT 0
);
