-- Schema INAC: tables of an outside system that shares the ERP's database. Whether the
-- database user INAC exists tells whether that system is installed.

-- ---------------------------------------------------------------- export of the slaughter schedule

-- One row per slaughter day and company whose schedule was exported to the outside system.
CREATE TABLE inac.historico_exportacao_escala (
    id_historico_exportacao NUMBER(10) NOT NULL PRIMARY KEY,
    data_abate DATE NOT NULL,
    codigo_empresa NUMBER(4) NOT NULL,
    data_exportacao DATE,
    usuario_exportacao VARCHAR2(30)
);

CREATE INDEX inac.ix_historico_exportacao_escala
    ON inac.historico_exportacao_escala (data_abate, codigo_empresa);
