-- Schema ZEMPO_PCP: production planning. The production lines of a company's plant.

-- A production line; tipo_processo 'M' for the slaughter lines that buy raw material (cattle).
-- pesagem_item_recebimento and utiliza_integ_api_korvanta switch the item weighing at receiving
-- and the integration API for the orders of the line.
CREATE TABLE zempo_pcp.linha_producao (
    id_linha_producao NUMBER(10) NOT NULL PRIMARY KEY,
    codigo_empresa NUMBER(4) NOT NULL,
    descricao VARCHAR2(60) NOT NULL,
    tipo_processo VARCHAR2(1) DEFAULT 'M',
    ativa NUMBER(1) DEFAULT 1,
    pesagem_item_recebimento NUMBER(1) DEFAULT 0,
    utiliza_integ_api_korvanta NUMBER(1) DEFAULT 0
);

CREATE INDEX zempo_pcp.ix_linha_producao_empresa ON zempo_pcp.linha_producao (codigo_empresa);

-- Scale settings of a workstation (estacao: the workstation name) of a company's plant.
CREATE TABLE zempo_pcp.parametro_balanca (
    codigo_empresa NUMBER(4) NOT NULL,
    estacao VARCHAR2(60) NOT NULL,
    -- The workstation's bar-code reader: port name (COMn or a device path), rate, data bits,
    -- stop bits (1, 1.5, 2), parity ('Nenhum', 'Par', 'Ímpar', 'Marca', 'Espaço') and flow
    -- control ('Nenhum', 'Hardware', 'Software').
    porta_leitor VARCHAR2(100),
    bits_segundos_leitor NUMBER(6),
    bits_dados_leitor NUMBER(1),
    bits_parada_leitor NUMBER(2,1),
    paridade_leitor VARCHAR2(10),
    controle_fluxo_leitor VARCHAR2(10),
    PRIMARY KEY (codigo_empresa, estacao)
);

-- ---- Sales contracts: situacao 1 awaiting release, 2 in production, 3 suspended, 4 finished;
-- tipo 'I' home consumption, 'E' export; valor in the currency codigo_moeda (zempo_fin.indice);
-- trader the representative (zempo_fin.representante).
CREATE TABLE zempo_pcp.contrato (
    id_contrato NUMBER(10) NOT NULL PRIMARY KEY,
    descricao VARCHAR2(100),
    data_contrato DATE,
    valor NUMBER(15,2),
    situacao NUMBER(1),
    tipo VARCHAR2(1),
    codigo_moeda NUMBER(4),
    codigo_cliente NUMBER(10),
    trader NUMBER(10)
);
