-- The queue program: the key of the fiscal documents it records.
CREATE SEQUENCE GEN_CAD_NFE_ID;
-- chave: GEN_CAD_NFE_ID -> CAD_NFE.NFE_CODIGO
