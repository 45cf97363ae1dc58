-- Numbers taken by the NF-e and NFC-e of the sales: one row per company, model, series and
-- number, written in the transaction that records the document, so that no number is used twice.
CREATE TABLE NFE_NUMERO_USADO (
    COD_EMPRESA INTEGER NOT NULL,
    MODELO INTEGER NOT NULL,
    SERIE INTEGER NOT NULL,
    NUMERO INTEGER NOT NULL,
    NFE_CODIGO INTEGER,
    NOTA_FISCAL INTEGER,
    MOMENTO TIMESTAMP,
    CONSTRAINT PK_NFE_NUMERO_USADO PRIMARY KEY (COD_EMPRESA, MODELO, SERIE, NUMERO)
);
CREATE INDEX IDX_NFE_NUMERO_USADO_NFE ON NFE_NUMERO_USADO (NFE_CODIGO);

-- Company settings of the document builder, all off or at their usual values when empty: the
-- keyboard modes of the fiscal values ("S" allows them), the presumed substitution rate, and the
-- interstate destination rates of a company in MT (17 and 12).
ALTER TABLE EMPRESA ADD EMPRESA_NFE_MODOS_TECLADO VARCHAR(1);
ALTER TABLE EMPRESA ADD EMPRESA_ST_PRESUMIDA DOUBLE PRECISION;
ALTER TABLE EMPRESA ADD EMPRESA_ALIQ_UFDEST_INTERNA DOUBLE PRECISION;
ALTER TABLE EMPRESA ADD EMPRESA_ALIQ_UFDEST_INTER DOUBLE PRECISION;
