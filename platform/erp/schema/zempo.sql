-- Schema ZEMPO: system-wide switches, audit log, session scratch tables, rights.

CREATE TABLE zempo.config_zempo (
    id_config_zempo NUMBER(1) DEFAULT 1 NOT NULL PRIMARY KEY,
    ativa_log_auditoria NUMBER(1) DEFAULT 1,
    layout_romaneio_ordem_compra VARCHAR2(40),
    layout_pesagem_carcaca VARCHAR2(40),
    -- 1: every purchase names its slaughter destination (procedência), traced or not.
    utiliza_rastreabilidade NUMBER(1) DEFAULT 0,
    -- 1: purchase orders are linked to receiving orders.
    utiliza_ordem_recebimento NUMBER(1) DEFAULT 0,
    -- Not 0: the order detail re-applies its state rule after every show (invoicing from orders).
    gera_faturamento_ordem_compra NUMBER(1) DEFAULT 0,
    -- The currencies a purchase may be negotiated in (ZEMPO_FIN.INDICE codes).
    moeda_nacional NUMBER(4),
    moeda_estrangeira1 NUMBER(4),
    moeda_estrangeira2 NUMBER(4),
    -- Accounting commitments of cash and term purchases (minimum due days by commitment).
    empenho_a_vista NUMBER(10),
    empenho_a_prazo NUMBER(10)
);

-- Texts of notifications (e-mail bodies), by the process they serve: 2 the supplier's
-- acceptance of a futures negotiation, 8 the notice of a blocked property.
CREATE TABLE zempo.auto_texto (
    id_auto_texto NUMBER(10) NOT NULL PRIMARY KEY,
    nome VARCHAR2(100) NOT NULL,
    id_processo_notificacao NUMBER(4),
    texto VARCHAR2(4000)
);

CREATE TABLE zempo.log_zempo (
    usuario VARCHAR2(30),
    data DATE,
    form VARCHAR2(100),
    action VARCHAR2(100),
    observacao VARCHAR2(4000)
);

-- Lists of keys handed to queries; private to each session.
CREATE GLOBAL TEMPORARY TABLE zempo.clausula_in (
    chave NUMBER(10),
    numero NUMBER,
    data DATE,
    caracter VARCHAR2(4000)
) ON COMMIT PRESERVE ROWS;

-- Session parameters the host hands to the module; private to each session.
CREATE GLOBAL TEMPORARY TABLE zempo.zempo_session (
    name VARCHAR2(100),
    c_value VARCHAR2(4000),
    n_value NUMBER
) ON COMMIT PRESERVE ROWS;

-- Insert, update and delete rights of a database user (1 = denied).
CREATE TABLE zempo.direito_usuario (
    usuario VARCHAR2(30) NOT NULL PRIMARY KEY,
    no_insert NUMBER(1),
    no_update NUMBER(1),
    no_delete NUMBER(1)
);

-- Companies a database user may work for.
CREATE TABLE zempo.permissao_empresa (
    usuario VARCHAR2(30) NOT NULL,
    codigo_empresa NUMBER(4) NOT NULL,
    PRIMARY KEY (usuario, codigo_empresa)
);

-- Replies of the taxpayer-registration query, kept one day per CNPJ and state. The insert does
-- not name data: the database dates the row with the session's clock.
CREATE TABLE zempo.cache_cadastro (
    cnpj VARCHAR2(20) NOT NULL,
    uf VARCHAR2(2) NOT NULL,
    xml VARCHAR2(4000),
    data DATE DEFAULT SYSDATE NOT NULL
);

CREATE INDEX zempo.ix_cache_cadastro ON zempo.cache_cadastro (cnpj, uf);

-- ---- Payables: system switches of the payable screens and the companies a user may see.

