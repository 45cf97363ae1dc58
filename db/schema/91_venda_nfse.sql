-- The provider environment of the company's service invoices: only "PRODUÇÃO" reaches the
-- provider's production; anything else (empty included) is homologation.
ALTER TABLE EMPRESA ADD NFSE_AMBIENTE VARCHAR(20);
