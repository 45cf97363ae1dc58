-- A sale points at its customer or at none (NULL), as a receivable does: the database refuses
-- deleting a customer that has sales, and the customer screen inactivates it instead. A screen
-- that writes 0 for "no customer" (a walk-in sale before the company names its consumer) stores
-- none.

SET TERM ^ ;

CREATE OR ALTER TRIGGER VENDA_CLIENTE_NENHUM FOR VENDA ACTIVE BEFORE INSERT OR UPDATE POSITION 0
AS
BEGIN
  IF (NEW.COD_CLIENTE = 0) THEN NEW.COD_CLIENTE = NULL;
END^

SET TERM ; ^

ALTER TABLE VENDA ADD CONSTRAINT FK_VENDA_CLIENTE FOREIGN KEY (COD_CLIENTE) REFERENCES CLIENTES (COD_CLIENTE);
