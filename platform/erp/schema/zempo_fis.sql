-- Schema ZEMPO_FIS: companies.

CREATE TABLE zempo_fis.empresa (
    codigo_empresa NUMBER(4) NOT NULL PRIMARY KEY,
    razao_social VARCHAR2(60) NOT NULL,
    nome_fantasia VARCHAR2(40),
    cgc VARCHAR2(14),
    logotipo BLOB,
    inscricao_estadual VARCHAR2(20),
    endereco VARCHAR2(100),
    numero VARCHAR2(10),
    bairro VARCHAR2(60),
    cep VARCHAR2(9),
    codigo_cidade NUMBER(10),
    telefone VARCHAR2(20),
    fax VARCHAR2(20),
    -- Mail settings of the company's purchasing: servers and ports, the buyer's mailbox, and
    -- whether the server wants authentication over a secure connection.
    smtp VARCHAR2(100),
    porta NUMBER(5),
    pop3 NUMBER(5),
    porta_internet NUMBER(5),
    possui_conexao_segura_ssl NUMBER(1) DEFAULT 0,
    e_mail_comprador VARCHAR2(100),
    utiliza_autenticacao_servidor NUMBER(1) DEFAULT 0,
    gravar_senha_autenticacao NUMBER(1) DEFAULT 0,
    senha_autenticacao VARCHAR2(200)
);

-- Inconsistencies of a failed accounting posting, recorded for the user who ran it: each
-- session lists and clears only its own user's rows.
CREATE TABLE zempo_fis.inconsistencia_contabilizacao (
    codigo_empresa NUMBER(4),
    data DATE,
    chave VARCHAR2(100),
    especie VARCHAR2(30),
    documento VARCHAR2(60),
    descricao_erro VARCHAR2(4000),
    usuario VARCHAR2(30) NOT NULL
);

CREATE INDEX zempo_fis.ix_inconsistencia_usuario ON zempo_fis.inconsistencia_contabilizacao (usuario);

-- ---- Payables: the company's currency, accounting parameters and histories.

ALTER TABLE zempo_fis.empresa ADD codigo_indice NUMBER(4);

-- Named accounting parameters ("p$dias_emissao_titulo_avulso": days back a stand-alone payable
-- may be dated).
CREATE TABLE zempo_fis.parametro_contabil (
    nome VARCHAR2(60) NOT NULL PRIMARY KEY,
    valor_n NUMBER,
    valor_c VARCHAR2(200)
);

-- Accounting histories a cost row may name.
CREATE TABLE zempo_fis.historico (
    id_historico NUMBER(10) NOT NULL PRIMARY KEY,
    codigo_historico NUMBER(10),
    descricao VARCHAR2(100)
);

-- ---- Payment instructions: the company as payer of an instruction (F natural person, J company).
ALTER TABLE zempo_fis.empresa ADD tipo_pessoa VARCHAR2(1) DEFAULT 'J';

-- ---- Advances of purchase orders: the chart of accounts (an account with children is a
-- grouping one), the cost objects of an account, and the branch companies of a company.
CREATE TABLE zempo_fis.conta_contabil (
    codigo_conta_contabil NUMBER(10) NOT NULL PRIMARY KEY,
    codigo_empresa NUMBER(4) NOT NULL,
    conta NUMBER(10),
    descricao VARCHAR2(100),
    codigo_conta_contabil_pai NUMBER(10)
);

CREATE TABLE zempo_fis.conta_contabil_objeto_custo (
    codigo_conta_contabil NUMBER(10) NOT NULL,
    codigo_objeto_custo NUMBER(10) NOT NULL
);

CREATE TABLE zempo_fis.filial (
    codigo_empresa NUMBER(4) NOT NULL,
    codigo_empresa_filial NUMBER(4) NOT NULL,
    PRIMARY KEY (codigo_empresa, codigo_empresa_filial)
);

-- ---- Cost allocation of payables: 1 when cost objects apply to an account.
ALTER TABLE zempo_fis.conta_contabil ADD possui_centro_custo NUMBER(1) DEFAULT 0;
