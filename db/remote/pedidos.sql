-- The web-ordering database of a delivery business, as far as this system writes it: the
-- neighbourhoods it delivers to, replaced whole from CAD_BAIRRO by the neighbourhood register.
CREATE TABLE cad_bairro (
    bairro_id INT NOT NULL PRIMARY KEY,
    bairro_nome VARCHAR(100),
    bairro_taxa DOUBLE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
