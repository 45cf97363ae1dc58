-- A reservation leaves after it arrives, and the line of a stay (or of any let unit) ends no
-- earlier than it starts: the screens refuse an inverted pair, and the database holds it too.
ALTER TABLE CAD_RESERVA ADD CONSTRAINT CK_RESERVA_ORDEM CHECK (RESERVA_SAIDA > RESERVA_ENTRADA);
ALTER TABLE VENDAITEM ADD CONSTRAINT CK_VENDAITEM_ORDEM CHECK (FIM IS NULL OR INICIO IS NULL OR FIM >= INICIO);
