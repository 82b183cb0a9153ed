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

-- The look-ups of the log writer: the pending rows of a resource, operation word and key (the
-- supersede rule), and the resources of an API. Indexes of companion tables live in the
-- companion file with their tables.
/* AUTONOMOUS */ CREATE INDEX zempo_mat.ix_integracao_log_pendente
    ON zempo_mat.integracao_log (id_integracao_recurso, chave, identificador, resolve_integracao);
/* AUTONOMOUS */ CREATE INDEX zempo_mat.ix_integracao_recurso_api
    ON zempo_mat.integracao_recurso (id_integracao_api);

CREATE SEQUENCE zempo_mat.sq_integracao_log START WITH 1 INCREMENT BY 1;

-- ---- Purchasing: suppliers, entry invoices, warehouses and the registers of the parameters.

-- Suppliers of the materials side; id_entidade is the supplier's entity.
CREATE TABLE zempo_mat.fornecedor (
    codigo_fornecedor NUMBER(10) NOT NULL PRIMARY KEY,
    id_entidade NUMBER(10),
    razao_social VARCHAR2(60) NOT NULL,
    cgc VARCHAR2(14)
);

-- Entry invoices (notas de entrada); situacao 'C' is a cancelled invoice.
CREATE TABLE zempo_mat.nota_entrada (
    sequencial_nota_entrada NUMBER(10) NOT NULL PRIMARY KEY,
    codigo_empresa NUMBER(4) NOT NULL,
    nota_entrada NUMBER(10),
    serie VARCHAR2(5),
    codigo_fornecedor NUMBER(10),
    data_emissao DATE,
    data_entrada DATE,
    valor_total NUMBER(15,2),
    valor_icms NUMBER(15,2),
    situacao VARCHAR2(1),
    id_ordem_compra_gado NUMBER(10)
);

CREATE INDEX zempo_mat.ix_nota_entrada_ordem ON zempo_mat.nota_entrada (id_ordem_compra_gado);

-- Warehouses; terceiros 2 marks the stock kept for a third party (id_entidade_relacionada).
CREATE TABLE zempo_mat.almoxarifado (
    codigo_almoxarifado NUMBER(10) NOT NULL PRIMARY KEY,
    codigo_empresa NUMBER(4) NOT NULL,
    descricao VARCHAR2(60) NOT NULL,
    terceiros NUMBER(1) DEFAULT 0,
    id_entidade_relacionada NUMBER(10),
    ativo NUMBER(1) DEFAULT 1
);

CREATE VIEW zempo_mat.v_almoxarifado AS
SELECT a.codigo_almoxarifado, a.codigo_empresa, a.descricao, a.terceiros, a.id_entidade_relacionada,
       a.ativo
  FROM zempo_mat.almoxarifado a;

-- Cold chambers of the plant: tipo_camara 'C' carcasses, 'S' carcasses in quarantine;
-- capacidade is the number of carcasses a slaughter day may put into the chamber;
-- sequencia_armazenagem the order in which chambers are filled.
CREATE TABLE zempo_mat.camara (
    id_camara NUMBER(10) NOT NULL PRIMARY KEY,
    descricao VARCHAR2(60) NOT NULL,
    tipo_camara VARCHAR2(1),
    ativo NUMBER(1) DEFAULT 1,
    capacidade NUMBER(6),
    sequencia_armazenagem NUMBER(4)
);

-- Storage addresses of a warehouse, inside a chamber. tipo_endereco 'U' holds one piece, 'C'
-- (collective) up to numero_posicoes pieces; modo_armazenagem 'C' pieces, anything else
-- pallets (null reads as 'C'); permite_misturar_produtos 0 one product only (null reads as 1);
-- situacao 'B' blocked; busca the short code of an address.
CREATE TABLE zempo_mat.endereco_almoxarifado (
    id_endereco_almoxarifado NUMBER(10) NOT NULL PRIMARY KEY,
    descricao VARCHAR2(60) NOT NULL,
    id_camara NUMBER(10) REFERENCES zempo_mat.camara (id_camara),
    codigo_almoxarifado NUMBER(10) NOT NULL REFERENCES zempo_mat.almoxarifado (codigo_almoxarifado),
    alocado NUMBER(1) DEFAULT 0,
    tipo_endereco VARCHAR2(1) DEFAULT 'C',
    numero_posicoes NUMBER(6),
    modo_armazenagem VARCHAR2(1),
    permite_misturar_produtos NUMBER(1),
    ativo NUMBER(1) DEFAULT 1,
    situacao VARCHAR2(1),
    busca VARCHAR2(30)
);

