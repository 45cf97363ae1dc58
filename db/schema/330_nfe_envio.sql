-- The moment an NF-e or NFC-e was handed to the authority and no answer has been stored yet:
-- such a row is consulted by its key before it is sent again, and it is not rebuilt, deleted or
-- signed again meanwhile. The number taken for it keeps the moment too, so that a number that
-- may have reached the authority is never released.
ALTER TABLE CAD_NFE ADD NFE_ENVIO TIMESTAMP;
ALTER TABLE NFE_NUMERO_USADO ADD ENVIO TIMESTAMP;
