-- The external program's product table, kept here instead of a separate desktop database: the
-- supplier XML import marks a product deleted here ("E" in migrou) in a sale-only or
-- purchase-only run; codInterno is the product's COD_PRODUTO.
CREATE TABLE MERCADORIAS (
    CODINTERNO INTEGER NOT NULL PRIMARY KEY,
    CODUN VARCHAR(13),
    NOMEUN VARCHAR(60),
    VENDAUN DECIMAL(18, 4),
    CUSTOUN DECIMAL(18, 4),
    ESTOQUEUN DOUBLE PRECISION,
    CODCJ VARCHAR(13),
    NOMECJ VARCHAR(60),
    VENDACJ DECIMAL(18, 4),
    CUSTOCJ DECIMAL(18, 4),
    ESTOQUECJ DOUBLE PRECISION,
    QTDPORCJ DOUBLE PRECISION,
    COMPRA DECIMAL(18, 4),
    DEPART VARCHAR(40),
    NCM VARCHAR(10),
    UND VARCHAR(2),
    MIGROU VARCHAR(1)
);
