-- Schema ZEMPO_PEC: cattle purchasing and slaughter. Purchase orders with their items, payment
-- forms, slaughter lots, receivings and settlements; ranchers and their rural properties; the
-- per-company purchasing parameters; the slaughter forecast of a day.

-- ---------------------------------------------------------------- parameters of a company

-- Purchasing parameters of a company (one row per company).
CREATE TABLE zempo_pec.parametros (
    codigo_empresa NUMBER(4) NOT NULL PRIMARY KEY,
    filtra_ordem_fechada NUMBER(1) DEFAULT 0,
    aprovacao_ordem_compra NUMBER(1) DEFAULT 0,
    bloq_negociacao_oc_aprovada NUMBER(1) DEFAULT 0,
    imprime_despesas_acessorias_oc NUMBER(1) DEFAULT 0,
    -- Orders may be slaughtered from today minus to today plus this many days.
    dias_limite_abate NUMBER(4),
    habilitado_ue NUMBER(1) DEFAULT 0,
    utiliza_validade_oc NUMBER(1) DEFAULT 0,
    fechamento_escala_abate NUMBER(1) DEFAULT 0,
    utiliza_aliquota_desconto NUMBER(1) DEFAULT 0,
    descricao_funrural VARCHAR2(40),
    empenho_adiantamento_icms NUMBER(10),
    utiliza_motivo_reclassificacao NUMBER(1) DEFAULT 0,
    cota_abate_data_digitacao NUMBER(1) DEFAULT 0,
    imprime_inss NUMBER(1) DEFAULT 0,
    -- Shortcut text of the hidden "Visualizar Tudo" menu item ("Ctrl+F12").
    funcao VARCHAR2(30),
    impr_frete_comiss_despesa_gta NUMBER(1) DEFAULT 0,
    pesagem_item_recebimento NUMBER(1) DEFAULT 0,
    utiliza_workflow_preco_acerto NUMBER(1) DEFAULT 0,
    forma_controle_workflow_acerto VARCHAR2(1),
    validar_especie_negociada_oc NUMBER(1) DEFAULT 0,
    funrural_pessoa_fisica NUMBER(7,4),
    funrural_pessoa_juridica NUMBER(7,4),
    descricao_campo_fundepec VARCHAR2(40),
    descricao_campo_fundeinfra VARCHAR2(40),
    informar_animais_mortos NUMBER(1) DEFAULT 0,
    digita_funrural_ordem_compra NUMBER(1) DEFAULT 0,
    empenho_transferencia NUMBER(10),
    -- Carcass weighing: the tare (kg) written on each weighing, the weight discount percent
    -- copied into a typed weighing (and, with utiliza_desconto_default_preco 1, taken off the
    -- weight its class is looked up for), the second destination of a half carcass shown, and
    -- the destinations that mark an animal dead in transport and dead in quarantine.
    tara_pesagem_carcaca NUMBER(10,3),
    perc_desconto_acerto_preco NUMBER(7,4),
    utiliza_desconto_default_preco NUMBER(1) DEFAULT 0,
    utiliza_desclassificacao_banda NUMBER(1) DEFAULT 0,
    tipificacao_mortos NUMBER(10),
    tipificacao_sequestro NUMBER(10),
    -- Stock defaults of the slaughter (kept for the stock side).
    codigo_almoxarifado_padrao NUMBER(10),
    codigo_tipo_movimentacao NUMBER(10),
    utiliza_end_class_final NUMBER(1) DEFAULT 0
);

-- Purchase-order parameters of a company: the switches and defaults the order screens read.
-- unidade_compra is 'A' for the arroba of 15 kg (shown "@") or 'KG'.
CREATE TABLE zempo_pec.parametro_ordem_compra_gado (
    id_parametro_ordem_compra_gado NUMBER(10) NOT NULL PRIMARY KEY,
    codigo_empresa NUMBER(4) NOT NULL,
    sequencial_especie_titulo NUMBER(10),
    natureza_operacao_ct NUMBER(10),
    categoria_entrada_ct NUMBER(10),
    unidade_compra VARCHAR2(2) DEFAULT 'A',
    visualiza_compra_transferencia NUMBER(1) DEFAULT 0,
    utiliza_liberacao_preco NUMBER(1) DEFAULT 0,
    programa_bonus NUMBER(1) DEFAULT 0,
    valida_cadast_ambiental_rural NUMBER(1) DEFAULT 0,
    informar_comprador_oc NUMBER(1) DEFAULT 0,
    controle_desconto NUMBER(1) DEFAULT 0,
    conta_bancaria_favorecido NUMBER(1) DEFAULT 0,
    utiliza_fechamento_previsao NUMBER(1) DEFAULT 0,
    visualiza_negociacao_peso_vivo NUMBER(1) DEFAULT 0,
    segmentar_acerto_vivo_destino NUMBER(1),
    negociacao_peso_vivo_lote NUMBER(1),
    acerto_por_idade_animal NUMBER(1) DEFAULT 0,
    workflow_tabela_preco NUMBER(1) DEFAULT 0,
    informar_guia_recolhimento NUMBER(1) DEFAULT 0,
    -- 0 no price check, 1 purchase quota, 2 price table.
    validar_cota_oc NUMBER(1) DEFAULT 0 CHECK (validar_cota_oc IN (0, 1, 2)),
    cota_abate_data_digitacao NUMBER(1) DEFAULT 0,
    -- 'G' checked when the order is saved, 'F' when a lot is released for invoicing.
    validar_cota_metodo VARCHAR2(1) DEFAULT 'G',
    aprovacao_preco_acima_wf NUMBER(1) DEFAULT 0,
    preco_tabela_especie_dif_oc NUMBER(1),
    utiliza_integracao_niceplanet NUMBER(1) DEFAULT 0,
    niceplanet_id_api NUMBER(10),
    niceplanet_codigo_unidade VARCHAR2(40),
    id_auto_texto_propriedade NUMBER(10),
    email_dest_bloq_propriedade VARCHAR2(1000),
    -- 'R' the agent's company name, 'F' his trade name.
    exibicao_assessor_recebimento VARCHAR2(1) DEFAULT 'R',
    aceite_negociacao_futura NUMBER(1) DEFAULT 0,
    url_criptografia_aceite_oc VARCHAR2(400),
    url_processo_web_aceite_oc VARCHAR2(400),
    id_auto_texto_aceite_oc NUMBER(10),
    termo_de_aceite VARCHAR2(4000)
);

CREATE UNIQUE INDEX zempo_pec.ix_parametro_oc_gado_empresa
    ON zempo_pec.parametro_ordem_compra_gado (codigo_empresa);

CREATE SEQUENCE zempo_pec.sq_parametro_ordem_compra_gado START WITH 100 INCREMENT BY 1;

-- Template of payment forms of a company's parameter row (percentages up to 100 in all).
CREATE TABLE zempo_pec.parametro_forma_pagamento (
    id_parametro_forma_pagamento NUMBER(10) NOT NULL PRIMARY KEY,
    id_parametro_ordem_compra_gado NUMBER(10) NOT NULL
        REFERENCES zempo_pec.parametro_ordem_compra_gado (id_parametro_ordem_compra_gado),
    codigo_forma_pagamento NUMBER(10),
    porcentagem NUMBER(7,4),
    sequencial_especie_titulo NUMBER(10)
);

CREATE SEQUENCE zempo_pec.sq_parametro_forma_pagamento START WITH 100 INCREMENT BY 1;

-- Users allowed to approve the purchase orders of a company.
CREATE TABLE zempo_pec.permissao_aprovacao (
    usuario VARCHAR2(30) NOT NULL,
    codigo_empresa NUMBER(4) NOT NULL,
    PRIMARY KEY (usuario, codigo_empresa)
);

-- ---------------------------------------------------------------- species, ranchers, properties

CREATE TABLE zempo_pec.especie_gado (
    id_especie_gado NUMBER(10) NOT NULL PRIMARY KEY,
    descricao VARCHAR2(60) NOT NULL,
    sexo VARCHAR2(1),
    ativo NUMBER(1) DEFAULT 1,
    -- 1: a slaughtered species other than the negotiated one keeps the negotiated price (every
    -- company).
    manter_preco_negociado NUMBER(1) DEFAULT 0,
    codigo_material_recebimento NUMBER(10),
    -- The stock product of the species' carcasses (ZEMPO_VEN.PRODUTO).
    sequencial_produto NUMBER(10),
    -- 'U': weighed in one piece (no half carcasses).
    pesagem VARCHAR2(1)
);

-- The rancher record of a supplier entity.
CREATE TABLE zempo_pec.pecuarista (
    id_pecuarista NUMBER(10) NOT NULL PRIMARY KEY,
    id_entidade NUMBER(10) NOT NULL,
    -- 'I' individual contributor, 'S' special insured; other values are not informed.
    previdencia_contribuicao VARCHAR2(1),
    destaca_funrural NUMBER(1) DEFAULT 0,
    tipo_pessoa VARCHAR2(1),
    -- 'R' the company's rate for a person or a company, 'F' the rancher's own rate
    -- (aliquota_funrural); null is read as 'R'.
    incidencia_funrural VARCHAR2(1),
    aliquota_funrural NUMBER(7,4)
);

