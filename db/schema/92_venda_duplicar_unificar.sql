-- The product's model, printed in the description of the stay prints' lines without a text.
ALTER TABLE PRODUTOS ADD MODELO VARCHAR(60);
