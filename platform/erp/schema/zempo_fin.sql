-- Schema ZEMPO_FIN: finance registers.

-- ---- Cities, postal codes and customers (the postal-code lookup and the taxpayer query).

-- Cities; codigo repeats the key, codigo_municipio_ibge is the IBGE municipality code.
CREATE TABLE zempo_fin.cidade (
    id_cidade NUMBER(10) NOT NULL PRIMARY KEY,
    codigo NUMBER(10),
    descricao VARCHAR2(60) NOT NULL,
    uf VARCHAR2(2) NOT NULL,
    codigo_municipio_ibge NUMBER(7)
);

CREATE INDEX zempo_fin.ix_cidade_codigo ON zempo_fin.cidade (codigo);

CREATE INDEX zempo_fin.ix_cidade_uf_descricao ON zempo_fin.cidade (uf, descricao);

CREATE SEQUENCE zempo_fin.sq_cidade START WITH 1000;

-- Postal codes, stored as five digits, "-", three digits.
CREATE TABLE zempo_fin.cep (
    cep VARCHAR2(9) NOT NULL PRIMARY KEY,
    logradouro VARCHAR2(100),
    codigo_cidade NUMBER(10) REFERENCES zempo_fin.cidade (id_cidade),
    bairro VARCHAR2(100)
);

-- Customers: CNPJ or CPF (cgc) and state registration, both as typed.
CREATE TABLE zempo_fin.cliente (
    codigo_cliente NUMBER(10) NOT NULL PRIMARY KEY,
    nome VARCHAR2(60),
    cgc VARCHAR2(18),
    inscricao_estadual VARCHAR2(20),
    -- 'F' natural person, 'J' legal person.
    tipo_pessoa VARCHAR2(1)
);

-- Purchasing

-- Currencies (índices) an order may be negotiated in; 1 is the national currency.
CREATE TABLE zempo_fin.indice (
    codigo_indice NUMBER(4) NOT NULL PRIMARY KEY,
    descricao VARCHAR2(40) NOT NULL,
    cifra VARCHAR2(5),
    -- Display mask of amounts in the currency.
    mascara VARCHAR2(30)
);

-- Kinds of payable (título) a purchase's payables and advances get.
CREATE TABLE zempo_fin.especie_titulo (
    sequencial_especie_titulo NUMBER(10) NOT NULL PRIMARY KEY,
    codigo_especie VARCHAR2(10) NOT NULL,
    descricao VARCHAR2(60)
);

-- Banks.
CREATE TABLE zempo_fin.banco (
    codigo_banco NUMBER(4) NOT NULL PRIMARY KEY,
    nome VARCHAR2(60) NOT NULL
);

-- Financial parameters of a company: the minimum days until a payable falls due, in general and
-- per accounting commitment.
CREATE TABLE zempo_fin.parametros (
    id_parametro NUMBER(10) NOT NULL PRIMARY KEY,
    codigo_empresa NUMBER(4) NOT NULL,
    dias_minimo_vencimento NUMBER(4),
    -- Not 0: approved or visaed payables of the company may still be altered.
    altera_titulo_pagar NUMBER(1) DEFAULT 0,
    -- The collection place new payables get when the session is in this company.
    codigo_empresa_local_tit_pagar NUMBER(4),
    -- Above 0: payables with cost rows may fall due at most this many days after emission.
    dias_vencimento_futuro_pagar NUMBER(4)
);

CREATE TABLE zempo_fin.parametros_empenho (
    id_parametro_empenho NUMBER(10) NOT NULL PRIMARY KEY,
    id_parametro NUMBER(10) NOT NULL REFERENCES zempo_fin.parametros (id_parametro),
    codigo_empenho NUMBER(10) NOT NULL,
    dias_minimo_vencimento NUMBER(4)
);

-- ---- Payables (títulos a pagar) and what they are read with.

-- The users who may use a kind of payable (user names upper case).
CREATE TABLE zempo_fin.especie_titulo_usuario (
    id_especie_titulo NUMBER(10) NOT NULL,
    usuario VARCHAR2(30) NOT NULL,
    PRIMARY KEY (id_especie_titulo, usuario)
);

-- Bank accounts of an entity, and of the payees it pays (id_entidade_favorecido).
CREATE TABLE zempo_fin.conta_corrente_entidade (
    id_conta_corrente_entidade NUMBER(10) NOT NULL PRIMARY KEY,
    id_entidade NUMBER(10),
    id_entidade_favorecido NUMBER(10),
    codigo_banco NUMBER(4),
    agencia VARCHAR2(10),
    digito_agencia VARCHAR2(2),
    conta VARCHAR2(20),
    digito_conta VARCHAR2(2),
    nome VARCHAR2(60),
    ativa NUMBER(1) DEFAULT 1,
    -- The kind of advance the account serves ("COMPRA", "FRETE", ...).
    tipo VARCHAR2(20),
    tipo_conta NUMBER(1),
    cnpj_cpf_favorecido VARCHAR2(18),
    tipo_pessoa_favorecido VARCHAR2(1)
);

CREATE INDEX zempo_fin.ix_cce_entidade ON zempo_fin.conta_corrente_entidade (id_entidade);

CREATE SEQUENCE zempo_fin.sq_conta_corrente_entidade START WITH 1000;

