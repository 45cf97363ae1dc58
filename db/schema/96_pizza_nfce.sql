-- The authorisation of a transmitted NFC-e as its receipt prints it.
ALTER TABLE CAD_NFE ADD NFE_PROTOCOLO VARCHAR(100);
ALTER TABLE CAD_NFE ADD NFE_RECIBO VARCHAR(100);

-- The discount given at the payment, the customer-credit part of a payment and the change
-- given back as credit.
ALTER TABLE RECEBER ADD VL_DESCONTO DOUBLE PRECISION;
ALTER TABLE RECEBER ADD VL_REC_CREDCLI DOUBLE PRECISION;
ALTER TABLE RECEBER ADD VL_TROCO_CREDITO DOUBLE PRECISION;

-- The approximate-tax rate (percent) the NFC-e receipt prints; empty means 20,75.
ALTER TABLE EMPRESA ADD EMPRESA_PC_IMPOSTOAPROX DOUBLE PRECISION;
