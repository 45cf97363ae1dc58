-- The CFOP register's columns. Group and subgroup follow the code as the CFOP annex groups it
-- ("5.000" and "5.100" for "5.102"); the trigger fills them for every write that leaves them
-- empty (the seed, older screens), so a new code can always be saved; a row older than the
-- columns gets them at its next write.
ALTER TABLE CFOP ADD COD_GRUPO_CFOP VARCHAR(50);
ALTER TABLE CFOP ADD COD_SUBGRUPO_CFOP VARCHAR(50);
ALTER TABLE CFOP ADD CFOP_ENTRADA_SAIDA VARCHAR(7);

SET TERM ^ ;

CREATE OR ALTER TRIGGER CFOP_GRUPOS FOR CFOP ACTIVE BEFORE INSERT OR UPDATE POSITION 0
AS
BEGIN
  IF (NEW.COD_CFOP SIMILAR TO '[0-9].[0-9]{3}') THEN
  BEGIN
    IF (NEW.COD_GRUPO_CFOP IS NULL OR NEW.COD_GRUPO_CFOP = '') THEN
      NEW.COD_GRUPO_CFOP = SUBSTRING(NEW.COD_CFOP FROM 1 FOR 1) || '.000';
    IF (NEW.COD_SUBGRUPO_CFOP IS NULL OR NEW.COD_SUBGRUPO_CFOP = '') THEN
      NEW.COD_SUBGRUPO_CFOP = SUBSTRING(NEW.COD_CFOP FROM 1 FOR 3) || '00';
  END
END^

SET TERM ; ^
