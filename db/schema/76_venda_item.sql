-- The station scales, one row per cash register (CODIGO = its number): the sale item form reads
-- the model, serial port and speed; the scale settings screen completes the table.
CREATE TABLE CAD_BALANCA (
    CODIGO INTEGER NOT NULL PRIMARY KEY,
    BALANCA_MODELO VARCHAR(100),
    BALANCA_PORTA_SERIAL VARCHAR(50),
    BALANCA_VELOCIDADE VARCHAR(50)
);
