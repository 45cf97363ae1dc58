-- A municipality always names its state and its name: the register requires both, as every row
-- of the public table has them.
ALTER TABLE MUNICIPIOS ALTER COD_ESTADO SET NOT NULL;
ALTER TABLE MUNICIPIOS ALTER NOME_MUNICIPIO SET NOT NULL;
