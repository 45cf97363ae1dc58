-- Manual cash movements: the settled payable of a supplier paid from the cash (linked to its
-- movement by COD_CAIXA) and the employee advances paid or returned through the cash.

ALTER TABLE PARCELAS_PAGAR ADD DT_PAGAMENTO TIMESTAMP;
ALTER TABLE PARCELAS_PAGAR ADD VL_RECEBER DOUBLE PRECISION;
ALTER TABLE PARCELAS_PAGAR ADD COD_CAIXA INTEGER;
CREATE INDEX IDX_PARCELAS_PAGAR_CAIXA ON PARCELAS_PAGAR (COD_CAIXA);

-- Only the columns the cash movement writes; the employee register adds the rest.
CREATE TABLE VALES (
    SEQ_VALES INTEGER NOT NULL PRIMARY KEY,
    DT_VALE TIMESTAMP,
    COD_FUNCIONARIO INTEGER,
    MOTIVO VARCHAR(122),
    VALOR DOUBLE PRECISION,
    VL_DINHEIRO DOUBLE PRECISION,
    VL_CHEQUE DOUBLE PRECISION
);
CREATE INDEX IDX_VALES_FUNCIONARIO ON VALES (COD_FUNCIONARIO, DT_VALE);
-- Two stations saving advances at once get different numbers.
-- chave: GEN_VALES_ID -> VALES.SEQ_VALES
CREATE SEQUENCE GEN_VALES_ID;

-- The station's name in the lists.
ALTER TABLE CAD_ECF ADD ECF_DESCRICAO VARCHAR(100);
