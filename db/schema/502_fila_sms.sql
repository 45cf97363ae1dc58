-- Text messages queued for a sender outside the programs: each row is a request that the sender
-- delivers, filling in the carrier's status and answer. The programs only append.
-- chave: GEN_SMS_ID -> CAD_SMS.SMS_CODIGO
CREATE TABLE CAD_SMS (
    SMS_CODIGO INTEGER NOT NULL PRIMARY KEY,
    SMS_DATA TIMESTAMP,
    SMS_MENSAGEM BLOB SUB_TYPE TEXT,
    SMS_DESTINATARIO VARCHAR(150),
    SMS_TELEFONE VARCHAR(30),
    SMS_STATUS VARCHAR(150),
    SMS_RETORNO VARCHAR(150),
    USUARIO_CODIGO INTEGER
);
CREATE INDEX IDX_SMS_DATA ON CAD_SMS (SMS_DATA);
CREATE SEQUENCE GEN_SMS_ID;

SET TERM ^ ;

-- The key is the database's, so two stations queuing at once never take the same one.
CREATE OR ALTER TRIGGER CAD_SMS_BI FOR CAD_SMS ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
  IF (NEW.SMS_CODIGO IS NULL) THEN NEW.SMS_CODIGO = GEN_ID(GEN_SMS_ID, 1);
END^

SET TERM ; ^