CREATE UNIQUE INDEX zempo_pec.ix_pecuarista_entidade ON zempo_pec.pecuarista (id_entidade);

-- A rural property of a rancher (the entity that owns it).
CREATE TABLE zempo_pec.propriedade_rural (
    id_propriedade_rural NUMBER(10) NOT NULL PRIMARY KEY,
    id_entidade NUMBER(10) NOT NULL,
    descricao VARCHAR2(100) NOT NULL,
    cnpj_propriedade VARCHAR2(14),
    inscricao_produtor VARCHAR2(20),
    -- Postal code as ZEMPO_FIN.CEP keeps it ("14780-120").
    cep VARCHAR2(9),
    endereco VARCHAR2(100),
    numero VARCHAR2(10),
    telefone VARCHAR2(20),
    -- Rural environmental registry number.
    numero_car VARCHAR2(60),
    latitude VARCHAR2(20),
    longitude VARCHAR2(20),
    roteiro VARCHAR2(4000),
    habilitado_ue NUMBER(1) DEFAULT 0,
    aliquota_funrural NUMBER(7,4),
    ativa NUMBER(1) DEFAULT 1,
    -- Road distances (km) as registered with the property.
    distancia_asfalto NUMBER(8,2) DEFAULT 0,
    distancia_terra NUMBER(8,2) DEFAULT 0
);

CREATE INDEX zempo_pec.ix_propriedade_rural_entidade ON zempo_pec.propriedade_rural (id_entidade);

-- Road distances from a property to a company's plant: dirt road and asphalt, in km.
CREATE TABLE zempo_pec.propriedade_rural_distancia (
    id_propriedade_rural NUMBER(10) NOT NULL REFERENCES zempo_pec.propriedade_rural (id_propriedade_rural),
    codigo_empresa NUMBER(4) NOT NULL,
    distancia_terra NUMBER(10,2) DEFAULT 0,
    distancia_asfalto NUMBER(10,2) DEFAULT 0,
    PRIMARY KEY (id_propriedade_rural, codigo_empresa)
);

-- Blocking history of a property: the latest row (by data) tells its state. tipo 'B' blocks,
-- 'D' releases; situacao_aprovacao 'A' means the block was lifted by approval.
CREATE TABLE zempo_pec.historico_bloqueio_propriedade (
    id_historico_bloqueio_propried NUMBER(10) NOT NULL PRIMARY KEY,
    id_propriedade_rural NUMBER(10) NOT NULL,
    data DATE NOT NULL,
    tipo VARCHAR2(1) NOT NULL,
    situacao_aprovacao VARCHAR2(1),
    motivo VARCHAR2(400),
    usuario VARCHAR2(30)
);

CREATE INDEX zempo_pec.ix_hist_bloqueio_propriedade
    ON zempo_pec.historico_bloqueio_propriedade (id_propriedade_rural, data);

-- Slaughter destination (procedência) of an order.
CREATE TABLE zempo_pec.destino_abate (
    id_destino_abate NUMBER(10) NOT NULL PRIMARY KEY,
    sigla VARCHAR2(10) NOT NULL,
    descricao VARCHAR2(60),
    rastreado NUMBER(1) DEFAULT 0,
    exige_conferencia_assinatura NUMBER(1) DEFAULT 0,
    tipo_destino VARCHAR2(1) DEFAULT 'P',
    ativo NUMBER(1) DEFAULT 1
);

-- Price tables in force for a company (situacao 'A' active) and their base prices per species.
CREATE TABLE zempo_pec.preco_originacao (
    id_preco_originacao NUMBER(10) NOT NULL PRIMARY KEY,
    codigo_empresa NUMBER(4) NOT NULL,
    descricao VARCHAR2(100),
    situacao VARCHAR2(1) DEFAULT 'A',
    encerrada NUMBER(1) DEFAULT 0,
    vigencia_inicial DATE NOT NULL,
    vigencia_final DATE NOT NULL
);

CREATE TABLE zempo_pec.preco_originacao_item (
    id_preco_originacao NUMBER(10) NOT NULL REFERENCES zempo_pec.preco_originacao (id_preco_originacao),
    id_especie_gado NUMBER(10) NOT NULL,
    valor_base NUMBER(15,2),
    valor_margem_negociacao NUMBER(15,2),
    PRIMARY KEY (id_preco_originacao, id_especie_gado)
);

-- ---------------------------------------------------------------- purchase orders

-- A cattle purchase order. Its state (situacao) changes only through the package
-- PKG_ORDEM_COMPRA_GADO, which also keeps the closing and approval columns.
CREATE TABLE zempo_pec.ordem_compra_gado (
    id_ordem_compra_gado NUMBER(10) NOT NULL PRIMARY KEY,
    -- 'C' purchase orders; other kinds of rows are not listed by the order screens.
    tipo_registro VARCHAR2(1) DEFAULT 'C' NOT NULL,
    data_compra DATE,
    usuario VARCHAR2(30),
    valor_total NUMBER(15,2) DEFAULT 0,
    situacao VARCHAR2(2) DEFAULT 'PE' NOT NULL CHECK (situacao IN ('PE', 'FE', 'AP', 'AC', 'RE', 'CA')),
    codigo_empresa NUMBER(4) NOT NULL,
    id_linha_producao NUMBER(10),
    id_propriedade_rural NUMBER(10),
    id_entidade_acessor NUMBER(10),
    id_entidade_proprietario NUMBER(10),
    data_embarque DATE,
    data_abate DATE,
    data_emissao DATE,
    data_validade DATE,
    pesar_balanca NUMBER(1) DEFAULT 1,
    -- 1 carcass weight ("Morto"), 0 live weight ("Vivo").
    peso_morto NUMBER(1) DEFAULT 1,
    funrural_livre NUMBER(1) DEFAULT 0,
    observacao VARCHAR2(4000),
    aliquota_icms NUMBER(7,4) DEFAULT 0,
    reducao_icms NUMBER(7,4) DEFAULT 0,
    valor_icms NUMBER(15,2),
    aliquota_funrural NUMBER(7,4) DEFAULT 0,
    valor_funrural NUMBER(15,2) DEFAULT 0,
    usuario_fechamento VARCHAR2(30),
    data_fechamento DATE,
    data_aprovacao DATE,
    usuario_aprovacao VARCHAR2(30),
    porcentagem_comissao NUMBER(7,4),
    valor_comissao NUMBER(15,2),
    quantidade_caminhao NUMBER(4),
    km_frete NUMBER(10,2) DEFAULT 0,
    valor_total_frete NUMBER(15,2) DEFAULT 0,
    total_pauta NUMBER(15,2) DEFAULT 0,
    cabeca NUMBER(6) DEFAULT 0,
    observacao_recebimento VARCHAR2(4000),
    compra_transferencia NUMBER(1) DEFAULT 0,
    codigo_indice NUMBER(4) DEFAULT 1,
    -- 'C' freight paid by the buyer, anything else by the producer.
    tipo_frete VARCHAR2(1) DEFAULT 'C',
    sequencial_transportadora NUMBER(10),
    -- 'P' own slaughter, 'T' slaughter on behalf of the supplier.
    tipo_abate VARCHAR2(1) DEFAULT 'P',
    participa_programa_bonus NUMBER(1) DEFAULT 0,
    codigo_funcionario NUMBER(10),
    desconsidera_despesa_acessoria NUMBER(1) DEFAULT 0,
    rastreado NUMBER(1) DEFAULT 0,
    id_destino_abate NUMBER(10),
    numero_monitoramento_tac VARCHAR2(30),
    id_ordem_compra_integracao VARCHAR2(40),
    peso_origem NUMBER(15,3),
    rendimento_negociado NUMBER(7,4),
    rendimento_real NUMBER(7,4),
    quebra_peso_viagem_cb NUMBER(15,3),
    quebra_sobra_cb NUMBER(15,3),
    prejuizo_lucro_lote NUMBER(15,2),
    observacao_transporte VARCHAR2(4000),
    aumento_diminuicao_custo NUMBER(15,2),
    id_entidade_responsavel_abate NUMBER(10),
    prioridade_solicitacao NUMBER(1) DEFAULT 0,
    id_preco_originacao NUMBER(10),
    justificativa_acima_tabela VARCHAR2(4000),
    id_propriedade_rural_receb NUMBER(10),
    numero_monit_tac_receb VARCHAR2(30),
    id_entidade_proprietario_receb NUMBER(10),
    negociacao_mercado_futuro NUMBER(1) DEFAULT 0,
    -- Supplier's answer to a futures negotiation: 'P' (or null) pending, 'A' accepted, 'R' refused.
    situacao_negociacao_m_futuro VARCHAR2(1),
    resposta_negociacao_m_futuro DATE,
    justifica_recusa_negociacao VARCHAR2(4000),
    pdf_aceite_negociacao_m_futuro BLOB,
    justificativa_cancelamento VARCHAR2(4000),
    -- The order whose receiving this order uses.
    id_ordem_recebimento NUMBER(10),
    -- Origin of the cattle of a receiving order (tipo_registro 'R').
    procedencia VARCHAR2(100),
    -- Pending modification request of an approved order.
    id_modifica_oc NUMBER(10),
    peso_liquido_balancao NUMBER(15,3)
);

