-- Company permissions and insert/update/delete rights of the demo users (1 = denied). The users
-- themselves are created with the database; rows for a user that does not exist grant nothing.
--   ZEMPO       schema owner, both plants
--   COMPRADOR   cattle buyer, both plants (the host's default user)
--   USUARIO1    buyer of the head plant only
--   USUARIO2    clerk of both plants who may insert but not change or delete

INSERT INTO zempo.permissao_empresa (usuario, codigo_empresa) VALUES ('ZEMPO', 1);
INSERT INTO zempo.permissao_empresa (usuario, codigo_empresa) VALUES ('ZEMPO', 2);
INSERT INTO zempo.permissao_empresa (usuario, codigo_empresa) VALUES ('COMPRADOR', 1);
INSERT INTO zempo.permissao_empresa (usuario, codigo_empresa) VALUES ('COMPRADOR', 2);
INSERT INTO zempo.permissao_empresa (usuario, codigo_empresa) VALUES ('USUARIO1', 1);
INSERT INTO zempo.permissao_empresa (usuario, codigo_empresa) VALUES ('USUARIO2', 1);
INSERT INTO zempo.permissao_empresa (usuario, codigo_empresa) VALUES ('USUARIO2', 2);

INSERT INTO zempo.direito_usuario (usuario, no_insert, no_update, no_delete) VALUES ('ZEMPO', 0, 0, 0);
INSERT INTO zempo.direito_usuario (usuario, no_insert, no_update, no_delete) VALUES ('COMPRADOR', 0, 0, 0);
INSERT INTO zempo.direito_usuario (usuario, no_insert, no_update, no_delete) VALUES ('USUARIO1', 0, 0, 0);
INSERT INTO zempo.direito_usuario (usuario, no_insert, no_update, no_delete) VALUES ('USUARIO2', 0, 1, 1);
