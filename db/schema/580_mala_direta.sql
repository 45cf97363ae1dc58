-- The customers a mailing was already sent to: one row per customer, so "Enviado" reads "SIM"
-- while its row exists. The marks are cleared per customer or all at once.
CREATE TABLE MALADIRETA (
    COD_CLIENTE INTEGER NOT NULL PRIMARY KEY
);
