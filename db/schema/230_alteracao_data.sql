-- What the posting date change writes besides the money tables (the rental's date is a column of
-- CAD_LOCACAO, 450_locacoes.sql): the payment key of payable instalments, which the cash and bank
-- rows of a payment already carry.

ALTER TABLE PARCELAS_PAGAR ADD PGTO_CODIGO INTEGER;
CREATE INDEX IDX_PARCELAS_PAGAR_PGTO ON PARCELAS_PAGAR (PGTO_CODIGO);