-- A payable. origem: M entry invoices, T contract, A advance, D other expenses, P forecast,
-- C academic, O currency conversion, L payroll. situacao_aprovacao: N pending, V visaed,
-- A approved, R rejected. tipo_desconto: P percentage, V value. Open while data_baixa is null.
CREATE TABLE zempo_fin.titulo_pagar (
    sequencial_titulo_pagar NUMBER(10) NOT NULL PRIMARY KEY,
    codigo_empresa NUMBER(4) NOT NULL,
    codigo_empresa_local NUMBER(4),
    usuario_criacao VARCHAR2(30),
    codigo_usuario NUMBER(10),
    origem VARCHAR2(1),
    id_contrato NUMBER(10),
    id_contrato_cambio NUMBER(10),
    codigo_empenho NUMBER(10),
    codigo_objeto_custo NUMBER(10),
    id_cte_viagem NUMBER(10),
    id_boletim_ocorrencia_dev NUMBER(10),
    id_boletim_ocorrencia_gnre NUMBER(10),
    sequencial_tributacao_entrada NUMBER(10),
    sequencial_nota_entrada NUMBER(10),
    id_adiantamento_fornecedor NUMBER(10),
    sequencial_romaneio NUMBER(10),
    compra_gado_aprovada NUMBER(1),
    codigo_fornecedor NUMBER(10),
    codigo_favorecido NUMBER(10),
    id_conta_corrente_entidade NUMBER(10),
    razao_social_favorecido VARCHAR2(60),
    tipo_pessoa_favorecido VARCHAR2(1),
    cnpj_cpf_favorecido VARCHAR2(18),
    codigo_banco_fornecedor NUMBER(4),
    codigo_agencia_fornecedor VARCHAR2(10),
    digito_agencia_fornecedor VARCHAR2(2),
    conta_corrente_fornecedor VARCHAR2(20),
    digito_conta_fornecedor VARCHAR2(2),
    tipo_conta NUMBER(1),
    numero_titulo VARCHAR2(30),
    numero_titulo_banco VARCHAR2(30),
    sequencial_especie_titulo NUMBER(10),
    documento VARCHAR2(30),
    observacao VARCHAR2(1024),
    observacao_pagfor VARCHAR2(40),
    data_emissao DATE,
    data_vencimento_original DATE,
    data_vencimento DATE,
    data_desconto DATE,
    data_fechamento_cambio DATE,
    valor NUMBER(15,2),
    desconto NUMBER(15,2),
    valor_carteira NUMBER(15,2),
    taxa_boleto NUMBER(15,2),
    multa NUMBER(15,2),
    mora_diaria NUMBER(15,2),
    abatimento NUMBER(15,2),
    despesas NUMBER(15,2),
    desconto_diario NUMBER(15,2),
    juros_multa NUMBER(9,4),
    juros_mora NUMBER(9,4),
    valor_juros NUMBER(15,2),
    valor_documento NUMBER(15,2),
    valor_fechamento_cambio NUMBER(15,6),
    tipo_desconto VARCHAR2(1),
    codigo_indice NUMBER(4),
    codigo_banco NUMBER(4),
    modalidade_pagamento VARCHAR2(3),
    campo_livre VARCHAR2(30),
    finalidade_doc VARCHAR2(5),
    tipo_documento VARCHAR2(5),
    instrucao VARCHAR2(40),
    carteira VARCHAR2(5),
    fator_vencimento NUMBER(5),
    digito_codigo_barra VARCHAR2(2),
    nosso_numero VARCHAR2(30),
    -- Written by the rest of the ERP (settlement, approval, integration), read here.
    data_baixa DATE,
    valor_pago NUMBER(15,2),
    justificativa VARCHAR2(200),
    usuario_baixa VARCHAR2(30),
    codigo_tipo_baixa NUMBER(4),
    numero_recno_dataflex NUMBER(10),
    finalidade_cheque VARCHAR2(60),
    finalidade_titulo VARCHAR2(60),
    codigo_representante NUMBER(10),
    codigo_cliente NUMBER(10),
    pedido_cheque NUMBER(1),
    ano_nosso_numero NUMBER(4),
    status_pagfor VARCHAR2(2),
    data_baixa_pagfor DATE,
    usuario_aprovacao_pagto VARCHAR2(30),
    data_aprovacao_pagto DATE,
    situacao_aprovacao VARCHAR2(1) DEFAULT 'N',
    usuario_redirecionamento VARCHAR2(30),
    data_integracao DATE,
    data_envio DATE,
    data_criacao DATE DEFAULT SYSDATE,
    excluir_fluxo_caixa NUMBER(1),
    data_redirecionamento DATE,
    id_integracao_contabil NUMBER(10),
    titulo_icms_frete NUMBER(1),
    pagamento_antecipado_liberado NUMBER(1)
);

CREATE INDEX zempo_fin.ix_titulo_pagar_empresa ON zempo_fin.titulo_pagar (codigo_empresa, data_vencimento);
CREATE INDEX zempo_fin.ix_titulo_pagar_fornecedor ON zempo_fin.titulo_pagar (codigo_fornecedor);
CREATE INDEX zempo_fin.ix_titulo_pagar_nota_entrada ON zempo_fin.titulo_pagar (sequencial_nota_entrada);

CREATE SEQUENCE zempo_fin.sq_titulo_pagar START WITH 1000;

-- Approvals (A), visas (V) and rejections (R) of a payable.
CREATE TABLE zempo_fin.titulo_pagar_aprovacao (
    id_titulo_pagar_aprovacao NUMBER(10) NOT NULL PRIMARY KEY,
    sequencial_titulo_pagar NUMBER(10) NOT NULL,
    tipo VARCHAR2(1) NOT NULL,
    usuario VARCHAR2(30),
    data DATE
);

-- Holds what the payable list reads of a payable's visas and approvals: each row's first
-- two of a kind, their dates and users.
CREATE INDEX zempo_fin.ix_tp_aprovacao ON zempo_fin.titulo_pagar_aprovacao (sequencial_titulo_pagar, tipo, id_titulo_pagar_aprovacao, data, usuario);

-- Contracts a payable of origin T belongs to, and their kinds (tipo FO, DP, CG pay suppliers).
CREATE TABLE zempo_fin.tipo_contrato (
    id_tipo_contrato NUMBER(10) NOT NULL PRIMARY KEY,
    descricao VARCHAR2(60),
    tipo VARCHAR2(2),
    codigo_fornecedor_tit NUMBER(10)
);

