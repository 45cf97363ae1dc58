-- A reservation names the unit it holds and the stay it expects: the units panel of the sales
-- browser marks the reserved apartments and lists their reservations from today on.
ALTER TABLE CAD_RESERVA ADD COD_PRODUTO INTEGER;
ALTER TABLE CAD_RESERVA ADD RESERVA_ENTRADA TIMESTAMP;
ALTER TABLE CAD_RESERVA ADD RESERVA_SAIDA TIMESTAMP;
CREATE INDEX IDX_RESERVA_PRODUTO ON CAD_RESERVA (COD_PRODUTO, RESERVA_ENTRADA);
