-- Fuel product codes of the petroleum agency (a reference table, read by the product screen).
CREATE TABLE CAD_ANP (
    ANP_CODIGO INTEGER NOT NULL PRIMARY KEY,
    ANP_PRODUTO VARCHAR(95)
);

SET TERM ^ ;

-- The companies a promotion is limited to, as one text: the department names in name order
-- joined by ", "; empty for a promotion without company rows (valid for every company).
CREATE OR ALTER PROCEDURE EMPRESAS_PROMOCAO (PROMOCAO INTEGER)
RETURNS (LISTA VARCHAR(2000) CHARACTER SET UTF8)
AS
DECLARE VARIABLE NOME VARCHAR(100) CHARACTER SET UTF8;
BEGIN
  LISTA = '';
  FOR SELECT D.DEPARTAMENTO
      FROM CAD_DEPPROMOCAO P
      JOIN DEPARTAMENTOS D ON D.COD_DEPARTAMENTO = P.COD_DEPARTAMENTO
      WHERE P.PROMOCAO_CODIGO = :PROMOCAO
      ORDER BY D.DEPARTAMENTO, D.COD_DEPARTAMENTO
      INTO :NOME
  DO
  BEGIN
    IF (LISTA <> '') THEN LISTA = LISTA || ', ';
    LISTA = LISTA || COALESCE(NOME, '');
  END
  SUSPEND;
END^

SET TERM ; ^