CREATE TABLE zempo_fin.contrato (
    id_contrato NUMBER(10) NOT NULL PRIMARY KEY,
    id_tipo_contrato NUMBER(10),
    codigo_empresa NUMBER(4),
    codigo_fornecedor NUMBER(10),
    data DATE,
    data_vencimento DATE,
    valor NUMBER(15,2)
);

-- Exchange contracts of a foreign-currency payable.
CREATE TABLE zempo_fin.contrato_cambio (
    id_contrato_cambio NUMBER(10) NOT NULL PRIMARY KEY,
    sequencial_titulo_pagar NUMBER(10),
    valor_cambio NUMBER(15,6)
);

CREATE INDEX zempo_fin.ix_contrato_cambio_titulo ON zempo_fin.contrato_cambio (sequencial_titulo_pagar);

-- Supplier advances paid through a payable.
CREATE TABLE zempo_fin.adiantamento_fornecedor (
    id_adiantamento_fornecedor NUMBER(10) NOT NULL PRIMARY KEY,
    sequencial_titulo_pagar NUMBER(10),
    valor_adiantamento NUMBER(15,2)
);

CREATE INDEX zempo_fin.ix_adiantamento_fornecedor_tit ON zempo_fin.adiantamento_fornecedor (sequencial_titulo_pagar);

-- Items of the electronic payments sent to the banks; retorno null: awaiting the bank's return.
CREATE TABLE zempo_fin.item_pagamento_eletronico (
    id_item_pagamento_eletronico NUMBER(10) NOT NULL PRIMARY KEY,
    sequencial_titulo_pagar NUMBER(10) NOT NULL,
    retorno VARCHAR2(1)
);

CREATE INDEX zempo_fin.ix_item_pagto_eletronico ON zempo_fin.item_pagamento_eletronico (sequencial_titulo_pagar);

-- Payment types offered per paying bank, and their descriptions.
CREATE TABLE zempo_fin.modalidade_pagamento_banco (
    codigo_banco NUMBER(4) NOT NULL,
    modalidade_pagamento VARCHAR2(3) NOT NULL,
    descricao VARCHAR2(60),
    PRIMARY KEY (codigo_banco, modalidade_pagamento)
);

CREATE VIEW zempo_fin.v_descricao_modalidade_pagto AS
    SELECT codigo_banco, modalidade_pagamento, descricao FROM zempo_fin.modalidade_pagamento_banco;

-- Electronic payment instructions of a payable.
CREATE TABLE zempo_fin.titulo_pagar_modalidade (
    id_titulo_pagar_modalidade NUMBER(10) NOT NULL PRIMARY KEY,
    sequencial_titulo_pagar NUMBER(10) NOT NULL,
    valor NUMBER(15,2),
    modalidade_pagamento VARCHAR2(3),
    razao_social_favorecido VARCHAR2(60),
    tipo_pessoa_favorecido VARCHAR2(1),
    cnpj_cpf_favorecido VARCHAR2(18),
    codigo_banco_fornecedor NUMBER(4),
    codigo_agencia_fornecedor NUMBER(5),
    digito_agencia_fornecedor VARCHAR2(2),
    conta_corrente_fornecedor NUMBER(20),
    digito_conta_fornecedor VARCHAR2(2),
    tipo_documento VARCHAR2(3),
    campo_livre VARCHAR2(25),
    finalidade_doc VARCHAR2(5),
    tipo_conta VARCHAR2(2),
    instrucao VARCHAR2(40),
    carteira VARCHAR2(3),
    valor_documento NUMBER(15,2),
    fator_vencimento NUMBER(4),
    codigo_banco NUMBER(4),
    codigo_empresa_local VARCHAR2(25),
    digito_codigo_barra VARCHAR2(1),
    nosso_numero VARCHAR2(25),
    hora_consulta_saldo DATE,
    codigo_banco_modalidade NUMBER(4),
    codigo_compensacao VARCHAR2(3),
    id_parametro_pagamento_inss NUMBER(10),
    descricao_modalidade VARCHAR2(100),
    tipo_contribuinte VARCHAR2(2),
    id_contribuinte VARCHAR2(20),
    nome_contribuinte VARCHAR2(60),
    codigo_receita_tributo VARCHAR2(10),
    numero_referencia_tributo VARCHAR2(20),
    codigo_divida_ativa VARCHAR2(20),
    inscricao_estadual VARCHAR2(20),
    numero_parcela_notificacao VARCHAR2(13),
    exercicio VARCHAR2(8),
    renavam VARCHAR2(11),
    unidade_federativa VARCHAR2(2),
    codigo_municipio VARCHAR2(7),
    placa VARCHAR2(8),
    valor_receita_bruta_acumulada NUMBER(15,2),
    pagamento_fgts NUMBER(1) DEFAULT 0,
    id_fgts VARCHAR2(20),
    numero_lacre_conect_social VARCHAR2(10),
    digito_lacre_conect_social VARCHAR2(2),
    codigo_filial VARCHAR2(3),
    linha_digitavel_boleto VARCHAR2(48),
    valor_honorario NUMBER(15,2),
    codigo_indice NUMBER(4),
    codigo_barra_boleto VARCHAR2(44),
    valor_outras_entidades NUMBER(15,2),
    id_tipo_codbar NUMBER(10),
    novo_renavam VARCHAR2(11),
    codigo_rastreamento VARCHAR2(44),
    reconhecimento_divida VARCHAR2(2),
    codigo_motivo_alegacao VARCHAR2(4),
    moeda VARCHAR2(1),
    data_vencimento_boleto DATE,
    data_pagamento_boleto DATE,
    razao_social_pagador VARCHAR2(60),
    tipo_pessoa_pagador VARCHAR2(1),
    cnpj_cpf_pagador VARCHAR2(18),
    razao_social_sacador VARCHAR2(60),
    tipo_pessoa_sacador VARCHAR2(1),
    cnpj_cpf_sacador VARCHAR2(18),
    tipo_chave VARCHAR2(2),
    chave_pix VARCHAR2(77),
    pix_qrcode VARCHAR2(500),
    indicativo_forma_pagamento VARCHAR2(2),
    comp_tipo_servico VARCHAR2(3),
    finalidade_ted VARCHAR2(5)
);