ALTER TABLE zempo.config_zempo ADD recibo_titulo_pagar NUMBER(1) DEFAULT 0;
ALTER TABLE zempo.config_zempo ADD imprime_recibo_pagar VARCHAR2(20);
ALTER TABLE zempo.config_zempo ADD utiliza_replicacao_dados NUMBER(1) DEFAULT 0;
ALTER TABLE zempo.config_zempo ADD utiliza_academico NUMBER(1) DEFAULT 0;
ALTER TABLE zempo.config_zempo ADD aprovacao_pagamento NUMBER(1) DEFAULT 0;
ALTER TABLE zempo.config_zempo ADD calculo_faturamento VARCHAR2(20);
ALTER TABLE zempo.config_zempo ADD plano_contas_unificado NUMBER(1) DEFAULT 0;
ALTER TABLE zempo.config_zempo ADD conta_moeda_internacional NUMBER(10);
ALTER TABLE zempo.config_zempo ADD mascara_cnpj VARCHAR2(30);
ALTER TABLE zempo.config_zempo ADD mascara_cpf VARCHAR2(30);

-- ---- Settlement with the supplier: the commitment group a settlement's payment forms choose
-- their commitment from (ZEMPO_GER.GRUPO_EMPENHO).
ALTER TABLE zempo.config_zempo ADD grupo_empenho NUMBER(10);

-- The companies the session user may work for.
CREATE VIEW zempo.empresas_permitidas AS
    SELECT codigo_empresa FROM zempo.permissao_empresa WHERE usuario = USER;

-- ---- Carcass weighing: the stock-control switches of CONFIG_ZEMPO.
-- versao_controle_estoque 1 lists every weighing of a lot, 2 only those of origin 'M';
-- gerar_estoque_abate 'P' quarters the carcasses weighed here, 'E' those whose destination is
-- quartered virtually.
ALTER TABLE zempo.config_zempo ADD (versao_controle_estoque NUMBER(1) DEFAULT 1);
ALTER TABLE zempo.config_zempo ADD (gerar_estoque_abate VARCHAR2(1));

-- ---- Payment instructions: 1 checks the payee's CPF or CNPJ on every instruction saved.
ALTER TABLE zempo.config_zempo ADD validar_cnpj_cpf NUMBER(1) DEFAULT 0;

-- ---- Cost allocation of payables: from this date the cost distribution of entry-invoice
-- payables belongs to the invoice (null: never).
ALTER TABLE zempo.config_zempo ADD data_sistema_custo_ne DATE;

-- ---- Settlement e-mail: the company's country (55 Brazil), the subject and body of an auto
-- text, the notification processes with their default sender, and the e-mail queue the ERP's
-- notification process sends (enviado 0 until sent) with the attachments of each row.
ALTER TABLE zempo.config_zempo ADD codigo_pais_empresa NUMBER(4) DEFAULT 55;
ALTER TABLE zempo.auto_texto ADD assunto VARCHAR2(400);
ALTER TABLE zempo.auto_texto ADD mensagem VARCHAR2(4000);

CREATE TABLE zempo.processo_notificacao (
    id_processo_notificacao NUMBER(4) NOT NULL PRIMARY KEY,
    descricao VARCHAR2(100),
    remetente_default VARCHAR2(100)
);

CREATE TABLE zempo.notificacao (
    id_notificacao NUMBER(12) NOT NULL PRIMARY KEY,
    id_processo_notificacao NUMBER(4) NOT NULL,
    data_criacao DATE NOT NULL,
    usuario_criacao VARCHAR2(30) NOT NULL,
    tipo VARCHAR2(1) NOT NULL,
    remetente VARCHAR2(100) NOT NULL,
    destinatario VARCHAR2(1000) NOT NULL,
    assunto VARCHAR2(400),
    mensagem VARCHAR2(4000),
    enviado NUMBER(1) DEFAULT 0,
    tabela VARCHAR2(60),
    chave NUMBER(12),
    codigo_empresa NUMBER(4)
);

CREATE TABLE zempo.notificacao_anexo (
    id_notificacao_anexo NUMBER(12) NOT NULL PRIMARY KEY,
    id_notificacao NUMBER(12) NOT NULL REFERENCES zempo.notificacao (id_notificacao),
    anexo BLOB,
    nome_arquivo VARCHAR2(200) NOT NULL
);

CREATE INDEX zempo.ix_notificacao_anexo ON zempo.notificacao_anexo (id_notificacao);

CREATE SEQUENCE zempo.sq_notificacao START WITH 1000 INCREMENT BY 1;
CREATE SEQUENCE zempo.sq_notificacao_anexo START WITH 1000 INCREMENT BY 1;
