-- Sales visits: which employee visited which company, on which day and hour, in which
-- municipality (IBGE code) and state, offering which machine (a product), and how the negotiation
-- stands. VISITA_CODIGO numbers the visits of one employee and is given anew at every save, so the
-- row is keyed by VISITA_ID; the unique index makes a second station that took the same number
-- first push this save to the next one. The screen lists the visits by day and hour.
-- chave: GEN_VISITA_ID -> CAD_VISITA.VISITA_ID
CREATE TABLE CAD_VISITA (
    VISITA_ID INTEGER NOT NULL PRIMARY KEY,
    VISITA_CODIGO INTEGER NOT NULL,
    COD_FUNCIONARIO INTEGER NOT NULL,
    COD_PAIS INTEGER NOT NULL,
    COD_ESTADO VARCHAR(50) NOT NULL,
    COD_IBGE VARCHAR(50) NOT NULL,
    COD_PRODUTO INTEGER,
    VISITA_EMPRESA VARCHAR(150) NOT NULL,
    VISITA_FONEEMPRESA VARCHAR(20),
    VISITA_RESPONSAVEL VARCHAR(150),
    VISITA_FONERESPONSAVEL VARCHAR(20),
    VISITA_NEGOCIACAO VARCHAR(150),
    VISITA_OBS BLOB SUB_TYPE TEXT,
    VISITA_DATA DATE,
    VISITA_HORA VARCHAR(5)
);
CREATE UNIQUE INDEX IDX_VISITA_NUMERO ON CAD_VISITA (COD_FUNCIONARIO, VISITA_CODIGO);
CREATE INDEX IDX_VISITA_DATA ON CAD_VISITA (VISITA_DATA, VISITA_HORA);
CREATE SEQUENCE GEN_VISITA_ID;

SET TERM ^ ;

-- The key is the database's: the writers never give one.
CREATE OR ALTER TRIGGER CAD_VISITA_BI FOR CAD_VISITA ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
  IF (NEW.VISITA_ID IS NULL) THEN NEW.VISITA_ID = GEN_ID(GEN_VISITA_ID, 1);
END^

SET TERM ; ^