-- Holds what the payable list reads of a payable's first two instructions.
CREATE INDEX zempo_fin.ix_tp_modalidade ON zempo_fin.titulo_pagar_modalidade (sequencial_titulo_pagar, id_titulo_pagar_modalidade, codigo_banco_modalidade, modalidade_pagamento);

CREATE SEQUENCE zempo_fin.sq_titulo_pagar_modalidade START WITH 1000;

-- Bank agencies, the company's bank accounts and their movements.
CREATE TABLE zempo_fin.agencia (
    sequencial_agencia NUMBER(10) NOT NULL PRIMARY KEY,
    codigo_banco NUMBER(4),
    codigo_agencia VARCHAR2(10)
);

CREATE TABLE zempo_fin.conta_corrente (
    sequencial_conta_corrente NUMBER(10) NOT NULL PRIMARY KEY,
    sequencial_agencia NUMBER(10),
    numero_conta VARCHAR2(20),
    nome VARCHAR2(60)
);

-- situacao 'C': reconciled with the bank statement.
CREATE TABLE zempo_fin.movimento_bancario (
    sequencial_movimento_bancario NUMBER(10) NOT NULL PRIMARY KEY,
    sequencial_conta_corrente NUMBER(10),
    especie VARCHAR2(10),
    documento VARCHAR2(30),
    situacao VARCHAR2(1),
    data DATE,
    usuario_criacao VARCHAR2(30),
    data_criacao DATE
);

-- Payments of a payable (a settlement may take several).
CREATE TABLE zempo_fin.pagamento_titulo (
    sequencial_pagamento_titulo NUMBER(10) NOT NULL PRIMARY KEY,
    sequencial_titulo_pagar NUMBER(10) NOT NULL,
    data DATE,
    usuario VARCHAR2(30),
    data_criacao DATE,
    sequencial_movimento_bancario NUMBER(10),
    codigo_tipo_baixa NUMBER(4),
    acrescimo1 NUMBER(15,2),
    acrescimo2 NUMBER(15,2),
    desconto1 NUMBER(15,2),
    desconto2 NUMBER(15,2),
    valor_liquido NUMBER(15,2),
    valor_bruto NUMBER(15,2),
    valor_cotacao NUMBER(15,6),
    observacao VARCHAR2(250),
    moeda_pagamento NUMBER(4),
    id_titulo_pagar_modalidade NUMBER(10)
);

-- Holds what the payable list and a payable's settled amount read of its payments.
CREATE INDEX zempo_fin.ix_pagamento_titulo ON zempo_fin.pagamento_titulo (sequencial_titulo_pagar, sequencial_pagamento_titulo, sequencial_movimento_bancario, data, valor_bruto);

