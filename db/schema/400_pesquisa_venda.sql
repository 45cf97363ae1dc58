-- The sales browser's search: the rental periods compare the items' delivery, end and withdrawal
-- moments, and every search filters on the document's user and state.
CREATE INDEX IDX_VENDAITEM_INICIO ON VENDAITEM (INICIO);
CREATE INDEX IDX_VENDAITEM_FIM ON VENDAITEM (FIM);
CREATE INDEX IDX_VENDAITEM_DT_RETIRADA ON VENDAITEM (VENDAITEM_DT_RETIRADA);
CREATE INDEX IDX_VENDA_USUARIO_CODIGO ON VENDA (USUARIO_CODIGO);
CREATE INDEX IDX_VENDA_STATUS_NOTA ON VENDA (STATUS_NOTA);
-- Its default order is the newest documents first: read from the index's end, without a sort.
CREATE DESCENDING INDEX IDX_VENDA_DT_VENDA_DESC ON VENDA (DT_VENDA);
