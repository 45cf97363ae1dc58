-- The password of the company's NFS-e certificate, kept encrypted with the installation's key as
-- the other NFS-e secrets: it opens the certificate file of the certificate folder that has no
-- password of its own in the certificate store.
ALTER TABLE EMPRESA ADD NFSE_CERTIFICADO_SENHA VARCHAR(400);
