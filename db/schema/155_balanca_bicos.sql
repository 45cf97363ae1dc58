-- The station scale's full row: the connection kind, the network address in four parts and its
-- port (the settings screen writes "SERIAL" and port "0" on a new row).
ALTER TABLE CAD_BALANCA ADD BALANCA_CODIGO INTEGER;
ALTER TABLE CAD_BALANCA ADD BALANCA_PORTA VARCHAR(50);
ALTER TABLE CAD_BALANCA ADD BALANCA_IP1 VARCHAR(3);
ALTER TABLE CAD_BALANCA ADD BALANCA_IP2 VARCHAR(3);
ALTER TABLE CAD_BALANCA ADD BALANCA_IP3 VARCHAR(3);
ALTER TABLE CAD_BALANCA ADD BALANCA_IP4 VARCHAR(3);
ALTER TABLE CAD_BALANCA ADD BALANCA_PORTA_IP VARCHAR(50);

-- Fuel pump nozzles and the product each one delivers: the point of sale's price dialog lists
-- them for a fuel product; the fuel book completes the table.
CREATE TABLE CAD_BICOS (
    BICOS_CODIGO INTEGER NOT NULL PRIMARY KEY,
    COD_PRODUTO INTEGER
);
CREATE INDEX IDX_BICOS_PRODUTO ON CAD_BICOS (COD_PRODUTO);
