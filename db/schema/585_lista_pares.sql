-- The pairs of integer codes of a comma-separated list read two at a time (a line's sale and its
-- number, say), in their order; a last code without its pair is skipped. A list of any length is
-- one parameter, so a set operation over many rows is one statement that meets each by its key.
SET TERM ^ ;

CREATE OR ALTER PROCEDURE LISTA_PARES (LISTA BLOB SUB_TYPE TEXT CHARACTER SET ASCII)
RETURNS (CODIGO1 INTEGER, CODIGO2 INTEGER)
AS
DECLARE VARIABLE C INTEGER;
DECLARE VARIABLE PRIMEIRO SMALLINT = 1;
BEGIN
  FOR SELECT CODIGO FROM LISTA_CODIGOS(:LISTA) INTO :C DO
  BEGIN
    IF (PRIMEIRO = 1) THEN
    BEGIN
      CODIGO1 = C;
      PRIMEIRO = 0;
    END
    ELSE
    BEGIN
      CODIGO2 = C;
      PRIMEIRO = 1;
      SUSPEND;
    END
  END
END^

SET TERM ; ^
