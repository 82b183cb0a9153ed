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

-- ---- Payables: commitments and cost objects of the cost rows, invoice payments awaiting
-- approval (situacao 'P').
CREATE TABLE zempo_ger.empenho (
    codigo_empenho NUMBER(10) NOT NULL PRIMARY KEY,
    descricao VARCHAR2(100),
    ativo NUMBER(1) DEFAULT 1,
    tipo_empenho_financeiro NUMBER(1) DEFAULT 1
);

CREATE TABLE zempo_ger.objeto_custo (
    codigo_objeto_custo NUMBER(10) NOT NULL PRIMARY KEY,
    descricao VARCHAR2(100),
    ativo NUMBER(1) DEFAULT 1
);

CREATE TABLE zempo_ger.pagamento_fatura_wf (
    id_pagamento_fatura_wf NUMBER(10) NOT NULL PRIMARY KEY,
    sequencial_titulo_pagar NUMBER(10) NOT NULL,
    situacao VARCHAR2(1),
    data DATE,
    usuario VARCHAR2(30),
    data_criacao DATE,
    codigo_tipo_baixa NUMBER(4),
    acrescimo1 NUMBER(15,2),
    acrescimo2 NUMBER(15,2),
    desconto1 NUMBER(15,2),
    desconto2 NUMBER(15,2),
    valor_liquido NUMBER(15,2),
    valor_bruto NUMBER(15,2),
    observacao VARCHAR2(250)
);

CREATE INDEX zempo_ger.ix_pagamento_fatura_wf_titulo ON zempo_ger.pagamento_fatura_wf (sequencial_titulo_pagar);

-- ---- Advances of purchase orders: the commitments an employee reaches through his cost
-- objects, per company and commitment group.
CREATE TABLE zempo_ger.grupo_empenho (
    codigo_grupo_empenho NUMBER(10) NOT NULL PRIMARY KEY,
    descricao VARCHAR2(100)
);

CREATE TABLE zempo_ger.objeto_custo_funcionario (
    codigo_objeto_custo NUMBER(10) NOT NULL,
    codigo_funcionario NUMBER(10) NOT NULL,
    PRIMARY KEY (codigo_objeto_custo, codigo_funcionario)
);

CREATE TABLE zempo_ger.empenho_conta (
    codigo_empenho NUMBER(10) NOT NULL,
    codigo_objeto_custo NUMBER(10) NOT NULL,
    codigo_empresa NUMBER(4) NOT NULL,
    codigo_grupo_empenho NUMBER(10)
);

-- ---- Cost allocation of payables: the group a commitment belongs to (tipo D expenses, I
-- non-operating), the account a commitment and cost object post to, and the apportionment
-- tables whose items spread a payable over commitments and cost objects by percentage.
ALTER TABLE zempo_ger.grupo_empenho ADD tipo VARCHAR2(1);
ALTER TABLE zempo_ger.empenho ADD codigo_grupo_empenho NUMBER(10);
ALTER TABLE zempo_ger.empenho_conta ADD conta NUMBER(10);

CREATE TABLE zempo_ger.tabela_rateio (
    id_tabela_rateio NUMBER(10) NOT NULL PRIMARY KEY,
    descricao VARCHAR2(100)
);

CREATE TABLE zempo_ger.tabela_rateio_item (
    id_tabela_rateio_item NUMBER(10) NOT NULL PRIMARY KEY,
    id_tabela_rateio NUMBER(10) NOT NULL REFERENCES zempo_ger.tabela_rateio (id_tabela_rateio),
    codigo_empenho NUMBER(10) NOT NULL,
    codigo_objeto_custo NUMBER(10),
    percentual NUMBER(7,4) NOT NULL
);

CREATE INDEX zempo_ger.ix_tabela_rateio_item ON zempo_ger.tabela_rateio_item (id_tabela_rateio);
