-- The fiscal document rows the sale screen counts before handing a sale to the manager: a
-- cancelled document, like a transmitted one, is never replaced by a new draft.

ALTER TABLE CAD_NFE ADD NFE_CANCELADA VARCHAR(3);

-- Freight rows and referenced keys take their codes from generators: two stations adding rows
-- before either saves never take the same code.
CREATE SEQUENCE GEN_FRETE_ID;

SET TERM ^ ;

CREATE OR ALTER TRIGGER CAD_FRETE_BI FOR CAD_FRETE ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
  IF (NEW.FRETE_CODIGO IS NULL) THEN NEW.FRETE_CODIGO = GEN_ID(GEN_FRETE_ID, 1);
END^

CREATE OR ALTER TRIGGER CAD_NFREF_BI FOR CAD_NFREF ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
  IF (NEW.NFREF_COFIGO IS NULL) THEN NEW.NFREF_COFIGO = GEN_ID(GEN_NFREF_ID, 1);
END^

SET TERM ; ^