CREATE INDEX zempo_mat.ix_endereco_almoxarifado_alm ON zempo_mat.endereco_almoxarifado (codigo_almoxarifado);
CREATE INDEX zempo_mat.ix_endereco_almoxarifado_cam ON zempo_mat.endereco_almoxarifado (id_camara);

CREATE TABLE zempo_mat.motivo_bloqueio_endereco (
    id_motivo_bloqueio_endereco NUMBER(10) NOT NULL PRIMARY KEY,
    descricao VARCHAR2(100) NOT NULL
);

-- Blocks ('B') and releases of an address; the address's situacao tells whether it is blocked.
CREATE TABLE zempo_mat.historico_bloqueio_endereco (
    id_endereco_almoxarifado NUMBER(10) NOT NULL
        REFERENCES zempo_mat.endereco_almoxarifado (id_endereco_almoxarifado),
    id_motivo_bloqueio_endereco NUMBER(10)
        REFERENCES zempo_mat.motivo_bloqueio_endereco (id_motivo_bloqueio_endereco),
    tipo VARCHAR2(1),
    data DATE,
    usuario VARCHAR2(30),
    observacao VARCHAR2(400)
);

CREATE INDEX zempo_mat.ix_hist_bloqueio_endereco
    ON zempo_mat.historico_bloqueio_endereco (id_endereco_almoxarifado, data);

-- Operation natures of invoices.
CREATE TABLE zempo_mat.natureza_operacao (
    codigo_natureza_operacao NUMBER(10) NOT NULL PRIMARY KEY,
    nome VARCHAR2(100) NOT NULL
);

-- Categories of entry invoices.
CREATE TABLE zempo_mat.categoria_nota_entrada (
    codigo_categoria NUMBER(10) NOT NULL PRIMARY KEY,
    descricao VARCHAR2(60) NOT NULL,
    ativa NUMBER(1) DEFAULT 1
);

-- Payment terms: the number of days to the due date.
CREATE TABLE zempo_mat.forma_pagamento (
    codigo_forma_pagamento NUMBER(10) NOT NULL PRIMARY KEY,
    descricao VARCHAR2(60) NOT NULL,
    dias NUMBER(4) DEFAULT 0,
    tipo VARCHAR2(2)
);

-- States with the ICMS rate on cattle.
CREATE TABLE zempo_mat.estado (
    uf VARCHAR2(2) NOT NULL PRIMARY KEY,
    descricao VARCHAR2(40),
    aliquota_icms_gado NUMBER(7,4) DEFAULT 0
);

-- ---- Payables: the supplier as a payable's party (trade name, state 'A' active / 'I'
-- inactive, person type and its own bank account), and the return invoices that pay payables.
ALTER TABLE zempo_mat.fornecedor ADD nome_fantasia VARCHAR2(60);
ALTER TABLE zempo_mat.fornecedor ADD situacao VARCHAR2(1) DEFAULT 'A';
ALTER TABLE zempo_mat.fornecedor ADD tipo_pessoa VARCHAR2(1);
ALTER TABLE zempo_mat.fornecedor ADD codigo_banco NUMBER(4);
ALTER TABLE zempo_mat.fornecedor ADD codigo_agencia VARCHAR2(10);
ALTER TABLE zempo_mat.fornecedor ADD digito_agencia VARCHAR2(2);
ALTER TABLE zempo_mat.fornecedor ADD conta_corrente_fornecedor VARCHAR2(20);
ALTER TABLE zempo_mat.fornecedor ADD digito_conta_corrente VARCHAR2(2);
ALTER TABLE zempo_mat.fornecedor ADD tipo_conta NUMBER(1);

CREATE TABLE zempo_mat.nota_devolucao (
    id_nota_devolucao NUMBER(10) NOT NULL PRIMARY KEY,
    numero_nota_saida NUMBER(10)
);

CREATE TABLE zempo_mat.nota_devolucao_abatimento (
    id_nota_devolucao NUMBER(10) NOT NULL,
    id_pagamento_fatura NUMBER(10) NOT NULL
);

CREATE INDEX zempo_mat.ix_nota_devolucao_abat_fatura ON zempo_mat.nota_devolucao_abatimento (id_pagamento_fatura);

-- ---- Payment instructions: the supplier's PIX key (tipo_chave 01 phone, 02 e-mail, 03 CPF/CNPJ,
-- 04 random key).
ALTER TABLE zempo_mat.fornecedor ADD tipo_chave VARCHAR2(2);
ALTER TABLE zempo_mat.fornecedor ADD chave_pix VARCHAR2(77);

