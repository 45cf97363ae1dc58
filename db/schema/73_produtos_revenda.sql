-- The vehicle dealers' product screen: the keys of a product's identified units, and the goods
-- transfers between the retail and the wholesale stock.

-- Each save of an identified unit takes a fresh key, so two stations never write the same one.
CREATE SEQUENCE GEN_IDENTIFICACAO_ID;
-- chave: GEN_IDENTIFICACAO_ID -> CAD_IDENTIFICACAO.IDENTIFICACAO_CODIGO

-- One row per transfer of a product.
CREATE TABLE CAD_TRANSF (
    TRANSF_CODIGO INTEGER NOT NULL PRIMARY KEY,
    COD_PRODUTO INTEGER,
    TRANSF_DATA TIMESTAMP,
    TRANS_QTDE DOUBLE PRECISION,
    TRANS_TIPO VARCHAR(50),
    USUARIOS_CODIGO INTEGER
);
CREATE INDEX IDX_CAD_TRANSF_PRODUTO ON CAD_TRANSF (COD_PRODUTO);
CREATE SEQUENCE GEN_TRANSF_ID;
-- chave: GEN_TRANSF_ID -> CAD_TRANSF.TRANSF_CODIGO