-- Payments of a payable through an invoice (a return invoice among them).
CREATE TABLE zempo_fin.pagamento_fatura (
    id_pagamento_fatura NUMBER(10) NOT NULL PRIMARY KEY,
    sequencial_titulo_pagar NUMBER(10) NOT NULL,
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

-- A payable's settled amount reads its invoice payments, and the reversals below, by the
-- payable: dates and amounts held in the index.
CREATE INDEX zempo_fin.ix_pagamento_fatura_titulo ON zempo_fin.pagamento_fatura (sequencial_titulo_pagar, data, valor_bruto);

-- Reversals of payments: the movement reversed and the movement the reversal made.
CREATE TABLE zempo_fin.estorno_pagamento (
    id_estorno_pagamento NUMBER(10) NOT NULL PRIMARY KEY,
    id_movimento_estornado NUMBER(10),
    id_movimento_gerado NUMBER(10),
    data DATE,
    usuario_criacao VARCHAR2(30),
    data_criacao DATE
);

CREATE TABLE zempo_fin.estorno_pagamento_titulo (
    id_estorno_pagamento NUMBER(10) NOT NULL,
    sequencial_titulo_pagar NUMBER(10) NOT NULL,
    codigo_tipo_baixa NUMBER(4),
    acrescimo1 NUMBER(15,2),
    acrescimo2 NUMBER(15,2),
    desconto1 NUMBER(15,2),
    desconto2 NUMBER(15,2),
    valor_liquido NUMBER(15,2),
    valor_bruto NUMBER(15,2),
    valor_cotacao NUMBER(15,6),
    observacao VARCHAR2(250),
    moeda_pagamento NUMBER(4)
);

CREATE INDEX zempo_fin.ix_estorno_pagamento_titulo ON zempo_fin.estorno_pagamento_titulo (sequencial_titulo_pagar, id_estorno_pagamento, valor_bruto);

-- Occurrence types of payables and their history on a payable. An occurrence whose type has
-- tipo_complemento N, campo_modificacao A, tipo_modificacao A and atualiza_titulo 1 rebates
-- its numeric complement from the payable.
CREATE TABLE zempo_fin.ocorrencia_pagar (
    id_ocorrencia_pagar NUMBER(10) NOT NULL PRIMARY KEY,
    descricao VARCHAR2(60),
    tipo_complemento VARCHAR2(1),
    campo_modificacao VARCHAR2(1),
    tipo_modificacao VARCHAR2(1),
    atualiza_titulo NUMBER(1) DEFAULT 0
);

CREATE TABLE zempo_fin.historico_ocorrencia (
    id_historico_ocorrencia NUMBER(10) NOT NULL PRIMARY KEY,
    sequencial_titulo_pagar NUMBER(10) NOT NULL,
    id_ocorrencia_pagar NUMBER(10) NOT NULL,
    complemento VARCHAR2(250),
    observacao VARCHAR2(4000),
    data DATE,
    usuario VARCHAR2(30)
);

CREATE INDEX zempo_fin.ix_historico_ocorrencia ON zempo_fin.historico_ocorrencia (sequencial_titulo_pagar);

CREATE SEQUENCE zempo_fin.sq_historico_ocorrencia START WITH 1000;

-- Cost rows of a payable: its value spread over commitments and cost objects.
CREATE TABLE zempo_fin.custo_titulo_pagar (
    id_custo_titulo_pagar NUMBER(10) NOT NULL PRIMARY KEY,
    sequencial_titulo_pagar NUMBER(10) NOT NULL,
    codigo_empenho NUMBER(10),
    codigo_objeto_custo NUMBER(10),
    valor NUMBER(15,2),
    origem VARCHAR2(1),
    observacao VARCHAR2(500),
    id_historico NUMBER(10)
);

CREATE INDEX zempo_fin.ix_custo_titulo_pagar ON zempo_fin.custo_titulo_pagar (sequencial_titulo_pagar);

CREATE SEQUENCE zempo_fin.sq_custo_titulo_pagar START WITH 1000;

-- Currency conversions: payables of origin (the converted ones) and of destination.
CREATE TABLE zempo_fin.conversao_titulo_pagar (
    sequencial_conversao NUMBER(10) NOT NULL PRIMARY KEY,
    codigo_empresa NUMBER(4),
    data DATE
);

CREATE TABLE zempo_fin.item_conversao_pagar (
    sequencial_item_conversao NUMBER(10) NOT NULL PRIMARY KEY,
    sequencial_conversao NUMBER(10) NOT NULL,
    sequencial_titulo_origem NUMBER(10),
    sequencial_titulo_destino NUMBER(10),
    valor NUMBER(15,2)
);

CREATE INDEX zempo_fin.ix_item_conversao_conversao ON zempo_fin.item_conversao_pagar (sequencial_conversao);
CREATE INDEX zempo_fin.ix_item_conversao_origem ON zempo_fin.item_conversao_pagar (sequencial_titulo_origem);
CREATE INDEX zempo_fin.ix_item_conversao_destino ON zempo_fin.item_conversao_pagar (sequencial_titulo_destino);

-- Exchange rates of the currencies by day (the rate in force on a day is the latest one up to it).
CREATE TABLE zempo_fin.cotacao_indice (
    codigo_indice NUMBER(4) NOT NULL,
    data DATE NOT NULL,
    valor NUMBER(15,6) NOT NULL,
    PRIMARY KEY (codigo_indice, data)
);

-- ---- Payment instructions: the paying banks' remittance settings, the payment-type lists of the
-- banks whose types come from the database, the link of electronic payment items to their
-- instruction, the payee accounts' kind and the GPS payment parameters.
ALTER TABLE zempo_fin.banco ADD leiaute_pagfor VARCHAR2(20);
-- Not null: the bank takes electronic payment remittances (it may be a paying bank).
ALTER TABLE zempo_fin.banco ADD remessa_pagamento_eletronico VARCHAR2(20);
ALTER TABLE zempo_fin.item_pagamento_eletronico ADD id_titulo_pagar_modalidade NUMBER(10);
ALTER TABLE zempo_fin.modalidade_pagamento_banco ADD tipo VARCHAR2(2);
ALTER TABLE zempo_fin.modalidade_pagamento_banco ADD eviar_observacao NUMBER(1) DEFAULT 0;

CREATE INDEX zempo_fin.ix_item_pagto_modalidade ON zempo_fin.item_pagamento_eletronico (id_titulo_pagar_modalidade);
CREATE INDEX zempo_fin.ix_pagamento_titulo_modalidade ON zempo_fin.pagamento_titulo (id_titulo_pagar_modalidade);

DROP VIEW zempo_fin.v_descricao_modalidade_pagto;
CREATE VIEW zempo_fin.v_descricao_modalidade_pagto AS
    SELECT codigo_banco, modalidade_pagamento, descricao, descricao descricao_modalidade, tipo,
           eviar_observacao
      FROM zempo_fin.modalidade_pagamento_banco;

-- Purposes of a DOC, service-type complements and TED purposes offered per paying bank.
CREATE TABLE zempo_fin.finalidade_doc_pagto (
    codigo_banco NUMBER(4) NOT NULL,
    finalidade_doc VARCHAR2(5) NOT NULL,
    descricao_finalidade_doc VARCHAR2(80),
    PRIMARY KEY (codigo_banco, finalidade_doc)
);

CREATE VIEW zempo_fin.v_finalidade_doc_pagto AS
    SELECT finalidade_doc, descricao_finalidade_doc, codigo_banco FROM zempo_fin.finalidade_doc_pagto;

CREATE TABLE zempo_fin.comp_tipo_servico_pagto (
    codigo_banco NUMBER(4) NOT NULL,
    comp_tipo_servico VARCHAR2(3) NOT NULL,
    descricao_comp_tipo_servico VARCHAR2(80),
    PRIMARY KEY (codigo_banco, comp_tipo_servico)
);

CREATE VIEW zempo_fin.v_comp_tipo_servico_pagto AS
    SELECT comp_tipo_servico, descricao_comp_tipo_servico, codigo_banco FROM zempo_fin.comp_tipo_servico_pagto;

CREATE TABLE zempo_fin.finalidade_ted_pagto (
    codigo_banco NUMBER(4) NOT NULL,
    finalidade_ted VARCHAR2(5) NOT NULL,
    descricao_finalidade_ted VARCHAR2(80),
    PRIMARY KEY (codigo_banco, finalidade_ted)
);

CREATE VIEW zempo_fin.v_finalidade_ted_pagto AS
    SELECT finalidade_ted, descricao_finalidade_ted, codigo_banco FROM zempo_fin.finalidade_ted_pagto;

-- Bank-slip layouts and bar-code types
-- A bar-code type names one bank's layout of the free part of its slips' codes;
-- codigo_barra_padrao 1 marks the bank's default type.
CREATE TABLE zempo_fin.tipo_codbar (
    id_tipo_codbar NUMBER(10) NOT NULL PRIMARY KEY,
    codigo_banco NUMBER(4) NOT NULL,
    descricao VARCHAR2(60),
    codigo_barra_padrao NUMBER(1) DEFAULT 0
);

CREATE INDEX zempo_fin.ix_tipo_codbar_banco ON zempo_fin.tipo_codbar (codigo_banco, codigo_barra_padrao);

-- Where each piece of a bank's slip code lies: tipo 0 positions in the 44-digit bar code, 1 in
-- the 47-digit typed line; nome_campo is the payment-instruction column that takes the piece.
-- A row inserted without its key takes the next value of the sequence.
CREATE SEQUENCE zempo_fin.sq_config_boleto START WITH 1000;

CREATE TABLE zempo_fin.config_boleto (
    sequencial_config_boleto NUMBER(10) DEFAULT zempo_fin.sq_config_boleto.NEXTVAL NOT NULL PRIMARY KEY,
    codigo_banco NUMBER(4) NOT NULL REFERENCES zempo_fin.banco (codigo_banco),
    ordem NUMBER(6),
    nome_campo VARCHAR2(30),
    posicao NUMBER(3),
    tamanho NUMBER(3),
    descricao VARCHAR2(60),
    tipo NUMBER(1) DEFAULT 0 NOT NULL
);

CREATE INDEX zempo_fin.ix_config_boleto_banco ON zempo_fin.config_boleto (codigo_banco, tipo, ordem);

-- The layout rows with the bar-code type they belong to: the bank's default type (the lowest
-- id when a bank marks several).
CREATE VIEW zempo_fin.v_config_boleto AS
    SELECT c.sequencial_config_boleto, c.codigo_banco, c.ordem, c.nome_campo, c.posicao, c.tamanho,
           c.descricao, c.tipo,
           (SELECT MIN(t.id_tipo_codbar) FROM zempo_fin.tipo_codbar t
             WHERE t.codigo_banco = c.codigo_banco AND t.codigo_barra_padrao = 1) id_tipo_codbar
      FROM zempo_fin.config_boleto c;

