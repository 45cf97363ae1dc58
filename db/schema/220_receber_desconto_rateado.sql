-- The discount a settlement spread over its sale's lines, so that undoing the settlement gives
-- back exactly that much.
ALTER TABLE RECEBER ADD VL_DESCONTO_RATEADO DOUBLE PRECISION;
