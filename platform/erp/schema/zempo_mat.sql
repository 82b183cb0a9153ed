-- Schema ZEMPO_MAT: outside APIs the ERP integrates with, and their resources.

-- The integration tables live in the companion file of autonomous writes: the integration
-- client's own session writes the call log and the resource row's last call while the shared
-- session holds the approval's transaction open, and those writes survive its rollback.

-- One outside API: its name, base URL and the credentials of its basic authentication.
/* AUTONOMOUS */ CREATE TABLE zempo_mat.integracao_api (
    id_integracao_api NUMBER(10) NOT NULL PRIMARY KEY,
    nome VARCHAR2(60) NOT NULL,
    url VARCHAR2(400),
    usuario VARCHAR2(100),
    senha VARCHAR2(200),
    dominio VARCHAR2(100),
    id_integracao_api_principal NUMBER(10)
);

-- One resource (kind of document) of an API; stored_procedure is the service path appended to
-- the API's URL; ponteiro_integracao and ultima_mensagem tell the time and the outcome of its
-- last call.
/* AUTONOMOUS */ CREATE TABLE zempo_mat.integracao_recurso (
    id_integracao_recurso NUMBER(10) NOT NULL PRIMARY KEY,
    id_integracao_api NUMBER(10) NOT NULL REFERENCES zempo_mat.integracao_api (id_integracao_api),
    nome_recurso VARCHAR2(100) NOT NULL,
    stored_procedure VARCHAR2(200),
    frequencia NUMBER(10),
    id_job NUMBER(10),
    ponteiro_integracao DATE,
    ultima_mensagem VARCHAR2(4000),
    resolve_automatico NUMBER(1) DEFAULT 0
);

-- One row per logged call of an integration: what was sent, what came back, when, and the
-- situation derived from the HTTP status. A pending row (resolve_integracao = 1) points, once a
-- later call of the same resource, operation and key supersedes it, to that call's row.
/* AUTONOMOUS */ CREATE TABLE zempo_mat.integracao_log (
    id_integracao_log NUMBER(15) NOT NULL PRIMARY KEY,
    id_integracao_recurso NUMBER(10) NOT NULL
        REFERENCES zempo_mat.integracao_recurso (id_integracao_recurso),
    timestamp_log DATE,
    identificador VARCHAR2(30),
    chave VARCHAR2(100),
    situacao VARCHAR2(100),
    json_envio CLOB,
    json_retorno CLOB,
    mensagem_retorno CLOB,
    resolve_integracao NUMBER(1) DEFAULT 0,
    id_resolve_integracao NUMBER(15)
);

CREATE SEQUENCE zempo_mat.sq_integracao_log START WITH 1 INCREMENT BY 1;