-- ---- Bank register: web page, default current account, slip-printing procedure and cheque
-- print layout (lines and columns of each field, for up to three cheques on one sheet).
ALTER TABLE zempo_fin.banco ADD home_page VARCHAR2(100);
ALTER TABLE zempo_fin.banco ADD sequencial_conta_corrente NUMBER(10);
ALTER TABLE zempo_fin.banco ADD procedure_imprime_boleto VARCHAR2(60);
ALTER TABLE zempo_fin.banco ADD quantidade_linhas NUMBER(4);
ALTER TABLE zempo_fin.banco ADD largura NUMBER(4);
ALTER TABLE zempo_fin.banco ADD linha_valor NUMBER(4);
ALTER TABLE zempo_fin.banco ADD coluna_valor NUMBER(4);
ALTER TABLE zempo_fin.banco ADD linha_extenso1 NUMBER(4);
ALTER TABLE zempo_fin.banco ADD coluna_extenso1 NUMBER(4);
ALTER TABLE zempo_fin.banco ADD linha_extenso2 NUMBER(4);
ALTER TABLE zempo_fin.banco ADD coluna_extenso2 NUMBER(4);
ALTER TABLE zempo_fin.banco ADD linha_nominal NUMBER(4);
ALTER TABLE zempo_fin.banco ADD coluna_nominal NUMBER(4);
ALTER TABLE zempo_fin.banco ADD linha_data NUMBER(4);
ALTER TABLE zempo_fin.banco ADD coluna_data NUMBER(4);
ALTER TABLE zempo_fin.banco ADD linha_ano NUMBER(4);
ALTER TABLE zempo_fin.banco ADD coluna_ano NUMBER(4);
ALTER TABLE zempo_fin.banco ADD coluna_valor_cheque2 NUMBER(4);
ALTER TABLE zempo_fin.banco ADD coluna_extenso1_cheque2 NUMBER(4);
ALTER TABLE zempo_fin.banco ADD coluna_extenso2_cheque2 NUMBER(4);
ALTER TABLE zempo_fin.banco ADD coluna_nominal_cheque2 NUMBER(4);
ALTER TABLE zempo_fin.banco ADD coluna_data_cheque2 NUMBER(4);
ALTER TABLE zempo_fin.banco ADD coluna_ano_cheque2 NUMBER(4);
ALTER TABLE zempo_fin.banco ADD coluna_valor_cheque3 NUMBER(4);
ALTER TABLE zempo_fin.banco ADD coluna_extenso1_cheque3 NUMBER(4);
ALTER TABLE zempo_fin.banco ADD coluna_extenso2_cheque3 NUMBER(4);
ALTER TABLE zempo_fin.banco ADD coluna_nominal_cheque3 NUMBER(4);
ALTER TABLE zempo_fin.banco ADD coluna_data_cheque3 NUMBER(4);
ALTER TABLE zempo_fin.banco ADD coluna_ano_cheque3 NUMBER(4);
ALTER TABLE zempo_fin.banco ADD impressao_oitavos NUMBER(1);
ALTER TABLE zempo_fin.banco ADD quantidade_cheques NUMBER(2);
ALTER TABLE zempo_fin.banco ADD taxa NUMBER(15,4);
ALTER TABLE zempo_fin.banco ADD endereco VARCHAR2(60);
ALTER TABLE zempo_fin.banco ADD cidade VARCHAR2(40);
ALTER TABLE zempo_fin.banco ADD cep VARCHAR2(9);
ALTER TABLE zempo_fin.banco ADD sequencial_conta_garantida NUMBER(10);
ALTER TABLE zempo_fin.banco ADD incide_fluxo VARCHAR2(1);
ALTER TABLE zempo_fin.banco ADD sequencial_conta_cobranca NUMBER(10);

