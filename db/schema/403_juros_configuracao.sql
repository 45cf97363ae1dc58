-- The interest settings' flag for embedding the credit-sale interest in product prices ('S' or
-- 'N'); the dialog keeps it as it is.
ALTER TABLE JUROS ADD JUROS_IMBUTIRVENDA VARCHAR(1);
