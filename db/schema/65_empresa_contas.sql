-- The banks the company's bank accounts point at.

CREATE TABLE BANCOS (
    COD_BANCO INTEGER NOT NULL PRIMARY KEY,
    BANCO VARCHAR(60)
);