-- ---- Sales contracts: the customer's company name and the sales representatives (traders).
ALTER TABLE zempo_fin.cliente ADD razao_social VARCHAR2(60);

CREATE TABLE zempo_fin.representante (
    codigo_representante NUMBER(10) NOT NULL PRIMARY KEY,
    razao_social VARCHAR2(60)
);

-- ---- Cost allocation of payables: 1 when the cost rows of a kind of payable must add up to
-- its value.
ALTER TABLE zempo_fin.especie_titulo ADD obrigatorio_rateio_custo_pagar NUMBER(1) DEFAULT 0;

-- ---- Header of a payable: the collection place a user's entry-invoice payables of a company
-- get, and the releases of a due date shorter than the minimum term (per company, supplier,
-- payable number and released user, for one due date).
CREATE TABLE zempo_fin.parametro_local_cobranca (
    codigo_empresa NUMBER(4) NOT NULL,
    usuario VARCHAR2(30) NOT NULL,
    codigo_empresa_local NUMBER(4) NOT NULL,
    PRIMARY KEY (codigo_empresa, usuario)
);

CREATE TABLE zempo_fin.liberacao_vencimento_pagar (
    id_liberacao_vencimento_pagar NUMBER(10) NOT NULL PRIMARY KEY,
    codigo_empresa NUMBER(4) NOT NULL,
    codigo_fornecedor NUMBER(10) NOT NULL,
    numero_titulo VARCHAR2(30) NOT NULL,
    usuario_liberado VARCHAR2(30) NOT NULL,
    data_vencimento DATE NOT NULL,
    usuario_liberacao VARCHAR2(30),
    data_liberacao DATE DEFAULT SYSDATE
);

CREATE INDEX zempo_fin.ix_liberacao_vencimento ON zempo_fin.liberacao_vencimento_pagar (codigo_empresa, codigo_fornecedor, numero_titulo);

-- ---- History tabs of a payable: occurrences (the type's complement switch, when a history row
-- was created, the rows other screens write and link, the value a payable-changing occurrence
-- replaced), who may use an occurrence type, attachments, the payables an advance paid, and
-- the cancelled electronic payments and settlements.
ALTER TABLE zempo_fin.ocorrencia_pagar ADD complemento NUMBER(1) DEFAULT 0;
ALTER TABLE zempo_fin.historico_ocorrencia ADD data_criacao DATE;
ALTER TABLE zempo_fin.historico_ocorrencia ADD origem VARCHAR2(1);
ALTER TABLE zempo_fin.historico_ocorrencia ADD sequencial_nota_entrada NUMBER(10);
ALTER TABLE zempo_fin.historico_ocorrencia ADD valor_anterior VARCHAR2(250);

-- A type with rows here may be used only by the users listed (user names upper case); a type
-- without rows by everyone.
CREATE TABLE zempo_fin.ocorrencia_pagar_usuario (
    id_ocorrencia_pagar NUMBER(10) NOT NULL,
    usuario VARCHAR2(30) NOT NULL,
    PRIMARY KEY (id_ocorrencia_pagar, usuario)
);

CREATE TABLE zempo_fin.ocorrencia_logistica (
    id_ocorrencia_logistica NUMBER(10) NOT NULL PRIMARY KEY,
    id_historico_ocorrencia NUMBER(10)
);

CREATE INDEX zempo_fin.ix_ocorrencia_logistica_hist ON zempo_fin.ocorrencia_logistica (id_historico_ocorrencia);

CREATE TABLE zempo_fin.titulo_pagar_anexos (
    id_titulo_pagar_anexos NUMBER(10) NOT NULL PRIMARY KEY,
    sequencial_titulo_pagar NUMBER(10) NOT NULL,
    descricao VARCHAR2(250) NOT NULL,
    nome_arquivo VARCHAR2(250) NOT NULL,
    arquivo BLOB
);

CREATE INDEX zempo_fin.ix_titulo_pagar_anexos ON zempo_fin.titulo_pagar_anexos (sequencial_titulo_pagar);

CREATE SEQUENCE zempo_fin.sq_titulo_pagar_anexos START WITH 1000;

CREATE TABLE zempo_fin.pagamento_tit_com_adiantamento (
    id_pagamento_tit_com_adiant NUMBER(10) NOT NULL PRIMARY KEY,
    sequencial_titulo_adiantamento NUMBER(10) NOT NULL,
    sequencial_titulo_pagar NUMBER(10) NOT NULL,
    codigo_fornecedor NUMBER(10),
    valor_pago NUMBER(15,2)
);

CREATE INDEX zempo_fin.ix_pag_tit_adiant_adiantamento ON zempo_fin.pagamento_tit_com_adiantamento (sequencial_titulo_adiantamento);
CREATE INDEX zempo_fin.ix_pag_tit_adiant_titulo ON zempo_fin.pagamento_tit_com_adiantamento (sequencial_titulo_pagar);

CREATE TABLE zempo_fin.pagamento_eletronico (
    sequencial_pagamento NUMBER(10) NOT NULL PRIMARY KEY,
    numero_pagamento NUMBER(10)
);

CREATE TABLE zempo_fin.historico_cancelamento_pagfor (
    id_historico_cancelamento NUMBER(10) NOT NULL PRIMARY KEY,
    sequencial_titulo_pagar NUMBER(10) NOT NULL,
    sequencial_pagamento NUMBER(10),
    data_pagamento DATE,
    id_titulo_pagar_modalidade NUMBER(10),
    retorno VARCHAR2(1),
    usuario_cancelamento VARCHAR2(30),
    data_cancelamento DATE,
    data_baixa DATE
);

CREATE INDEX zempo_fin.ix_hist_cancel_pagfor_titulo ON zempo_fin.historico_cancelamento_pagfor (sequencial_titulo_pagar);