CREATE INDEX zempo_pec.ix_ordem_compra_gado_abate
    ON zempo_pec.ordem_compra_gado (codigo_empresa, data_abate);
CREATE INDEX zempo_pec.ix_ordem_compra_gado_linha
    ON zempo_pec.ordem_compra_gado (id_linha_producao, data_abate);

CREATE SEQUENCE zempo_pec.sq_ordem_compra_gado START WITH 1000 INCREMENT BY 1;

-- Items of an order: species, head count, average weight and the price per arroba. situacao
-- tells where the price stands against the price table ('PO', 'DM', 'AM' above the table).
CREATE TABLE zempo_pec.item_ordem_compra_gado (
    id_item_ordem_compra_gado NUMBER(10) NOT NULL PRIMARY KEY,
    id_ordem_compra_gado NUMBER(10) NOT NULL
        REFERENCES zempo_pec.ordem_compra_gado (id_ordem_compra_gado) ON DELETE CASCADE,
    id_especie_gado NUMBER(10) NOT NULL REFERENCES zempo_pec.especie_gado (id_especie_gado),
    quantidade NUMBER(6) DEFAULT 0,
    peso_medio NUMBER(10,3) DEFAULT 0,
    valor_arroba NUMBER(15,2) DEFAULT 0,
    valor_pauta NUMBER(15,2) DEFAULT 0,
    forma_pagamento VARCHAR2(2),
    id_raca NUMBER(10),
    situacao VARCHAR2(2),
    justificativa VARCHAR2(4000),
    aliquota_comissao NUMBER(7,4),
    observacao VARCHAR2(4000),
    usuario_criacao VARCHAR2(30),
    data_criacao DATE
);

CREATE INDEX zempo_pec.ix_item_ordem_compra_gado ON zempo_pec.item_ordem_compra_gado (id_ordem_compra_gado);

CREATE SEQUENCE zempo_pec.sq_item_ordem_compra_gado START WITH 1000 INCREMENT BY 1;

-- Payment forms of an order: 'VI' cash, 'PR' term; the percentages of an order add up to 100.
CREATE TABLE zempo_pec.forma_pagamento_ordem_compra (
    id_forma_pagamen_ordem_compra NUMBER(10) NOT NULL PRIMARY KEY,
    id_ordem_compra_gado NUMBER(10) NOT NULL
        REFERENCES zempo_pec.ordem_compra_gado (id_ordem_compra_gado) ON DELETE CASCADE,
    codigo_forma_pagamento NUMBER(10),
    forma_pagamento VARCHAR2(2),
    porcentagem NUMBER(7,4),
    data DATE,
    sequencial_especie_titulo NUMBER(10)
);

CREATE INDEX zempo_pec.ix_forma_pagamento_oc ON zempo_pec.forma_pagamento_ordem_compra (id_ordem_compra_gado);

CREATE SEQUENCE zempo_pec.sq_forma_pagamento_compra START WITH 1000 INCREMENT BY 1;

-- Approval events of an order: 'AP' approved, 'CA' approval undone.
CREATE TABLE zempo_pec.historico_aprovacao_compra (
    id_historico_aprovacao_compra NUMBER(10) NOT NULL PRIMARY KEY,
    id_ordem_compra_gado NUMBER(10) NOT NULL,
    tipo VARCHAR2(2) NOT NULL CHECK (tipo IN ('AP', 'CA'))
);

CREATE INDEX zempo_pec.ix_historico_aprovacao_compra
    ON zempo_pec.historico_aprovacao_compra (id_ordem_compra_gado);

CREATE SEQUENCE zempo_pec.sq_historico_aprovacao_compra START WITH 1000 INCREMENT BY 1;

-- The transport plannings of an order's cattle; a planning with DATA_ENCERRAMENTO is finished
-- and keeps the order from being reopened.
CREATE TABLE zempo_pec.transporte_animal (
    id_transporte_animal NUMBER(10) NOT NULL PRIMARY KEY,
    id_ordem_compra_gado NUMBER(10) NOT NULL REFERENCES zempo_pec.ordem_compra_gado (id_ordem_compra_gado),
    data_planejamento DATE,
    data_encerramento DATE
);

CREATE INDEX zempo_pec.ix_transporte_animal_ordem ON zempo_pec.transporte_animal (id_ordem_compra_gado);

-- Modification request of an approved order, with the items and terms it changes. The rows
-- belong to their order: an order is deleted only after them.
CREATE TABLE zempo_pec.modifica_oc (
    id_modifica_oc NUMBER(10) NOT NULL PRIMARY KEY,
    id_ordem_compra_gado NUMBER(10) NOT NULL REFERENCES zempo_pec.ordem_compra_gado (id_ordem_compra_gado),
    data DATE,
    usuario VARCHAR2(30),
    situacao VARCHAR2(1) DEFAULT 'P'
);

CREATE TABLE zempo_pec.modifica_oc_item (
    id_modifica_oc_item NUMBER(10) NOT NULL PRIMARY KEY,
    id_modifica_oc NUMBER(10) NOT NULL REFERENCES zempo_pec.modifica_oc (id_modifica_oc),
    id_ordem_compra_gado NUMBER(10) NOT NULL REFERENCES zempo_pec.ordem_compra_gado (id_ordem_compra_gado),
    id_item_ordem_compra_gado NUMBER(10),
    id_especie_gado NUMBER(10),
    quantidade NUMBER(6),
    peso_medio NUMBER(10,3),
    valor_arroba NUMBER(15,2)
);

CREATE TABLE zempo_pec.modifica_oc_prazo (
    id_modifica_oc_prazo NUMBER(10) NOT NULL PRIMARY KEY,
    id_modifica_oc NUMBER(10) NOT NULL REFERENCES zempo_pec.modifica_oc (id_modifica_oc),
    id_ordem_compra_gado NUMBER(10) NOT NULL REFERENCES zempo_pec.ordem_compra_gado (id_ordem_compra_gado),
    id_forma_pagamen_ordem_compra NUMBER(10),
    codigo_forma_pagamento NUMBER(10),
    porcentagem NUMBER(7,4),
    data DATE
);

CREATE SEQUENCE zempo_pec.sq_modifica_oc START WITH 1000 INCREMENT BY 1;
CREATE SEQUENCE zempo_pec.sq_modifica_oc_item START WITH 1000 INCREMENT BY 1;
CREATE SEQUENCE zempo_pec.sq_modifica_oc_prazo START WITH 1000 INCREMENT BY 1;

-- Advances paid on an order before the settlement.
CREATE TABLE zempo_pec.adiantamento_compra_gado (
    id_adiantamento_compra_gado NUMBER(10) NOT NULL PRIMARY KEY,
    id_ordem_compra_gado NUMBER(10) NOT NULL REFERENCES zempo_pec.ordem_compra_gado (id_ordem_compra_gado),
    data_pagamento DATE,
    valor NUMBER(15,2),
    tipo VARCHAR2(20),
    favorecido VARCHAR2(60),
    cnpj_cpf_favorecido VARCHAR2(18),
    tipo_pessoa_favorecido VARCHAR2(1),
    codigo_banco NUMBER(4),
    agencia VARCHAR2(10),
    digito_agencia VARCHAR2(2),
    conta_corrente VARCHAR2(20),
    digito_conta_corrente VARCHAR2(2),
    tipo_conta NUMBER(1),
    deduz_acerto_final NUMBER(1) DEFAULT 1,
    sequencial_especie_titulo NUMBER(10),
    codigo_empenho NUMBER(10),
    codigo_empresa_local NUMBER(4),
    sequencial_titulo_pagar NUMBER(10)
);

CREATE INDEX zempo_pec.ix_adiantamento_compra_gado ON zempo_pec.adiantamento_compra_gado (id_ordem_compra_gado);

CREATE SEQUENCE zempo_pec.sq_adiantamento_compra_gado START WITH 1000 INCREMENT BY 1;

-- Origin-monitoring requests of an order's properties and their results.
-- situacao_solicitacao: 0 open, 1 under analysis, 2 answered, 3 insufficient data.
-- situacao_monitoramento: 0 open, 1 released, 2 alert, 3 blocked.
CREATE TABLE zempo_pec.ordem_compra_monitoramento (
    id_ordem_compra_monitoramento NUMBER(10) NOT NULL PRIMARY KEY,
    id_ordem_compra_gado NUMBER(10),
    id_solicitacao VARCHAR2(40),
    data_solicitacao DATE,
    data_conclusao DATE,
    situacao_solicitacao NUMBER(1),
    id_monitoramento VARCHAR2(40),
    usuario_solicitacao VARCHAR2(30),
    situacao_monitoramento NUMBER(1),
    mensagem VARCHAR2(4000),
    bioma VARCHAR2(100),
    latitude VARCHAR2(40),
    longitude VARCHAR2(40),
    coordenadas_alteradas VARCHAR2(40),
    parecer VARCHAR2(4000),
    tipo_monitoramento VARCHAR2(100),
    data_monitoramento DATE,
    anotacoes VARCHAR2(4000),
    status VARCHAR2(100),
    latitude_decimal VARCHAR2(40),
    longitude_decimal VARCHAR2(40),
    id_smba VARCHAR2(40),
    comercializacao VARCHAR2(40),
    data_cadastro_partida DATE,
    usuario_alteracao_pertida VARCHAR2(100),
    blockchainhash VARCHAR2(200),
    analise_cartografica_compl VARCHAR2(4000),
    analise_cartografica_parecer VARCHAR2(4000),
    link_pdf_resultado VARCHAR2(1000),
    id_propriedade_rural NUMBER(10)
);

