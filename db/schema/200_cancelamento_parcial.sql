-- Item cancellation and the partial payment of a table bill: undoing a receipt clears the paid
-- quantities of the lines it paid, found by their receipt number.

CREATE INDEX IDX_VENDAITEM_RECTO ON VENDAITEM (RECTO_CODIGO);
