-- Prints, exclusion and the fiscal note's payment forms of the sale document: the columns they
-- read of other subsystems' tables.

-- Left margin of the station's tickets, in characters.
ALTER TABLE CAD_ECF ADD ECF_MARGEM_ESQ INTEGER;

-- A cancelled fiscal document survives the exclusion of its sale.
ALTER TABLE CAD_NFE ADD NFE_CANCELADA VARCHAR(3);

-- Monthly late-payment interest printed on the documents.
CREATE TABLE JUROS (
    JUROS_CODIGO INTEGER NOT NULL PRIMARY KEY,
    PC_MES DOUBLE PRECISION
);