CREATE INDEX zempo_pec.ix_ordem_compra_monitoramento
    ON zempo_pec.ordem_compra_monitoramento (id_ordem_compra_gado);

CREATE SEQUENCE zempo_pec.sq_ordem_compra_monitoramento START WITH 1000 INCREMENT BY 1;

-- Slaughter forecast of a production line on a day: 'F' closed, 'P' open. A day without a row
-- is open.
CREATE TABLE zempo_pec.previsao_escala_abate (
    id_linha_producao NUMBER(10) NOT NULL,
    data_abate DATE NOT NULL,
    situacao VARCHAR2(1) DEFAULT 'P' NOT NULL CHECK (situacao IN ('P', 'F')),
    data_fechamento DATE,
    usuario_fechamento VARCHAR2(30),
    data_reabertura DATE,
    usuario_reabertura VARCHAR2(30),
    PRIMARY KEY (id_linha_producao, data_abate)
);

-- ---------------------------------------------------------------- receiving and slaughter

-- Truck weighings of an order's cattle (one per trip).
CREATE TABLE zempo_pec.pesagem_gado (
    id_pesagem_gado NUMBER(10) NOT NULL PRIMARY KEY,
    id_ordem_compra_gado NUMBER(10) NOT NULL,
    data DATE,
    placa VARCHAR2(8),
    peso_bruto NUMBER(15,3),
    peso_tara NUMBER(15,3),
    peso_liquido NUMBER(15,3)
);

CREATE INDEX zempo_pec.ix_pesagem_gado_ordem ON zempo_pec.pesagem_gado (id_ordem_compra_gado);

-- Check of the rancher's signature on a receiving's documents (documentacao_aceita 1 = accepted).
CREATE TABLE zempo_pec.recebimento_gado_assinatura (
    id_recebimento_gado_assinatura NUMBER(10) NOT NULL PRIMARY KEY,
    documentacao_aceita NUMBER(1) DEFAULT 0,
    data_conferencia DATE,
    usuario_conferencia VARCHAR2(30)
);

-- Cattle received for an order, from a property and its owner; pecuarista_principal 1 when the
-- owner is the order's own supplier.
CREATE TABLE zempo_pec.recebimento_gado (
    id_recebimento_gado NUMBER(10) NOT NULL PRIMARY KEY,
    id_ordem_compra_gado NUMBER(10) NOT NULL REFERENCES zempo_pec.ordem_compra_gado (id_ordem_compra_gado),
    data_recebimento DATE,
    id_propriedade_rural NUMBER(10),
    id_entidade_proprietario NUMBER(10),
    pecuarista_principal NUMBER(1) DEFAULT 1,
    quantidade NUMBER(6),
    id_recebimento_gado_assinatura NUMBER(10)
);

CREATE INDEX zempo_pec.ix_recebimento_gado_ordem ON zempo_pec.recebimento_gado (id_ordem_compra_gado);

