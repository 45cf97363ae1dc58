-- Item cancellation and the partial payment of a table bill: undoing a receipt clears the paid
-- quantities of the lines it paid, found by their receipt number.

CREATE INDEX IDX_VENDAITEM_RECTO ON VENDAITEM (RECTO_CODIGO);

-- The pasta dish of a sale line, as far as the item cancellation reads it (its builder reopens
-- the dish by its code); the dish builder completes the table.
CREATE TABLE CAD_MACARRAO (
    MACARRAO_CODIGO INTEGER NOT NULL PRIMARY KEY,
    NOTA_FISCAL INTEGER,
    COD_VENDAITEM INTEGER
);
CREATE INDEX IDX_MACARRAO_ITEM ON CAD_MACARRAO (NOTA_FISCAL, COD_VENDAITEM);
