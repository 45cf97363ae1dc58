-- Columns the login reads beyond the core tables: the rights flags it copies into the login
-- state, the user whose rights a login borrows and the remembered-login token.
ALTER TABLE USUARIOS ADD CUSTO_PRODUTO VARCHAR(1);
ALTER TABLE USUARIOS ADD CODIGO_PERMISSOES INTEGER;
-- SHA-256 (hex) of the token kept by the station that remembers this login; null: none.
ALTER TABLE USUARIOS ADD LOGIN_TOKEN VARCHAR(64);