-- Producer invoices of an order (the rancher's own invoice of the cattle).
CREATE TABLE zempo_pec.nota_fiscal_produtor (
    id_nota_fiscal_produtor NUMBER(10) NOT NULL PRIMARY KEY,
    id_ordem_compra_gado NUMBER(10) NOT NULL REFERENCES zempo_pec.ordem_compra_gado (id_ordem_compra_gado),
    id_propriedade_rural NUMBER(10),
    id_entidade NUMBER(10),
    numero_nota VARCHAR2(20),
    serie VARCHAR2(5),
    data_emissao DATE,
    quantidade NUMBER(6),
    valor NUMBER(15,2)
);

CREATE INDEX zempo_pec.ix_nota_fiscal_produtor_ordem ON zempo_pec.nota_fiscal_produtor (id_ordem_compra_gado);

CREATE TABLE zempo_pec.item_nota_fiscal_produtor (
    id_item_nota_fiscal_produtor NUMBER(10) NOT NULL PRIMARY KEY,
    id_nota_fiscal_produtor NUMBER(10) NOT NULL
        REFERENCES zempo_pec.nota_fiscal_produtor (id_nota_fiscal_produtor),
    id_especie_gado NUMBER(10),
    quantidade NUMBER(6),
    valor NUMBER(15,2)
);

CREATE INDEX zempo_pec.ix_item_nf_produtor_nota ON zempo_pec.item_nota_fiscal_produtor (id_nota_fiscal_produtor);

-- Slaughter lots of an order. data_fechamento set: the slaughter schedule of the lot is closed;
-- data_liberacao_fat set: released for invoicing.
CREATE TABLE zempo_pec.lote_abate (
    id_lote_abate NUMBER(10) NOT NULL PRIMARY KEY,
    id_ordem_compra_gado NUMBER(10) NOT NULL REFERENCES zempo_pec.ordem_compra_gado (id_ordem_compra_gado),
    numero_lote NUMBER(6),
    sequencia NUMBER(6),
    data DATE,
    quantidade NUMBER(6),
    data_inicio DATE,
    data_fim DATE,
    data_fechamento DATE,
    data_encerramento DATE,
    usuario_encerramento VARCHAR2(30),
    data_liberacao_fat DATE,
    situacao_lote VARCHAR2(2),
    id_acerto NUMBER(10),
    -- Release for invoicing through the approval workflow.
    data_liberacao_fat_wf DATE,
    observacoes_acerto VARCHAR2(2000),
    habilitado_ue NUMBER(1) DEFAULT 0,
    -- Farm weight (kg) and carcass yield (%) of a live-weight negotiation per lot.
    peso_fazenda NUMBER(12,3),
    rendimento_negociado NUMBER(7,4),
    id_destino_abate NUMBER(10),
    observacoes VARCHAR2(2000),
    -- 1 while the lot's weighings come from an imported scale file.
    pesagens_importadas NUMBER(1) DEFAULT 0,
    -- Dead animals confirmed when the weighing is closed.
    qtde_mortos_viagem NUMBER(6),
    qtde_mortos_sequestro NUMBER(6)
);

CREATE INDEX zempo_pec.ix_lote_abate_ordem ON zempo_pec.lote_abate (id_ordem_compra_gado);
CREATE INDEX zempo_pec.ix_lote_abate_data ON zempo_pec.lote_abate (data);

CREATE SEQUENCE zempo_pec.sq_lote_abate START WITH 1000 INCREMENT BY 1;

-- The state's reference price (pauta) of a species, with its ICMS reduction percent (0: none).
CREATE TABLE zempo_pec.pauta_compra_gado (
    id_pauta_compra_gado NUMBER(10) NOT NULL PRIMARY KEY,
    uf VARCHAR2(2) NOT NULL,
    id_especie_gado NUMBER(10) NOT NULL,
    valor NUMBER(15,2),
    desconto_icms NUMBER(7,4) DEFAULT 0
);

-- Commission types of livestock advisors. metodo_calculo 'F' a value typed on the order, 'P' a
-- percentage; tipo_valor_percentual 'E' a rate per species.
CREATE TABLE zempo_pec.tipo_comissao (
    id_tipo_comissao NUMBER(10) NOT NULL PRIMARY KEY,
    descricao VARCHAR2(60),
    metodo_calculo VARCHAR2(1),
    tipo_valor_percentual VARCHAR2(1),
    alterar_aliquota_negociacao NUMBER(1) DEFAULT 0
);

CREATE TABLE zempo_pec.tipo_comissao_especie (
    id_tipo_comissao NUMBER(10) NOT NULL REFERENCES zempo_pec.tipo_comissao (id_tipo_comissao),
    id_especie_gado NUMBER(10) NOT NULL,
    aliquota_comissao NUMBER(7,4),
    PRIMARY KEY (id_tipo_comissao, id_especie_gado)
);

-- The commission type of an advisor entity.
CREATE TABLE zempo_pec.assessor_pecuario (
    id_entidade NUMBER(10) NOT NULL PRIMARY KEY,
    id_tipo_comissao NUMBER(10) REFERENCES zempo_pec.tipo_comissao (id_tipo_comissao)
);

-- Signature cards of a rancher; the latest one counts. data_vigencia set: it expired then.
CREATE TABLE zempo_pec.pecuarista_assinatura (
    id_pecuarista_assinatura NUMBER(10) NOT NULL PRIMARY KEY,
    id_pecuarista NUMBER(10) NOT NULL,
    data_inclusao DATE,
    data_vigencia DATE,
    cartao_assinatura_nome VARCHAR2(200),
    cartao_assinatura_arquivo BLOB
);

-- Typifications (destinations) of a half carcass with their discount percent; a destination
-- with gera_quarteio_virtual 1 is quartered virtually; condenacao 1 marks a condemnation.
CREATE TABLE zempo_pec.tipificacao_gado (
    id_tipificacao_gado NUMBER(10) NOT NULL PRIMARY KEY,
    descricao VARCHAR2(60) NOT NULL,
    desconto NUMBER(7,4) DEFAULT 0,
    sigla VARCHAR2(10),
    gera_quarteio_virtual NUMBER(1) DEFAULT 0,
    ativo NUMBER(1) DEFAULT 1,
    condenacao NUMBER(1) DEFAULT 0
);

-- Weight classes of a species and company: a carcass weighing from peso_inicial to peso_final
-- kg (both included) falls into the class. tipo_desconto 'P' a percent, otherwise an amount
-- per index.
CREATE TABLE zempo_pec.classificacao_pesagem (
    id_classificacao_pesagem NUMBER(10) NOT NULL PRIMARY KEY,
    id_especie_gado NUMBER(10) NOT NULL REFERENCES zempo_pec.especie_gado (id_especie_gado),
    descricao VARCHAR2(60) NOT NULL,
    tipo_desconto VARCHAR2(1) DEFAULT 'P',
    percentual_desconto NUMBER(7,4) DEFAULT 0,
    codigo_empresa NUMBER(4),
    ativo NUMBER(1) DEFAULT 1,
    peso_inicial NUMBER(10,3),
    peso_final NUMBER(10,3)
);

CREATE INDEX zempo_pec.ix_classificacao_pesagem_especie
    ON zempo_pec.classificacao_pesagem (id_especie_gado, codigo_empresa);

-- Reasons for reclassifying a lot price line.
CREATE TABLE zempo_pec.motivo_reclassificacao (
    id_motivo_reclassificacao NUMBER(10) NOT NULL PRIMARY KEY,
    descricao VARCHAR2(100) NOT NULL
);

-- Price lines of a slaughter lot, one per weight class, typification, quality, age band and
-- weight type ('V' live, 'M' carcass). quantidade_acerto null reads as quantidade.
CREATE TABLE zempo_pec.lote_abate_preco (
    id_lote_abate_preco NUMBER(10) NOT NULL PRIMARY KEY,
    id_lote_abate NUMBER(10) NOT NULL REFERENCES zempo_pec.lote_abate (id_lote_abate),
    tipo_peso VARCHAR2(1) DEFAULT 'M',
    id_classificacao_pesagem NUMBER(10),
    id_tipificacao_gado NUMBER(10),
    id_qualidade_carcaca NUMBER(10),
    id_idade NUMBER(10),
    quantidade NUMBER(6),
    quantidade_acerto NUMBER(6),
    peso NUMBER(12,3),
    peso_liquido NUMBER(12,3),
    desconto NUMBER(7,4),
    desconto_peso NUMBER(12,3) DEFAULT 0,
    percentual_aproveitamento NUMBER(7,4),
    valor_unitario_original NUMBER(15,4),
    valor_unitario NUMBER(15,4),
    tipo_bonus VARCHAR2(1),
    valor_bonus NUMBER(15,4),
    valor_desconto_funrural NUMBER(15,2),
    id_especie_gado_nota NUMBER(10),
    especie_pauta NUMBER(10),
    rastreado NUMBER(1) DEFAULT 0,
    id_lote_abate_preco_condenacao NUMBER(10),
    justificativa_alteracao_valor VARCHAR2(2000),
    situacao_aprovacao VARCHAR2(1),
    id_motivo_reclassificacao NUMBER(10)
);

CREATE INDEX zempo_pec.ix_lote_abate_preco_lote ON zempo_pec.lote_abate_preco (id_lote_abate);

CREATE SEQUENCE zempo_pec.sq_lote_abate_preco START WITH 1000 INCREMENT BY 1;

-- The highest unit price released for a price line.
CREATE TABLE zempo_pec.lote_abate_preco_liberado (
    id_lote_abate_preco_liberado NUMBER(10) NOT NULL PRIMARY KEY,
    id_lote_abate_preco NUMBER(10) NOT NULL,
    preco_liberado NUMBER(15,4)
);

-- Carcass weighings of a lot: one row per slaughtered animal, its half carcasses A
-- (carcaca1, peso1) and B (carcaca2, peso2) numbered odd-first within the lot. origem 'M' for
-- the rows the weighing screens write; modificado 1 once another screen reclassified the row;
-- liberado_entrada 1 once the carcass entered the stock; data_baixa set once it left it.
-- Inserting a weighing creates its slaughter register row (see the trigger of the stand-in).
CREATE TABLE zempo_pec.carcaca_pesagem (
    id_carcaca_pesagem NUMBER(12) NOT NULL PRIMARY KEY,
    id_lote_abate NUMBER(10) NOT NULL REFERENCES zempo_pec.lote_abate (id_lote_abate),
    sequencia NUMBER(6),
    id_especie_gado NUMBER(10),
    carcaca1 NUMBER(6),
    peso1 NUMBER(10,3),
    carcaca2 NUMBER(6),
    peso2 NUMBER(10,3),
    id_classificacao_pesagem NUMBER(10),
    id_qualidade_carcaca NUMBER(10),
    id_qualidade_carcaca_b NUMBER(10),
    id_tipificacao_gado NUMBER(10),
    id_tipificacao_gado_b NUMBER(10),
    id_tipificacao_carcaca NUMBER(10),
    id_idade NUMBER(10),
    id_endereco_almoxarifado NUMBER(10),
    id_endereco_almoxarifado_b NUMBER(10),
    id_ocorrencia_abate NUMBER(10),
    origem VARCHAR2(1) DEFAULT 'M',
    modificado NUMBER(1) DEFAULT 0,
    tara NUMBER(10,3) DEFAULT 0,
    nome_terminal VARCHAR2(60),
    percentual_desconto_peso NUMBER(7,4),
    liberado_entrada NUMBER(1) DEFAULT 0,
    data_baixa DATE
);

-- The lot's weighings come in their own order from the index: the weighing lists read them
-- without sorting.
CREATE INDEX zempo_pec.ix_carcaca_pesagem_lote ON zempo_pec.carcaca_pesagem (id_lote_abate, id_carcaca_pesagem);
-- And a lot's weighings by species and then class, typification or quality, with the columns
-- the weighing lists' summaries read: the species, the per-species totals and the class,
-- typification and quality summaries group the lot's weighings in these orders without sorting
-- them and without reading the table. The typification and quality ones also keep each
-- carcass's half-B value (its own, else half A's), by which the half-carcass summaries group.
CREATE INDEX zempo_pec.ix_carcaca_pesagem_lote_classe ON zempo_pec.carcaca_pesagem (id_lote_abate, id_especie_gado, id_classificacao_pesagem, id_carcaca_pesagem, peso1, peso2, id_qualidade_carcaca, id_tipificacao_gado);
CREATE INDEX zempo_pec.ix_carcaca_pesagem_lote_tipificacao ON zempo_pec.carcaca_pesagem (id_lote_abate, id_especie_gado, id_tipificacao_gado, COALESCE(id_tipificacao_gado_b, id_tipificacao_gado), id_carcaca_pesagem, peso1, peso2, id_tipificacao_gado_b);
CREATE INDEX zempo_pec.ix_carcaca_pesagem_lote_qualidade ON zempo_pec.carcaca_pesagem (id_lote_abate, id_especie_gado, id_qualidade_carcaca, COALESCE(id_qualidade_carcaca_b, id_qualidade_carcaca), id_carcaca_pesagem, peso1, peso2, id_qualidade_carcaca_b);
CREATE INDEX zempo_pec.ix_carcaca_pesagem_endereco ON zempo_pec.carcaca_pesagem (id_endereco_almoxarifado);
CREATE INDEX zempo_pec.ix_carcaca_pesagem_endereco_b ON zempo_pec.carcaca_pesagem (id_endereco_almoxarifado_b);

CREATE SEQUENCE zempo_pec.sq_carcaca_pesagem START WITH 1000000 INCREMENT BY 1;

-- Settlements with the supplier of an order, their lots and invoices.
CREATE TABLE zempo_pec.acerto (
    id_acerto NUMBER(10) NOT NULL PRIMARY KEY,
    id_ordem_compra_gado NUMBER(10) NOT NULL REFERENCES zempo_pec.ordem_compra_gado (id_ordem_compra_gado),
    data DATE,
    usuario VARCHAR2(30),
    id_propriedade_rural NUMBER(10),
    sequencial_nota_entrada NUMBER(10),
    valor_bruto NUMBER(15,2),
    valor_adiantamento NUMBER(15,2),
    valor_despesas NUMBER(15,2),
    valor_funrural NUMBER(15,2),
    cancelado NUMBER(1) DEFAULT 0,
    encerrado NUMBER(1) DEFAULT 0
);

CREATE INDEX zempo_pec.ix_acerto_ordem ON zempo_pec.acerto (id_ordem_compra_gado);

CREATE TABLE zempo_pec.acerto_lote (
    id_acerto NUMBER(10) NOT NULL REFERENCES zempo_pec.acerto (id_acerto),
    id_lote_abate NUMBER(10) NOT NULL REFERENCES zempo_pec.lote_abate (id_lote_abate),
    PRIMARY KEY (id_acerto, id_lote_abate)
);

-- A lot's settlements are looked up by the lot (the foreign key's index).
CREATE INDEX zempo_pec.ix_acerto_lote_lote ON zempo_pec.acerto_lote (id_lote_abate);

