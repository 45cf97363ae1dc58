-- The sale item form's commissions: an employee's commission in money per cubic metre, for
-- products sold in "M3".
ALTER TABLE FUNCIONARIO ADD VL_M3 DOUBLE PRECISION;