CREATE TABLE zempo_fin.historico_cancelamento_liquida (
    id_historico_cancelamento NUMBER(10) NOT NULL PRIMARY KEY,
    tipo VARCHAR2(1) NOT NULL,
    id_documento NUMBER(10) NOT NULL,
    data DATE,
    usuario VARCHAR2(30),
    valor NUMBER(15,2),
    data_criacao DATE
);

CREATE INDEX zempo_fin.ix_hist_cancel_liquida_doc ON zempo_fin.historico_cancelamento_liquida (id_documento, tipo);

-- ---- Payment receipts: the settlement types (pagar 1 with tipo B, C or D pays the payable;
-- type 29 settles without a document of its own), a customer's address and phone, and the
-- payable as the receipts read it: its party (the supplier, else the customer) with address,
-- taxpayer number and bank, and its net value.
CREATE TABLE zempo_fin.tipo_baixa (
    codigo_tipo_baixa NUMBER(4) NOT NULL PRIMARY KEY,
    descricao VARCHAR2(60),
    pagar NUMBER(1) DEFAULT 0,
    tipo VARCHAR2(1)
);

ALTER TABLE zempo_fin.cliente ADD endereco VARCHAR2(100);
ALTER TABLE zempo_fin.cliente ADD numero VARCHAR2(10);
ALTER TABLE zempo_fin.cliente ADD codigo_cidade NUMBER(10);
ALTER TABLE zempo_fin.cliente ADD telefone VARCHAR2(20);

CREATE VIEW zempo_fin.v_titulo_pagar AS
    SELECT t.sequencial_titulo_pagar, t.codigo_empresa, t.numero_titulo, t.data_emissao,
           t.data_vencimento, t.data_vencimento_original, t.data_baixa, t.valor,
           zempo_fin.valor_liquido_pagar(t.sequencial_titulo_pagar) valor_liquido,
           NVL(t.multa, 0) multa, NVL(t.mora_diaria, 0) mora_diaria,
           NVL(t.desconto, 0) desconto, NVL(t.desconto_diario, 0) desconto_diario,
           NVL(t.abatimento, 0) abatimento, NVL(t.valor_juros, 0) valor_juros,
           NVL(t.codigo_fornecedor, t.codigo_cliente) codigo_fornecedor,
           CASE WHEN f.codigo_fornecedor IS NOT NULL THEN f.razao_social
                ELSE NVL(c.razao_social, c.nome) END razao_social,
           CASE WHEN f.codigo_fornecedor IS NOT NULL THEN f.endereco || ' ' || f.numero
                ELSE c.endereco || ' ' || c.numero END endereco,
           cd.descricao cidade, cd.uf,
           CASE WHEN f.codigo_fornecedor IS NOT NULL THEN f.tipo_pessoa ELSE c.tipo_pessoa END tipo_pessoa,
           CASE WHEN NVL(CASE WHEN f.codigo_fornecedor IS NOT NULL THEN f.tipo_pessoa
                              ELSE c.tipo_pessoa END, 'J') = 'J'
                THEN zempo.formata_cnpj(NVL(f.cgc, c.cgc))
                ELSE zempo.formata_cpf(NVL(f.cgc, c.cgc)) END cgc,
           NVL(f.cgc, c.cgc) cnpj,
           CASE WHEN f.codigo_fornecedor IS NOT NULL THEN f.telefone ELSE c.telefone END fone,
           f.codigo_banco, b.nome nome_banco,
           CASE WHEN f.codigo_agencia IS NOT NULL THEN f.codigo_agencia || '-' || f.digito_agencia END agencia,
           CASE WHEN f.conta_corrente_fornecedor IS NOT NULL
                THEN f.conta_corrente_fornecedor || '-' || f.digito_conta_corrente END conta,
           e.razao_social razao_social_empresa, ce.descricao cidade_empresa
      FROM zempo_fin.titulo_pagar t
      LEFT JOIN zempo_mat.fornecedor f ON f.codigo_fornecedor = t.codigo_fornecedor
      LEFT JOIN zempo_fin.cliente c ON c.codigo_cliente = t.codigo_cliente AND t.codigo_fornecedor IS NULL
      LEFT JOIN zempo_fin.cidade cd ON cd.id_cidade = NVL(f.codigo_cidade, c.codigo_cidade)
      LEFT JOIN zempo_fin.banco b ON b.codigo_banco = f.codigo_banco
      LEFT JOIN zempo_fis.empresa e ON e.codigo_empresa = t.codigo_empresa
      LEFT JOIN zempo_fin.cidade ce ON ce.id_cidade = e.codigo_cidade;

-- ---- Advance compensation: the receivables an advance's refunds raise, the refunds, and the
-- occurrence type that marks an advance as compensated (per company).
CREATE TABLE zempo_fin.titulo_receber (
    sequencial_titulo_receber NUMBER(10) NOT NULL PRIMARY KEY,
    codigo_empresa NUMBER(4),
    codigo_cliente NUMBER(10),
    numero_titulo VARCHAR2(30),
    data_vencimento DATE,
    valor NUMBER(15,2),
    -- Received so far; settled on data_baixa.
    valor_recebido NUMBER(15,2) DEFAULT 0,
    data_baixa DATE
);

CREATE TABLE zempo_fin.adiantamento_resarcimento (
    id_adiantamento_resarcimento NUMBER(10) NOT NULL PRIMARY KEY,
    id_adiantamento_fornecedor NUMBER(10) NOT NULL,
    sequencial_titulo_receber NUMBER(10) NOT NULL
);

CREATE INDEX zempo_fin.ix_adiant_resarcimento_adiant ON zempo_fin.adiantamento_resarcimento (id_adiantamento_fornecedor);

ALTER TABLE zempo_fin.parametros ADD ocorrencia_adiantamento NUMBER(10);
