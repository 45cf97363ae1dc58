-- What the financial movement report reads of an advance besides the cash movement's columns:
-- its department, its bank part and whether it was paid outside the cash ("NÃO": no posting, so
-- it is no money that moved; the advances screen stores "SIM", the cash and bank movement
-- screens leave it empty).
ALTER TABLE VALES ADD COD_DEPARTAMENTO INTEGER;
ALTER TABLE VALES ADD VL_CARTAO DOUBLE PRECISION;
ALTER TABLE VALES ADD VALES_SEM_CAIXA VARCHAR(3);
