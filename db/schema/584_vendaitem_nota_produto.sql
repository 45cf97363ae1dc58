-- A document's lines of one product: a stock update reads only the lines of the product it moves,
-- so that saving a sale costs the same per line however many lines it has.
CREATE INDEX IDX_VENDAITEM_NOTA_PRODUTO ON VENDAITEM (NOTA_FISCAL, COD_PRODUTO);
