-- The schema's version, read by every connection when a write transaction starts: a connection
-- keeps its statements prepared until the schema changes. Every DDL statement moves it, in the
-- DDL's own transaction, so another connection sees the new number exactly when the change is
-- committed (a rolled-back change moves nothing). One row, read by its key.
CREATE TABLE ESQUEMA_VERSAO (
  ESQUEMA_VERSAO_ID INTEGER NOT NULL PRIMARY KEY,
  VERSAO BIGINT DEFAULT 0 NOT NULL
);

MERGE INTO ESQUEMA_VERSAO v USING RDB$DATABASE ON v.ESQUEMA_VERSAO_ID = 1
WHEN NOT MATCHED THEN INSERT (ESQUEMA_VERSAO_ID, VERSAO) VALUES (1, 0);

SET TERM ^ ;

CREATE OR ALTER TRIGGER ESQUEMA_VERSAO_DDL ACTIVE AFTER ANY DDL STATEMENT POSITION 0
AS
BEGIN
  UPDATE ESQUEMA_VERSAO SET VERSAO = VERSAO + 1 WHERE ESQUEMA_VERSAO_ID = 1;
END^

SET TERM ; ^