CREATE TABLE zempo_pec.acerto_nota_fiscal (
    id_acerto NUMBER(10) NOT NULL REFERENCES zempo_pec.acerto (id_acerto),
    sequencial_nota_entrada NUMBER(10) NOT NULL,
    tipo_nota VARCHAR2(2),
    PRIMARY KEY (id_acerto, sequencial_nota_entrada)
);

-- ---------------------------------------------------------------- carcass weighing

-- Received items of a receiving: the heads of one species.
CREATE TABLE zempo_pec.item_recebimento_gado (
    id_item_recebimento_gado NUMBER(10) NOT NULL PRIMARY KEY,
    id_recebimento_gado NUMBER(10) NOT NULL REFERENCES zempo_pec.recebimento_gado (id_recebimento_gado),
    id_especie_gado NUMBER(10),
    quantidade NUMBER(6)
);

CREATE INDEX zempo_pec.ix_item_recebimento_gado ON zempo_pec.item_recebimento_gado (id_recebimento_gado);

-- Pens of a slaughter lot (the slaughter schedule): the heads of a received item put into the
-- lot, and those of them found dead in the pen. A pen whose id_lote_abate is null holds
-- received heads not allocated to any lot yet.
CREATE TABLE zempo_pec.lote_abate_curral (
    id_lote_abate NUMBER(10) REFERENCES zempo_pec.lote_abate (id_lote_abate),
    id_item_recebimento_gado NUMBER(10) NOT NULL
        REFERENCES zempo_pec.item_recebimento_gado (id_item_recebimento_gado),
    quantidade NUMBER(6),
    quantidade_morto NUMBER(6),
    PRIMARY KEY (id_lote_abate, id_item_recebimento_gado)
);

CREATE INDEX zempo_pec.ix_lote_abate_curral_item ON zempo_pec.lote_abate_curral (id_item_recebimento_gado);

CREATE TABLE zempo_pec.qualidade_carcaca (
    id_qualidade_carcaca NUMBER(10) NOT NULL PRIMARY KEY,
    descricao VARCHAR2(60) NOT NULL
);

CREATE TABLE zempo_pec.tipificacao_carcaca (
    id_tipificacao_carcaca NUMBER(10) NOT NULL PRIMARY KEY,
    descricao VARCHAR2(60) NOT NULL
);

-- Age classes: codigo_idade is the code users type; meses_fim the upper age in months.
CREATE TABLE zempo_pec.idade (
    id_idade NUMBER(10) NOT NULL PRIMARY KEY,
    codigo_idade VARCHAR2(10),
    descricao VARCHAR2(60),
    meses_fim NUMBER(4)
);

CREATE TABLE zempo_pec.ocorrencia_abate (
    id_ocorrencia_abate NUMBER(10) NOT NULL PRIMARY KEY,
    descricao VARCHAR2(60) NOT NULL
);

-- The slaughter register: one row per weighed carcass, created by the database when the
-- weighing is inserted (the lot's next sequencia_abate, the lot's date) and gone with it.
CREATE TABLE zempo_pec.registro_abate (
    id_carcaca_pesagem NUMBER(12) NOT NULL PRIMARY KEY
        REFERENCES zempo_pec.carcaca_pesagem (id_carcaca_pesagem) ON DELETE CASCADE,
    id_lote_abate NUMBER(10) NOT NULL,
    sequencia_abate NUMBER(6),
    data_abate DATE,
    id_especie NUMBER(10),
    id_qualidade NUMBER(10),
    id_tipificacao NUMBER(10),
    id_tipificacao_b NUMBER(10),
    id_endereco_almoxarifado NUMBER(10),
    id_endereco_almoxarifado_b NUMBER(10),
    data_pesagem_banda_a DATE,
    data_pesagem_banda_b DATE
);

CREATE INDEX zempo_pec.ix_registro_abate_lote ON zempo_pec.registro_abate (id_lote_abate);
CREATE INDEX zempo_pec.ix_registro_abate_data ON zempo_pec.registro_abate (data_abate);

-- Opening of the cold chambers for a slaughter day (liberada 1 = released).
CREATE TABLE zempo_pec.historico_abertura_camara (
    id_camara NUMBER(10) NOT NULL REFERENCES zempo_mat.camara (id_camara),
    data_abate DATE NOT NULL,
    liberada NUMBER(1) DEFAULT 0
);

CREATE INDEX zempo_pec.ix_historico_abertura_camara ON zempo_pec.historico_abertura_camara (id_camara, data_abate);

-- The scale-file layout of a company's carcass import (one row per company): the file format
-- ('B' fixed width, 'C' ";"-separated), the scale supplier, the defaults of what the file does
-- not say and the reclassification of age and species; its fields in the next table.
CREATE TABLE zempo_pec.importacao_carcaca (
    id_importacao_carcaca NUMBER(10) NOT NULL PRIMARY KEY,
    codigo_empresa NUMBER(4) NOT NULL,
    formato_arquivo VARCHAR2(1) DEFAULT 'B',
    codigo_fornecedor NUMBER(10),
    id_especie_padrao NUMBER(10),
    id_tipificacao_gado_padrao NUMBER(10),
    id_tipificacao_carcaca_padrao NUMBER(10),
    id_qualidade_padrao NUMBER(10),
    id_idade_padrao NUMBER(10),
    id_endereco_padrao NUMBER(10),
    validar_quantidade_cabecas VARCHAR2(1) DEFAULT '1',
    idade_meses_abaixo NUMBER(4),
    id_idade NUMBER(10),
    femea_meses_acima NUMBER(4),
    macho_meses_acima NUMBER(4),
    id_especie_femea NUMBER(10),
    id_especie_macho NUMBER(10),
    id_especie_femea_rec_idade NUMBER(10),
    id_especie_macho_rec_idade NUMBER(10)
);

CREATE UNIQUE INDEX zempo_pec.ix_importacao_carcaca_empresa ON zempo_pec.importacao_carcaca (codigo_empresa);

CREATE TABLE zempo_pec.importacao_carcaca_campos (
    id_importacao_carcaca_campos NUMBER(10) NOT NULL PRIMARY KEY,
    id_importacao_carcaca NUMBER(10) NOT NULL
        REFERENCES zempo_pec.importacao_carcaca (id_importacao_carcaca),
    importar NUMBER(1) DEFAULT 0,
    nome_campo VARCHAR2(40),
    posicao_csv NUMBER(4),
    posicao_inicial NUMBER(6),
    posicao_final NUMBER(6)
);

-- ---------------------------------------------------------------- sanitary slaughters of a lot
-- Animals of a lot slaughtered apart under sanitary rules: not weighed one by one, each counted
-- as one head of the average weight peso_medio in the lot's weighing-list summaries.
CREATE TABLE zempo_pec.abate_sanitario (
    id_abate_sanitario NUMBER(10) NOT NULL PRIMARY KEY,
    id_lote_abate NUMBER(10) NOT NULL REFERENCES zempo_pec.lote_abate (id_lote_abate),
    id_especie_gado NUMBER(10) NOT NULL,
    id_tipificacao_gado NUMBER(10),
    id_qualidade_carcaca NUMBER(10),
    peso_medio NUMBER(10,3) DEFAULT 0
);

CREATE INDEX zempo_pec.ix_abate_sanitario_lote ON zempo_pec.abate_sanitario (id_lote_abate);

-- ---------------------------------------------------------------- discount tables, sales contracts and ICMS guides of an order
-- A company's weight-discount tables: the percent of weight discounted for a weight class (and
-- so a species), a typification and a carcass quality.
CREATE TABLE zempo_pec.tabela_desconto (
    id_tabela_desconto NUMBER(10) NOT NULL PRIMARY KEY,
    codigo_empresa NUMBER(4) NOT NULL,
    id_classificacao_pesagem NUMBER(10) NOT NULL,
    id_tipificacao_gado NUMBER(10) NOT NULL,
    id_qualidade_carcaca NUMBER(10) NOT NULL,
    percentual_desconto NUMBER(7,4) DEFAULT 0
);

CREATE INDEX zempo_pec.ix_tabela_desconto_empresa ON zempo_pec.tabela_desconto (codigo_empresa);

-- An order's copy of a company table, with the percent negotiated on the order; an order holds
-- a table once.
CREATE TABLE zempo_pec.ordem_compra_tabela_desconto (
    id_oc_tabela_desconto NUMBER(10) NOT NULL PRIMARY KEY,
    id_tabela_desconto NUMBER(10) NOT NULL
        REFERENCES zempo_pec.tabela_desconto (id_tabela_desconto),
    id_ordem_compra_gado NUMBER(10) NOT NULL,
    percentual_desconto NUMBER(7,4),
    data_criacao DATE,
    usuario_criacao VARCHAR2(30),
    data_alteracao DATE,
    usuario_alteracao VARCHAR2(30)
);

CREATE UNIQUE INDEX zempo_pec.ux_oc_tabela_desconto
    ON zempo_pec.ordem_compra_tabela_desconto (id_ordem_compra_gado, id_tabela_desconto);

CREATE SEQUENCE zempo_pec.sq_ordem_compra_tabela_descont START WITH 1000 INCREMENT BY 1;

