-- Schema ZEMPO_RH: staff. Employees, the database user each one works as, and the purchasing
-- rights of that user (1 grants).

CREATE TABLE zempo_rh.funcionario (
    codigo_funcionario NUMBER(10) NOT NULL PRIMARY KEY,
    nome VARCHAR2(60) NOT NULL,
    id_entidade NUMBER(10),
    -- The database user of the employee, upper case.
    username VARCHAR2(30),
    data_admissao DATE,
    data_demissao DATE,
    permissao_ordem_compra_gado NUMBER(1) DEFAULT 0,
    permite_alterar_precos_lote NUMBER(1) DEFAULT 0,
    cancelar_ordem_compra_gado NUMBER(1) DEFAULT 0,
    altera_tab_desconto_gado NUMBER(1) DEFAULT 0,
    alterar_valor_negociado NUMBER(1) DEFAULT 0
);

CREATE INDEX zempo_rh.ix_funcionario_username_upper ON zempo_rh.funcionario (UPPER(TRIM(username)));

CREATE INDEX zempo_rh.ix_funcionario_username ON zempo_rh.funcionario (username);

-- ---- Payables: what an employee may see and change of the payables (1 grants).
ALTER TABLE zempo_rh.funcionario ADD visualizar_titulo_pagar NUMBER(1) DEFAULT 0;
ALTER TABLE zempo_rh.funcionario ADD alterar_distribuicao NUMBER(1) DEFAULT 0;

-- ---- Payment instructions: the GPS (social security) payment codes.
CREATE TABLE zempo_rh.parametro_pagamento_inss (
    id_parametro_pagamento_inss NUMBER(10) NOT NULL PRIMARY KEY,
    codigo NUMBER(6) NOT NULL,
    descricao VARCHAR2(500)
);

-- ---- Synthetic weighing generator: who may generate weighings and undo them (1 grants).
ALTER TABLE zempo_rh.funcionario ADD permite_gerar_pesagem NUMBER(1) DEFAULT 0;

-- ---- Payables: whether an employee may delete cost rows of a payable and its occurrences
-- (1 grants).
ALTER TABLE zempo_rh.funcionario ADD permite_excluir_distrib_fin NUMBER(1) DEFAULT 0;
ALTER TABLE zempo_rh.funcionario ADD permite_excluir_ocorrencia NUMBER(1) DEFAULT 0;
