-- The numbers of the point of sale's open sales (parked sales, deliveries): one row per kind
-- and scope (a table group, or 0 for the stations without one). A number is read and stored
-- in the transaction that first writes this row, so two stations never take the same number.
CREATE TABLE CAD_NUMERACAO_PDV (
    NUMERACAO_TIPO VARCHAR(10) NOT NULL,
    NUMERACAO_CHAVE INTEGER NOT NULL,
    NUMERACAO_USOS INTEGER DEFAULT 0 NOT NULL,
    CONSTRAINT PK_CAD_NUMERACAO_PDV PRIMARY KEY (NUMERACAO_TIPO, NUMERACAO_CHAVE)
);

-- The employees the delivery panel offers as delivery people.
ALTER TABLE FUNCIONARIO ADD FUNC_ENTREGADOR INTEGER;

-- The area code the delivery phone starts with; "(66)" when empty.
ALTER TABLE EMPRESA ADD EMPRESA_DDD VARCHAR(10);
