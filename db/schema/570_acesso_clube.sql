-- The entrance: a person's passages newest first (the gate's list and the re-entry question), and
-- the turnstile's card lookup by passport.
CREATE DESCENDING INDEX IDX_ACESSOCLUB_CLIENTE_DATA ON CAD_ACESSOCLUB (COD_CLIENTE, ACESSOCLUB_DATA);
CREATE INDEX IDX_CARTEIRINHA_PASSAPORTE ON CAD_CARTEIRINHA (CARTEIRINHA_PASSAPORTE);