-- ---- ICMS guides: the electronic invoice (zempo_nfe.nota_fiscal) of an entry invoice.
ALTER TABLE zempo_mat.nota_entrada ADD id_nota_fiscal NUMBER(10);

-- ---- Cost allocation of payables: who made an entry invoice (origem M: materials entry), its
-- own cost distribution (the payables of the invoice take theirs from it), and the payables
-- an invoice falls due in (vencimentos).
ALTER TABLE zempo_mat.nota_entrada ADD origem VARCHAR2(1);

CREATE TABLE zempo_mat.nota_entrada_custo (
    id_nota_entrada_custo NUMBER(10) NOT NULL PRIMARY KEY,
    sequencial_nota_entrada NUMBER(10) NOT NULL,
    codigo_empenho NUMBER(10) NOT NULL,
    codigo_objeto_custo NUMBER(10),
    valor NUMBER(15,2) NOT NULL
);

CREATE INDEX zempo_mat.ix_nota_entrada_custo ON zempo_mat.nota_entrada_custo (sequencial_nota_entrada);

CREATE TABLE zempo_mat.vencimentos_nota (
    sequencial_nota_entrada NUMBER(10) NOT NULL,
    sequencial_titulo_pagar NUMBER(10) NOT NULL,
    valor_pago NUMBER(15,2),
    PRIMARY KEY (sequencial_nota_entrada, sequencial_titulo_pagar)
);

CREATE INDEX zempo_mat.ix_vencimentos_nota_titulo ON zempo_mat.vencimentos_nota (sequencial_titulo_pagar);

-- ---- Header of a payable: the kind of document and the category of an entry invoice, as the
-- payable's entry-note tab lists them.
ALTER TABLE zempo_mat.nota_entrada ADD especie VARCHAR2(5);
ALTER TABLE zempo_mat.nota_entrada ADD codigo_categoria NUMBER(10);
-- 1: the supplier is blocked for new operations (ZEMPO_MAT.SITUACAO_FORNECEDOR gives 'B').
ALTER TABLE zempo_mat.fornecedor ADD bloqueado NUMBER(1) DEFAULT 0;

-- ---- History tabs of a payable: the files attached to an entry note.
CREATE TABLE zempo_mat.nota_entrada_anexos (
    id_nota_entrada_anexos NUMBER(10) NOT NULL PRIMARY KEY,
    sequencial_nota_entrada NUMBER(10) NOT NULL,
    descricao VARCHAR2(250),
    nome_arquivo VARCHAR2(250),
    arquivo BLOB
);

-- ---- Lot prices: the taxes of an entry invoice (income tax 5 and CSLL 11 credited on the
-- settlement of a lot).
CREATE TABLE zempo_mat.tributacao_entrada (
    sequencial_tributacao_entrada NUMBER(10) NOT NULL PRIMARY KEY,
    sequencial_nota_entrada NUMBER(10) NOT NULL,
    codigo_tipo_tributacao NUMBER(4),
    codigo_tipo_imposto NUMBER(4),
    base_calculo NUMBER(15,2),
    aliquota NUMBER(7,4),
    imposto_creditado NUMBER(15,2)
);

CREATE INDEX zempo_mat.ix_tributacao_entrada_nota ON zempo_mat.tributacao_entrada (sequencial_nota_entrada);

-- ---- Payment receipts: the supplier's address (its city in zempo_fin.cidade) and phone.
ALTER TABLE zempo_mat.fornecedor ADD endereco VARCHAR2(100);
ALTER TABLE zempo_mat.fornecedor ADD numero VARCHAR2(10);
ALTER TABLE zempo_mat.fornecedor ADD codigo_cidade NUMBER(10);
ALTER TABLE zempo_mat.fornecedor ADD telefone VARCHAR2(20);

-- ---- Settlement report: the TFSA discount of an entry invoice and the Fundepec and Fundeinfra
-- its items keep.
ALTER TABLE zempo_mat.nota_entrada ADD desconto_tfsa NUMBER(15,2) DEFAULT 0;
CREATE TABLE zempo_mat.item_nota_entrada (
    sequencial_item_nota_entrada NUMBER(10) NOT NULL PRIMARY KEY,
    sequencial_nota_entrada NUMBER(10) NOT NULL,
    quantidade NUMBER(10,3),
    valor_total NUMBER(15,2),
    valor_fundepec NUMBER(15,2) DEFAULT 0,
    valor_fundeinfra NUMBER(15,2) DEFAULT 0
);
CREATE INDEX zempo_mat.ix_item_nota_entrada_nota ON zempo_mat.item_nota_entrada (sequencial_nota_entrada);
