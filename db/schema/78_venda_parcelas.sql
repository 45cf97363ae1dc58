-- What saving a document writes and reads beyond its own tables: the change given on a partial
-- receipt (the receipt totals are net of it), the document number on a payable, and the user
-- who opened a stay.

ALTER TABLE RECEBER ADD VL_TROCO_DINHEIRO DOUBLE PRECISION;
ALTER TABLE RECEBER ADD VL_TROCO_BANCO DOUBLE PRECISION;
ALTER TABLE RECEBER ADD VL_TROCO_CHEQUE DOUBLE PRECISION;

ALTER TABLE PARCELAS_PAGAR ADD NOTAFISCAL VARCHAR(20);

ALTER TABLE VENDA ADD USUARIO_IN VARCHAR(30);