-- Sales contracts (zempo_pcp.contrato) an order's cattle is bought for.
CREATE TABLE zempo_pec.ordem_compra_gado_contrato (
    id_ordem_compra_gado_contrato NUMBER(10) NOT NULL PRIMARY KEY,
    id_ordem_compra_gado NUMBER(10) NOT NULL,
    id_contrato NUMBER(10) NOT NULL
);

CREATE INDEX zempo_pec.ix_oc_gado_contrato_ordem ON zempo_pec.ordem_compra_gado_contrato (id_ordem_compra_gado);

CREATE SEQUENCE zempo_pec.sq_ordem_compra_gado_contrato START WITH 1000 INCREMENT BY 1;

-- ICMS collection guides paid for an order's entry invoices, one per invoice.
CREATE TABLE zempo_pec.ordem_compra_guia_rec_icms (
    id_ordem_compra_guia_rec_icms NUMBER(10) NOT NULL PRIMARY KEY,
    id_ordem_compra_gado NUMBER(10) NOT NULL,
    sequencial_nota_entrada NUMBER(10) NOT NULL,
    codigo_natureza_operacao NUMBER(7,3),
    numero_guia VARCHAR2(30),
    valor_pagamento NUMBER(15,2),
    frete NUMBER(15,2),
    icms_pauta NUMBER(15,2),
    taxa NUMBER(15,2),
    aproveitamento NUMBER(15,2)
);

CREATE INDEX zempo_pec.ix_oc_guia_rec_icms_ordem ON zempo_pec.ordem_compra_guia_rec_icms (id_ordem_compra_gado);

-- ---------------------------------------------------------------- scale-file code tables

-- A supplier's codes (the text of its file's fields) for genus, destination, carcass
-- typification, quality and age class, each translated to this ERP's id.
CREATE TABLE zempo_pec.especie_gado_integra (
    id_fornecedor_integracao NUMBER(10) NOT NULL,
    id_especie_gado_origem VARCHAR2(20) NOT NULL,
    id_especie_gado NUMBER(10) NOT NULL,
    PRIMARY KEY (id_fornecedor_integracao, id_especie_gado_origem)
);

CREATE TABLE zempo_pec.tipificacao_gado_integra (
    id_fornecedor_integracao NUMBER(10) NOT NULL,
    id_tipificacao_gado_origem VARCHAR2(20) NOT NULL,
    id_tipificacao_gado NUMBER(10) NOT NULL,
    PRIMARY KEY (id_fornecedor_integracao, id_tipificacao_gado_origem)
);

CREATE TABLE zempo_pec.tipificacao_carcaca_integra (
    id_fornecedor_integracao NUMBER(10) NOT NULL,
    id_tipificacao_carcaca_origem VARCHAR2(20) NOT NULL,
    id_tipificacao_carcaca NUMBER(10) NOT NULL,
    PRIMARY KEY (id_fornecedor_integracao, id_tipificacao_carcaca_origem)
);

CREATE TABLE zempo_pec.qualidade_carcaca_integra (
    id_fornecedor_integracao NUMBER(10) NOT NULL,
    id_qualidade_carcaca_origem VARCHAR2(20) NOT NULL,
    id_qualidade_carcaca NUMBER(10) NOT NULL,
    PRIMARY KEY (id_fornecedor_integracao, id_qualidade_carcaca_origem)
);

CREATE TABLE zempo_pec.idade_integra (
    id_fornecedor_integracao NUMBER(10) NOT NULL,
    id_idade_origem VARCHAR2(20) NOT NULL,
    id_idade NUMBER(10) NOT NULL,
    PRIMARY KEY (id_fornecedor_integracao, id_idade_origem)
);

-- The register's next slaughter sequence of a lot is its highest plus one: read from the index.
CREATE INDEX zempo_pec.ix_registro_abate_lote_seq ON zempo_pec.registro_abate (id_lote_abate, sequencia_abate);

-- Origin monitoring: the ids the monitoring service gave a rancher, a property and the link
-- between them, and the rancher's own taxpayer number (the entity's is used when it is null).
ALTER TABLE zempo_pec.pecuarista ADD id_integracao VARCHAR2(40);
ALTER TABLE zempo_pec.pecuarista ADD cpf_cnpj VARCHAR2(14);
ALTER TABLE zempo_pec.propriedade_rural ADD codigo_fazenda_integracao VARCHAR2(40);
ALTER TABLE zempo_pec.propriedade_rural ADD id_integracao_vinculo VARCHAR2(40);

-- ---------------------------------------------------------------- order items: breeds, purchase quotas and quota releases
-- Cattle breeds an item names by its code.
CREATE TABLE zempo_pec.raca (
    id_raca NUMBER(10) NOT NULL PRIMARY KEY,
    codigo_raca VARCHAR2(10) NOT NULL,
    descricao VARCHAR2(60)
);

CREATE UNIQUE INDEX zempo_pec.ux_raca_codigo ON zempo_pec.raca (codigo_raca);

-- The purchase quota of a company for a day: per species and state the highest unit price of
-- a cash ('VI') and of a term ('PR') purchase. A newer quota of the same day replaces an older.
CREATE TABLE zempo_pec.cota_compra_gado (
    id_cota_compra_gado NUMBER(10) NOT NULL PRIMARY KEY,
    data DATE NOT NULL,
    codigo_empresa NUMBER(4) NOT NULL
);

CREATE INDEX zempo_pec.ix_cota_compra_gado_data ON zempo_pec.cota_compra_gado (codigo_empresa, data);

CREATE TABLE zempo_pec.item_cota_compra_gado (
    id_item_cota_compra_gado NUMBER(10) NOT NULL PRIMARY KEY,
    id_cota_compra_gado NUMBER(10) NOT NULL
        REFERENCES zempo_pec.cota_compra_gado (id_cota_compra_gado) ON DELETE CASCADE,
    id_especie_gado NUMBER(10) NOT NULL,
    uf VARCHAR2(2) NOT NULL,
    preco_avista NUMBER(15,4) DEFAULT 0,
    preco_aprazo NUMBER(15,4) DEFAULT 0
);

CREATE INDEX zempo_pec.ix_item_cota_compra_gado ON zempo_pec.item_cota_compra_gado (id_cota_compra_gado);

-- A price above the quota released for one order, species and payment form on a quota day.
CREATE TABLE zempo_pec.liberacao_cota (
    id_liberacao_cota NUMBER(10) NOT NULL PRIMARY KEY,
    codigo_empresa NUMBER(4) NOT NULL,
    id_ordem_compra_gado NUMBER(10) NOT NULL,
    id_especie_gado NUMBER(10) NOT NULL,
    forma_pagamento VARCHAR2(2) NOT NULL,
    data_vencimento DATE NOT NULL,
    valor_arroba_liberado NUMBER(15,4),
    usuario_liberacao VARCHAR2(30),
    data_liberacao DATE
);

CREATE INDEX zempo_pec.ix_liberacao_cota_ordem ON zempo_pec.liberacao_cota (id_ordem_compra_gado, id_especie_gado);

CREATE SEQUENCE zempo_pec.sq_liberacao_cota START WITH 1000 INCREMENT BY 1;

-- The weight classes an item is bought between, its head tolerance and whether it was changed
-- after the order's approval.
ALTER TABLE zempo_pec.item_ordem_compra_gado ADD de_classificacao NUMBER(10);
ALTER TABLE zempo_pec.item_ordem_compra_gado ADD para_classificacao NUMBER(10);
ALTER TABLE zempo_pec.item_ordem_compra_gado ADD quantidade_tolerancia NUMBER(6);
ALTER TABLE zempo_pec.item_ordem_compra_gado ADD modificado NUMBER(1) DEFAULT 0;

-- ---------------------------------------------------------------- slaughter lots of an order
-- The pen's number in the corral yard.
ALTER TABLE zempo_pec.lote_abate_curral ADD numero_curral VARCHAR2(20);

-- Weight (kg) discounted from a slaughtered carcass for an occurrence of its slaughter.
CREATE TABLE zempo_pec.registro_abate_ocorrencia (
    id_registro_abate_ocorrencia NUMBER(10) NOT NULL PRIMARY KEY,
    id_carcaca_pesagem NUMBER(12) NOT NULL,
    id_ocorrencia_abate NUMBER(10),
    desconto_quilos NUMBER(10,3) DEFAULT 0
);

CREATE INDEX zempo_pec.ix_registro_abate_ocorrencia ON zempo_pec.registro_abate_ocorrencia (id_carcaca_pesagem);

-- Bonus percents granted to a rancher under the bonus programme, and the lots they apply to.
CREATE TABLE zempo_pec.bonus_pecuarista (
    id_bonus_pecuarista NUMBER(10) NOT NULL PRIMARY KEY,
    id_entidade NUMBER(10),
    bonus_fidelidade NUMBER(7,4),
    bonus_ue NUMBER(7,4),
    bonus_peso NUMBER(7,4),
    bonus_acabamento NUMBER(7,4),
    bonus_idade NUMBER(7,4)
);

CREATE TABLE zempo_pec.bonus_pecuarista_lote (
    id_bonus_pecuarista NUMBER(10) NOT NULL REFERENCES zempo_pec.bonus_pecuarista (id_bonus_pecuarista),
    id_lote_abate NUMBER(10) NOT NULL,
    PRIMARY KEY (id_bonus_pecuarista, id_lote_abate)
);

