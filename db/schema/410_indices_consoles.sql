-- The consoles' default orders, read from an index instead of sorting every row first.
-- Receivables: by due date, then customer, instalment and its part, number and state.
CREATE INDEX IDX_RECEBER_CONSOLE ON RECEBER (DT_VENCIMENTO, COD_CLIENTE, PARCELA, SUBPARCELA, NF, BO_RECEBIDA);
-- Fiscal documents: the newest first, from the index's end.
CREATE DESCENDING INDEX IDX_CAD_NFE_DATA_EMI_DESC ON CAD_NFE (NFE_DATA_EMI);
