-- What the posting date change writes besides the money tables: the rental's date (the rentals
-- subsystem completes the table) and the payment key of payable instalments, which the cash and
-- bank rows of a payment already carry.

ALTER TABLE CAD_LOCACAO ADD LOCACAO_DATA TIMESTAMP;
ALTER TABLE PARCELAS_PAGAR ADD PGTO_CODIGO INTEGER;
CREATE INDEX IDX_PARCELAS_PAGAR_PGTO ON PARCELAS_PAGAR (PGTO_CODIGO);
