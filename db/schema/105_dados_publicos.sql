-- The public tables every installation gets (states, municipalities, banks, activity codes, NCM,
-- CFOP) are loaded by mirav-db from db/seed/; this file holds what they need of the schema.

-- The four-digit TOM (SIAFI) municipality code beside the IBGE one.
ALTER TABLE MUNICIPIOS ADD COD_TOM VARCHAR(4);
CREATE INDEX IDX_MUNICIPIOS_ESTADO ON MUNICIPIOS (COD_ESTADO);
