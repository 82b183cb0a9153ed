-- System-wide switches: the audit log is on (0 = on).

INSERT INTO zempo.config_zempo (id_config_zempo, ativa_log_auditoria) VALUES (1, 0);