CREATE INDEX zempo_pec.ix_bonus_pecuarista_lote_lote ON zempo_pec.bonus_pecuarista_lote (id_lote_abate);

-- ---- Header of a payable: the payables a cattle settlement is paid with.
CREATE TABLE zempo_pec.acerto_forma_pagamento (
    id_acerto_forma_pagamento NUMBER(10) NOT NULL PRIMARY KEY,
    id_acerto NUMBER(10) NOT NULL REFERENCES zempo_pec.acerto (id_acerto),
    sequencial_titulo_pagar NUMBER(10),
    valor NUMBER(15,2)
);

CREATE INDEX zempo_pec.ix_acerto_forma_pagamento ON zempo_pec.acerto_forma_pagamento (sequencial_titulo_pagar);

-- ---------------------------------------------------------------- settlement with the supplier
-- The settlement's figures as the order's calculation writes them, its state ('C' calculated)
-- and the ICMS statement the buyer records on it.
ALTER TABLE zempo_pec.acerto ADD icms_origem NUMBER(15,2);
ALTER TABLE zempo_pec.acerto ADD aliquota_funrural NUMBER(9,4);
ALTER TABLE zempo_pec.acerto ADD valor_liquido NUMBER(15,2);
ALTER TABLE zempo_pec.acerto ADD situacao_acerto VARCHAR2(1);
ALTER TABLE zempo_pec.acerto ADD data_icms DATE;
ALTER TABLE zempo_pec.acerto ADD cidade_icms VARCHAR2(60);
ALTER TABLE zempo_pec.acerto ADD especie_icms VARCHAR2(20);
ALTER TABLE zempo_pec.acerto ADD serie_icms VARCHAR2(10);
ALTER TABLE zempo_pec.acerto ADD documento_icms VARCHAR2(4000);
-- The split of a settlement's net value into payment forms with due dates and commitments;
-- situacao_pagamento 'C' for the rows of a calculated settlement.
ALTER TABLE zempo_pec.acerto_forma_pagamento ADD codigo_forma_pagamento NUMBER(10);
ALTER TABLE zempo_pec.acerto_forma_pagamento ADD sequencial_especie_titulo NUMBER(10);
ALTER TABLE zempo_pec.acerto_forma_pagamento ADD data DATE;
ALTER TABLE zempo_pec.acerto_forma_pagamento ADD percentagem NUMBER(9,4);
ALTER TABLE zempo_pec.acerto_forma_pagamento ADD codigo_empenho NUMBER(10);
ALTER TABLE zempo_pec.acerto_forma_pagamento ADD situacao_pagamento VARCHAR2(1);
CREATE INDEX zempo_pec.ix_acerto_forma_pagamento_acerto ON zempo_pec.acerto_forma_pagamento (id_acerto);
CREATE SEQUENCE zempo_pec.sq_acerto_forma_pagamento START WITH 1000 INCREMENT BY 1;
-- The register accounts (ZEMPO_FIN.CONTA_CORRENTE_ENTIDADE) the settlement of an order is paid
-- into.
CREATE TABLE zempo_pec.acerto_conta_bancaria (
    id_acerto_conta_bancaria NUMBER(10) NOT NULL PRIMARY KEY,
    id_ordem_compra_gado NUMBER(10) NOT NULL REFERENCES zempo_pec.ordem_compra_gado (id_ordem_compra_gado),
    id_conta_corrente_entidade NUMBER(10) NOT NULL
        REFERENCES zempo_fin.conta_corrente_entidade (id_conta_corrente_entidade)
);
CREATE INDEX zempo_pec.ix_acerto_conta_bancaria_ordem ON zempo_pec.acerto_conta_bancaria (id_ordem_compra_gado);
CREATE SEQUENCE zempo_pec.sq_acerto_conta_bancaria START WITH 1000 INCREMENT BY 1;

-- ---------------------------------------------------------------- slaughter schedule of a day

-- The remark on a lot's pens, shown in the day's schedule when the order has no receiving
-- remark.
ALTER TABLE zempo_pec.lote_abate ADD observacao_currais VARCHAR2(2000);

-- ---------------------------------------------------------------- reclassification of weighings

-- The quality of half B of a carcass on its slaughter registration.
ALTER TABLE zempo_pec.registro_abate ADD id_qualidade_b NUMBER(10);

-- ---------------------------------------------------------------- receiving of an order's cattle
-- The receipt's document: its date, the carrier and truck that brought the cattle, the clerk who
-- checked them and a remark.
ALTER TABLE zempo_pec.recebimento_gado ADD data_emissao DATE;
ALTER TABLE zempo_pec.recebimento_gado ADD sequencial_transportadora NUMBER(10);
ALTER TABLE zempo_pec.recebimento_gado ADD placa_caminhao VARCHAR2(10);
ALTER TABLE zempo_pec.recebimento_gado ADD conferente VARCHAR2(60);
ALTER TABLE zempo_pec.recebimento_gado ADD observacao VARCHAR2(4000);
-- The breed of a received item.
ALTER TABLE zempo_pec.item_recebimento_gado ADD id_raca NUMBER(10);
-- Where the cattle of a receiving order (tipo_registro 'R') come from: 'C' the owner entity
-- (id_entidade_proprietario), anything else the text of procedencia.
ALTER TABLE zempo_pec.ordem_compra_gado ADD tipo_procedencia VARCHAR2(1);
-- The orders that link a receiving order, found without reading every order.
CREATE INDEX zempo_pec.ix_ordem_compra_gado_receb ON zempo_pec.ordem_compra_gado (id_ordem_recebimento);
-- 1: the typification sends the carcass to rendering; its price lines are not invoiced.
ALTER TABLE zempo_pec.tipificacao_gado ADD graxaria NUMBER(1) DEFAULT 0;

-- ---------------------------------------------------------------- settlement report and slaughter reports
-- The settlement's Fundesa per head and its GTA expense, as the order's calculation writes them.
ALTER TABLE zempo_pec.acerto ADD valor_fundesa_cabeca NUMBER(15,4) DEFAULT 0;
ALTER TABLE zempo_pec.acerto ADD valor_gta NUMBER(15,2) DEFAULT 0;
-- The company's settlement statement ('A' or 'B'), whether the slaughter list groups its
-- negotiation by unit price, and its Fundepec and Fundeinfra rates (percent of the state's
-- reference price of a head).
ALTER TABLE zempo_pec.parametros ADD layout_acerto VARCHAR2(1) DEFAULT 'A';
ALTER TABLE zempo_pec.parametros ADD agrupar_itens_valor_unitario NUMBER(1) DEFAULT 0;
ALTER TABLE zempo_pec.parametros ADD aliquota_fundepec NUMBER(7,4) DEFAULT 0;
ALTER TABLE zempo_pec.parametros ADD aliquota_fundeinfra NUMBER(7,4) DEFAULT 0;
-- The state's Fundesa per head of a species.
ALTER TABLE zempo_pec.pauta_compra_gado ADD valor_fundesa NUMBER(15,4) DEFAULT 0;
-- Age classes start at this many months.
ALTER TABLE zempo_pec.idade ADD meses_inicio NUMBER(4);
-- The animal transit guide (GTA) the cattle of a receiving travelled with.
ALTER TABLE zempo_pec.recebimento_gado ADD numero_gta VARCHAR2(30);
-- The truck weighings of a lot's cattle at the plant's scale.
ALTER TABLE zempo_pec.pesagem_gado ADD id_lote_abate NUMBER(10);
CREATE INDEX zempo_pec.ix_pesagem_gado_lote ON zempo_pec.pesagem_gado (id_lote_abate);

-- Fetuses weighed at the slaughter of a carcass; a reversed weighing keeps its data_estorno.
CREATE TABLE zempo_pec.pesagem_feto (
    id_pesagem_feto NUMBER(10) NOT NULL PRIMARY KEY,
    id_carcaca_pesagem NUMBER(12) NOT NULL,
    peso NUMBER(10,3) DEFAULT 0,
    tara NUMBER(10,3) DEFAULT 0,
    data_pesagem DATE,
    data_estorno DATE
);

CREATE INDEX zempo_pec.ix_pesagem_feto_carcaca ON zempo_pec.pesagem_feto (id_carcaca_pesagem);

CREATE SEQUENCE zempo_pec.sq_pesagem_feto START WITH 1000 INCREMENT BY 1;

-- A lot at the plant's scale: the net weight of its trucks and the kilos its slaughter
-- occurrences discount.
CREATE VIEW zempo_pec.v_carcaca_pesagem_balancao AS
    SELECT l.id_lote_abate,
           (SELECT SUM(p.peso_liquido) FROM zempo_pec.pesagem_gado p
             WHERE p.id_lote_abate = l.id_lote_abate) peso_balancao,
           (SELECT SUM(o.desconto_quilos) FROM zempo_pec.registro_abate r
              JOIN zempo_pec.registro_abate_ocorrencia o ON o.id_carcaca_pesagem = r.id_carcaca_pesagem
             WHERE r.id_lote_abate = l.id_lote_abate) desconto_quilos
      FROM zempo_pec.lote_abate l;
