-- The NCM's headings (positions and sub-positions, codes of 4 to 6 digits) that group the 8-digit
-- codes a product takes, with their chapter; read only, filled from the public NCM table by the
-- seed. The sections are not in that table and stay empty. An NCM code also keeps its CEST.
ALTER TABLE CAD_NCM ADD NCM_CEST VARCHAR(7);

CREATE TABLE GRUPONCM (
    COD_GRUPO VARCHAR(60) NOT NULL PRIMARY KEY,
    COD_CAPITULO VARCHAR(2),
    COD_SECAO VARCHAR(10),
    DESCRICAO VARCHAR(1000)
);
CREATE INDEX IDX_GRUPONCM_CAPITULO ON GRUPONCM (COD_CAPITULO);
