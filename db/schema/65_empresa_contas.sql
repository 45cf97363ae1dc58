-- The banks the company's bank accounts point at.

CREATE TABLE BANCOS (
    COD_BANCO INTEGER NOT NULL PRIMARY KEY,
    BANCO VARCHAR(60)
);
-- New banks take their codes from the generator, above the seeded bank numbers.
CREATE SEQUENCE GEN_BANCOS_ID;
-- chave: GEN_BANCOS_ID -> BANCOS.COD_BANCO
